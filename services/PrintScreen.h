#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace platform {
class Bitmap;
}

namespace shell {
class Program;
}

namespace app {

// Where screen pictures go: the folder that `xdg-user-dir PICTURES` names. That is
// XDG_PICTURES_DIR as $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config/user-dirs.dirs) sets it,
// else as the environment sets it, else the home folder, else the current folder.
std::filesystem::path PicturesDir();

// XDG_PICTURES_DIR as the text of a user-dirs.dirs file sets it, the last setting winning:
// "$HOME/Pictures" or "${HOME}/Pictures" under home, or an absolute "/path"; the backslash
// escapes of the double quotes undone. nullopt when the text does not set it to such a path.
std::optional<std::filesystem::path> PicturesDirFromUserDirs(std::string_view text, const std::filesystem::path& home);

// Puts bytes into folder as stem.png, or stem-2.png, stem-3.png… when a name is taken by
// anything at all (base::WriteNewFile: written whole under a temporary name, flushed, given its
// name by a rename that never replaces, the folder flushed). Nothing but that temporary file is
// ever removed. Returns the path written, or why nothing was (the system's reason, once; the
// folder is the caller's to name).
base::Result<std::filesystem::path> SaveNewPicture(const std::filesystem::path& folder, const std::string& stem,
                                                   const std::vector<std::uint8_t>& bytes);

// Where a picture was put, or why it could not be.
struct SavedPicture {
    std::string where;
    base::Status written;
};
// Keeps the screen as the picture of that name (sortilex-YYYYMMDD-HHMMSS.png).
using PictureSaver = std::function<SavedPicture(const platform::Bitmap& screen, const std::string& name)>;

// Ctrl+P and the Print Screen key keep the screen through saver and say where in a message box.
void InstallPrintScreen(shell::Program& program, PictureSaver saver);
// The desktop's saver: a PNG file in PicturesDir(), never over a file (SaveNewPicture), after
// removing what an earlier save killed while it wrote left there.
void InstallPrintScreen(shell::Program& program);

}  // namespace app
