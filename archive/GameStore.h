#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "archive/Crc32.h"
#include "archive/Game.h"
#include "archive/GameDraws.h"
#include "base/Files.h"
#include "base/Result.h"

// The held draws of the games other than 6/49 (whose draws archive.bin keeps), one file a game in
// the data folder: ID.draws.
//
// The file, version 2, all numbers little-endian:
//   offset 0   4 bytes  "SXGD"
//          4   2 bytes  version, 1
//          6   1 byte   k, the numbers a draw
//          7   1 byte   E, the extra numbers a draw
//          8   1 byte   L, the length of the game's id
//          9   L bytes  the game's id
//      9 + L   4 bytes  D, the number of draws
//     13 + L   D records, oldest first, each: year (2 bytes), month, day (1 byte each), the k
//              numbers in ascending order, the E extra numbers as drawn (1 byte each); after
//              each stretch of 64 records, and after the last records, 4 bytes: the CRC-32 of
//              that stretch's records
//        end   4 bytes  CRC-32 (the polynomial of zip and PNG) of every byte before it
// Version 1, which earlier copies wrote, is the same without the checks of the stretches; it is
// read as well. A damaged version 2 file keeps the draws of its stretches up to the first one
// that neither checks nor can be set right by one bit (SalvageGameDraws).
// A file is read only when every part checks: its length, the id and the k and E of its game,
// real dates in increasing order on the game's weekdays, and draws the game can have.
namespace archive {

inline constexpr std::uint16_t kGameDrawsVersion = 2;

std::filesystem::path GameDrawsPath(const std::filesystem::path& dataDir, const Game& game);

// The file's bytes, and back: a failure says what is wrong with the bytes.
std::vector<std::uint8_t> GameDrawsBytes(const Game& game, const GameDraws& draws);
base::Result<GameDraws> GameDrawsOfBytes(const Game& game, std::span<const std::uint8_t> bytes);

// What can be trusted of a damaged file of draws: the draws of the stretches of 64 draws before the
// first one that does not check, with one changed bit of a stretch, or of its check, set right
// where its check points to it; finding says what was done, leftOut how many draws the file held
// beyond them.
struct GameDrawsSalvage {
    GameDraws draws;
    std::string finding;
    int leftOut = 0;
};
GameDrawsSalvage SalvageGameDraws(const Game& game, std::span<const std::uint8_t> bytes);

// The held draws of a game: none when its file does not exist. A file that cannot be read or
// does not check is a failure that names it and why; it is left as it is.
// What a copy read of each game's file (its bytes, or that there was none), for the check before
// it saves one.
class GameFilesRead {
public:
    void Remember(const std::string& id, std::optional<std::vector<std::uint8_t>> bytes);
    // Null when the game's file was not read.
    const std::optional<std::vector<std::uint8_t>>* Find(const std::string& id) const;

private:
    std::map<std::string, std::optional<std::vector<std::uint8_t>>> files_;
};

// read, when given, remembers what was read.
base::Result<GameDraws> LoadGameDraws(const std::filesystem::path& dataDir, const Game& game,
                                      GameFilesRead* read = nullptr);
// For a copy that holds the data folder's lock and will save: as LoadGameDraws, but a file that
// does not check (its checksum, version, game, length, a draw or a date) is kept aside as
// ID.draws.damaged-YYYYMMDD-HHMMSS (-2, -3, … when taken), never deleted: copied there with the
// draws that can be trusted (SalvageGameDraws) written in its place, or, when none can, renamed
// there and the game then holds no draws. notices gets what was found and where the file is. A file that cannot be read (its
// permission, an I/O error), or a damaged one that cannot be moved, is a failure and stays put.
base::Result<GameDraws> LoadGameDrawsKeepingDamageAside(const std::filesystem::path& dataDir, const Game& game,
                                                        GameFilesRead& read, std::vector<std::string>& notices);

// Saves the draws of several games together. Stage writes each game's new file under a
// temporary name beside its file (ID.draws.tmp-PROCESS-COUNT), with the mode and owner of the
// file it replaces (refused where that owner cannot be kept: base::KeepOwner), and flushes it
// to disk; Commit
// renames every staged file over its game's file and flushes the folder. Nothing is changed
// before Commit; a save dropped without Commit removes its temporary files. The caller holds the
// data folder's lock: the first Stage removes the temporary files of games that a copy killed
// while saving left behind.
class GameDrawsSave {
public:
    // read, when given: Stage refuses a game whose file is no longer what was read of it (or was
    // not read at all), so that nothing another program wrote is lost.
    // files: the system calls it writes through (tests give faulty ones).
    explicit GameDrawsSave(std::filesystem::path dataDir, const GameFilesRead* read = nullptr,
                           base::FileSystem& files = base::SystemFileSystem())
        : dataDir_(std::move(dataDir)), read_(read), files_(&files) {}
    GameDrawsSave(const GameDrawsSave&) = delete;
    GameDrawsSave& operator=(const GameDrawsSave&) = delete;
    ~GameDrawsSave();

    base::Status Stage(const Game& game, const GameDraws& draws);
    // Success holds what to tell when every file has its place but the folder could not be
    // flushed to disk (written, not yet known to be durable).
    base::Result<std::optional<std::string>> Commit();

private:
    struct Staged {
        std::filesystem::path temporary, file;
    };
    std::filesystem::path dataDir_;
    const GameFilesRead* read_ = nullptr;
    base::FileSystem* files_;
    std::vector<Staged> staged_;
};

// One game's draws: Stage, then Commit.
base::Status SaveGameDraws(const std::filesystem::path& dataDir, const Game& game, const GameDraws& draws);

}  // namespace archive
