#pragma once

// What must hold after any import the fuzz targets make onto the shipped history.
#include <cstdlib>
#include <string_view>

#include "archive/DrawArchive.h"
#include "archive/Transfer.h"

namespace fuzz {

inline void Require(bool condition) {
    if (!condition) std::abort();
}

// A refusal names its place; an import keeps the held draws, is a valid archive, and its export
// imports back to it.
inline void RequireSoundImport(const base::Result<archive::ImportOutcome>& imported, std::string_view placePrefix) {
    using archive::DrawArchive;
    const DrawArchive& shipped = DrawArchive::Shipped();
    if (!imported) {
        Require(imported.Error().starts_with(placePrefix));
        return;
    }
    const DrawArchive& after = imported->archive;
    Require(after.archiveDrawCount() == shipped.archiveDrawCount() + imported->added);
    for (int i = 0; i < shipped.archiveDrawCount(); ++i) Require(after.ArchiveRow(i) == shipped.ArchiveRow(i));

    const base::Result<DrawArchive> reread = DrawArchive::FromBlock(after.ToBlock());
    Require(reread && *reread == after);

    const base::Result<archive::ImportOutcome> again = archive::ImportDraws(shipped, archive::ExportDraws(after));
    Require(again && again->archive == after);
    Require(!archive::ImportSummary(*imported, false).empty());
}

}  // namespace fuzz
