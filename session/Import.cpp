#include "session/Import.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <istream>
#include <ostream>
#include <memory>
#include <new>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

#include "services/Input.h"
#include "services/PdfText.h"
#include "archive/DrawText.h"
#include "archive/Transfer.h"

namespace app {

namespace {

// The most an import reads: far more than any record or list of draws, little enough to hold.
constexpr std::size_t kMaxInputBytes = std::size_t{256} << 20;

using Rows = base::Result<archive::ImportRows>;

base::Result<std::unique_ptr<Input>> OpenInput(const std::string& file, std::istream& in) {
    using R = base::Result<std::unique_ptr<Input>>;
    if (file == "-") return R(StandardInput(in));
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return R::Failure("cannot open " + file + ": " + std::strerror(errno));
    auto input = std::make_unique<FileInput>(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return R::Failure("cannot read " + file + ": " + std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return R::Failure(file + " is a folder, not a file of draws");
    return R(std::move(input));
}

// Reads the input to its end: a PDF (by its first bytes) through the PDF reader, else a text of
// draws line by line, never holding more than one line of it.
class InputReader {
public:
    InputReader(Input& input, std::string name) : input_(input), name_(std::move(name)) {}

    Rows ReadAll() {
        std::string start;
        while (start.size() < 5) {
            const std::size_t n = TRY(ReadChunk());
            if (n == 0) break;
            start.append(chunk_.get(), n);
        }
        if (start.starts_with("%PDF-")) return ReadPdf(std::move(start));
        TRY(ReadLines(start));
        for (;;) {
            const std::size_t n = TRY(ReadChunk());
            if (n == 0) break;
            TRY(ReadLines(std::string_view(chunk_.get(), n)));
        }
        if (!pending_.empty()) {
            if (const base::Status read = text_.Read(pending_, archive::Place{0, ++line_}); !read)
                return Rows::Failure(name_ + ": " + read.Error());
        }
        return text_.TakeRows();
    }

private:
    static constexpr std::size_t kChunk = 64 * 1024;

    base::Result<std::size_t> ReadChunk() {
        const base::Result<std::size_t> n = input_.Read(chunk_.get(), kChunk);
        if (!n) return base::Result<std::size_t>::Failure("cannot read " + name_ + ": " + n.Error());
        total_ += *n;
        if (total_ > kMaxInputBytes)
            return base::Result<std::size_t>::Failure(name_ + " is longer than " + std::to_string(kMaxInputBytes >> 20) +
                                                      " MiB, far more than any file of draws");
        return n;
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

    Rows ReadPdf(std::string pdf) {
        for (;;) {
            const std::size_t n = TRY(ReadChunk());
            if (n == 0) break;
            pdf.append(chunk_.get(), n);
        }
        const base::Result<std::string> pages = PdfPagesText({PdfTextHelperPath().string()}, pdf);
        if (!pages) return Rows::Failure(name_ + ": " + pages.Error());
        Rows rows = archive::ReadPdfPagesText(*pages);
        if (!rows) return Rows::Failure(name_ + ": " + rows.Error());
        return rows;
    }

    Input& input_;
    std::string name_;
    std::unique_ptr<char[]> chunk_ = std::make_unique<char[]>(kChunk);
    std::size_t total_ = 0;
    std::string pending_;  // the start of a line not yet ended
    int line_ = 0;
    archive::DrawTextReader text_;
};

std::string NotEnoughMemory(const std::string& file) { return "There is not enough memory to import " + file; }

}  // namespace

base::Result<archive::ImportRows> ReadImportFile(const std::string& file, std::istream& in) {
    const std::unique_ptr<Input> input = TRY(OpenInput(file, in));
    return InputReader(*input, file == "-" ? "standard input" : file).ReadAll();
}

base::Result<archive::ImportOutcome> ImportDrawsFrom(const std::string& file, std::istream& in,
                                                     const archive::DrawArchive& archive) {
    using Outcome = base::Result<archive::ImportOutcome>;
    try {
        Outcome imported = archive::ApplyImport(archive, TRY(ReadImportFile(file, in)));
        if (!imported) return Outcome::Failure((file == "-" ? "standard input" : file) + ": " + imported.Error());
        return imported;
    } catch (const std::bad_alloc&) {
        return Outcome::Failure(NotEnoughMemory(file));
    }
}

}  // namespace app
