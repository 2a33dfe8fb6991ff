#pragma once

#include "archive/DrawArchive.h"
#include "archive/FourYearTable.h"

namespace analyses::testing {

// The FourYearTable of the shipped history, built as the main window builds it.
inline archive::FourYearTable ShippedTable() {
    archive::DrawArchive shipped = archive::DrawArchive::Shipped();
    shipped.BuildFourYearTable();
    return shipped.fourYearTable();
}

// Rows 1..208 all the given draw.
inline archive::FourYearTable TableOf(const archive::Draw& draw) {
    archive::FourYearTable table;
    for (int r = 1; r <= 208; ++r) table.Row(r) = draw;
    return table;
}

}  // namespace analyses::testing
