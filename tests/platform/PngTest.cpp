/*
 * Round-trips a small bitmap through a PNG in the temporary folder, then checks that a path in a
 * missing folder gives a failed write and, on reading, a bitmap of width 0.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Bitmap.h"
#include "tests/support/ReadPng.h"

namespace platform {
namespace {

TEST(PngTest, WriteThenReadGivesTheSamePixels) {
    Bitmap bitmap(7, 5, kLightGrey);
    bitmap.SetPixel(0, 0, kRed);
    bitmap.SetPixel(6, 4, {1, 2, 3});
    // Covers x 2 to 4 and y 1 to 2, so both single pixels survive.
    bitmap.Fill({2, 1, 5, 3}, kVgaDarkBlue);
    const std::string path = (std::filesystem::temp_directory_path() / "sortilex_png_round_trip.png").string();
    ASSERT_TRUE(WritePng(bitmap, path).Ok());
    EXPECT_EQ(ReadPng(path), bitmap);
    std::filesystem::remove(path);
}

TEST(PngTest, FailuresAreReported) {
    EXPECT_FALSE(WritePng(Bitmap(2, 2), "/nonexistent-folder/x.png").Ok());
    EXPECT_EQ(ReadPng("/nonexistent-folder/x.png").Width(), 0);
}

}  // namespace
}  // namespace platform
