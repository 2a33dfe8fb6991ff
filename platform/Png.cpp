/*
 * Turns a bitmap into PNG bytes with libpng's simplified API and saves them to disk. WritePng gets
 * the complete bytes from EncodePng before it touches the disk, so a failed encoding leaves an
 * existing target as it was.
 */
#include <png.h>

#include <cstring>
#include <vector>

#include "base/Files.h"
#include "platform/Bitmap.h"

namespace platform {

base::Result<std::vector<std::uint8_t>> EncodePng(const Bitmap& bitmap) {
    using Encoded = base::Result<std::vector<std::uint8_t>>;
    if (bitmap.Width() == 0 || bitmap.Height() == 0) return Encoded::Failure("the picture is empty");
    // The cast comes first so that the whole product is computed in std::size_t, not int.
    std::vector<png_byte> rgb(static_cast<std::size_t>(bitmap.Width()) * bitmap.Height() * 3);
    const std::uint32_t* src = bitmap.Data();
    for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i) {
        // Each cast keeps the low eight bits: 0x00123456 becomes 0x12, 0x34, 0x56, and the pixel's
        // top byte is dropped.
        rgb[3 * i] = static_cast<png_byte>(src[i] >> 16);
        rgb[3 * i + 1] = static_cast<png_byte>(src[i] >> 8);
        rgb[3 * i + 2] = static_cast<png_byte>(src[i]);
    }
    png_image image;
    // libpng requires the structure zeroed, its opaque pointer included, before version is set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.Width());
    image.height = static_cast<png_uint_32>(bitmap.Height());
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> png(PNG_IMAGE_PNG_SIZE_MAX(image));  // the most it can take: encoded once
    png_alloc_size_t size = png.size();
    // size goes in as the buffer's capacity and comes back as the bytes written, hence the resize
    // below. The row stride of 0 means rows packed without padding, as rgb is filled.
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) {
        std::string reason = image.message;
        png_image_free(&image);
        return Encoded::Failure(std::move(reason));
    }
    png.resize(size);
    return png;
}

base::Status WritePng(const Bitmap& bitmap, const std::string& path) {
    // An empty picture fails here with the bare message; later failures carry the path.
    if (bitmap.Width() == 0 || bitmap.Height() == 0) return base::Status::Failure("the picture is empty");
    // Made in memory, then written as a whole: the PNG library's own file writing would truncate
    // the target first and remove it on failure, whatever it was.
    const base::Result<std::vector<std::uint8_t>> png = EncodePng(bitmap);
    if (!png.Ok()) return base::Status::Failure("cannot write " + path + ": " + png.Error());
    const std::filesystem::path target(path);
    base::RemoveLeftoversOf(target);
    if (const base::FileStatus written = base::ReplaceFile(target, *png); !written)
        return base::Status::Failure("cannot write " + path + ": " + written.Error().Message());
    return {};
}

}  // namespace platform
