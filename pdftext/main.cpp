// sortilex-pdf-text: the one part of Sortilex that reads PDF files. It runs as a child of the
// program, under limits on time and memory set by the program, so that a PDF that upsets the
// PDF library can only end this process.
//
// Reads a PDF on standard input and writes the text of each page, in the physical layout,
// followed by a form feed, to standard output. Exit codes: 0 the text was written; 2 the input
// could not be read or the output written; 3 the PDF needs a password to open; 4 the input is not
// a PDF the library can open; 5 out of memory.
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <unistd.h>

namespace {

constexpr int kWritten = 0;
constexpr int kIoError = 2;
constexpr int kNeedsPassword = 3;
constexpr int kCannotOpen = 4;
constexpr int kOutOfMemory = 5;

bool ReadAll(int fd, std::vector<char>& bytes) {
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The library's complaints about damaged files would only reach a terminal nobody reads.
void Quiet(const std::string&, void*) {}

int Run() {
    poppler::set_debug_error_function(Quiet, nullptr);
    std::vector<char> pdf;
    if (!ReadAll(STDIN_FILENO, pdf)) return kIoError;
    if (pdf.empty() || pdf.size() > 0x7fffffff) return kCannotOpen;
    const std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
    if (!document) return kCannotOpen;
    // A PDF locked only against changes opens without a password; one that needs a password to
    // be read stays locked.
    if (document->is_locked()) return kNeedsPassword;
    const int pages = document->pages();
    for (int i = 0; i < pages; ++i) {
        const std::unique_ptr<poppler::page> page(document->create_page(i));
        if (page) {
            const poppler::byte_array text = page->text(poppler::rectf(), poppler::page::physical_layout).to_utf8();
            // The library may end a page with a form feed of its own; exactly one follows each page.
            std::size_t size = text.size();
            while (size > 0 && text[size - 1] == '\f') --size;
            if (!WriteAll(STDOUT_FILENO, text.data(), size)) return kIoError;
        }
        if (!WriteAll(STDOUT_FILENO, "\f", 1)) return kIoError;
    }
    return kWritten;
}

}  // namespace

int main() {
    try {
        return Run();
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (...) {
        return kCannotOpen;
    }
}
