// Writes the program's icon SX at one size as a PNG, so the desktop shows the same picture as
// the About box. Run at build time for every size of the icon theme; the PNGs are installed
// with the program.
#include <charconv>
#include <iostream>
#include <string_view>

#include "platform/Bitmap.h"
#include "resources/Resources.h"

int main(int argc, char** argv) {
    int size = 0;
    const std::string_view text = argc == 3 ? argv[1] : "";
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (argc != 3 || error != std::errc() || end != text.data() + text.size() || size < 16 || size > 512) {
        std::cerr << "usage: sortilex-icon-export SIZE FILE.png   (SIZE 16..512 pixels)\n";
        return 2;
    }
    const base::Status written = platform::WritePng(resources::DrawIcon(size), argv[2]);
    if (!written.Ok()) {
        std::cerr << "sortilex-icon-export: " << written.Error() << '\n';
        return 1;
    }
    return 0;
}
