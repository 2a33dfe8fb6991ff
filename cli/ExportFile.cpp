/*
 * Prints the draws held in one stored file to out and every remark about that file to err, so out
 * carries nothing but draws. The file is read whole into memory, then the game's id picks the
 * path: the classic game's archive is checked together with its two witness files, while another
 * game's file is parsed and is salvaged only when its checksum does not match. Both paths return 0
 * when no held draw had to be left out and 1 otherwise.
 */
#include "cli/ExportFile.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/GameDraws.h"
#include "archive/GameStore.h"
#include "archive/StoredBlockCheck.h"
#include "archive/Transfer.h"
#include "base/Files.h"
#include "base/Result.h"

namespace app {

namespace {

// Far more than the largest archive or file of draws.
constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

// The bytes of a regular file, or why not; missing says the file is not there.
base::Result<std::vector<std::uint8_t>> ReadStored(const std::string& file, bool* missing = nullptr) {
    using R = base::Result<std::vector<std::uint8_t>>;
    // O_NONBLOCK lets the open of a named pipe without a writer return at once instead of waiting;
    // the S_ISREG test below then turns the pipe away.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (missing) *missing = errno == ENOENT;
        return R::Failure("cannot open " + file + ": " + base::Reason(errno));
    }
    const base::FileDescriptor descriptor(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return R::Failure("cannot read " + file + ": " + base::Reason(errno));
    if (!S_ISREG(info.st_mode)) return R::Failure(file + " is not a regular file");
    // Judged before the buffer is allocated, so a huge file costs no memory; one of exactly
    // 16777216 bytes still passes.
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxBytes)
        return R::Failure(file + " is " + std::to_string(info.st_size) + " bytes long, more than any file Sortilex keeps");
    // The one spare byte shows a file that grew after fstat: at a size of 100 the loop may read
    // 101, and the comparison below fails. A file that shrank fails it too, with got below 100.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return R::Failure("cannot read " + file + ": " + base::Reason(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got != static_cast<std::size_t>(info.st_size)) return R::Failure(file + " changed while being read");
    bytes.resize(got);
    return bytes;
}

// A witness beside the file: its bytes, or none when it is not there or cannot be read.
std::vector<std::uint8_t> Beside(const std::string& file, const char* suffix) {
    base::Result<std::vector<std::uint8_t>> bytes = ReadStored(file + suffix);
    return bytes ? std::move(*bytes) : std::vector<std::uint8_t>();
}

int ExportArchive(const std::string& file, const std::vector<std::uint8_t>& bytes, std::ostream& out, std::ostream& err) {
    const std::vector<std::uint8_t> sums = Beside(file, ".sums");
    const std::vector<std::uint8_t> previous = Beside(file, ".previous");
    const archive::StoredBlockCheck check =
        archive::CheckStoredBlock(bytes, archive::DrawArchive::Shipped(), {sums, previous});
    if (check.verdict == archive::StoredBlockCheck::Verdict::Damaged) {
        err << "sortilex: " << file << " is damaged and none of its draws beyond the built-in history can be trusted. "
            << check.finding << " (nothing was exported)\n";
        return 1;
    }
    out << archive::ExportGameDraws(archive::ClassicDraws(check.archive.FullArchive()));
    // Valid is silent; any other verdict that reaches this line has its draws printed already and
    // is explained on err.
    if (check.verdict == archive::StoredBlockCheck::Verdict::Valid) return 0;
    err << "sortilex: " << file << " needed mending. " << check.finding;
    if (check.draws_left_out == 0) {
        err << " Every draw it held was exported.\n";
        return 0;
    }
    err << " The " << check.archive.archiveDrawCount() << " draws that can be trusted were exported; "
        << check.draws_left_out << " were left out.\n";
    return 1;
}

int ExportGameFile(const std::string& file, const archive::Game& game, const std::vector<std::uint8_t>& bytes,
                   std::ostream& out, std::ostream& err) {
    const base::Result<archive::GameDraws> draws = archive::GameDrawsOfBytes(game, bytes);
    if (draws) {
        out << archive::ExportGameDraws(*draws);
        return 0;
    }
    // The last four bytes are compared, as a little-endian number, with the CRC-32 of all the
    // bytes before them: in a file of 100 bytes, bytes 96 to 99 against the sum of the first 96.
    // The size test comes first because size() - 4 would wrap round on a shorter file.
    const bool checkFails =
        bytes.size() >= 4 && archive::GetLittle(bytes, bytes.size() - 4, 4) != archive::Crc32(std::span(bytes).first(bytes.size() - 4));
    // When the checksum matches, or the file is too short to have one, the parse failed for
    // another reason; nothing is salvaged then, and the empty draws lead to the parse error below.
    const archive::GameDrawsSalvage salvage =
        checkFails ? archive::SalvageGameDraws(game, bytes) : archive::GameDrawsSalvage{archive::GameDraws(game), {}, 0};
    if (salvage.draws.empty()) {
        err << "sortilex: " << file << " cannot be read as the draws of " << game.name << ": " << draws.Error()
            << " (nothing was exported)\n";
        return 1;
    }
    out << archive::ExportGameDraws(salvage.draws);
    err << "sortilex: " << file << " is damaged: " << salvage.finding << ".";
    if (salvage.leftOut == 0) {
        err << " Every draw it held was exported.\n";
        return 0;
    }
    err << " The " << salvage.draws.size() << " draws that can be trusted were exported.\n";
    return 1;
}

}  // namespace

int ExportFile(const std::string& file, const archive::Game& game, std::ostream& out, std::ostream& err) {
    const base::Result<std::vector<std::uint8_t>> bytes = ReadStored(file);
    if (!bytes) {
        err << "sortilex: " << bytes.Error() << " (nothing was exported)\n";
        return 1;
    }
    if (game.id == archive::ClassicGame().id) return ExportArchive(file, *bytes, out, err);
    return ExportGameFile(file, game, *bytes, out, err);
}

}  // namespace app
