// sortilex-icon-pixels SIZE FILE: the program's icon SX drawn by its own code at SIZE by SIZE
// pixels, written to FILE as rows of RGBA bytes. Run by node at build time (the browser's build
// has no libpng); web/stamp.mjs makes the page's PNG icons from it.
#include <charconv>
#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

#include "resources/Resources.h"

int main(int argc, char** argv) {
    int size = 0;
    const std::string_view text = argc == 3 ? argv[1] : "";
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (argc != 3 || error != std::errc() || end != text.data() + text.size() || size < 16 || size > 512) {
        std::cerr << "usage: sortilex-icon-pixels SIZE FILE   (SIZE 16..512 pixels)\n";
        return 2;
    }
    // Clear around the ball, as the desktop's icons are.
    const std::vector<std::uint8_t> bytes = resources::DrawIconWithAlpha(size);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "sortilex-icon-pixels: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
