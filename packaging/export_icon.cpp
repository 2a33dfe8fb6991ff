// Writes the program's icon SX as a PNG, so the desktop entry shows the same picture as the
// About box. Run at build time; the PNG is installed with the program.
#include <iostream>

#include "platform/Bitmap.h"
#include "resources/Resources.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sortilex-icon-export FILE.png\n";
        return 2;
    }
    const base::Status written = platform::WritePng(resources::Icon(), argv[1]);
    if (!written.Ok()) {
        std::cerr << "sortilex-icon-export: " << written.Error() << '\n';
        return 1;
    }
    return 0;
}
