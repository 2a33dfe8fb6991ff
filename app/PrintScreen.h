#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "base/Result.h"

namespace platform {
class Bitmap;
}

namespace shell {
class Program;
}

namespace app {

// Where screen pictures go: $XDG_PICTURES_DIR, else the home folder, else the current folder.
std::filesystem::path PicturesDir();

// Where a picture was put, or why it could not be.
struct SavedPicture {
    std::string where;
    base::Status written;
};
// Keeps the screen as the picture of that name (sortilex-YYYYMMDD-HHMMSS.png).
using PictureSaver = std::function<SavedPicture(const platform::Bitmap& screen, const std::string& name)>;

// Ctrl+P and the Print Screen key keep the screen through saver and say where in a message box.
void InstallPrintScreen(shell::Program& program, PictureSaver saver);
// The desktop's saver: a PNG file in PicturesDir().
void InstallPrintScreen(shell::Program& program);

}  // namespace app
