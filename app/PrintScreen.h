#pragma once

#include <filesystem>

namespace shell {
class Program;
}

namespace app {

// Where screen pictures go: $XDG_PICTURES_DIR, else the home folder, else the current folder.
std::filesystem::path PicturesDir();

// Ctrl+P and the Print Screen key write the screen to sortilex-YYYYMMDD-HHMMSS.png in PicturesDir()
// and say where in a message box.
void InstallPrintScreen(shell::Program& program);

}  // namespace app
