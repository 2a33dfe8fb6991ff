#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Result.h"

// What the window remembers from one run to the next: the game chosen last. Kept in
// settings.conf in the data folder, version 1, lines of text ending in '\n':
//   sortilex-settings 1
//   game<TAB>ID
//   crc32 XXXXXXXX
// XXXXXXXX the CRC-32 (lower-case hexadecimal) of every byte before its line.
namespace app {

inline constexpr std::string_view kSettingsName = "settings.conf";

std::filesystem::path SettingsPath(const std::filesystem::path& dataDir);

// The file's text, and back: nullopt for a text that is not such a file whole.
std::string SettingsText(std::string_view gameId);
std::optional<std::string> ChosenGameOfText(std::string_view text);

// The id of the game chosen last; nullopt when there is no file or it cannot be read or does not
// check, which all mean the 6/49 game.
std::optional<std::string> LoadChosenGame(const std::filesystem::path& dataDir);
// Replaces the file (base::ReplaceFile: a temporary file, flushed, renamed, the folder flushed).
// A failure says what, where and why.
base::Status SaveChosenGame(const std::filesystem::path& dataDir, std::string_view gameId);

}  // namespace app
