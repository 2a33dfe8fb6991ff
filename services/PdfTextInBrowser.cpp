// The browser runs no reader process: a PDF is imported by the desktop program.
#include "services/PdfText.h"

namespace app {

std::filesystem::path PdfTextHelperPath() { return {}; }

base::Result<std::string> PdfPagesText(const std::vector<std::string>&, std::string_view, const PdfTextLimits&) {
    return base::Result<std::string>::Failure(
        "a PDF is read by the desktop program (sortilex import); here, import the text copied out of it, or a CSV");
}

}  // namespace app
