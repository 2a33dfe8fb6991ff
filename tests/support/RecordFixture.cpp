/*
 * Builds repeatable lottery records and writes them in the shapes an importer may meet: a
 * two-column PDF, a PDF without text, plain text and several CSV layouts. Seeded sequences supply
 * numbers, and day arithmetic finds the weekdays on which draws fall. The row builders return
 * records newest first, while MadeUpGameDraws returns oldest first and the CSV writers for it
 * reverse the order. RecordDrawsOf and HeldDrawsOf turn the same rows into sorted GameDraws, the
 * value an import can be compared with.
 */
#include "tests/support/RecordFixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "archive/DrawArchive.h"

namespace fixtures {

namespace {

// Rows 0 to 452 come from the shipped archive; the other 146, up to row 598, are made up by
// LaterDraws.
constexpr int kBuiltIn = 453;
constexpr int kSixOf49Draws = 599;

// A fixed pseudo-random sequence, so every run makes the same record.
class Sequence {
public:
    // The seed alone fixes all the numbers that follow, so changing a seed, or adding or
    // reordering calls to Below, changes the records made after that point.
    explicit Sequence(std::uint32_t seed) : state_(seed) {}
    int Below(int n) {
        // The unsigned product wraps at 32 bits, which is well defined and serves as the modulus.
        // The low 8 bits are dropped before the remainder because the low bits of such a generator
        // repeat after short cycles. The result lies in 0..n-1, and n must be above zero.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t state_;
};

// Draws six different numbers from 1..highest and keeps them in order of drawing. The index moves
// on only when the number is not among the first j, so a repeat is simply drawn again; highest
// must be at least 6 for the loop to end.
std::array<int, 6> Distinct(Sequence& sequence, int highest) {
    std::array<int, 6> numbers{};
    for (std::size_t j = 0; j < 6;) {
        const int number = 1 + sequence.Below(highest);
        if (std::find(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(j), number) ==
            numbers.begin() + static_cast<std::ptrdiff_t>(j))
            numbers[j++] = number;
    }
    return numbers;
}

// Works as Distinct does for any count. A count of 0 returns an empty list without using the
// sequence, which suits games with no extra numbers; count may not exceed highest.
std::vector<int> DistinctOf(Sequence& sequence, int count, int highest) {
    std::vector<int> numbers;
    while (static_cast<int>(numbers.size()) < count) {
        const int number = 1 + sequence.Below(highest);
        if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
    }
    return numbers;
}

// The numbers in a made-up order of drawing.
std::array<int, 6> Shuffled(const archive::Draw& draw, Sequence& sequence) {
    std::array<int, 6> drawn{};
    for (std::size_t j = 0; j < 6; ++j) drawn[j] = draw[j];
    // Walks from the last place down and swaps each with a place in 0..j, itself included, so the
    // set stays the same and only the order changes. Each draw uses five numbers of the sequence.
    for (std::size_t j = 5; j > 0; --j)
        std::swap(drawn[j], drawn[static_cast<std::size_t>(sequence.Below(static_cast<int>(j) + 1))]);
    return drawn;
}

// Days from 1970-01-01 and back, Gregorian.
long DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the year before, which puts the leap day last and
    // lets one formula serve all months. For 1970-01-01 the year becomes 1969, the era 4, the year
    // of era 369 and the day of year 306; the sum 719468 less 719468 gives 0.
    y -= m <= 2;
    // Rounds down for negative years too, where plain division would round towards zero.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

// Undoes DaysFromCivil. Day 0 becomes 719468: era 4, day of era 135080, year of era 369, day of
// year 306. Month index 10 counts from March and so means January, which belongs to the next
// calendar year: 1970-01-01.
archive::Date CivilFromDays(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// Ends a PDF: finishes the surface and lets Cairo and fontconfig drop their caches, so that a
// leak checker sees nothing left when the process ends.
base::Status Finish(cairo_t* cr, cairo_surface_t* surface) {
    // The context goes first, then finishing writes out the rest of the file, so the status read
    // afterwards also covers late write errors. It must be read before the surface is destroyed,
    // and the caches may be reset only when no Cairo object is left in use.
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    cairo_debug_reset_static_data();
    FcFini();
    if (status != CAIRO_STATUS_SUCCESS) return base::Status::Failure(cairo_status_to_string(status));
    return {};
}

}  // namespace

std::vector<archive::Draw> LaterDraws() {
    // A new sequence with a fixed seed on each call gives the same draws each time, so separate
    // callers agree on them.
    Sequence sequence(1997);
    std::vector<archive::Draw> draws;
    for (int i = kBuiltIn; i < kSixOf49Draws; ++i) {
        const std::array<int, 6> numbers = Distinct(sequence, 49);
        archive::Draw draw{};
        for (std::size_t j = 0; j < 6; ++j) draw[j] = static_cast<std::uint8_t>(numbers[j]);
        // Sorting loses the order of drawing; SixOf49Rows makes one up again with Shuffled.
        std::sort(draw.begin(), draw.end());
        draws.push_back(draw);
    }
    return draws;
}

std::vector<RecordRow> SixOf49Rows() {
    const archive::DrawArchive& shipped = archive::DrawArchive::Shipped();
    const std::vector<archive::Draw> later = LaterDraws();
    // Shuffling has its own sequence, separate from the one behind LaterDraws, so neither disturbs
    // the other.
    Sequence order(49);
    std::vector<RecordRow> rows;
    for (int i = 0; i < kSixOf49Draws; ++i) {
        // Row 452 is the last shipped one; row 453 takes later[0] and row 598 takes later[145].
        const archive::Draw& draw = i < kBuiltIn ? shipped.ArchiveRow(i) : later[static_cast<std::size_t>(i - kBuiltIn)];
        rows.push_back({archive::DrawDate(i), Shuffled(draw, order), ""});
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

std::vector<RecordRow> FullRecord() {
    Sequence sequence(53);
    std::vector<RecordRow> later;  // oldest first
    const long doublePlayFrom = DaysFromCivil(2021, 5, 1);
    // Both end days are included; the loop visits each day and keeps Wednesdays and Saturdays.
    for (long day = DaysFromCivil(1999, 10, 27); day <= DaysFromCivil(2025, 3, 8); ++day) {
        const long weekday = (day + 4) % 7;  // 0 = Sunday; 1970-01-01 was a Thursday
        if (weekday != 3 && weekday != 6) continue;
        const archive::Date date = CivilFromDays(day);
        std::string label;
        // From 2021-05-01 a day has two games, told apart by label. From 2009 to 2012 the label is
        // a multiplier, X2 to X5, and it takes a number from the sequence before the draw does.
        // Other days have no label.
        if (day >= doublePlayFrom) label = "LOTTO";
        else if (date.year >= 2009 && date.year <= 2012) label = "X" + std::to_string(2 + sequence.Below(4));
        later.push_back({date, Distinct(sequence, 53), label});
        if (day >= doublePlayFrom) later.push_back({date, Distinct(sequence, 53), "LOTTO DP"});
    }
    std::vector<RecordRow> rows;
    // Newest first; on a day with two games the record gives LOTTO above LOTTO DP.
    for (auto row = later.rbegin(); row != later.rend(); ++row) {
        // Reading backwards meets LOTTO DP before the LOTTO row of the same day, so the pair is
        // written the other way round. The extra step then skips the LOTTO row, which would
        // otherwise appear twice.
        if (row->label == "LOTTO DP" && std::next(row) != later.rend() && std::next(row)->date == row->date) {
            rows.push_back(*std::next(row));
            rows.push_back(*row);
            ++row;
        } else {
            rows.push_back(*row);
        }
    }
    // The older 6/49 rows are already newest first, so they can follow as they are.
    const std::vector<RecordRow> sixOf49 = SixOf49Rows();
    rows.insert(rows.end(), sixOf49.begin(), sixOf49.end());
    return rows;
}

int PageCount(const std::vector<RecordRow>& rows) {
    const int perPage = 2 * kRowsPerColumn;
    // Rounds up, so a single row beyond a full page adds a page, while an empty record has 0
    // pages.
    return static_cast<int>((rows.size() + perPage - 1) / perPage);
}

// Cycles through three spacings by variant, so a reader of the text cannot rely on one fixed
// layout. The number 5 is padded to two places in the first and third and stands bare in the
// second; the third also starts with a space.
std::string NumbersText(const std::array<int, 6>& n, int variant) {
    char text[64];
    if (variant % 3 == 0)
        std::snprintf(text, sizeof text, "%2d - %2d- %2d -   %2d- %2d - %2d", n[0], n[1], n[2], n[3], n[4], n[5]);
    else if (variant % 3 == 1)
        std::snprintf(text, sizeof text, "%d - %d- %d -    %d- %d - %d", n[0], n[1], n[2], n[3], n[4], n[5]);
    else
        std::snprintf(text, sizeof text, " %2d - %2d - %2d -  %2d - %2d - %2d", n[0], n[1], n[2], n[3], n[4], n[5]);
    return text;
}

std::string RecordDateText(const archive::Date& date) {
    char text[16];
    // Only two digits of the year are kept, so 2025-03-08 becomes 03/08/25 and a reader has to
    // work out the century.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", date.month, date.day, date.year % 100);
    return text;
}

// Cairo keeps the first error in its objects and ignores later drawing calls, so nothing is
// checked on the way and Finish reports the outcome, a path that cannot be opened included.
base::Status WriteRecordPdf(const std::string& path, const std::vector<RecordRow>& rows) {
    // US Letter turned sideways, as the record is printed.
    const double width = 792, height = 612, size = 7, step = 10;
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    const auto text = [cr](double x, double y, const std::string& s) {
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, s.c_str());
    };
    const auto rightAligned = [cr, width](double y, const std::string& s) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, s.c_str(), &extents);
        // Uses the advance width of the text so that it ends 24 points from the right edge,
        // whatever its length.
        cairo_move_to(cr, width - 24 - extents.x_advance, y);
        cairo_show_text(cr, s.c_str());
    };
    const int pages = PageCount(rows);
    for (int page = 0; page < pages; ++page) {
        double y = 30;
        text(24, y, "FLORIDA LOTTERY");
        rightAligned(y, "Winning Numbers History");
        y += step;
        text(24, y, "10-MAR-2025");
        rightAligned(y, "Page " + std::to_string(page + 1) + " of " + std::to_string(pages));
        y += step;
        text(24, y, "Please note every effort has been made to ensure that the enclosed information is accurate; "
                    "however, in the event of an error, the winning");
        y += step;
        text(24, y, "numbers in the official record of the Florida Lottery shall be controlling.");
        y += 2 * step;
        text(width / 2 - 26, y, "FLORIDA LOTTO");
        y += step;
        for (int column = 0; column < 2; ++column) {
            for (int r = 0; r < kRowsPerColumn; ++r) {
                // Fills the left column from top to bottom, then the right one, then the next
                // page. Page 1, column 0 therefore starts at row 2 * kRowsPerColumn.
                const std::size_t i = static_cast<std::size_t>((page * 2 + column) * kRowsPerColumn + r);
                // Leaves one column only; if the rows ran out in the left column, the right one
                // stops at its first row as well.
                if (i >= rows.size()) break;
                const RecordRow& row = rows[i];
                const double x = 24 + column * 372, rowY = y + r * step;
                text(x, rowY, RecordDateText(row.date));
                // The row index selects the spacing, so neighbouring rows differ in layout.
                text(x + 46, rowY, NumbersText(row.drawn, static_cast<int>(i)));
                if (!row.label.empty()) text(x + 190, rowY, row.label);
            }
        }
        cairo_show_page(cr);
    }
    return Finish(cr, surface);
}

base::Status WriteScannedPdf(const std::string& path) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 612, 792);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    // Bars stand in for lines of print, so the page looks written on but holds no text to extract.
    // Widths run from 300 to below 500 points, and the last bar ends at 40 + 39 * 18 + 8 = 750,
    // inside the page height of 792.
    for (int line = 0; line < 40; ++line) cairo_rectangle(cr, 40, 40 + line * 18, 300 + (line * 37) % 200, 8);
    cairo_fill(cr);
    cairo_show_page(cr);
    return Finish(cr, surface);
}

std::string RecordCsv(const std::vector<RecordRow>& rows, char separator) {
    const std::string s(1, separator);
    std::string csv = "\"Draw Date\"" + s + "Ball 1" + s + "Ball 2" + s + "Ball 3" + s + "Ball 4" + s + "Ball 5" + s +
                      "Ball 6" + s + "Game\r\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RecordRow& row = rows[i];
        char date[16];
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", row.date.month, row.date.day, row.date.year);
        // Quoting varies by row: odd rows quote the date and every third row quotes the numbers.
        // Row 0 has a bare date and quoted numbers, row 1 the reverse, and row 3 quotes both.
        csv += i % 2 == 0 ? std::string(date) : "\"" + std::string(date) + "\"";
        for (const int number : row.drawn) csv += s + (i % 3 == 0 ? "\"" + std::to_string(number) + "\"" : std::to_string(number));
        // The quoted game name holds a semicolon in a comma file and a comma otherwise, so the
        // file contains both possible separators. The row's own label is not written.
        csv += s + "\"LOTTO 6/49" + (separator == ',' ? ";" : ",") + " Saturday\"\r\n";
    }
    return csv;
}

std::vector<GameDraw> MadeUpGameDraws(const archive::Game& game, int count, const std::vector<archive::Date>& skipped) {
    // The seed comes from the game, for example 59 * 100 + 6 = 5906 for six of 59, so different
    // games get different numbers and the same game repeats its own.
    Sequence sequence(static_cast<std::uint32_t>(game.pool * 100 + game.picks));
    std::vector<GameDraw> draws;
    // The game must have a first draw date, since the search starts there. It must also have a
    // draw day, or a count above 0 would never be reached.
    const archive::Date first = *game.firstDraw;
    for (long day = DaysFromCivil(first.year, first.month, first.day); static_cast<int>(draws.size()) < count; ++day) {
        // The second remainder keeps the weekday in 0..6 for days before 1970: day -5 gives -1 at
        // first, then 6, a Saturday.
        const long weekday = ((day + 4) % 7 + 7) % 7;  // 0 = Sunday; 1970-01-01 was a Thursday
        if ((game.days & (1 << weekday)) == 0) continue;
        const archive::Date date = CivilFromDays(day);
        // A skipped date uses no numbers and does not count, so the following draws move to later
        // dates and the list still reaches count.
        if (std::find(skipped.begin(), skipped.end(), date) != skipped.end()) continue;
        draws.push_back(
            {date, DistinctOf(sequence, game.picks, game.pool), DistinctOf(sequence, game.extra, game.extraPool)});
    }
    return draws;
}

std::string WinningNumbersCsv(const std::vector<GameDraw>& draws) {
    std::string csv = "Draw Date,Winning Numbers,Multiplier\r\n";
    for (auto draw = draws.rbegin(); draw != draws.rend(); ++draw) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", draw->date.month, draw->date.day, draw->date.year);
        csv += text + std::string(",");
        // Works on a copy, so that the extras can be put after the drawn numbers in one field
        // without changing the caller's draws. Five numbers and one extra, 7, end in " 07".
        std::vector<int> numbers = draw->drawn;
        numbers.insert(numbers.end(), draw->extras.begin(), draw->extras.end());
        for (std::size_t j = 0; j < numbers.size(); ++j) {
            std::snprintf(text, sizeof text, "%s%02d", j == 0 ? "" : " ", numbers[j]);
            csv += text;
        }
        // The multiplier follows from the day of the month and lies in 2..5: the 7th gives 2 + 3 =
        // 5.
        csv += "," + std::to_string(2 + draw->date.day % 4) + "\r\n";
    }
    return csv;
}

std::string BallColumnsCsv(const std::vector<GameDraw>& draws) {
    // The empty first entry lets the month number serve directly as the index.
    static const char* const kMonths[] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::string csv = "DrawDate";
    // The number of ball columns is taken from the first draw, and an empty list gets none. The
    // header has a single bonus column, so rows line up with it when each draw has one extra.
    for (std::size_t j = 1; j <= (draws.empty() ? 0 : draws.front().drawn.size()); ++j) csv += ",Ball " + std::to_string(j);
    csv += ",Bonus Ball,Ball Set,Machine,DrawNumber\n";
    // Numbers count down with the newest first: three draws are numbered 3003, 3002 and 3001. The
    // ball set, 1 to 8, and the machine derive from the same counter.
    int number = static_cast<int>(draws.size());
    for (auto draw = draws.rbegin(); draw != draws.rend(); ++draw, --number) {
        char date[16];
        std::snprintf(date, sizeof date, "%02d-%s-%04d", draw->date.day, kMonths[draw->date.month], draw->date.year);
        csv += date;
        for (const int n : draw->drawn) csv += "," + std::to_string(n);
        for (const int n : draw->extras) csv += "," + std::to_string(n);
        csv += "," + std::to_string(1 + number % 8) + "," + (number % 2 ? "Merlin" : "Arthur") + "," +
               std::to_string(3000 + number) + "\n";
    }
    return csv;
}

std::string RecordText(const std::vector<RecordRow>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Passes the same row index as WriteRecordPdf does, so both outputs give a row the same
        // number spacing.
        text += RecordDateText(rows[i].date) + "   " + NumbersText(rows[i].drawn, static_cast<int>(i));
        if (!rows[i].label.empty()) text += "     " + rows[i].label;
        text += "\n";
    }
    return text;
}

namespace {

archive::GameDraws Held(const archive::Game& game, std::vector<GameDraw> draws) {
    // Puts the draws in date order before appending, since the records arrive newest first. The
    // drawn numbers are sorted as well, but the extras keep the order they came in. The list is
    // taken by value, so sorting leaves the caller's rows alone.
    std::sort(draws.begin(), draws.end(), [](const GameDraw& a, const GameDraw& b) {
        return DaysFromCivil(a.date.year, a.date.month, a.date.day) < DaysFromCivil(b.date.year, b.date.month, b.date.day);
    });
    archive::GameDraws held(game);
    for (GameDraw& draw : draws) {
        std::sort(draw.drawn.begin(), draw.drawn.end());
        const std::vector<std::uint8_t> numbers(draw.drawn.begin(), draw.drawn.end());
        const std::vector<std::uint8_t> extras(draw.extras.begin(), draw.extras.end());
        held.Append(draw.date, numbers, extras);
    }
    return held;
}

}  // namespace

archive::GameDraws RecordDrawsOf(const std::vector<RecordRow>& rows, const archive::Game& game) {
    // Rows up to and including this day belong to the older 6/49 game and are left out for either
    // game.
    const long lastOf649 = DaysFromCivil(1999, 10, 23);
    std::vector<GameDraw> draws;
    for (const RecordRow& row : rows) {
        if (DaysFromCivil(row.date.year, row.date.month, row.date.day) <= lastOf649) continue;
        const bool doublePlay = row.label == "LOTTO DP";
        // Keeps a row when both sides agree: LOTTO DP rows go to the double play game, and rows
        // with any other label, X2 or none included, go to the main game.
        if (doublePlay != (game.id == "florida-lotto-double-play")) continue;
        draws.push_back({row.date, std::vector<int>(row.drawn.begin(), row.drawn.end()), {}});
    }
    return Held(game, std::move(draws));
}

archive::GameDraws HeldDrawsOf(const archive::Game& game, const std::vector<GameDraw>& draws) {
    return Held(game, draws);
}

}  // namespace fixtures
