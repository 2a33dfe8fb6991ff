#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/Game.h"
#include "base/Result.h"

// The games a person added (`sortilex game add`), kept in games.conf in the data folder.
//
// The file, version 1, lines of text ending in '\n':
//   sortilex-games 1
//   game<TAB>ID<TAB>NAME<TAB>POOL<TAB>PICKS<TAB>DAYS<TAB>EXTRA<TAB>EXTRA-POOL   one line a game
//   crc32 XXXXXXXX
// DAYS as WeekdaysText writes them ("wed,sat"); XXXXXXXX the CRC-32 (lower-case hexadecimal) of
// every byte before its line. A file is read only when every part checks: the first line, each
// game a game CheckGame accepts with an id no other game has, and the checksum.
namespace archive {

inline constexpr std::string_view kGameBookName = "games.conf";
inline constexpr int kGameBookVersion = 1;

std::filesystem::path GameBookPath(const std::filesystem::path& dataDir);

// The file's text, and back: a failure says what is wrong with the text.
std::string GameBookText(std::span<const Game> games);
base::Result<std::vector<Game>> GamesOfBookText(std::string_view text);

// The games of games.conf: none when there is no such file. A file that cannot be read or does
// not check is a failure that names it and why; it is left as it is.
base::Result<std::vector<Game>> LoadAddedGames(const std::filesystem::path& dataDir);

// Every game this data folder knows: the built-in ones, then the added ones in their order.
base::Result<std::vector<Game>> KnownGames(const std::filesystem::path& dataDir);
const Game* FindGame(std::span<const Game> games, std::string_view id);
// "florida-lotto-6-49, florida-lotto, …": for a message that names the choices.
std::string GameIdsText(std::span<const Game> games);
// The game of id among known, or the refusal that names the known ids ("there is no game 'x';
// the games are …"), as every command that takes --game ID says it.
base::Result<const Game*> GameOfId(std::span<const Game> known, std::string_view id);

// Adds a game to games.conf (made when there is none). The caller holds the data folder's lock.
// Refuses a game that CheckGame refuses or whose id a known game has (refused is then true);
// else reads the file, and just before replacing it (base::ReplaceFile) checks that it is still
// byte for byte what was read, so that nothing another program wrote is lost.
base::Status AddGame(const std::filesystem::path& dataDir, const Game& game, bool& refused);

}  // namespace archive
