/*
 * Turns a file, standard input or a given stream into rows of draws, enters them into the archive
 * or the games, and saves the outcome. OpenInput yields a source, and InputReader drains it in
 * chunks, sending the bytes to the PDF reader or, line by line, to the text reader. The import
 * functions differ in where the bytes come from and which game they pass as the file's own; those
 * for several games share ImportGameRows. SaveImport then stores the outcome, staging the games'
 * files before it touches archive.bin.
 */
#include "session/Import.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <sstream>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

#include "services/Input.h"
#include "services/PdfText.h"
#include "archive/DrawText.h"
#include "archive/GameStore.h"
#include "archive/Transfer.h"
#include "archive/Utf16Text.h"

namespace app {

namespace {

// The most an import reads: far more than any record or list of draws, little enough to hold.
constexpr std::size_t kMaxInputBytes = std::size_t{256} << 20;

using Rows = base::Result<archive::ImportRows>;

// Opened without waiting: a FIFO or a device would block the open (and the window's loop) until
// someone writes to it; only a regular file is read.
base::Result<std::unique_ptr<Input>> OpenInput(const std::string& file, std::istream& in) {
    using R = base::Result<std::unique_ptr<Input>>;
    if (file == "-") return R(StandardInput(in));
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return R::Failure("cannot open " + file + ": " + std::strerror(errno));
    auto input = std::make_unique<FileInput>(fd);
    struct stat info {};
    // The checks go through the open descriptor and not the path, so they describe the very file
    // that will be read, even if its name is given to another meanwhile.
    if (::fstat(fd, &info) != 0) return R::Failure("cannot read " + file + ": " + std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return R::Failure(file + " is a folder, not a file of draws");
    if (!S_ISREG(info.st_mode))
        return R::Failure(file + " is not a regular file (a pipe, a socket or a device); import a file, or pipe "
                                 "the draws to standard input with -");
    // O_NONBLOCK was needed for the open alone, so it is taken off before the first read; the
    // other flags stay as they were.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return R::Failure("cannot read " + file + ": " + std::strerror(errno));
    return R(std::move(input));
}

// Reads the input to its end: a PDF (by its first bytes) through the PDF reader, else a text of
// draws line by line, never holding more than one line of it.
class InputReader {
public:
    // The reader keeps references to input and fileGame, so both must outlive it. One object
    // serves for one ReadAll, since the line count, the byte total and the unfinished line are not
    // reset.
    InputReader(Input& input, std::string name, const archive::Game& fileGame)
        : input_(input), name_(std::move(name)), fileGame_(fileGame), text_(fileGame) {}

    Rows ReadAll() {
        std::string start;
        // A read may return fewer bytes than asked for, so chunks are joined until five bytes are
        // there to compare or the input ends. An input of 3 bytes leaves the loop at its end and
        // is read as text.
        while (start.size() < 5) {
            const std::size_t n = TRY(ReadChunk());
            if (n == 0) break;
            start.append(chunk_.get(), n);
        }
        if (start.starts_with("%PDF-")) return ReadPdf(std::move(start));
        // The byte order is decided once, on the first bytes. start can hold a whole chunk and not
        // just five bytes, so all of it goes through ReadText, or the first draws would be lost.
        if (const std::optional<archive::Utf16Order> order = archive::Utf16OrderOf(start)) utf16_.emplace(*order);
        TRY(ReadText(start));
        for (;;) {
            const std::size_t n = TRY(ReadChunk());
            if (n == 0) break;
            TRY(ReadText(std::string_view(chunk_.get(), n)));
        }
        // What the decoder still gives at the end belongs to the text, so it goes through
        // ReadLines before pending_ is taken as the last line.
        if (utf16_) {
            std::string rest;
            utf16_->Finish(rest);
            TRY(ReadLines(rest));
        }
        // A last line without a line feed is still in pending_ and is read here. After a text that
        // ends with one, pending_ is empty and no extra line is counted.
        if (!pending_.empty()) {
            if (const base::Status read = text_.Read(pending_, archive::Place{0, ++line_}); !read)
                return Rows::Failure(name_ + ": " + read.Error());
        }
        return text_.TakeRows();
    }

private:
    static constexpr std::size_t kChunk = 64 * 1024;

    // Both the text and the PDF path read through here, so the limit covers them alike. It is
    // checked after the bytes are counted: a total of exactly 268435456 passes, one byte more
    // fails. The next call overwrites chunk_, so callers must use or copy the bytes first.
    base::Result<std::size_t> ReadChunk() {
        const base::Result<std::size_t> n = input_.Read(chunk_.get(), kChunk);
        if (!n) return base::Result<std::size_t>::Failure("cannot read " + name_ + ": " + n.Error());
        total_ += *n;
        if (total_ > kMaxInputBytes)
            return base::Result<std::size_t>::Failure(name_ + " is longer than " + std::to_string(kMaxInputBytes >> 20) +
                                                      " MiB, far more than any file of draws");
        return n;
    }

    // The text's bytes, as UTF-8, to ReadLines.
    base::Status ReadText(std::string_view data) {
        if (!utf16_) return ReadLines(data);
        std::string utf8;
        utf16_->Feed(data, utf8);
        return ReadLines(utf8);
    }

    // Hands every complete line of data (with what came before it) to the text reader.
    base::Status ReadLines(std::string_view data) {
        for (;;) {
            const std::size_t end = data.find('\n');
            if (end == std::string_view::npos) break;
            base::Status read;
            if (pending_.empty()) {
                read = text_.Read(data.substr(0, end), archive::Place{0, ++line_});
            } else {
                pending_.append(data.substr(0, end));
                read = text_.Read(pending_, archive::Place{0, ++line_});
                pending_.clear();
            }
            if (!read) return base::Status::Failure(name_ + ": " + read.Error());
            data.remove_prefix(end + 1);
        }
        pending_.append(data);
        // A line that is already too long is refused now (the reader says so), not read on.
        if (pending_.size() > archive::kMaxImportLineLength)
            return base::Status::Failure(name_ + ": " + text_.Read(pending_, archive::Place{0, line_ + 1}).Error());
        return {};
    }

    // Unlike text, a PDF is gathered whole, beginning with the bytes already taken to recognise
    // it, because PdfPagesText is given the document in one piece. Memory use therefore grows with
    // the file, up to the limit in ReadChunk.
    Rows ReadPdf(std::string pdf) {
        for (;;) {
            const std::size_t n = TRY(ReadChunk());
            if (n == 0) break;
            pdf.append(chunk_.get(), n);
        }
        const base::Result<std::string> pages = PdfPagesText({PdfTextHelperPath().string()}, pdf);
        if (!pages) return Rows::Failure(name_ + ": " + pages.Error());
        Rows rows = archive::ReadPdfPagesText(*pages, fileGame_);
        if (!rows) return Rows::Failure(name_ + ": " + rows.Error());
        return rows;
    }

    Input& input_;
    std::string name_;
    std::unique_ptr<char[]> chunk_ = std::make_unique<char[]>(kChunk);
    std::size_t total_ = 0;
    std::string pending_;  // the start of a line not yet ended
    int line_ = 0;
    const archive::Game& fileGame_;
    archive::DrawTextReader text_;
    std::optional<archive::Utf16Decoder> utf16_;  // set when the text is UTF-16
};

std::string NotEnoughMemory(const std::string& file) { return "There is not enough memory to import " + file; }

std::string NameOf(const std::string& file) { return file == "-" ? "standard input" : file; }

}  // namespace

base::Status CheckImportFile(const std::string& file) {
    if (file == "-") return {};
    // The empty stream only fills OpenInput's parameter, since "-" has already returned. No draws
    // are read, and the answer holds for this moment: the later open can still fail.
    std::istringstream none;
    const base::Result<std::unique_ptr<Input>> input = OpenInput(file, none);
    if (!input) return base::Status::Failure(input.Error());
    return {};
}

base::Result<archive::ImportRows> ReadImportFile(const std::string& file, std::istream& in,
                                                 const archive::Game& fileGame) {
    const base::Result<std::unique_ptr<Input>> input = OpenInput(file, in);
    if (!input) return Rows::Failure(input.Error());
    return InputReader(**input, NameOf(file), fileGame).ReadAll();
}

base::Result<archive::ImportOutcome> ImportDrawsFrom(const std::string& file, std::istream& in,
                                                     const archive::DrawArchive& archive) {
    using Outcome = base::Result<archive::ImportOutcome>;
    try {
        const Rows rows = ReadImportFile(file, in);
        if (!rows) return Outcome::Failure(rows.Error());
        Outcome imported = archive::ApplyImport(archive, *rows);
        if (!imported) return Outcome::Failure(NameOf(file) + ": " + imported.Error());
        return imported;
    } catch (const std::bad_alloc&) {
        return Outcome::Failure(NotEnoughMemory(file));
    }
}

namespace {

// ImportGamesFrom once the rows are read from the file or stream named name.
base::Result<archive::GamesImport> ImportGameRows(const std::string& name, const std::function<Rows()>& read,
                                                  const archive::DrawArchive& archive,
                                                  const archive::HeldGameDraws& held, const archive::Game* chosen,
                                                  std::span<const archive::Game> known) {
    using Outcome = base::Result<archive::GamesImport>;
    // read is called inside the try, so that running out of memory while reading, and not only
    // while entering the rows, ends in a message.
    try {
        const Rows rows = read();
        if (!rows) return Outcome::Failure(rows.Error());
        // A game's held draws that cannot be read are not a fault of the file.
        std::optional<std::string> heldFailure;
        // Wraps held to note its error on the way through. If the import then fails, the note
        // takes the place of the import's own error and of the file's name; should several games
        // fail, the last one's reason stands.
        const archive::HeldGameDraws heldOrWhy = [&](const archive::Game& game) {
            base::Result<archive::GameDraws> draws = held(game);
            if (!draws) heldFailure = draws.Error();
            return draws;
        };
        Outcome imported = archive::ApplyGamesImport(archive, heldOrWhy, known, *rows, chosen);
        if (!imported) return Outcome::Failure(heldFailure ? *heldFailure : name + ": " + imported.Error());
        return imported;
    } catch (const std::bad_alloc&) {
        return Outcome::Failure(NotEnoughMemory(name));
    }
}

}  // namespace

base::Result<archive::GamesImport> ImportGamesFrom(const std::string& file, std::istream& in,
                                                   const archive::DrawArchive& archive,
                                                   const archive::HeldGameDraws& held, const archive::Game* chosen,
                                                   std::span<const archive::Game> known) {
    const auto read = [&] { return ReadImportFile(file, in, chosen ? *chosen : archive::ClassicGame()); };
    return ImportGameRows(NameOf(file), read, archive, held, chosen, known);
}

base::Result<archive::GamesImport> ImportFileOfGames(const std::string& file, const archive::Game& fileGame,
                                                     const archive::DrawArchive& archive,
                                                     const archive::HeldGameDraws& held,
                                                     std::span<const archive::Game> known) {
    // With this empty stream in place of standard input, "-" would give no bytes at all, so a
    // caller with a file of that name has to pass a path such as "./-".
    std::istringstream noInput;
    const auto read = [&] { return ReadImportFile(file, noInput, fileGame); };
    return ImportGameRows(NameOf(file), read, archive, held, nullptr, known);
}

base::Result<archive::GamesImport> ImportGamesFromStream(const std::string& name, std::istream& in,
                                                         const archive::DrawArchive& archive,
                                                         const archive::HeldGameDraws& held,
                                                         const archive::Game* chosen,
                                                         std::span<const archive::Game> known) {
    const auto read = [&]() -> Rows {
        // input must live until ReadAll returns, as the reader only refers to it. name serves for
        // messages alone here: "-" would not select another source.
        const std::unique_ptr<Input> input = StandardInput(in);
        return InputReader(*input, name, chosen ? *chosen : archive::ClassicGame()).ReadAll();
    };
    return ImportGameRows(name, read, archive, held, chosen, known);
}

base::Status SaveImport(archive::ArchiveStore& store, const std::string& readOnlyReason,
                        const archive::GamesImport& imported, ImportSaved& saved, const archive::GameFilesRead* read) {
    // Cleared first, so that an early failure does not leave what an earlier import reported.
    saved = {};
    archive::GameDrawsSave games(store.DataDir(), read);
    bool gamesAdd = false;
    for (const archive::GameImport& game : imported.games) {
        // A game without new draws is skipped before the read-only check, so it cannot make a
        // read-only run fail. The others are all staged before anything is replaced: if the third
        // of three fails, archive.bin has not been written.
        if (game.added == 0) continue;
        if (!readOnlyReason.empty())
            return base::Status::Failure("The draws of " + game.game->name + " could not be saved in " +
                                         archive::GameDrawsPath(store.DataDir(), *game.game).string() +
                                         ": Sortilex runs read-only, as " + readOnlyReason + ".");
        if (const base::Status staged = games.Stage(*game.game, game.draws); !staged) return staged;
        gamesAdd = true;
    }
    if (imported.classic && imported.classic->added > 0) {
        // Saved between Stage and Commit: a failure here returns before the games' files take
        // their places, while a failed Commit later leaves classicSaved true, as archive.bin is
        // already written.
        const base::Result<archive::ArchiveStore::Saved> classic = store.Save(imported.classic->archive);
        if (!classic) return base::Status::Failure(classic.Error());
        saved.classicSaved = true;
        saved.notDurable = classic->notDurable;
    }
    if (gamesAdd) {
        const base::Result<std::optional<std::string>> committed = games.Commit();
        if (!committed) return base::Status::Failure(committed.Error());
        // One message is enough: that of archive.bin is kept when both have one.
        if (*committed && !saved.notDurable) saved.notDurable = *committed;
    }
    return {};
}

}  // namespace app
