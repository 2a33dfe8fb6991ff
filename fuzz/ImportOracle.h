/*
 * Turns a string of bytes into random draws and then into a text file that holds them. MakeDraws
 * must run first and WriteDraws second on the same Choices, since each decision uses up bytes and
 * the file's layout is decided by what the draws left over. WriteDraws picks line text or CSV, and
 * the chosen writer decides the details draw by draw. An empty input still gives a file: one draw
 * dated 1988-01-01 with the numbers 1 to 6, written as semicolon-separated CSV after a UTF-8 mark.
 */
#pragma once

// Files of draws written from known draws in every form the readers take: the oracle of the
// import fuzzer. Whatever the choices, reading the file must give exactly those draws, in order.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "archive/Calendar.h"
#include "archive/Draw.h"

namespace fuzz {

// The fuzzer's bytes as choices; zeros once they run out.
class Choices {
public:
    explicit Choices(std::string_view bytes) : bytes_(bytes) {}
    // Gives a value from 0 to n - 1 and uses one byte, or none when there is nothing to choose. A
    // byte of 200 with n = 12 gives 200 % 12 = 8. One byte can reach at most 256 different values,
    // so n should not exceed that.
    int Below(int n) {
        if (n <= 1) return 0;
        const unsigned byte = at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_++]) : 0u;
        return static_cast<int>(byte % static_cast<unsigned>(n));
    }
    bool Coin() { return Below(2) == 1; }
    bool Left() const { return at_ < bytes_.size(); }

private:
    // A view only: the bytes must outlive this object.
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The numbers are distinct but not sorted, so a comparison with what a reader returns in ascending
// order has to sort them first.
struct KnownDraw {
    archive::Date date;
    std::array<int, 6> numbers;  // in the order written
};

// Draws of the 6/49 game's years (so that the record's rows are the 6/49 game's).
inline std::vector<KnownDraw> MakeDraws(Choices& choose) {
    std::vector<KnownDraw> draws;
    const int count = 1 + choose.Below(12);
    for (int d = 0; d < count; ++d) {
        KnownDraw draw;
        // Days stop at 28 so that the date exists in every month, and the years 1988 to 1998 stay
        // unambiguous when only two digits are written. Dates may repeat or run backwards from
        // draw to draw.
        draw.date = {1988 + choose.Below(11), 1 + choose.Below(12), 1 + choose.Below(28)};
        std::vector<int> pool;
        for (int n = 1; n <= 49; ++n) pool.push_back(n);
        for (int j = 0; j < 6; ++j) {
            const int at = choose.Below(static_cast<int>(pool.size()));
            draw.numbers[static_cast<std::size_t>(j)] = pool[static_cast<std::size_t>(at)];
            // Taking the number out of the pool keeps the six distinct without any retry; the next
            // choice is made among one fewer.
            pool.erase(pool.begin() + at);
        }
        draws.push_back(draw);
    }
    return draws;
}

inline std::string Blanks(Choices& choose) {
    static constexpr std::array<std::string_view, 4> kBlanks = {" ", "  ", "\t", "   "};
    return std::string(kBlanks[static_cast<std::size_t>(choose.Below(4))]);
}

// Pads with zeros up to the width but never shortens: 5 at width 2 gives 05, and 1988 at width 2
// would stay 1988. The buffer limits the width to 15.
inline std::string Digits(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

// A date as a spreadsheet writes it.
inline std::string CsvDate(const archive::Date& date, Choices& choose) {
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "feb", "MAR", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // For 5 March 1988 the forms are 1988-03-05, 3/5/1988, 03/05/88 and 5-MAR-1988. With slashes
    // the month comes first. The month names differ in case on purpose of coverage: a reader has
    // to accept each spelling in the table.
    switch (choose.Below(4)) {
        case 0: return Digits(date.year, 4) + "-" + Digits(date.month, 2) + "-" + Digits(date.day, 2);
        case 1: return std::to_string(date.month) + "/" + std::to_string(date.day) + "/" + Digits(date.year, 4);
        case 2: return Digits(date.month, 2) + "/" + Digits(date.day, 2) + "/" + Digits(date.year % 100, 2);
        default:
            return std::to_string(date.day) + "-" + kMonths[static_cast<std::size_t>(date.month - 1)] + "-" +
                   Digits(date.year, 4);
    }
}

// A CSV field, quoted at random (always when it holds a separator or a quote).
inline std::string Field(const std::string& text, char separator, Choices& choose) {
    const bool needs = text.find(separator) != std::string::npos || text.find('"') != std::string::npos;
    if (!needs && !choose.Coin()) return text;
    std::string quoted = "\"";
    // A quote inside a quoted field is doubled, so a"b becomes "a""b".
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Each draw takes either the form with a year-first date and blank-separated numbers, or the
// record's form with a month-first date and dashes between numbers. Both can occur in one file,
// mixed with lines that hold no draw.
inline std::string LinesText(const std::vector<KnownDraw>& draws, Choices& choose, const std::string& end) {
    static constexpr std::array<std::string_view, 5> kPageText = {
        "FLORIDA LOTTERY                 Winning Numbers History", "10-MAR-2025        Page 1 of 37",
        "# my draws", "", "                     FLORIDA LOTTO"};
    std::string text;
    bool lineOpen = false;  // a record line that may take another column
    for (const KnownDraw& draw : draws) {
        // Page text goes in only between finished lines; in the middle of an open one it would run
        // into the draw before it.
        if (!lineOpen && choose.Below(4) == 0) text += std::string(kPageText[static_cast<std::size_t>(choose.Below(5))]) + end;
        if (!lineOpen && choose.Coin()) {
            text += Digits(draw.date.year, 4) + "-" + Digits(draw.date.month, 2) + "-" + Digits(draw.date.day, 2);
            for (const int n : draw.numbers) text += Blanks(choose) + (choose.Coin() ? Digits(n, 2) : std::to_string(n));
            text += end;
            continue;
        }
        // The previous draw left its line open, so this one becomes a further column on it, set
        // off by at least five blank characters or a tab and four spaces.
        if (lineOpen) text += Blanks(choose) + "    ";
        text += Digits(draw.date.month, 2) + "/" + Digits(draw.date.day, 2) + "/" +
                (choose.Coin() ? Digits(draw.date.year, 4) : Digits(draw.date.year % 100, 2)) + Blanks(choose);
        for (std::size_t j = 0; j < 6; ++j) {
            // The blanks on each side of a dash are chosen separately, so 1-2, 1 -2 and 1-  2 can
            // all appear in the same draw.
            if (j > 0) text += (choose.Coin() ? " " : "") + std::string("-") + (choose.Coin() ? Blanks(choose) : "");
            text += std::to_string(draw.numbers[j]);
        }
        if (choose.Below(3) == 0) text += std::string(" ") + (choose.Coin() ? "LOTTO" : "X3");
        lineOpen = choose.Coin();
        if (!lineOpen) text += end;
    }
    // The last draw may have left its line open, and the file still has to end with a line end.
    if (lineOpen) text += end;
    return text;
}

inline std::string CsvText(const std::vector<KnownDraw>& draws, Choices& choose, const std::string& end) {
    const char separator = choose.Coin() ? ',' : ';';
    const std::string s(1, separator);
    const int form = choose.Below(3);  // 0 no header, 1 Ball columns in any order, 2 Winning Numbers
    // The columns of the header's forms: -1 the date, 0..5 the balls, 6 winning numbers, 7 a note.
    std::vector<int> columns = form == 2 ? std::vector<int>{-1, 6, 7} : std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 7};
    // A shuffle from the back, swapping each place with itself or an earlier one. Only files with
    // a header are shuffled: without one, nothing would tell a reader which column is which, so
    // the date stays first and the balls follow.
    if (form != 0)
        for (std::size_t i = columns.size(); i > 1; --i) std::swap(columns[i - 1], columns[static_cast<std::size_t>(choose.Below(static_cast<int>(i)))]);
    std::string text;
    if (choose.Coin()) text += "# exported" + end;
    if (form != 0) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int column = columns[c];
            const std::string name = column == -1  ? (choose.Coin() ? "Draw Date" : "DATE")
                                     : column == 6 ? "Winning Numbers"
                                     : column == 7 ? "Game"
                                                   : (choose.Coin() ? "Ball " : "number_") + std::to_string(column + 1);
            // The separator goes before each name but the first, which leaves none trailing.
            // Column 0 is named Ball 1 or number_1.
            text += (c > 0 ? s : "") + Field(name, separator, choose);
        }
        text += end;
    }
    for (const KnownDraw& draw : draws) {
        // One separator fewer than there are columns gives a row of empty fields: two separators
        // for the three columns of form 2, seven for the eight of the others.
        if (choose.Below(6) == 0) text += std::string(columns.size() - 1, separator) + end;  // a blank row
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int column = columns[c];
            std::string value;
            if (column == -1) {
                value = CsvDate(draw.date, choose);
            } else if (column == 6) {
                for (std::size_t j = 0; j < 6; ++j)
                    value += (j > 0 ? (choose.Coin() ? " " : "-") : "") + Digits(draw.numbers[j], 2);
            } else if (column == 7) {
                // This note contains both possible separators and quotes, so Field has to quote it
                // whichever separator is in use; unquoted, it would split into extra columns.
                value = choose.Coin() ? "LOTTO \"6/49\"; Saturday, evening" : "";
            } else {
                value = std::to_string(draw.numbers[static_cast<std::size_t>(column)]);
            }
            // The optional space comes before the field's opening quote, so a reader must skip it
            // to recognise the field as quoted.
            text += (c > 0 ? s : "") + (choose.Coin() ? " " : "") + Field(value, separator, choose);
        }
        text += end;
    }
    return text;
}

// A file of the draws, in one of the forms, perhaps UTF-16 or with a UTF-8 mark.
inline std::string WriteDraws(const std::vector<KnownDraw>& draws, Choices& choose) {
    const std::string end = choose.Coin() ? "\r\n" : "\n";
    std::string text = choose.Coin() ? LinesText(draws, choose, end) : CsvText(draws, choose, end);
    switch (choose.Below(4)) {
        case 0: return "\xEF\xBB\xBF" + text;
        case 1: {
            const bool big = choose.Coin();
            std::string wide = big ? "\xFE\xFF" : "\xFF\xFE";
            // Widening byte by byte is valid because the writers produce only ASCII: A becomes 00
            // 41 in big-endian order and 41 00 in little-endian. The braces build a two-character
            // string, zero byte included.
            for (const char c : text) wide += big ? std::string{'\0', c} : std::string{c, '\0'};
            return wide;
        }
        default: return text;
    }
}

}  // namespace fuzz
