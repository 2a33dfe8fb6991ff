/*
 * Renders a ReportTable in two forms: padded columns with the title and the lines around them for
 * reading, or CSV with just a header and rows. Both take the columns as the measure of every row,
 * so each row needs one cell per column. The asserts check this in debug builds only.
 */
#include "reports/ReportTable.h"

#include <algorithm>
#include <cassert>

namespace app {

namespace {

std::string CsvField(const std::string& cell) {
    // Only a cell with a comma, quote or line break is quoted, with inner quotes doubled: a"b
    // becomes "a""b".
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void AppendCsvLine(std::string& csv, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) csv += ',';
        csv += CsvField(cells[i]);
    }
    csv += "\r\n";
}

}  // namespace

std::string AlignedText(const ReportTable& table) {
    std::vector<std::size_t> widths;
    // Starting from the headings and growing over all rows keeps each width at least as large as
    // any cell, so the unsigned subtraction for the padding cannot wrap.
    for (const ReportTable::Column& column : table.columns) widths.push_back(column.heading.size());
    for (const std::vector<std::string>& row : table.rows) {
        assert(row.size() == table.columns.size());
        for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    }

    std::string text = table.summary.empty() ? "" : table.summary + "\n\n";
    text += table.title + "\n\n";
    const auto appendLine = [&](const auto& cellOf) {
        std::string line;
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            const std::string& cell = cellOf(i);
            const std::string padding(widths[i] - cell.size(), ' ');
            if (i > 0) line += "  ";
            // Text columns are padded on the right, others on the left: "12" in a width of 5 gets
            // three spaces before it.
            line += table.columns[i].text ? cell + padding : padding + cell;
        }
        // Drops the padding after a last text column. On a blank line npos + 1 is 0, so the whole
        // line is cleared.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + '\n';
    };
    appendLine([&](std::size_t i) -> const std::string& { return table.columns[i].heading; });
    for (const std::vector<std::string>& row : table.rows) {
        appendLine([&](std::size_t i) -> const std::string& { return row[i]; });
    }
    if (!table.after.empty()) text += '\n';
    for (const std::string& line : table.after) text += line + '\n';
    return text;
}

std::string CsvText(const ReportTable& table) {
    std::vector<std::string> header;
    for (const ReportTable::Column& column : table.columns) header.push_back(column.csvName);
    std::string csv;
    AppendCsvLine(csv, header);
    // csvRows, when there are any, replace the rows entirely, under the same columns.
    for (const std::vector<std::string>& row : table.csvRows.empty() ? table.rows : table.csvRows) {
        assert(row.size() == table.columns.size());
        AppendCsvLine(csv, row);
    }
    return csv;
}

}  // namespace app
