// Imports arbitrary text (lines of our own or the published record's form, or CSV) onto the
// shipped history; whatever is accepted must give a valid archive that keeps the held draws and
// exports and imports back to itself.
#include <cstdint>
#include <string_view>

#include "fuzz/ImportChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::RequireSoundImport(archive::ImportDraws(archive::DrawArchive::Shipped(), text), "line ");
    return 0;
}
