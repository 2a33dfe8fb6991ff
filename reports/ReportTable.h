#pragma once

#include <string>
#include <vector>

namespace app {

// The figures of one view as a table: a title, named columns and rows of cells, each cell the
// text of one figure.
struct ReportTable {
    struct Column {
        std::string csvName;  // the CSV header's name: "past_4_years"
        std::string heading;  // the heading over the aligned text: "4 years"
        bool text = false;    // left-aligned (dates, labels); figures are right-aligned
    };
    std::string title;
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows;  // as many cells as columns
    // Where the text rounds its figures, the CSV's rows at full precision; empty: the CSV's rows
    // are the text's.
    std::vector<std::vector<std::string>> csvRows;
    // A plain sentence that the text prints above the title (not the CSV, which is the table).
    std::string summary;
    // Lines the text prints below the table after a blank line (not the CSV): check's dates.
    std::vector<std::string> after;
};

// The summary and a blank line when there is one, the title line, then the headings and the
// rows in columns two blanks apart, for a terminal; then the lines after, if any.
std::string AlignedText(const ReportTable& table);

// RFC 4180: the header of CSV names, then the rows; lines end in CR LF; a cell that holds a
// comma, a double quote or a line break is quoted, its double quotes doubled.
std::string CsvText(const ReportTable& table);

}  // namespace app
