// Imports arbitrary text onto the shipped history; whatever is accepted must give a valid
// archive that keeps the held draws and exports and imports back to itself.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "archive/DrawArchive.h"
#include "archive/Transfer.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using archive::DrawArchive;
    const DrawArchive& shipped = DrawArchive::Shipped();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const base::Result<archive::ImportOutcome> imported = archive::ImportDraws(shipped, text);
    if (!imported) {
        Require(imported.Error().starts_with("line "));
        return 0;
    }
    const DrawArchive& after = imported->archive;
    Require(after.archiveDrawCount() == shipped.archiveDrawCount() + imported->added);
    for (int i = 0; i < shipped.archiveDrawCount(); ++i) Require(after.ArchiveRow(i) == shipped.ArchiveRow(i));

    const base::Result<DrawArchive> reread = DrawArchive::FromBlock(after.ToBlock());
    Require(reread && *reread == after);

    const base::Result<archive::ImportOutcome> again = archive::ImportDraws(shipped, archive::ExportDraws(after));
    Require(again && again->archive == after);
    return 0;
}
