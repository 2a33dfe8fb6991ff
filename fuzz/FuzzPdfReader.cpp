// The PDF reader's own reading code (pdftext/PdfReading.cpp, what sortilex-pdf-text runs) in this
// process, against a Poppler built with coverage and AddressSanitizer (scripts/fuzz-pdf), so that
// the fuzzer is led by the branches taken inside the library. Whatever the input, the reading
// ends in one of its outcomes; the text it writes is then read as import reads a PDF's pages, and
// must give a clean refusal or a sound import.
#include <cstdint>
#include <string>
#include <string_view>

#include "archive/DrawText.h"
#include "fuzz/ImportChecks.h"
#include "pdftext/PdfReading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string pages;
    const pdftext::Outcome outcome = pdftext::WritePagesText(reinterpret_cast<const char*>(data), size,
                                                             [&pages](std::string_view text) {
                                                                 pages.append(text);
                                                                 return true;
                                                             });
    if (outcome != pdftext::Outcome::Written) {
        fuzz::Require(outcome == pdftext::Outcome::NeedsPassword || outcome == pdftext::Outcome::CannotOpen ||
                      outcome == pdftext::Outcome::OutOfMemory);
        return 0;
    }
    const base::Result<archive::ImportRows> rows = archive::ReadPdfPagesText(pages);
    if (!rows) {
        fuzz::Require(rows.Error().starts_with("page ") || rows.Error().starts_with("The PDF holds no text"));
        return 0;
    }
    fuzz::RequireSoundImport(archive::ApplyImport(archive::DrawArchive::Shipped(), *rows), "page ");
    return 0;
}
