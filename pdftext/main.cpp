// sortilex-pdf-text: the one part of Sortilex that reads PDF files. It runs as a child of the
// program, under limits on time and memory set by the program, so that a PDF that upsets the
// PDF library can only end this process.
//
// Reads a PDF on standard input and writes the text of each page, in the physical layout,
// followed by a form feed, to standard output (PdfReading.h). The exit code is the outcome:
// 0 the text was written; 2 the input could not be read or the output written; 3 the PDF needs a
// password to open; 4 the input is not a PDF the library can open; 5 out of memory.
#include <cerrno>
#include <new>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "pdftext/PdfReading.h"

namespace {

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

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int Run() {
    std::vector<char> pdf;
    if (!ReadAll(STDIN_FILENO, pdf)) return static_cast<int>(pdftext::Outcome::IoError);
    return static_cast<int>(pdftext::WritePagesText(pdf.data(), pdf.size(),
                                                    [](std::string_view text) { return WriteAll(STDOUT_FILENO, text); }));
}

}  // namespace

int main() {
    try {
        return Run();
    } catch (const std::bad_alloc&) {
        return static_cast<int>(pdftext::Outcome::OutOfMemory);
    }
}
