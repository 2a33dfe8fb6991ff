// The PDF path of import. An input that begins like a PDF goes through the real reader process
// (sortilex-pdf-text, under its limits), whatever it makes of it; any other input stands for the
// text such a reader hands back, pages ended by form feeds. Either way the outcome must be a clean
// refusal or a sound import, never a crash or a hang.
#include <cstdint>
#include <string>
#include <string_view>

#include "services/PdfText.h"
#include "archive/DrawText.h"
#include "fuzz/ImportChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string pages(input);
    if (input.starts_with("%PDF-")) {
        static const std::string reader = app::PdfTextHelperPath().string();
        app::PdfTextLimits limits;
        limits.wallSeconds = 5;
        limits.cpuSeconds = 4;
        const base::Result<std::string> text = app::PdfPagesText({reader}, input, limits);
        if (!text) {
            fuzz::Require(!text.Error().empty() && text.Error().find("could not be started") == std::string::npos &&
                          text.Error().find("cannot be run") == std::string::npos);
            return 0;
        }
        pages = *text;
    }
    const base::Result<archive::ImportRows> rows = archive::ReadPdfPagesText(pages);
    if (!rows) {
        fuzz::Require(rows.Error().starts_with("page ") || rows.Error().starts_with("The PDF holds no text"));
        return 0;
    }
    fuzz::RequireSoundImport(archive::ApplyImport(archive::DrawArchive::Shipped(), *rows), "page ");
    fuzz::RequireSoundGamesImport(*rows, *archive::FindBuiltInGame("florida-lotto"), "page ");
    return 0;
}
