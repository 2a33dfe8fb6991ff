#pragma once

#include <iosfwd>
#include <string>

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

}  // namespace app
