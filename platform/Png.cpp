#include <png.h>

#include <cstring>
#include <vector>

#include "platform/Bitmap.h"

namespace platform {

base::Status WritePng(const Bitmap& bitmap, const std::string& path) {
    if (bitmap.Width() == 0 || bitmap.Height() == 0) return base::Status::Failure("the picture is empty");
    std::vector<png_byte> rgb(static_cast<std::size_t>(bitmap.Width()) * bitmap.Height() * 3);
    const std::uint32_t* src = bitmap.Data();
    for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i) {
        rgb[3 * i] = static_cast<png_byte>(src[i] >> 16);
        rgb[3 * i + 1] = static_cast<png_byte>(src[i] >> 8);
        rgb[3 * i + 2] = static_cast<png_byte>(src[i]);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.Width());
    image.height = static_cast<png_uint_32>(bitmap.Height());
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        std::string reason = "cannot write " + path + ": " + image.message;
        png_image_free(&image);
        return base::Status::Failure(std::move(reason));
    }
    return {};
}

Bitmap ReadPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    std::uint32_t* dst = bitmap.Data();
    for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i)
        dst[i] = (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    return bitmap;
}

}  // namespace platform
