/*
 * Decodes a PNG file through libpng's simplified API into 8-bit RGB and packs each pixel into a
 * Bitmap as 0x00RRGGBB.
 */
#include "tests/support/ReadPng.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace platform {

Bitmap ReadPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    // The zeroed buffer matters: with no background colour given, libpng blends transparent pixels
    // over it, hence over black.
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    std::uint32_t* dst = bitmap.Data();
    // Bytes 1, 2, 3 become 0x010203.
    for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i)
        dst[i] = (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    return bitmap;
}

}  // namespace platform
