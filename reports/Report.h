#pragma once

#include <filesystem>
#include <iosfwd>

#include "reports/ReportOptions.h"
#include "reports/ReportTable.h"
#include "archive/DrawArchive.h"
#include "base/Result.h"

namespace app {

// The figures that the view of request.kind shows over archive (its FourYearTable built), computed
// by the functions the view draws them from. Fails when --date names no held draw.
base::Result<ReportTable> BuildReport(const archive::DrawArchive& archive, const ReportRequest& request);

// sortilex report WHAT ...: the table of the archive in dataDir, as aligned text or CSV. 0 on
// success; 2 when --date names no held draw; 1, printing nothing, when the archive is damaged,
// needs mending or cannot be read. The caller checks what was written.
int RunReport(const std::filesystem::path& dataDir, const ReportRequest& request, std::ostream& out, std::ostream& err);

}  // namespace app
