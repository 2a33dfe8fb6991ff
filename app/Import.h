#pragma once

#include <iosfwd>
#include <string>

#include "app/Options.h"
#include "archive/DrawArchive.h"
#include "archive/ImportRows.h"
#include "archive/Transfer.h"
#include "base/Result.h"

namespace app {

// Reads a file to import ("-": standard input, read from in) as import does: a PDF (by its first
// bytes) through the PDF reader, else CSV or lines of draws, read line by line. The rows, or why
// not, naming the file and the place.
base::Result<archive::ImportRows> ReadImportFile(const std::string& file, std::istream& in);

// What import does with a file once the archive is read: ReadImportFile, then the new draws
// entered into archive (archive::ApplyImport). The outcome, or why nothing can be imported,
// naming the file and the place. Both `sortilex import` and a file dropped on the window import
// through it.
base::Result<archive::ImportOutcome> ImportDrawsFrom(const std::string& file, std::istream& in,
                                                     const archive::DrawArchive& archive);

// sortilex import FILE [--data-dir DIR] [--dry-run]: reads FILE ("-": standard input, read from
// in) as a PDF, CSV or lines of draws, enters the new draws into the archive unless dryRun and
// prints one line that says what was done. 0 on success, 1 when nothing was imported.
int RunImport(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
