#include "archive/CsvDraws.h"

#include <string>
#include <vector>

#include "archive/ImportFields.h"

namespace archive {

namespace {

// The line's fields, unquoted ("" inside quotes is one quote) and without blanks around them.
base::Result<std::vector<std::string>> SplitFields(std::string_view line, char separator) {
    using R = base::Result<std::vector<std::string>>;
    std::vector<std::string> fields;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && IsImportBlank(line[i])) ++i;
        std::string field;
        if (i < line.size() && line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= line.size()) return R::Failure("A quoted field has no closing quote.");
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            while (i < line.size() && IsImportBlank(line[i])) ++i;
            if (i < line.size() && line[i] != separator)
                return R::Failure("A quoted field is followed by " + QuoteText(line.substr(i, 1)) + ", not by \"" +
                                  std::string(1, separator) + "\".");
            fields.push_back(std::string(TrimBlanks(field)));
        } else {
            const std::size_t end = std::min(line.find(separator, i), line.size());
            fields.emplace_back(TrimBlanks(line.substr(i, end - i)));
            i = end;
        }
        if (i >= line.size()) return fields;
        ++i;  // the separator
    }
}

bool IsIsoShaped(std::string_view field) {
    return field.size() == 10 && field[4] == '-' && field[7] == '-';
}

}  // namespace

std::optional<char> CsvSeparatorOf(std::string_view line) {
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        commas += c == ',';
        semicolons += c == ';';
    }
    if (commas == 0 && semicolons == 0) return std::nullopt;
    return semicolons > commas ? ';' : ',';
}

base::Status CsvDrawReader::Read(std::string_view line, const Place& place, ImportRows& rows) {
    const bool firstLine = firstLine_;
    firstLine_ = false;
    const std::vector<std::string> fields = TRY(SplitFields(line, separator_));
    bool empty = true;
    for (const std::string& field : fields) empty = empty && field.empty();
    if (empty) return {};  // a row a spreadsheet left blank

    const std::string& first = fields.front();
    const bool slash = LooksLikeSlashDate(first);
    if (!slash && !IsIsoShaped(first)) {
        if (firstLine) return {};  // the header
        return base::Status::Failure(QuoteText(first) +
                                     " is not a date of the form YYYY-MM-DD, MM/DD/YYYY or MM/DD/YY.");
    }
    const Date date = TRY(slash ? ParseSlashDate(first) : ParseIsoDate(first));
    if (fields.size() < 7)
        return base::Status::Failure("The date " + QuoteText(first) + " is followed by " +
                                     std::to_string(fields.size() - 1) + " fields, not the six numbers.");
    const std::vector<std::string_view> numbers(fields.begin() + 1, fields.begin() + 7);
    rows.draws.push_back({date, TRY(ParseSixNumbers(numbers)), place});
    return {};
}

}  // namespace archive
