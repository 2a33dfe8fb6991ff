#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "base/Result.h"

// Where each game's published record is downloaded from, as a person set it (`sortilex game add
// … --source URL`, `sortilex game set ID --source URL`), kept in sources.conf beside games.conf.
// The Florida games' record has its address built in; a source set for one of them replaces it.
//
// The file, version 1, lines of text ending in '\n':
//   sortilex-sources 1
//   source<TAB>ID<TAB>URL   one line a game, in the order of the ids
//   crc32 XXXXXXXX
// XXXXXXXX the CRC-32 of every byte before its line. A file is read only when every part checks.
namespace archive {

inline constexpr std::string_view kGameSourcesName = "sources.conf";

using GameSources = std::map<std::string, std::string>;  // game id -> address

std::filesystem::path GameSourcesPath(const std::filesystem::path& dataDir);

// The file's text, and back: a failure says what is wrong with the text.
std::string GameSourcesText(const GameSources& sources);
base::Result<GameSources> SourcesOfText(std::string_view text);

// The sources of sources.conf: none when there is no such file. A file that cannot be read or
// does not check is a failure that names it and why; it is left as it is.
base::Result<GameSources> LoadGameSources(const std::filesystem::path& dataDir);

// Keeps url as the source of the game id (the caller holds the data folder's lock and has
// checked both): the file read, changed, and just before it is replaced whole
// (base::ReplaceFile) read again, so that nothing another program wrote meanwhile is lost.
base::Status SetGameSource(const std::filesystem::path& dataDir, const std::string& id, const std::string& url);

}  // namespace archive
