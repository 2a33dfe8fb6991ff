#include "archive/GameStore.h"

#include <array>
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

void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { if (fd_ >= 0) ::close(fd_); }
    int get() const { return fd_; }
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// "ID.draws.tmp-PROCESS-COUNT".
bool IsTemporaryGameDrawsName(const std::string& name) {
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
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryGameDrawsName(name)) continue;
        struct stat info {};
        if (::fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) ::unlinkat(dirFd, name.c_str(), 0);
    }
    ::closedir(dir);
}

std::string TemporaryName(const fs::path& file) {
    static std::atomic<unsigned> counter = 0;
    return file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

}  // namespace

fs::path GameDrawsPath(const fs::path& dataDir, const Game& game) { return dataDir / (game.id + ".draws"); }

std::vector<std::uint8_t> GameDrawsBytes(const Game& game, const GameDraws& draws) {
    std::vector<std::uint8_t> bytes(kMagic.begin(), kMagic.end());
    PutLittle(bytes, kGameDrawsVersion, 2);
    bytes.push_back(static_cast<std::uint8_t>(game.picks));
    bytes.push_back(static_cast<std::uint8_t>(game.extra));
    bytes.push_back(static_cast<std::uint8_t>(game.id.size()));
    bytes.insert(bytes.end(), game.id.begin(), game.id.end());
    PutLittle(bytes, static_cast<std::uint32_t>(draws.size()), 4);
    for (int i = 0; i < draws.size(); ++i) {
        const Date& date = draws.DateOf(i);
        PutLittle(bytes, static_cast<std::uint32_t>(date.year), 2);
        bytes.push_back(static_cast<std::uint8_t>(date.month));
        bytes.push_back(static_cast<std::uint8_t>(date.day));
        for (const std::uint8_t n : draws.Numbers(i)) bytes.push_back(n);
        for (const std::uint8_t n : draws.Extras(i)) bytes.push_back(n);
    }
    PutLittle(bytes, Crc32(bytes), 4);
    return bytes;
}

base::Result<GameDraws> GameDrawsOfBytes(const Game& game, std::span<const std::uint8_t> bytes) {
    using R = base::Result<GameDraws>;
    const std::size_t idLength = bytes.size() > 8 ? bytes[8] : 0;
    const std::size_t header = 13 + idLength;
    if (bytes.size() < header + 4 || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return R::Failure("it is not a file of draws (it does not begin as one)");
    if (const std::uint32_t crc = GetLittle(bytes, bytes.size() - 4, 4); crc != Crc32(bytes.first(bytes.size() - 4)))
        return R::Failure("its checksum does not match its contents: it is damaged");
    if (const std::uint32_t version = GetLittle(bytes, 4, 2); version != kGameDrawsVersion)
        return R::Failure("it is of version " + std::to_string(version) + ", which this Sortilex cannot read");
    const std::string id(bytes.begin() + 9, bytes.begin() + static_cast<std::ptrdiff_t>(header - 4));
    if (id != game.id) return R::Failure("it holds the draws of the game '" + id + "', not of " + game.id);
    if (bytes[6] != game.picks || bytes[7] != game.extra)
        return R::Failure("its draws of " + std::to_string(bytes[6]) + " numbers and " + std::to_string(bytes[7]) +
                          " extra numbers are not those of the game");
    const std::uint32_t count = GetLittle(bytes, header - 4, 4);
    const std::size_t record = 4 + static_cast<std::size_t>(game.picks + game.extra);
    if ((bytes.size() - header - 4) % record != 0 || (bytes.size() - header - 4) / record != count)
        return R::Failure("its length does not match its " + std::to_string(count) + " draws");
    GameDraws draws(game);
    draws.Reserve(static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = header + i * record;
        const Date date{static_cast<int>(GetLittle(bytes, at, 2)), bytes[at + 2], bytes[at + 3]};
        const auto numbers = bytes.subspan(at + 4, static_cast<std::size_t>(game.picks));
        const auto extras = bytes.subspan(at + 4 + static_cast<std::size_t>(game.picks), static_cast<std::size_t>(game.extra));
        const std::string which = "its draw " + std::to_string(i + 1);
        if (!IsRealDate(date) || !IsScheduled(game, date) || (!draws.empty() && DayNumber(date) <= DayNumber(draws.Dates().back())))
            return R::Failure(which + " has the date " + IsoDateText(date) + ", which is not a draw date of the game after the one before");
        if (const base::Status fits = CheckGameDraw(game, numbers, extras); !fits)
            return R::Failure(which + " (" + IsoDateText(date) + ") is not a draw of the game: " + fits.Error());
        draws.Append(date, numbers, extras);
    }
    return draws;
}

namespace {

// The bytes of a game's file: nullopt when there is none. A failure says why it cannot be read.
base::Result<std::optional<std::vector<std::uint8_t>>> ReadGameFile(const fs::path& path, const std::string& cannot) {
    using R = base::Result<std::optional<std::vector<std::uint8_t>>>;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return std::optional<std::vector<std::uint8_t>>();
        if (error == ELOOP) return R::Failure(cannot + "it is a symbolic link, which Sortilex does not follow.");
        return R::Failure(cannot + "it cannot be opened: " + Reason(error) + ".");
    }
    FileDescriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return R::Failure(cannot + "it cannot be examined: " + Reason(errno) + ".");
    if (!S_ISREG(info.st_mode)) return R::Failure(cannot + "it is not a regular file.");
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes)
        return R::Failure(cannot + "it is " + std::to_string(info.st_size) + " bytes long, more than any file of draws.");
    // One byte more than its length, to see a file that grows while it is read.
    const std::size_t length = static_cast<std::size_t>(info.st_size);
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(length + 1);
    } catch (const std::bad_alloc&) {
        return R::Failure(cannot + "there is not enough memory to read it.");
    }
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return R::Failure(cannot + "it cannot be read: " + Reason(errno) + ".");
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got != length) return R::Failure(cannot + "it changed while being read.");
    bytes.resize(got);
    return std::optional<std::vector<std::uint8_t>>(std::move(bytes));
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
        if (read) read->Remember(game.id, std::nullopt);
        return GameDraws(game);
    }
    base::Result<GameDraws> draws = GameDrawsOfBytes(game, **bytes);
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
    const base::FileResult<fs::path> moved = base::MoveToNewName(path, DamagedName(game));
    if (!moved && !moved.Error().InPlace())
        return R::Failure(found + "; the file could not be moved aside (" + moved.Error().Message() +
                          "), so it is left as it is.");
    notices.push_back(found + ". The file is kept as " + (moved ? *moved : moved.Error().where).string() +
                      "; the game now holds no draws.");
    read.Remember(game.id, std::nullopt);
    return GameDraws(game);
}

void GameFilesRead::Remember(const std::string& id, std::optional<std::vector<std::uint8_t>> bytes) {
    files_[id] = std::move(bytes);
}

const std::optional<std::vector<std::uint8_t>>* GameFilesRead::Find(const std::string& id) const {
    const auto at = files_.find(id);
    return at == files_.end() ? nullptr : &at->second;
}

GameDrawsSave::~GameDrawsSave() {
    for (const Staged& staged : staged_) ::unlink(staged.temporary.c_str());
}

base::Status GameDrawsSave::Stage(const Game& game, const GameDraws& draws) {
    const fs::path file = GameDrawsPath(dataDir_, game);
    const std::string notSaved = "The draws of " + game.name + " could not be saved in " + file.string() + ": ";
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) return base::Status::Failure(notSaved + "the folder cannot be made (" + ec.message() + ").");
    if (staged_.empty()) RemoveLeftovers(dataDir_);
    struct stat replaced {};
    const bool replacing = ::lstat(file.c_str(), &replaced) == 0;
    if (replacing && !S_ISREG(replaced.st_mode))
        return base::Status::Failure(notSaved + "what is there is not a regular file; it is kept as it is.");
    // The check before the save: the file must still be what this copy read (or still absent).
    if (read_) {
        const std::optional<std::vector<std::uint8_t>>* known = read_->Find(game.id);
        base::Result<std::optional<std::vector<std::uint8_t>>> now = ReadGameFile(file, notSaved);
        if (!now) return base::Status::Failure(now.Error());
        if (known == nullptr || *known != *now)
            return base::Status::Failure(notSaved + "another program changed it since Sortilex read it; nothing was saved.");
    }

    fs::path temporary;
    int fd = -1;
    for (int attempt = 1; attempt <= 100 && fd < 0; ++attempt) {
        temporary = dataDir_ / TemporaryName(file);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    replacing ? (replaced.st_mode & 07777) : 0644);
        if (fd < 0 && errno != EEXIST)
            return base::Status::Failure(notSaved + "no temporary file can be made there (" + Reason(errno) + ").");
    }
    if (fd < 0) return base::Status::Failure(notSaved + "every temporary file name tried is taken.");
    FileDescriptor out(fd);
    const auto fail = [&](const std::string& step, int error) {
        ::unlink(temporary.c_str());
        return base::Status::Failure(notSaved + step + " (" + Reason(error) + ").");
    };
    const std::vector<std::uint8_t> bytes = GameDrawsBytes(game, draws);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("the new file cannot be written", n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("the new file cannot be flushed to disk", errno);
    if (out.Close() != 0) return fail("the new file cannot be written", errno);
    staged_.push_back({temporary, file});
    return {};
}

base::Result<std::optional<std::string>> GameDrawsSave::Commit() {
    using R = base::Result<std::optional<std::string>>;
    std::vector<std::string> saved;
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        const Staged& staged = staged_[i];
        if (::rename(staged.temporary.c_str(), staged.file.c_str()) != 0) {
            const int error = errno;
            std::string message = "The draws could not be saved in " + staged.file.string() +
                                  ": the new file cannot take the place of the old one (" + Reason(error) + ").";
            if (!saved.empty()) {
                message += " These were saved already:";
                for (const std::string& file : saved) message += " " + file;
                message += ".";
            }
            staged_.erase(staged_.begin(), staged_.begin() + static_cast<std::ptrdiff_t>(i));
            return R::Failure(message);
        }
        saved.push_back(staged.file.string());
    }
    staged_.clear();
    const auto notDurable = [this, &saved](int error) {
        std::string files;
        for (const std::string& file : saved) files += (files.empty() ? "" : ", ") + file;
        return std::optional<std::string>("The draws were saved in " + files + ", but the folder " + dataDir_.string() +
                                          " could not be flushed to disk (" + Reason(error) +
                                          "), so they are not yet known to be safe there: they may be lost if the "
                                          "power fails before the system writes them out.");
    };
    const int dir = ::open(dataDir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return notDurable(errno);
    FileDescriptor folder(dir);
    // Some file systems cannot flush a folder (EINVAL); the rename is then as durable as they allow.
    if (::fsync(dir) != 0 && errno != EINVAL) return notDurable(errno);
    return std::optional<std::string>();
}

base::Status SaveGameDraws(const fs::path& dataDir, const Game& game, const GameDraws& draws) {
    GameDrawsSave save(dataDir);
    if (const base::Status staged = save.Stage(game, draws); !staged) return staged;
    const base::Result<std::optional<std::string>> committed = save.Commit();
    if (!committed) return base::Status::Failure(committed.Error());
    return {};
}

}  // namespace archive
