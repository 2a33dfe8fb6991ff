/*
 * Turns the draws of a game into a checked binary file and back, and replaces such files on disk.
 * GameDrawsBytes and GameDrawsOfBytes are the two directions; when the file's check fails,
 * LoadGameDrawsKeepingDamageAside has SalvageGameDraws keep the draws that still check and writes
 * them back. A save runs in two steps, Stage for each game and then Commit, so that no file is
 * replaced before the new ones are written and flushed. GameFilesRead brings the bytes seen by a
 * load to the later Stage, which refuses to replace a file that differs from them.
 */
#include "archive/GameStore.h"

#include <array>
#include <bit>
#include <ctime>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/DrawFileLine.h"
#include "base/Files.h"

namespace archive {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'S', 'X', 'G', 'D'};
// Far more than any game's history (a million draws of 8 + 2 numbers), little enough to read.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

std::string Reason(int error) { return std::strerror(error); }

// Appends the lowest byte first: the year 2024, which is 0x07E8, becomes E8 07 in two bytes.
void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Owns one open descriptor and closes it when it goes out of scope; a negative number means that
// it holds none. It cannot be copied, as two owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { if (fd_ >= 0) ::close(fd_); }
    int get() const { return fd_; }
    int Close() {
        // The result is handed back because a write error may show up only at the close. The
        // number is forgotten even then: closing it again could hit a file opened since under the
        // same number.
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// "ID.draws.tmp-PROCESS-COUNT".
bool IsTemporaryGameDrawsName(const std::string& name) {
    // An id must stand before the marker, and two runs of digits parted by a dash after it:
    // "x.draws.tmp-4711-2" passes, while "x.draws.tmp-4711" and "x.draws.tmp-4711-2-3" do not. The
    // 11 below is the length of the marker.
    const std::size_t at = name.rfind(".draws.tmp-");
    if (at == std::string::npos || at == 0) return false;
    const std::string rest = name.substr(at + 11);
    const std::size_t dash = rest.find('-');
    const auto digits = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    };
    return dash != std::string::npos && digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

// Removes the temporary files that a copy killed while saving left: only such names, only regular
// files of this user. The caller holds the lock, so none of them belongs to a living copy.
void RemoveLeftovers(const fs::path& dataDir) {
    DIR* dir = ::opendir(dataDir.c_str());
    // Cleaning up is a courtesy: a folder that cannot be listed, or a file that cannot be removed,
    // does not stop the save.
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryGameDrawsName(name)) continue;
        struct stat info {};
        // A symbolic link is looked at itself and not followed, so it is not a regular file here
        // and stays.
        if (::fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) ::unlinkat(dirFd, name.c_str(), 0);
    }
    ::closedir(dir);
}

std::string TemporaryName(const fs::path& file) {
    // Shared by all saves of the process, so that two of them get different names; the process
    // number keeps copies of Sortilex apart. The result has the form that IsTemporaryGameDrawsName
    // accepts, and a change to one needs the same change to the other.
    static std::atomic<unsigned> counter = 0;
    return file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

}  // namespace

fs::path GameDrawsPath(const fs::path& dataDir, const Game& game) { return dataDir / (game.id + ".draws"); }

namespace {

// Part of the version 2 format: with another value here, files already written would no longer
// match in length or checks.
constexpr int kStretchDraws = 64;

// Two bytes of year, one of month and one of day, then one byte a number: a game of 6 numbers and
// no extras takes 10 bytes a draw.
std::size_t RecordBytes(const Game& game) { return 4 + static_cast<std::size_t>(game.picks + game.extra); }

// magic, version, k, E, L, id: the header's bytes before the count, as a file of the game holds them.
std::vector<std::uint8_t> HeaderStart(const Game& game, std::uint16_t version) {
    std::vector<std::uint8_t> bytes(kMagic.begin(), kMagic.end());
    PutLittle(bytes, version, 2);
    bytes.push_back(static_cast<std::uint8_t>(game.picks));
    bytes.push_back(static_cast<std::uint8_t>(game.extra));
    // The length has a single byte, so an id can have at most 255 bytes to be read back.
    bytes.push_back(static_cast<std::uint8_t>(game.id.size()));
    bytes.insert(bytes.end(), game.id.begin(), game.id.end());
    return bytes;
}

// Appends records [first, first + count) of bytes (whole records, oldest first) to draws, each
// checked; a failure names draw `first + i + 1`.
base::Status ReadRecords(const Game& game, std::span<const std::uint8_t> records, std::size_t first, GameDraws& draws) {
    const std::size_t record = RecordBytes(game);
    // The records go into draws one at a time, so after a failure draws holds those before the bad
    // one; a caller that must not keep them passes a copy.
    for (std::size_t i = 0; i * record < records.size(); ++i) {
        const std::size_t at = i * record;
        const Date date{static_cast<int>(GetLittle(records, at, 2)), records[at + 2], records[at + 3]};
        const auto numbers = records.subspan(at + 4, static_cast<std::size_t>(game.picks));
        const auto extras = records.subspan(at + 4 + static_cast<std::size_t>(game.picks), static_cast<std::size_t>(game.extra));
        const std::string which = "its draw " + std::to_string(first + i + 1);
        // The date is tested as a real one before DayNumber is asked about it. The comparison is
        // with the last draw held, so the order is also checked from one stretch to the next, and
        // a repeated date is refused.
        if (!IsRealDate(date) || !IsScheduled(game, date) || (!draws.empty() && DayNumber(date) <= DayNumber(draws.Dates().back())))
            return base::Status::Failure(which + " has the date " + IsoDateText(date) +
                                         ", which is not a draw date of the game after the one before");
        if (const base::Status fits = CheckGameDraw(game, numbers, extras); !fits)
            return base::Status::Failure(which + " (" + IsoDateText(date) + ") is not a draw of the game: " + fits.Error());
        draws.Append(date, numbers, extras);
    }
    return {};
}

// The draws a version 2 file of this length holds: each stretch of 64 records (the last one
// shorter) followed by its CRC-32. nullopt for a length no file of the game has.
std::optional<std::size_t> DrawsOfLength(const Game& game, std::size_t body) {
    const std::size_t record = RecordBytes(game);
    // With 10 bytes a draw a full stretch takes 644 bytes. A body of 678 is one full stretch and
    // 34 bytes more; less the 4 of the check they are 3 draws, so the result is 67.
    const std::size_t stretch = kStretchDraws * record + 4;
    const std::size_t whole = body / stretch;
    const std::size_t rest = body % stretch;
    if (rest == 0) return whole * kStretchDraws;
    // The rest must hold a check and at least one record. Testing this first also keeps rest - 4
    // from wrapping below zero.
    if (rest < 4 + record || (rest - 4) % record != 0) return std::nullopt;
    return whole * kStretchDraws + (rest - 4) / record;
}

}  // namespace

std::vector<std::uint8_t> GameDrawsBytes(const Game& game, const GameDraws& draws) {
    std::vector<std::uint8_t> bytes = HeaderStart(game, kGameDrawsVersion);
    PutLittle(bytes, static_cast<std::uint32_t>(draws.size()), 4);
    // The checks of the stretches cover records alone; the header is covered by the check at the
    // end of the file.
    std::size_t stretchStart = bytes.size();
    for (int i = 0; i < draws.size(); ++i) {
        const Date& date = draws.DateOf(i);
        PutLittle(bytes, static_cast<std::uint32_t>(date.year), 2);
        bytes.push_back(static_cast<std::uint8_t>(date.month));
        bytes.push_back(static_cast<std::uint8_t>(date.day));
        for (const std::uint8_t n : draws.Numbers(i)) bytes.push_back(n);
        for (const std::uint8_t n : draws.Extras(i)) bytes.push_back(n);
        // Closes a stretch when it is full or the draws end: 100 draws get a check after the 64th
        // and one after the 100th, and 128 draws get two and no empty third. No draws, no stretch
        // check.
        if ((i + 1) % kStretchDraws == 0 || i + 1 == draws.size()) {
            PutLittle(bytes, Crc32(std::span(bytes).subspan(stretchStart)), 4);
            stretchStart = bytes.size();
        }
    }
    // Taken over everything before it, the stretch checks included, so it has to come last.
    PutLittle(bytes, Crc32(bytes), 4);
    return bytes;
}

base::Result<GameDraws> GameDrawsOfBytes(const Game& game, std::span<const std::uint8_t> bytes) {
    using R = base::Result<GameDraws>;
    // The id's length decides where the rest of the header lies. A file too short to have that
    // byte counts as length 0 and is refused by the size test below.
    const std::size_t idLength = bytes.size() > 8 ? bytes[8] : 0;
    // Nine bytes before the id (magic 4, version 2, and one each for numbers, extras and id
    // length) and the 4 of the count after it.
    const std::size_t header = 13 + idLength;
    if (bytes.size() < header + 4 || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return R::Failure("it is not a file of draws (it does not begin as one)");
    // Checked before the version, the id and the count are believed, so that a damaged version
    // byte is reported as damage and not as a version that cannot be read.
    if (const std::uint32_t crc = GetLittle(bytes, bytes.size() - 4, 4); crc != Crc32(bytes.first(bytes.size() - 4)))
        return R::Failure("its checksum does not match its contents: it is damaged");
    const std::uint32_t version = GetLittle(bytes, 4, 2);
    if (version != 1 && version != kGameDrawsVersion)
        return R::Failure("it is of version " + std::to_string(version) + ", which this Sortilex cannot read");
    const std::string id(bytes.begin() + 9, bytes.begin() + static_cast<std::ptrdiff_t>(header - 4));
    if (id != game.id) return R::Failure("it holds the draws of the game '" + id + "', not of " + game.id);
    if (bytes[6] != game.picks || bytes[7] != game.extra)
        return R::Failure("its draws of " + std::to_string(bytes[6]) + " numbers and " + std::to_string(bytes[7]) +
                          " extra numbers are not those of the game");
    const std::uint32_t count = GetLittle(bytes, header - 4, 4);
    const std::size_t record = RecordBytes(game);
    const std::size_t body = bytes.size() - header - 4;
    // Version 1 has its records in one run with no checks between them; version 2 has a check
    // after each stretch. Both must agree with the count, which bounds it by the file's size
    // before room is reserved for it.
    const bool lengthFits = version == 1 ? body % record == 0 && body / record == count
                                         : DrawsOfLength(game, body) == std::optional<std::size_t>(count);
    if (!lengthFits) return R::Failure("its length does not match its " + std::to_string(count) + " draws");
    GameDraws draws(game);
    draws.Reserve(static_cast<int>(count));
    if (version == 1) {
        if (const base::Status read = ReadRecords(game, bytes.subspan(header, body), 0, draws); !read)
            return R::Failure(read.Error());
        return draws;
    }
    // first counts draws and at counts bytes; at moves 4 bytes further for each stretch, past its
    // check.
    for (std::size_t first = 0, at = header; first < count; first += kStretchDraws) {
        const std::size_t length = std::min<std::size_t>(kStretchDraws, count - first) * record;
        const auto records = bytes.subspan(at, length);
        if (GetLittle(bytes, at + length, 4) != Crc32(records))
            return R::Failure("the check of its draws " + std::to_string(first + 1) + " on does not match them: it is damaged");
        if (const base::Status read = ReadRecords(game, records, first, draws); !read) return R::Failure(read.Error());
        at += length + 4;
    }
    return draws;
}

// Works from the front and keeps whole stretches until one can be neither confirmed nor mended.
// The result has no draws and an empty finding when the length does not fit a version 2 file of
// the game.
GameDrawsSalvage SalvageGameDraws(const Game& game, std::span<const std::uint8_t> bytes) {
    GameDrawsSalvage salvage{GameDraws(game), {}, 0};
    const std::vector<std::uint8_t> start = HeaderStart(game, kGameDrawsVersion);
    const std::size_t header = start.size() + 4;
    if (bytes.size() < header + 4) return salvage;
    // A single changed bit changes no length: the header is the game's, the count the length's.
    const std::optional<std::size_t> count = DrawsOfLength(game, bytes.size() - header - 4);
    if (!count) return salvage;
    // The work is done on a copy whose header is replaced by the one the game and the length call
    // for. The caller's bytes stay as they are and serve below to tell whether the header
    // differed.
    std::vector<std::uint8_t> mended(bytes.begin(), bytes.end());
    std::copy(start.begin(), start.end(), mended.begin());
    PutLittle(&mended[start.size()], static_cast<std::uint32_t>(*count), 4);
    // Taken from the file as it came, since each mend is judged against it.
    const std::uint32_t fileCheck = GetLittle(bytes, bytes.size() - 4, 4);
    const std::size_t record = RecordBytes(game);
    std::vector<std::string> notes;
    if (!std::equal(start.begin(), start.end(), bytes.begin()) || GetLittle(bytes, start.size(), 4) != *count)
        notes.push_back("its header was rebuilt from the game and the file's length");
    std::size_t first = 0;
    for (std::size_t at = header; first < *count; first += kStretchDraws) {
        const std::size_t length = std::min<std::size_t>(kStretchDraws, *count - first) * record;
        const std::span<std::uint8_t> records(mended.data() + at, length);
        const std::uint32_t stretchCheck = GetLittle(mended, at + length, 4);
        if (Crc32(records) != stretchCheck) {
            // The one bit the stretch's check points to (over a stretch, CRC-32 tells one changed
            // bit from any other one or two); or the check itself, when it is one bit off, as no
            // single changed bit of the records changes it by one bit. The file's check, over the
            // records and their checks alike, cannot tell these apart from the stretch's, but sees
            // a change of the header or of two stretches.
            std::vector<std::uint8_t> tried = mended;
            // The bit is counted from the start of the stretch: bit 19 is in its byte 2 and is
            // turned with the mask 1 << 3, that is 0x08.
            if (const std::optional<std::size_t> bit = FlippedBit(records, stretchCheck))
                tried[at + *bit / 8] ^= static_cast<std::uint8_t>(1u << (*bit % 8));
            else if (std::popcount(Crc32(records) ^ stretchCheck) == 1)
                PutLittle(&tried[at + length], Crc32(records), 4);
            else
                break;
            // A mend counts only when it makes the whole file agree with its own check. With two
            // damaged stretches mending the first is not enough for that, so the salvage ends
            // before the first of them.
            if (Crc32(std::span(tried).first(tried.size() - 4)) != fileCheck) break;
            mended = std::move(tried);
            notes.push_back("one bit of its draws " + std::to_string(first + 1) + " to " +
                            std::to_string(first + length / record) + " or of their check was set right");
        }
        // ReadRecords may append some draws and then fail. Reading into a copy leaves the salvage
        // at the end of the last whole stretch in that case.
        GameDraws kept = salvage.draws;
        // Even records that match their check must be draws of the game in order of date; the
        // first stretch that is not ends the salvage, and later ones are not tried.
        if (!ReadRecords(game, std::span<const std::uint8_t>(mended).subspan(at, length), first, kept)) break;
        salvage.draws = std::move(kept);
        at += length + 4;
    }
    // The total comes from the file's length and not from its count field, which may be the
    // damaged part.
    salvage.leftOut = static_cast<int>(*count) - salvage.draws.size();
    if (salvage.leftOut > 0)
        notes.push_back(std::to_string(salvage.leftOut) + " draws, from its draw " + std::to_string(salvage.draws.size() + 1) +
                        " on, could not be trusted and are left out; the " + std::to_string(salvage.draws.size()) +
                        " before them are kept");
    // With no note so far the header was right and every stretch matched, which leaves the last
    // four bytes of the file.
    if (notes.empty()) notes.push_back("only the check of the whole file had changed");
    for (const std::string& note : notes) salvage.finding += (salvage.finding.empty() ? "" : "; ") + note;
    return salvage;
}

namespace {

// The bytes of a game's file: nullopt when there is none. A failure says why it cannot be read.
base::Result<std::optional<std::vector<std::uint8_t>>> ReadGameFile(const fs::path& path, const std::string& cannot) {
    using R = base::Result<std::optional<std::vector<std::uint8_t>>>;
    const base::Result<std::optional<std::string>> text = base::ReadStoredFile(path, kMaxFileBytes, "any file of draws");
    if (!text) return R::Failure(cannot + text.Error());
    if (!*text) return std::optional<std::vector<std::uint8_t>>();
    return std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>((*text)->begin(), (*text)->end()));
}

std::string CannotUse(const fs::path& path, const Game& game) {
    return "Sortilex cannot use the draws of " + game.name + " in " + path.string() + ": ";
}

// ID.draws.damaged-YYYYMMDD-HHMMSS (local time), then with -2, -3, … when that name is taken.
base::NumberedName DamagedName(const Game& game) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return {game.id + ".draws.damaged-" + stamp, ""};
}

}  // namespace

base::Result<GameDraws> LoadGameDraws(const fs::path& dataDir, const Game& game, GameFilesRead* read) {
    using R = base::Result<GameDraws>;
    const fs::path path = GameDrawsPath(dataDir, game);
    const std::string cannot = CannotUse(path, game);
    base::Result<std::optional<std::vector<std::uint8_t>>> bytes = ReadGameFile(path, cannot);
    if (!bytes) return R::Failure(bytes.Error());
    if (!bytes->has_value()) {
        // Absence is remembered as a finding of its own: a later save then expects no file there
        // and refuses if one has appeared.
        if (read) read->Remember(game.id, std::nullopt);
        return GameDraws(game);
    }
    base::Result<GameDraws> draws = GameDrawsOfBytes(game, **bytes);
    // Nothing is remembered for a refused file, and Stage takes a game without an entry as
    // changed, so a save given the same GameFilesRead will not replace it.
    if (!draws) return R::Failure(cannot + draws.Error() + ". It is left as it is.");
    if (read) read->Remember(game.id, std::move(**bytes));
    return draws;
}

base::Result<GameDraws> LoadGameDrawsKeepingDamageAside(const fs::path& dataDir, const Game& game, GameFilesRead& read,
                                                        std::vector<std::string>& notices) {
    using R = base::Result<GameDraws>;
    const fs::path path = GameDrawsPath(dataDir, game);
    const std::string cannot = CannotUse(path, game);
    base::Result<std::optional<std::vector<std::uint8_t>>> bytes = ReadGameFile(path, cannot);
    // A file that cannot be read is not judged damaged: it is neither moved nor rewritten, and the
    // game fails to load.
    if (!bytes) return R::Failure(bytes.Error());
    if (!bytes->has_value()) {
        read.Remember(game.id, std::nullopt);
        return GameDraws(game);
    }
    base::Result<GameDraws> draws = GameDrawsOfBytes(game, **bytes);
    if (draws) {
        read.Remember(game.id, std::move(**bytes));
        return draws;
    }
    const std::string found = "The draws of " + game.name + " in " + path.string() + " are damaged: " + draws.Error();
    // What can be trusted stays in place; the file as it was is kept aside under its own name.
    // Only a file whose own check fails is damaged; one that checks but is refused (a later
    // version, another game) is another program's, never rewritten.
    const std::span<const std::uint8_t> file = **bytes;
    const bool checkFails = file.size() >= 4 && GetLittle(file, file.size() - 4, 4) != Crc32(file.first(file.size() - 4));
    // A file whose check holds skips the salvage and gets no draws here, so it goes on to the move
    // at the end, which keeps its bytes whole.
    GameDrawsSalvage salvage = checkFails ? SalvageGameDraws(game, file) : GameDrawsSalvage{GameDraws(game), {}, 0};
    if (!salvage.draws.empty()) {
        // The copy is made before the file is replaced. In the other order a failure in between
        // would lose the only full set of the damaged bytes.
        const base::FileResult<fs::path> kept = base::WriteNewFile(dataDir, DamagedName(game), **bytes, 0644);
        // An error that is InPlace means that the copy exists but something after it failed; the
        // work goes on, and the name is then taken from the error.
        if (!kept && !kept.Error().InPlace())
            return R::Failure(found + "; the file as it was could not be kept aside (" + kept.Error().Message() +
                              "), so it is left as it is.");
        // Encoded afresh from the salvaged draws, so the count and all the checks fit what is
        // left.
        std::vector<std::uint8_t> mended = GameDrawsBytes(game, salvage.draws);
        const base::FileStatus written = base::ReplaceFile(path, mended, 0644);
        if (!written && !written.Error().InPlace())
            return R::Failure(found + "; the draws that can be trusted could not be written back (" +
                              written.Error().Message() + "), so it is left as it is; a copy is kept as " +
                              (kept ? *kept : kept.Error().where).string() + ".");
        notices.push_back(found + ". " + salvage.finding + ". The file as it was is kept as " +
                          (kept ? *kept : kept.Error().where).string() + "; the game holds " +
                          std::to_string(salvage.draws.size()) + " draws.");
        // What is remembered is what now stands in the file, not the damaged bytes read above;
        // otherwise the next save would see a foreign change.
        read.Remember(game.id, std::move(mended));
        return std::move(salvage.draws);
    }
    // With nothing to write back the file is renamed and not copied, which leaves its old place
    // empty.
    const base::FileResult<fs::path> moved = base::MoveToNewName(path, DamagedName(game));
    if (!moved && !moved.Error().InPlace())
        return R::Failure(found + "; the file could not be moved aside (" + moved.Error().Message() +
                          "), so it is left as it is.");
    notices.push_back(found + ". The file is kept as " + (moved ? *moved : moved.Error().where).string() +
                      "; the game now holds no draws.");
    // The next save must find no file there, and may then make a new one.
    read.Remember(game.id, std::nullopt);
    return GameDraws(game);
}

void GameFilesRead::Remember(const std::string& id, std::optional<std::vector<std::uint8_t>> bytes) {
    files_[id] = std::move(bytes);
}

// Gives one of three answers: a null pointer when the game was not read, an empty optional when it
// had no file, or the bytes. Callers have to keep the first two apart.
const std::optional<std::vector<std::uint8_t>>* GameFilesRead::Find(const std::string& id) const {
    const auto at = files_.find(id);
    return at == files_.end() ? nullptr : &at->second;
}

GameDrawsSave::~GameDrawsSave() {
    // Removes the new files that did not take their place. Commit takes the renamed ones off the
    // list, so after a full commit nothing is left to remove.
    for (const Staged& staged : staged_) ::unlink(staged.temporary.c_str());
}

base::Status GameDrawsSave::Stage(const Game& game, const GameDraws& draws) {
    const fs::path file = GameDrawsPath(dataDir_, game);
    const std::string notSaved = "The draws of " + game.name + " could not be saved in " + file.string() + ": ";
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) return base::Status::Failure(notSaved + "the folder cannot be made (" + ec.message() + ").");
    // Done before the first file alone: the files this save has already staged bear names of the
    // same form and would be removed as well.
    if (staged_.empty()) RemoveLeftovers(dataDir_);
    struct stat replaced {};
    // The entry itself is examined, so a symbolic link is refused below rather than replaced by a
    // regular file.
    const bool replacing = files_->Lstat(file.c_str(), &replaced) == 0;
    if (replacing && !S_ISREG(replaced.st_mode))
        return base::Status::Failure(notSaved + "what is there is not a regular file; it is kept as it is.");
    // The check before the save: the file must still be what this copy read (or still absent).
    if (read_) {
        const std::optional<std::vector<std::uint8_t>>* known = read_->Find(game.id);
        base::Result<std::optional<std::vector<std::uint8_t>>> now = ReadGameFile(file, notSaved);
        if (!now) return base::Status::Failure(now.Error());
        // Compares the whole contents, so a file that was rewritten with the same bytes passes.
        // One that appeared or vanished since the load does not.
        if (known == nullptr || *known != *now)
            return base::Status::Failure(notSaved + "another program changed it since Sortilex read it; nothing was saved.");
    }

    fs::path temporary;
    int fd = -1;
    for (int attempt = 1; attempt <= 100 && fd < 0; ++attempt) {
        temporary = dataDir_ / TemporaryName(file);
        // O_EXCL makes the call fail on a name that exists, even as a link, and then the next name
        // is tried; any other error ends the save. A file being replaced hands on its permission
        // bits.
        fd = files_->Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          replacing ? (replaced.st_mode & 07777) : 0644);
        if (fd < 0 && errno != EEXIST)
            return base::Status::Failure(notSaved + "no temporary file can be made there (" + Reason(errno) + ").");
    }
    if (fd < 0) return base::Status::Failure(notSaved + "every temporary file name tried is taken.");
    FileDescriptor out(fd);
    // The new file is not on the staged_ list yet, so the destructor would not remove it and each
    // failure from here on has to. The error number comes in as an argument because unlink may
    // change errno.
    const auto fail = [&](const std::string& step, int error) {
        ::unlink(temporary.c_str());
        return base::Status::Failure(notSaved + step + " (" + Reason(error) + ").");
    };
    // Not put in the place of another user's file that cannot be given back to them.
    if (replacing) {
        if (const base::FileStatus owned = base::KeepOwner(fd, replaced, *files_); !owned) {
            ::unlink(temporary.c_str());
            return base::Status::Failure(notSaved + owned.Error().Message() + ".");
        }
    }
    const std::vector<std::uint8_t> bytes = GameDrawsBytes(game, draws);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes, so done moves by what was taken; an interrupted
        // one is tried again. A write that takes nothing is reported as a full disk, as it sets no
        // error and would otherwise loop without end.
        const ssize_t n = files_->Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("the new file cannot be written", n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    // The contents must reach the disk before the rename in Commit. In the other order a power
    // failure could leave the game's name on an empty or partial file.
    if (files_->Fsync(fd) != 0) return fail("the new file cannot be flushed to disk", errno);
    if (out.Close() != 0) return fail("the new file cannot be written", errno);
    // From here on the destructor or Commit deals with the temporary file.
    staged_.push_back({temporary, file});
    return {};
}

base::Result<std::optional<std::string>> GameDrawsSave::Commit() {
    using R = base::Result<std::optional<std::string>>;
    std::vector<std::string> saved;
    // Each rename replaces one file in a single step, but the group is not undone as a whole:
    // files renamed before a failure keep their new draws.
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        const Staged& staged = staged_[i];
        if (files_->Rename(staged.temporary.c_str(), staged.file.c_str()) != 0) {
            // Kept at once, as building the message may change errno.
            const int error = errno;
            std::string message = "The draws could not be saved in " + staged.file.string() +
                                  ": the new file cannot take the place of the old one (" + Reason(error) + ").";
            if (!saved.empty()) {
                message += " These were saved already:";
                for (const std::string& file : saved) message += " " + file;
                message += ".";
            }
            // Drops the files already in place and leaves the others to the destructor. When the
            // second of three renames fails, the first entry goes and the temporary files of the
            // second and third are removed.
            staged_.erase(staged_.begin(), staged_.begin() + static_cast<std::ptrdiff_t>(i));
            return R::Failure(message);
        }
        saved.push_back(staged.file.string());
    }
    staged_.clear();
    // Gives a success that holds a text and not a failure, because the files already have the new
    // draws and a caller must treat them as saved.
    const auto notDurable = [this, &saved](int error) {
        std::string files;
        for (const std::string& file : saved) files += (files.empty() ? "" : ", ") + file;
        return std::optional<std::string>("The draws were saved in " + files + ", but the folder " + dataDir_.string() +
                                          " could not be flushed to disk (" + Reason(error) +
                                          "), so they are not yet known to be safe there: they may be lost if the "
                                          "power fails before the system writes them out.");
    };
    // The renames are entries of the folder, so the folder is flushed as well to make them last
    // through a power failure.
    const int dir = files_->Open(dataDir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dir < 0) return notDurable(errno);
    FileDescriptor folder(dir);
    // Some file systems cannot flush a folder (EINVAL); the rename is then as durable as they allow.
    if (files_->Fsync(dir) != 0 && errno != EINVAL) return notDurable(errno);
    return std::optional<std::string>();
}

base::Status SaveGameDraws(const fs::path& dataDir, const Game& game, const GameDraws& draws) {
    GameDrawsSave save(dataDir);
    if (const base::Status staged = save.Stage(game, draws); !staged) return staged;
    const base::Result<std::optional<std::string>> committed = save.Commit();
    // Success means that the file has the new draws. A text that Commit gives about a folder not
    // flushed is not passed on, so a caller that wants it uses GameDrawsSave directly.
    if (!committed) return base::Status::Failure(committed.Error());
    return {};
}

}  // namespace archive
