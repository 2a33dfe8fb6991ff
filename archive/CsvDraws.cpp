/*
 * Reads draws from lines of CSV, one line per call, and adds each to the rows of its game.
 * CsvSeparatorOf picks the separator of a line; CsvDrawReader::Read splits the line and decides
 * whether it is blank, a header or a draw. A usable header sets columns_, and later rows then go
 * through ReadByColumns; without one they go through ReadByPosition. Both end in AddRow, which
 * checks the numbers against the game. The lines must come in file order, because the first call
 * alone can take a header.
 */
#include "archive/CsvDraws.h"

#include <algorithm>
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
    // Each pass reads one field and stops at a separator or the end of the line. An empty line
    // gives one empty field, and a separator at the end gives an empty last field, so the result
    // always has a front().
    for (;;) {
        while (i < line.size() && IsImportBlank(line[i])) ++i;
        std::string field;
        if (i < line.size() && line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= line.size()) return R::Failure("A quoted field that opens on this line has no closing quote.");
                if (line[i] == '"') {
                    // Two quotes in a row stand for one and keep the field open: "a""b" reads as
                    // a"b. A single quote closes it.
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
            // In a field that does not start with a quote, later quotes are ordinary characters.
            // Without another separator, find gives npos and min turns that into the end of the
            // line.
            const std::size_t end = std::min(line.find(separator, i), line.size());
            fields.emplace_back(TrimBlanks(line.substr(i, end - i)));
            i = end;
        }
        if (i >= line.size()) return fields;
        ++i;  // the separator
    }
}

// A header's name as it is matched: lower case, without blanks and underscores.
std::string HeaderKey(std::string_view name) {
    // "Draw Date", "draw_date" and "DRAWDATE" all become "drawdate". Only A to Z are folded; other
    // bytes stay as they are.
    std::string key;
    for (const char c : name) {
        if (IsImportBlank(c) || c == '_') continue;
        key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

bool OneOf(const std::string& key, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names)
        if (key == name) return true;
    return false;
}

// "the six numbers", "the five numbers and the extra number".
std::string NumbersWanted(const Game& game) {
    std::string text = "the " + CountText(game.picks) + " numbers";
    if (game.extra == 1) text += " and the extra number";
    if (game.extra > 1) text += " and the " + std::to_string(game.extra) + " extra numbers";
    return text;
}

// The numbers of a "Winning Numbers" field: separated by blanks or dashes.
std::vector<std::string_view> SplitNumbers(std::string_view text) {
    // "05 12-19" gives 05, 12 and 19; a run of blanks and dashes counts as one gap. The results
    // are views into text, which must outlive them.
    std::vector<std::string_view> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (IsImportBlank(text[i]) || text[i] == '-')) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsImportBlank(text[i]) && text[i] != '-') ++i;
        if (i > start) numbers.push_back(text.substr(start, i - start));
    }
    return numbers;
}

}  // namespace

std::optional<char> CsvSeparatorOf(std::string_view line) {
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (const char c : line) {
        // A doubled quote flips this twice, so it leaves the state as it was, in line with how
        // SplitFields reads it.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        commas += c == ',';
        semicolons += c == ';';
    }
    if (quoted) {
        // A quote left open hides the separators after it: count them all, so that the line is
        // read as CSV and refused for its quote rather than skipped as page text.
        commas = static_cast<int>(std::count(line.begin(), line.end(), ','));
        semicolons = static_cast<int>(std::count(line.begin(), line.end(), ';'));
    }
    if (commas == 0 && semicolons == 0) return std::nullopt;
    // A tie goes to the comma.
    return semicolons > commas ? ';' : ',';
}

base::Status CsvDrawReader::Read(std::string_view line, const Place& place, ImportRows& rows) {
    const bool firstLine = firstLine_;
    // Cleared before anything can return, so a first line that is blank or refused still uses up
    // the one chance of a header.
    firstLine_ = false;
    const base::Result<std::vector<std::string>> fields = SplitFields(line, separator_);
    if (!fields) return base::Status::Failure(fields.Error());
    bool empty = true;
    for (const std::string& field : *fields) empty = empty && field.empty();
    if (empty) return {};  // a row a spreadsheet left blank

    if (firstLine && !LooksLikeDate(fields->front())) {
        // Without this test, a first draw with a garbled date would pass for a header and be
        // dropped without a word.
        if (LooksLikeMistypedRow(*fields)) {
            // The row is refused whether or not this parses; the result only chooses the wording.
            const base::Result<Date> date = ParseAnyDate(fields->front());
            return base::Status::Failure((date ? QuoteText(fields->front()) + " is not a date." : date.Error()) +
                                         " The line holds the numbers of a draw, so it is not a header.");
        }
        // Kept even when ReadHeader finds no columns it can use, so the width check below applies
        // to rows read by position too.
        headerColumns_ = fields->size();
        return ReadHeader(*fields);
    }
    if (headerColumns_ && fields->size() > *headerColumns_) {
        // Empty fields beyond the header are let through, such as those from separators at the end
        // of a row; one with text in it refuses the row.
        for (std::size_t c = *headerColumns_; c < fields->size(); ++c)
            if (!(*fields)[c].empty())
                return base::Status::Failure("The row has " + std::to_string(fields->size()) + " fields; the header has " +
                                             std::to_string(*headerColumns_) + " columns, none for " +
                                             QuoteText((*fields)[c]) + ".");
    }
    if (columns_) return ReadByColumns(*fields, place, rows);
    return ReadByPosition(*fields, place, rows);
}

bool CsvDrawReader::LooksLikeMistypedRow(const std::vector<std::string>& fields) const {
    std::string line;
    for (const std::string& field : fields) line += field + " ";
    if (HoldsDateAndSixNumbers(line)) return true;
    const std::string& first = fields.front();
    // The second test wants a digit in the first field and enough short numbers after it. With 6
    // picks, "2024-5x-04,3,9,14,22,31,40" counts 6 and is a draw, while "Date,1,2,3,4,5,6" stops
    // here for want of a digit.
    if (first.find_first_of("0123456789") == std::string::npos) return false;
    int numbers = 0;
    for (std::size_t c = 1; c < fields.size(); ++c)
        numbers += !fields[c].empty() && fields[c].size() <= 2 &&
                   fields[c].find_first_not_of("0123456789") == std::string::npos;
    return numbers >= game_.picks;
}

base::Status CsvDrawReader::ReadHeader(const std::vector<std::string>& fields) {
    std::optional<std::size_t> date, winning;
    std::vector<std::optional<std::size_t>> numbers(static_cast<std::size_t>(game_.picks));
    std::vector<std::optional<std::size_t>> extras(static_cast<std::size_t>(game_.extra));
    for (std::size_t c = 0; c < fields.size(); ++c) {
        const std::string key = HeaderKey(fields[c]);
        // The first column that matches keeps the role; a later one of the same name is ignored.
        if (!date && OneOf(key, {"drawdate", "date"})) date = c;
        if (!winning && OneOf(key, {"winningnumbers", "numbers"})) winning = c;
        for (int j = 1; j <= game_.picks; ++j) {
            const std::string n = std::to_string(j);
            std::optional<std::size_t>& column = numbers[static_cast<std::size_t>(j - 1)];
            if (!column && OneOf(key, {"ball" + n, "number" + n, "n" + n})) column = c;
        }
        for (int j = 1; j <= game_.extra; ++j) {
            const std::string n = std::to_string(j);
            std::optional<std::size_t>& column = extras[static_cast<std::size_t>(j - 1)];
            if (column) continue;
            // Names without a number, such as "Bonus", count only for a game with one extra
            // number, where they can mean just one column.
            if (OneOf(key, {"bonusball" + n, "bonus" + n, "extra" + n, "extraball" + n}) ||
                (game_.extra == 1 && OneOf(key, {"bonusball", "bonus", "bonusnumber", "extra", "extraball",
                                                 "extranumber", "powerball", "megaball"})))
                column = c;
        }
    }
    // For a game without extra numbers allExtras stays true, as there is no column to miss.
    bool allNumbers = true, allExtras = true;
    for (const auto& column : numbers) allNumbers = allNumbers && column.has_value();
    for (const auto& column : extras) allExtras = allExtras && column.has_value();
    // A header that names none of this leaves the columns where they are without one.
    if (!date || (!allNumbers && !winning)) return {};

    Columns columns;
    columns.date = *date;
    // Separate columns win over a joint one. winning then stays unset, which keeps ReadByColumns
    // from replacing the numbers it took from them.
    if (allNumbers) {
        for (const auto& column : numbers) columns.numbers.push_back(*column);
    } else {
        columns.winning = winning;
    }
    if (allExtras) {
        // With a winning column and no complete set of extra columns, extras stays empty, which
        // tells ReadByColumns to look for the extra numbers at the end of the winning field.
        for (const auto& column : extras) columns.extras.push_back(*column);
    } else if (!columns.winning) {
        return base::Status::Failure("The header names no column for the extra number" +
                                     std::string(game_.extra > 1 ? "s" : "") + " of " + game_.name +
                                     " (such as \"Bonus Ball\").");
    }
    std::size_t needed = columns.date;
    for (const std::size_t c : columns.numbers) needed = std::max(needed, c);
    for (const std::size_t c : columns.extras) needed = std::max(needed, c);
    if (columns.winning) needed = std::max(needed, *columns.winning);
    // The highest index plus one: a date in column 0, six numbers in 1 to 6 and a bonus in 7 need
    // 8 fields.
    columns.needed = needed + 1;
    // Set last, so a header that fails leaves columns_ unset.
    columns_ = std::move(columns);
    return {};
}

base::Status CsvDrawReader::ReadByColumns(const std::vector<std::string>& fields, const Place& place,
                                          ImportRows& rows) const {
    const Columns& columns = *columns_;
    // Comes before any indexing below, since the column numbers were taken from the header and
    // this row may be shorter.
    if (fields.size() < columns.needed)
        return base::Status::Failure("The row has " + std::to_string(fields.size()) + " fields; the header's columns need " +
                                     std::to_string(columns.needed) + ".");
    const base::Result<Date> date = ParseAnyDate(fields[columns.date]);
    if (!date) return base::Status::Failure(date.Error());
    std::vector<std::string_view> numbers, extras;
    for (const std::size_t c : columns.numbers) numbers.push_back(fields[c]);
    for (const std::size_t c : columns.extras) extras.push_back(fields[c]);
    if (columns.winning) {
        numbers = SplitNumbers(fields[*columns.winning]);
        // For 5 picks and 1 extra without a column of its own, "05 12 19 33 40 07" must hold 6
        // numbers, and 07 becomes the extra. With an extra column, 5 are wanted.
        const std::size_t wanted = static_cast<std::size_t>(game_.picks) + (columns.extras.empty() ? game_.extra : 0);
        if (numbers.size() != wanted)
            return base::Status::Failure("The winning numbers " + QuoteText(fields[*columns.winning]) + " are " +
                                         std::to_string(numbers.size()) + " numbers, not " +
                                         (columns.extras.empty() ? NumbersWanted(game_) : "the " + CountText(game_.picks)) +
                                         ".");
        if (columns.extras.empty()) {
            // The extra numbers are copied from the end before resize cuts them off.
            extras.assign(numbers.end() - game_.extra, numbers.end());
            numbers.resize(static_cast<std::size_t>(game_.picks));
        }
    }
    return AddRow(*date, numbers, extras, place, rows);
}

base::Status CsvDrawReader::ReadByPosition(const std::vector<std::string>& fields, const Place& place,
                                           ImportRows& rows) const {
    const std::string& first = fields.front();
    if (!LooksLikeDate(first))
        return base::Status::Failure(QuoteText(first) +
                                     " is not a date of the form YYYY-MM-DD, MM/DD/YYYY, MM/DD/YY or DD-Mon-YYYY.");
    const base::Result<Date> date = ParseAnyDate(first);
    if (!date) return base::Status::Failure(date.Error());
    const std::size_t wanted = static_cast<std::size_t>(game_.picks + game_.extra);
    // A minimum only: 6 picks and 1 extra need 8 fields with the date, and fields after those are
    // not read here.
    if (fields.size() < wanted + 1)
        return base::Status::Failure("The date " + QuoteText(first) + " is followed by " +
                                     std::to_string(fields.size() - 1) + " fields, not " + NumbersWanted(game_) + ".");
    const auto from = fields.begin() + 1;
    const std::vector<std::string_view> numbers(from, from + game_.picks);
    const std::vector<std::string_view> extras(from + game_.picks, from + static_cast<std::ptrdiff_t>(wanted));
    return AddRow(*date, numbers, extras, place, rows);
}

base::Status CsvDrawReader::AddRow(const Date& date, const std::vector<std::string_view>& numbers,
                                   const std::vector<std::string_view>& extras, const Place& place,
                                   ImportRows& rows) const {
    // Both sets are parsed before rows is touched, so a refused line adds nothing.
    const base::Result<GameNumbers> drawn = ParseGameNumbers(numbers, game_.picks, game_.pool);
    if (!drawn) return base::Status::Failure(drawn.Error());
    const base::Result<ExtraNumbers> extra = ParseExtraNumbers(extras, game_.extra, game_.extraPool);
    if (!extra) return base::Status::Failure(extra.Error());
    rows.Take(game_.id).push_back(ImportRow(date, std::span(drawn->data(), static_cast<std::size_t>(game_.picks)),
                                            std::span(extra->data(), static_cast<std::size_t>(game_.extra)), place));
    return {};
}

}  // namespace archive
