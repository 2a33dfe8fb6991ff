#pragma once

#include <optional>
#include <string_view>

#include "archive/CsvDraws.h"
#include "archive/Game.h"
#include "archive/ImportRows.h"
#include "base/Result.h"

namespace archive {

// Reads a text of draws line by line. The first line that is not blank or a '#' comment chooses
// the format: CSV when it holds a comma or a semicolon, else lines of our own or the published
// record's form (ReadRecordLine). Blank and comment lines are skipped; a byte order mark before
// the first line is ignored. The rows of a CSV and our own lines are draws of the file's game
// (the 6/49 game unless told); the record's rows are filed under the record's games.
class DrawTextReader {
public:
    explicit DrawTextReader(const Game& fileGame = ClassicGame()) : fileGame_(fileGame) {}
    // One line without its '\n' (a '\r' before it is dropped). A failure names the place.
    base::Status Read(std::string_view line, const Place& place);
    const ImportRows& rows() const { return rows_; }
    ImportRows TakeRows() { return std::move(rows_); }

private:
    Game fileGame_;
    bool started_ = false;
    std::optional<CsvDrawReader> csv_;  // set when the text is CSV
    ImportRows rows_;
};

// A whole text read with DrawTextReader, lines numbered from 1; lines longer than
// kMaxImportLineLength are refused. A text that starts with a UTF-16 byte order mark is read as
// UTF-16.
base::Result<ImportRows> ReadDrawText(std::string_view text, const Game& fileGame = ClassicGame());

// The text of a PDF as the PDF reader hands it back: each page's text, in the physical layout,
// ended by a form feed. Read as the record's lines (never CSV), lines numbered within each page;
// failures name the page and the line. A PDF without any text (scanned pictures of pages) is
// refused.
base::Result<ImportRows> ReadPdfPagesText(std::string_view pages, const Game& fileGame = ClassicGame());

}  // namespace archive
