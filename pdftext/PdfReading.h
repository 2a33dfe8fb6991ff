#pragma once

// The reading of a PDF's text, shared by the reader process (main.cpp) and the in-process fuzz
// target (fuzz/FuzzPdfReader.cpp), so that what is fuzzed is what runs.
#include <cstddef>
#include <functional>
#include <string_view>

namespace pdftext {

// The reader's exit codes, which the program reads (services/PdfText.cpp).
enum class Outcome {
    Written = 0,        // the text was written
    IoError = 2,        // the input could not be read or the output written
    NeedsPassword = 3,  // the PDF needs a password to open
    CannotOpen = 4,     // the input is not a PDF the library can open
    OutOfMemory = 5,
};

// Reads the PDF in bytes (which stay valid until it returns) and hands write the text of each
// page in the physical layout, then one form feed; a write that returns false ends the reading
// (IoError). The library's complaints about damaged files are silenced.
Outcome WritePagesText(const char* bytes, std::size_t size, const std::function<bool(std::string_view)>& write);

}  // namespace pdftext
