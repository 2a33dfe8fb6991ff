/*
 * Reads and writes the list of download addresses, one for each game id, as checked text.
 * GameSourcesText and SourcesOfText are each other's inverse; LoadGameSources and SetGameSource
 * put the file access and the messages around them. A change goes through the whole file: read,
 * parsed, altered in the map, written out again and swapped in. A file that does not parse stops
 * the change, so it is not overwritten.
 */
#include "archive/GameSources.h"

#include <cstdio>
#include <optional>

#include "archive/GameStore.h"
#include "base/Files.h"

namespace archive {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFirstLine = "sortilex-sources 1";
constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

std::string Hex8(std::uint32_t value) {
    // Eight digits and the ending zero; the leading zeros matter, as the checksum is compared as
    // text.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

std::string Checksum(std::string_view text) {
    return Hex8(Crc32({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
}

// A value the file can hold: no tab, no line end.
bool Storable(std::string_view value) { return !value.empty() && value.find_first_of("\t\r\n") == std::string_view::npos; }

// The bytes of the file: nullopt when it does not exist.
base::Result<std::optional<std::string>> ReadSources(const fs::path& path) {
    base::Result<std::optional<std::string>> text = base::ReadStoredFile(path, kMaxBytes, "any list of sources");
    if (!text)
        return base::Result<std::optional<std::string>>::Failure("Sortilex cannot read the games' sources in " + path.string() +
                                                                 ": " + text.Error());
    return text;
}

}  // namespace

fs::path GameSourcesPath(const fs::path& dataDir) { return dataDir / std::string(kGameSourcesName); }

std::string GameSourcesText(const GameSources& sources) {
    std::string text = std::string(kFirstLine) + "\n";
    // The map gives the ids in sorted order, so equal sources give equal bytes.
    for (const auto& [id, url] : sources) text += "source\t" + id + "\t" + url + "\n";
    return text + "crc32 " + Checksum(text) + "\n";
}

base::Result<GameSources> SourcesOfText(std::string_view text) {
    using R = base::Result<GameSources>;
    // Past this test the text has at least its first line, so back() and size() - 2 below have
    // characters to work on.
    if (!text.starts_with(std::string(kFirstLine) + "\n")) {
        if (text.starts_with("sortilex-sources ")) return R::Failure("it is of a version that this Sortilex cannot read");
        return R::Failure("it is not a list of sources (it does not begin as one)");
    }
    if (text.back() != '\n') return R::Failure("it is cut short");
    // The search starts before the final line end and so finds the one that ends the line above
    // the check. With no sources, that is position 18 of a text of 34 characters: the check line
    // is the 14 characters from 19 on and the body the first 19. A text of the first line alone
    // finds nothing, last + 1 wraps to 0, and that line then fails as a check line.
    const std::size_t last = text.rfind('\n', text.size() - 2);
    const std::string_view crcLine = text.substr(last + 1, text.size() - last - 2);
    const std::string_view body = text.substr(0, last + 1);
    if (!crcLine.starts_with("crc32 ") || crcLine.substr(6) != Checksum(body))
        return R::Failure("its checksum does not match its contents: it is damaged");
    GameSources sources;
    std::string_view rest = body.substr(kFirstLine.size() + 1);
    // Counting starts at 2, as the first line is already cut off. The body ends in a line end, so
    // find succeeds for each line.
    for (int number = 2; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        const std::string where = "its line " + std::to_string(number);
        const std::size_t first = line.find('\t');
        // With no first tab the search for the second is skipped, as npos + 1 would wrap to 0 and
        // start over.
        const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        if (line.substr(0, first) != "source" || second == std::string_view::npos) return R::Failure(where + " is not a source");
        const std::string id(line.substr(first + 1, second - first - 1));
        const std::string url(line.substr(second + 1));
        // The address is all that follows the second tab, so a line with a third tab is refused
        // here.
        if (!Storable(id) || !Storable(url)) return R::Failure(where + " is not a source");
        if (!sources.emplace(id, url).second) return R::Failure(where + " gives the game '" + id + "' a second source");
    }
    return sources;
}

base::Result<GameSources> LoadGameSources(const fs::path& dataDir) {
    using R = base::Result<GameSources>;
    const fs::path path = GameSourcesPath(dataDir);
    base::Result<std::optional<std::string>> text = ReadSources(path);
    if (!text) return R::Failure(text.Error());
    // No file yet is an empty list and not a failure.
    if (!text->has_value()) return GameSources();
    base::Result<GameSources> sources = SourcesOfText(**text);
    if (!sources)
        return R::Failure("Sortilex cannot use the games' sources in " + path.string() + ": " + sources.Error() +
                          ". It is left as it is.");
    return sources;
}

base::Status SetGameSource(const fs::path& dataDir, const std::string& id, const std::string& url) {
    const fs::path path = GameSourcesPath(dataDir);
    if (!Storable(id) || !Storable(url)) return base::Status::Failure("a source holds no tab or line end");
    base::Result<std::optional<std::string>> before = ReadSources(path);
    if (!before) return base::Status::Failure(before.Error());
    GameSources sources;
    if (before->has_value()) {
        base::Result<GameSources> held = SourcesOfText(**before);
        if (!held)
            return base::Status::Failure("Sortilex cannot use the games' sources in " + path.string() + ": " +
                                         held.Error() + ". It is left as it is.");
        sources = std::move(*held);
    }
    // Adds the game or replaces the address it had; the other games' entries are written back as
    // they were read.
    sources[id] = url;
    const std::string text = GameSourcesText(sources);
    // The check before the save: the lock keeps other copies of Sortilex out, not other programs.
    base::Result<std::optional<std::string>> now = ReadSources(path);
    if (!now) return base::Status::Failure(now.Error());
    // Both values may be empty, so a file that appeared or vanished between the two reads counts
    // as changed too.
    if (*now != *before)
        return base::Status::Failure("The source was not kept: " + path.string() +
                                     " was changed by another program while Sortilex read it; nothing was written.");
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return base::Status::Failure("The source was not kept: the folder " + dataDir.string() + " cannot be made (" +
                                         ec.message() + ").");
    const base::FileStatus written =
        base::ReplaceFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, 0644);
    if (!written) {
        // The new list is already in the file here, although the status is a failure; a caller
        // must not take it to mean that the old list still stands.
        if (written.Error().InPlace())
            return base::Status::Failure("The source was kept in " + path.string() + ", but " + written.Error().Message() +
                                         "; it may be lost if the power fails now.");
        return base::Status::Failure("The source was not kept: " + path.string() + " cannot be written: " +
                                     written.Error().Message() + ".");
    }
    return {};
}

}  // namespace archive
