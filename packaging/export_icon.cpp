// Writes the program's icon SX at one size as a PNG with an alpha channel, so the desktop shows
// the same ball as the About box, clear around it on any panel. Run at build time for every
// size of the icon theme; the PNGs are installed with the program.
#include <png.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/Files.h"
#include "resources/Resources.h"

namespace {

// The PNG made in memory and written whole under a temporary name, as every file of the
// program is; the reason when it cannot be.
std::string WriteIcon(int size, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> rgba = resources::DrawIconWithAlpha(size);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> png(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t length = png.size();
    if (!png_image_write_to_memory(&image, png.data(), &length, 0, rgba.data(), 0, nullptr)) {
        std::string reason = image.message;
        png_image_free(&image);
        return "cannot make " + path.string() + ": " + reason;
    }
    png.resize(length);
    base::RemoveLeftoversOf(path);
    if (const base::FileStatus written = base::ReplaceFile(path, png, 0644); !written)
        return "cannot write " + path.string() + ": " + written.Error().Message();
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    int size = 0;
    const std::string_view text = argc == 3 ? argv[1] : "";
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (argc != 3 || error != std::errc() || end != text.data() + text.size() || size < 16 || size > 512) {
        std::cerr << "usage: sortilex-icon-export SIZE FILE.png   (SIZE 16..512 pixels)\n";
        return 2;
    }
    if (const std::string problem = WriteIcon(size, argv[2]); !problem.empty()) {
        std::cerr << "sortilex-icon-export: " << problem << '\n';
        return 1;
    }
    return 0;
}
