/*
 * Turns the chosen game's id into a small checksummed text file and back. Saving builds the whole
 * text and replaces the file in one call; loading reads a bounded amount and accepts it only if
 * the first line, checksum and id all hold, so a damaged file counts as no choice.
 */
#include "session/Settings.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "archive/Game.h"
#include "archive/GameStore.h"
#include "base/Files.h"

namespace app {

namespace {

constexpr std::string_view kFirstLine = "sortilex-settings 1\n";
constexpr std::size_t kMostBytes = 4096;

std::string CrcText(std::string_view text) {
    // Eight hexadecimal digits and the terminating null.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x",
                  static_cast<unsigned>(archive::Crc32({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})));
    return hex;
}

}  // namespace

std::filesystem::path SettingsPath(const std::filesystem::path& dataDir) { return dataDir / kSettingsName; }

std::string SettingsText(std::string_view gameId) {
    const std::string body = std::string(kFirstLine) + "game\t" + std::string(gameId) + "\n";
    return body + "crc32 " + CrcText(body) + "\n";
}

std::optional<std::string> ChosenGameOfText(std::string_view text) {
    if (!text.starts_with(kFirstLine) || !text.ends_with('\n')) return std::nullopt;
    // The last match is taken and must begin a line. The test for 0 keeps the index before it in
    // range.
    const std::size_t crcAt = text.rfind("crc32 ");
    if (crcAt == std::string_view::npos || crcAt == 0 || text[crcAt - 1] != '\n') return std::nullopt;
    const std::string_view body = text.substr(0, crcAt);
    if (text.substr(crcAt) != "crc32 " + CrcText(body) + "\n") return std::nullopt;
    std::string_view line = body.substr(kFirstLine.size());
    if (!line.starts_with("game\t") || !line.ends_with('\n')) return std::nullopt;
    // Cuts the five characters of "game\t" and the final newline: for "game\tabc\n", 9 characters
    // long, it takes 3 from position 5, "abc".
    const std::string id(line.substr(5, line.size() - 6));
    if (!archive::CheckGameId(id)) return std::nullopt;
    return id;
}

std::optional<std::string> LoadChosenGame(const std::filesystem::path& dataDir) {
    std::ifstream in(SettingsPath(dataDir), std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char buffer[512];
    // Stops after the first block that passes the limit, so a huge file is never read whole: at
    // most 4608 bytes are held, and exactly 4096 still pass.
    while (text.size() <= kMostBytes && in.read(buffer, sizeof buffer).gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad() || text.size() > kMostBytes) return std::nullopt;
    return ChosenGameOfText(text);
}

base::Status SaveChosenGame(const std::filesystem::path& dataDir, std::string_view gameId) {
    const std::string text = SettingsText(gameId);
    const std::filesystem::path path = SettingsPath(dataDir);
    base::RemoveLeftoversOf(path);
    const base::FileStatus written =
        base::ReplaceFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (!written)
        return base::Status::Failure("The game chosen could not be kept for the next start in " + path.string() +
                                     ": " + written.Error().Message() + ".");
    return {};
}

}  // namespace app
