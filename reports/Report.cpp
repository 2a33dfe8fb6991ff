/*
 * Builds the table a report request asks for and prints it as aligned text or CSV. RunReport reads
 * the game and its draws, BuildReport checks the request and narrows the draws to a date range,
 * and one builder for each kind then fills the table. The builders share a History, a light view
 * of the game and the draws in use, which also words the titles. The checks come before any
 * builder runs, so builders take the number and the draw index as valid. Evidence kinds and ticket
 * checks are converted to an evidence history and handed on to EvidenceReports.
 */
#include "reports/Report.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "analyses/Conjunction.h"
#include "analyses/EvidenceFigures.h"
#include "analyses/Overdue.h"
#include "analyses/PeriodCounts.h"
#include "analyses/PeriodTitles.h"
#include "analyses/Regression.h"
#include "analyses/SkipGaps.h"
#include "archive/Calendar.h"
#include "archive/DrawFileLine.h"
#include "archive/GameDraws.h"
#include "archive/GameRules.h"
#include "archive/ImportFields.h"
#include "archiveviews/ChartCounts.h"
#include "archiveviews/TrendCurve.h"
#include "evidence/Ticket.h"
#include "reports/ArchiveToPrint.h"
#include "reports/EvidenceReports.h"

namespace app {

namespace {

using Column = ReportTable::Column;

std::string Cell(int value) { return std::to_string(value); }

// Copies the trimmed part into a string of its own, so the cell does not depend on the row it was
// cut from.
std::string Trimmed(std::string_view text) { return std::string(archive::TrimBlanks(text)); }

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The last item is joined with "and", the ones before it with a comma; a single item never
        // reaches this branch.
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

// The periods in the words of a column heading.
constexpr std::string_view kPeriodWords[archive::kLookBackPeriods + 1] = {"",         "4 years",  "2 years",
                                                                          "1 year",   "6 months", "3 months"};

// A game and its held draws (at least one), as every table reads them.
class History {
public:
    // ofHeld: when the draws are those of a date range, how many the game holds in all.
    History(const archive::Game& game, const archive::GameDraws& draws, int ofHeld = 0)
        : game_(game), draws_(draws), ofHeld_(ofHeld) {}

    const archive::Game& game() const { return game_; }
    const archive::GameDraws& draws() const { return draws_; }
    archive::DrawRows Rows() const { return draws_.Rows(); }
    int Count() const { return draws_.size(); }
    // The index of the last draw. It would be -1 with no draws, which is why BuildReport turns an
    // empty game away before it makes a History.
    int Newest() const { return draws_.size() - 1; }
    std::string IsoDate(int draw) const { return archive::IsoDateText(draws_.DateOf(draw)); }

    // "Frequency Analyzer", and for a game other than 6/49 "Frequency Analyzer of Florida Lotto".
    std::string Titled(std::string_view view) const {
        return std::string(view) + (archive::IsClassicGame(game_) ? "" : " of " + game_.name) + ": ";
    }

    // "453 draws, 1988-05-07 to 1997-01-04"; of a date range "52 of the 453 held draws, 1990-01-06
    // to 1990-12-29".
    std::string HeldDraws() const {
        // An ofHeld_ above 0 marks a date range. A range of one draw keeps the plural, "1 of the
        // 453 held draws", because the noun then belongs to all the held draws; without a range a
        // single draw reads "1 draw".
        const std::string count = std::to_string(Count()) +
                                  (ofHeld_ > 0 ? " of the " + std::to_string(ofHeld_) + " held" : std::string()) +
                                  (Count() == 1 && ofHeld_ == 0 ? " draw, " : " draws, ");
        return count + IsoDate(0) + " to " + IsoDate(Newest());
    }

    // Which of the periods given ask for more draws than are held, said at the end of a title:
    // "; only 60 draws are held, fewer than the 416 of 4 years and the 208 of 2 years: those
    // periods take all 60". Empty when every one of them is held whole.
    std::string ShortPeriods(std::initializer_list<int> periods, std::string_view takers = {}) const {
        std::vector<std::string> asked;
        for (const int p : periods) {
            // Besides leaving out the periods that are held whole, this guards the lookup below:
            // kPeriodWords ends at kLookBackPeriods, so a period beyond it must not get past this
            // line.
            if (!analyses::IsPeriodShort(game_, Count(), p)) continue;
            asked.push_back("the " + std::to_string(archive::PeriodDraws(game_, p)) + " of " +
                             std::string(kPeriodWords[p]));
        }
        if (asked.empty()) return {};
        // A caller's own words replace the whole subject and verb, so they must include the verb,
        // as in "the ratings take". Otherwise the number of short periods chooses between singular
        // and plural.
        const std::string who = !takers.empty() ? std::string(takers)
                                                : asked.size() == 1 ? "the period takes" : "those periods take";
        // With 60 draws held and one short period this ends in "the period takes all 60"; with a
        // single draw it reads "only 1 draw is held" and ends in "takes it".
        return "; only " + std::to_string(Count()) + (Count() == 1 ? " draw is" : " draws are") + " held, fewer than " +
               Listed(asked) + ": " + who + (Count() == 1 ? std::string(" it") : " all " + std::to_string(Count()));
    }

private:
    // Both are references, so the game and the draws must outlive this object. BuildReport
    // therefore keeps the draws of a range in a local of its own, declared before the History.
    const archive::Game& game_;
    const archive::GameDraws& draws_;
    int ofHeld_;
};

// "May 7, 1988".
std::string LongDate(const archive::Date& date) {
    return std::string(archive::monthNames[static_cast<std::size_t>(date.month)]) + " " + std::to_string(date.day) +
           ", " + std::to_string(date.year);
}

std::vector<Column> NumberColumn() { return {{"number", "Number", false}}; }

// --number must be one of the game's numbers.
base::Status CheckNumber(const History& held, const ReportRequest& request) {
    // BuildReport calls this for every kind, so even a request for a table that takes no number
    // must carry one within the pool. The upper limit depends on the game, which is why the check
    // waits until the game is known.
    if (request.number >= 1 && request.number <= held.game().pool) return {};
    return base::Status::Failure("--number needs a whole number from 1 to " + std::to_string(held.game().pool) +
                                 " for " + held.game().name + ", not '" + std::to_string(request.number) + "'");
}

// The draw of --date among a game's held draws (other than 6/49), or why there is none.
base::Result<int> HeldDrawOn(const History& held, const archive::Date& date, const std::string& text) {
    const archive::Game& game = held.game();
    const std::span<const archive::Date> dates = held.draws().Dates();
    // Dates are ordered by their day number. The binary search below relies on the held dates
    // rising in that same order.
    const auto before = [](const archive::Date& a, const archive::Date& b) {
        return archive::DayNumber(a) < archive::DayNumber(b);
    };
    // Finds the first held date that is not before the wanted one, so a hit still has to be
    // confirmed by equality. The position also explains a miss: at the beginning the date is older
    // than all the draws, at the end it is newer.
    const auto found = std::lower_bound(dates.begin(), dates.end(), date, before);
    if (found != dates.end() && *found == date) return static_cast<int>(found - dates.begin());
    std::string why;
    // The weekday is tested first because it explains the miss wherever the date lies. The cases
    // after it can then take the date as one the game could have been drawn on.
    if (!archive::IsScheduled(game, date)) {
        const char* weekday = archive::dayNames[static_cast<std::size_t>(archive::WeekdayOf(date))];
        why = "a " + std::string(weekday) + ", not a day " + game.name + " is drawn on (" +
              archive::WeekdaysText(game.days) + ")";
    } else if (found == dates.begin()) {
        why = "before the oldest held draw of " + game.name + ", " + held.IsoDate(0);
    } else if (found == dates.end()) {
        why = "no draw of that date is held; the newest is " + held.IsoDate(held.Newest());
    } else {
        // What remains is a scheduled date between the oldest and the newest held draw for which
        // there is no draw, a hole in the held record.
        why = game.name + " holds no draw of that date";
    }
    return base::Result<int>::Failure("--date " + text + ": " + why);
}

// The draw index of --date; when none is given, where the view's selector starts: the first held
// draw for the trend graph, the newest for the others.
base::Result<int> ChosenDraw(const History& held, const ReportRequest& request) {
    const int newest = held.Newest();
    // Without a date the trend graph starts at draw 0 and runs forward, while a chart counts up to
    // its draw and so takes the newest.
    if (!request.date) return request.kind == ReportKind::Trend ? 0 : newest;
    const std::string& text = *request.date;
    const base::Result<archive::Date> date = archive::ParseIsoDate(text);
    if (!date.Ok()) return base::Result<int>::Failure("--date needs a date YYYY-MM-DD, not '" + text + "'");
    if (!archive::IsClassicGame(held.game())) return HeldDrawOn(held, *date, text);
    // The 6/49 game's calendar says why a date is none of its draws.
    const base::Result<int> index = archive::DrawIndexOfDate(*date);
    if (!index.Ok()) return base::Result<int>::Failure("--date " + text + ": " + index.Error());
    // The index comes from the calendar and says nothing about what is held, so it is compared
    // with the newest draw. With 453 draws held the newest index is 452, and a date that gives 453
    // is refused.
    if (*index > newest) {
        return base::Result<int>::Failure("--date " + text + ": no draw of that date is held; the newest is " +
                                          held.IsoDate(newest));
    }
    return *index;
}

// The last column's key is made from the oldest date: 1988-05-07 becomes since_1988_05_07, with
// underscores like the other keys. It therefore changes with the game and the range, and a reader
// of the CSV cannot count on a fixed name.
ReportTable Frequency(const History& held) {
    const archive::Game& game = held.game();
    const std::string oldest = held.IsoDate(0);
    std::string since = "since_" + oldest;
    std::replace(since.begin(), since.end(), '-', '_');
    ReportTable table;
    table.title = held.Titled("Frequency Analyzer") + "times each number was drawn in each period (" +
                  held.HeldDraws() + ")" + held.ShortPeriods({1, 2, 3, 4, 5});
    table.columns = NumberColumn();
    table.columns.push_back({"past_4_years", "4 years"});
    table.columns.push_back({"past_2_years", "2 years"});
    table.columns.push_back({"past_year", "1 year"});
    table.columns.push_back({"past_6_months", "6 months"});
    table.columns.push_back({"past_3_months", "3 months"});
    table.columns.push_back({since, "Since " + oldest});
    std::vector<analyses::PeriodCounts> periods;
    // Each period is counted once, before the rows are made. The order of the periods has to match
    // the columns above, since cells are placed by position alone.
    for (int p = 1; p <= archive::kPeriodCount; ++p) periods.push_back(analyses::CountDraws(game, held.Rows(), p));
    // The counts are indexed by the drawn number itself, so the loop runs from 1 to the pool and
    // leaves out index 0.
    for (std::size_t n = 1; n <= static_cast<std::size_t>(game.pool); ++n) {
        std::vector<std::string> row{Cell(static_cast<int>(n))};
        for (const analyses::PeriodCounts& period : periods) row.push_back(Cell(period.counts[n]));
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The analyzer delivers its figures as ready text, so this table trims them and does no arithmetic
// of its own.
ReportTable Regression(const History& held, int number) {
    ReportTable table;
    table.title = held.Titled("Regression Analyzer") + "number " + Cell(number) + " in each period (" +
                  held.HeldDraws() + ")" + held.ShortPeriods({1, 2, 3, 4, 5});
    table.columns = {{"period", "Period", true},
                     {"factor", "Reg.Factor"},
                     {"correlation", "Cor"},
                     {"frequency", "Freq"},
                     {"expected", "Expected"}};
    for (const analyses::RegressionRow& row : analyses::RegressionRows(held.game(), held.Rows(), number)) {
        // Trimming comes first so that the braces are the outermost characters. Then "{12.24%}"
        // has 8 characters, and taking 6 from position 1 leaves "12.24%". The text must not be
        // empty, because substr throws when the start lies past the end.
        const std::string expected = Trimmed(row.expectedText);  // "{12.24%}"
        table.rows.push_back({std::string(row.label), Trimmed(row.factorText), Trimmed(row.correlationText),
                              Trimmed(row.frequencyText), expected.substr(1, expected.size() - 2)});
    }
    return table;
}

// Gives one row for each number of the pool, including the chosen number itself and those never
// drawn with it, so the table is the same length whatever the counts are.
ReportTable Conjunction(const History& held, int number, int period) {
    const analyses::CoDrawCounts counts = analyses::CountCoDraws(held.game(), held.Rows(), period, number);
    ReportTable table;
    table.title = held.Titled("Conjunction Analyzer") + analyses::PeriodTitle(held.game(), period) + " to " +
                  held.IsoDate(held.Newest()) + ", draws that hold " + Cell(number) + " and each number; " +
                  Cell(number) + " was drawn " + Cell(counts.timesDrawn) +
                  (counts.timesDrawn == 1 ? " time" : " times") + held.ShortPeriods({period});
    table.columns = NumberColumn();
    table.columns.push_back({"count", "With " + Cell(number)});
    for (std::size_t n = 1; n <= static_cast<std::size_t>(held.game().pool); ++n) {
        table.rows.push_back({Cell(static_cast<int>(n)), Cell(counts.counts[n])});
    }
    return table;
}

// Only the four-year period matters to these ratings, so period 1 alone is checked for missing
// draws.
ReportTable Overdue(const History& held) {
    const analyses::OverdueScores scores = analyses::ComputeOverdue(held.game(), held.Rows());
    ReportTable table;
    table.title = held.Titled("'OVERDUE' Chart") +
                  "every number rated 0 (hot) to 10 (cold) over the past 4 years (to " + held.IsoDate(held.Newest()) +
                  ")" + held.ShortPeriods({1}, "the ratings take");
    table.columns = NumberColumn();
    table.columns.push_back({"score", "Score"});
    table.columns.push_back({"rating", "Rating"});
    for (std::size_t n = 1; n <= static_cast<std::size_t>(held.game().pool); ++n) {
        // The rating is the bar's height divided by the pixels that stand for one rating step. The
        // cast makes this a floating division, so a height between two whole ratings keeps its
        // fraction, shown to 2 decimals.
        const double rating = static_cast<double>(scores.barHeight[n]) / analyses::kPixelsPerRating;
        table.rows.push_back({Cell(static_cast<int>(n)), analyses::FixedPoint(scores.overdueScore[n], 4),
                              analyses::FixedPoint(rating, 2)});
    }
    return table;
}

// "Past 4 Years - 208 draws", or for period 6 "Draws since May 7, 1988 (453)".
std::string SkipHeading(const History& held, int period) {
    // The last period takes everything held, so it is headed by the oldest date and the actual
    // count. The others show the period's nominal length even when fewer draws are held;
    // ShortPeriods adds that remark to the title.
    if (period == archive::kPeriodCount) {
        return "Draws since " + LongDate(held.draws().DateOf(0)) + " (" + std::to_string(held.Count()) + ")";
    }
    return std::string(analyses::PeriodLabel(period)) + " - " +
           std::to_string(archive::PeriodDraws(held.game(), period)) + " draws";
}

// Lists just the gap lengths that occurred, so rows can skip values and a number without any
// counted gap gives a table with no rows.
ReportTable Skipping(const History& held, int number, int period) {
    const analyses::GapTable gaps = analyses::CountSkipGaps(held.game(), held.Rows(), number, period);
    ReportTable table;
    table.title = held.Titled("Skipping Habit Table") + "number " + Cell(number) + ", " + SkipHeading(held, period) +
                  ", to " + held.IsoDate(held.Newest()) + "; gap " + Cell(analyses::kLongGap) + " counts " +
                  Cell(analyses::kLongGap) + " draws or more" + held.ShortPeriods({period});
    table.columns = {{"gap", "Gap"}, {"count", "Count"}};
    // The upper limit is included, because the last slot, kLongGap, gathers all the gaps of that
    // length or longer.
    for (int g = 0; g <= analyses::kLongGap; ++g) {
        const int count = gaps.gapCounts[static_cast<std::size_t>(g)];
        if (count > 0) table.rows.push_back({Cell(g), Cell(count)});
    }
    return table;
}

// The index lastDraw is itself included in the count, hence the + 1 in the title: index 452 stands
// for 453 draws, and index 0 for "1 draw".
ReportTable Chart(const History& held, int lastDraw) {
    const archiveviews::ChartCounts chart = archiveviews::CountChart(held.game(), held.Rows(), lastDraw);
    ReportTable table;
    table.title = held.Titled("Frequency Chart") + "times each number was drawn from " + held.IsoDate(0) + " to " +
                  held.IsoDate(lastDraw) + " (" + Cell(lastDraw + 1) + (lastDraw == 0 ? " draw)" : " draws)");
    table.columns = NumberColumn();
    table.columns.push_back({"count", "Count"});
    for (std::size_t n = 1; n <= static_cast<std::size_t>(held.game().pool); ++n) {
        table.rows.push_back({Cell(static_cast<int>(n)), Cell(chart.counts[n])});
    }
    return table;
}

ReportTable Trend(const History& held, int number, int firstDraw) {
    // The curve begins at firstDraw, and the end date in the title comes from the span computed
    // from the same start and count. The number of draws is taken from the steps themselves, so
    // the title agrees with the rows.
    const std::vector<archiveviews::TrendStep> steps =
        archiveviews::TrendCurve(held.game(), held.Rows(), firstDraw, held.Count(), number);
    const archiveviews::TrendSpan span = archiveviews::ComputeTrendSpan(firstDraw, held.Count());
    ReportTable table;
    table.title = held.Titled("Trend Graph") + "number " + Cell(number) + " from " + held.IsoDate(firstDraw) + " to " +
                  held.IsoDate(span.endDraw) + " (" + Cell(static_cast<int>(steps.size())) +
                  (steps.size() == 1 ? " draw" : " draws") + "); the curve rises " +
                  analyses::FixedPoint(archiveviews::TrendRise(held.game()), 2) + " at a hit and sinks 1 otherwise";
    table.columns = {{"draw", "Draw"}, {"date", "Date", true}, {"hit", "Hit"}, {"level", "Level"}, {"y", "Y"}};
    for (const archiveviews::TrendStep& step : steps) {
        // Level is 220 minus the curve's trendY, so it goes up as trendY goes down: a trendY of
        // 100 prints as 120.00. Y is the step's own y coordinate, printed as it is.
        table.rows.push_back({Cell(step.draw), held.IsoDate(step.draw), step.hit ? "1" : "0",
                              analyses::FixedPoint(220.0 - step.trendY, 2), Cell(step.at.y)});
    }
    return table;
}

ReportTable Draws(const History& held) {
    const archive::GameDraws& draws = held.draws();
    ReportTable table;
    const std::string game = archive::IsClassicGame(held.game()) ? "" : held.game().name + ", ";
    table.title = "Draws held: " + game + held.HeldDraws();
    table.columns = {{"date", "Date", true}};
    // The columns follow the game's counts of picks and extra numbers, so a game without extras
    // gets no E columns. The cells below are added in the same order: date, picks, extras.
    for (int j = 1; j <= draws.picks(); ++j) table.columns.push_back({"n" + Cell(j), "N" + Cell(j)});
    for (int j = 1; j <= draws.extra(); ++j) table.columns.push_back({"e" + Cell(j), "E" + Cell(j)});
    for (int i = 0; i < draws.size(); ++i) {
        std::vector<std::string> row{held.IsoDate(i)};
        // The numbers are stored as bytes. Passing them to Cell, which takes an int, makes them
        // print as numbers and not as characters.
        for (const std::uint8_t n : draws.Numbers(i)) row.push_back(Cell(n));
        for (const std::uint8_t e : draws.Extras(i)) row.push_back(Cell(e));
        table.rows.push_back(std::move(row));
    }
    return table;
}

// "from 1990-01-01 to 1990-12-31", "on or after 1990-01-01", "on or before 1990-12-31".
std::string RangeWords(const ReportRequest& request) {
    // At least one end of the range must be set, because the last branch reads request.to without
    // testing it. DrawsInRange is called only when that holds.
    if (request.from && request.to) {
        return "from " + archive::IsoDateText(*request.from) + " to " + archive::IsoDateText(*request.to);
    }
    return request.from ? "on or after " + archive::IsoDateText(*request.from)
                        : "on or before " + archive::IsoDateText(*request.to);
}

// The held draws dated within --from and --to (both included), or why there is none.
base::Result<archive::GameDraws> DrawsInRange(const archive::Game& game, const archive::GameDraws& draws,
                                              const ReportRequest& request) {
    // An absent end becomes the smallest or largest int, so one comparison serves ranges that are
    // open on either side.
    const int first = request.from ? archive::DayNumber(*request.from) : std::numeric_limits<int>::min();
    const int last = request.to ? archive::DayNumber(*request.to) : std::numeric_limits<int>::max();
    // The copy is made with the same counts of picks and extras as the source, and draws are added
    // in their held order, so it can stand in for the full set in any table.
    archive::GameDraws used(draws.picks(), draws.extra());
    for (int i = 0; i < draws.size(); ++i) {
        const int day = archive::DayNumber(draws.DateOf(i));
        if (day >= first && day <= last) used.Append(draws.DateOf(i), draws.Numbers(i), draws.Extras(i));
    }
    // A range whose start is after its end also arrives here, since no day can satisfy both
    // limits. The message names the dates that are held, so the person can choose a better range.
    if (used.empty()) {
        return base::Result<archive::GameDraws>::Failure(
            "no held draw of " + game.name + " falls " + RangeWords(request) + "; its " + std::to_string(draws.size()) +
            (draws.size() == 1 ? " held draw is of " + archive::IsoDateText(draws.DateOf(0))
                               : " held draws run from " + archive::IsoDateText(draws.DateOf(0)) + " to " +
                                     archive::IsoDateText(draws.DateOf(draws.size() - 1))));
    }
    return used;
}

// check's ticket, k distinct numbers of the game.
base::Status CheckTicketOf(const archive::Game& game, const std::vector<int>& ticket) {
    // The game's own pool and picks decide whether the ticket is valid, so the same numbers may
    // pass for one game and fail for another. A failure repeats the ticket, separated by blanks,
    // ahead of the reason.
    const base::Status valid = evidence::ValidateTicket(ticket, game.pool, game.picks);
    if (valid.Ok()) return valid;
    std::string written;
    for (const int n : ticket) written += (written.empty() ? "" : " ") + std::to_string(n);
    return base::Status::Failure("cannot check the ticket " + written + " for " + game.name + ": " + valid.Error());
}

}  // namespace

// The order of the checks matters. An empty game is refused first because the titles and messages
// read draw 0. The range is cut before the date is looked up, so that the History given to
// ChosenDraw is the one the tables use. Any failure ends the build with its message and no table.
base::Result<ReportTable> BuildReport(const archive::Game& game, const archive::GameDraws& heldDraws,
                                      const ReportRequest& request) {
    if (heldDraws.empty()) return base::Result<ReportTable>::Failure(game.name + " holds no draw yet");
    if (request.kind == ReportKind::Check) TRY(CheckTicketOf(game, request.ticket));
    const bool ranged = request.from || request.to;
    // Declared outside the if so that it lives as long as held, which keeps a reference to it.
    archive::GameDraws draws;
    if (ranged) draws = TRY(DrawsInRange(game, heldDraws, request));
    // The full count is passed on for a range alone, where it makes the title say, for example,
    // "52 of the 453 held draws"; 0 means that no range was asked for.
    const History held(game, ranged ? draws : heldDraws, ranged ? heldDraws.size() : 0);
    TRY(CheckNumber(held, request));
    // Resolved for every kind, so a date that cannot be used fails the request even when the table
    // has no use for a draw index.
    const int draw = TRY(ChosenDraw(held, request));
    switch (request.kind) {
        case ReportKind::Frequency: return Frequency(held);
        case ReportKind::Regression: return Regression(held, request.number);
        case ReportKind::Conjunction: return Conjunction(held, request.number, request.period);
        case ReportKind::Overdue: return Overdue(held);
        case ReportKind::Skipping: return Skipping(held, request.number, request.period);
        case ReportKind::Chart: return Chart(held, draw);
        case ReportKind::Trend: return Trend(held, request.number, draw);
        case ReportKind::Draws: return Draws(held);
        case ReportKind::Evidence:
        case ReportKind::Numbers:
        case ReportKind::Backtest:
        case ReportKind::Pairs:
        case ReportKind::Shape: {
            // Built from the draws in held, not from heldDraws, so a date range also limits what
            // the tests see.
            const evidence::History history = TRY(analyses::EvidenceHistory(game, held.draws()));
            return EvidenceReport(request.kind, history, held.HeldDraws());
        }
        case ReportKind::Check: {
            const evidence::History history = TRY(analyses::EvidenceHistory(game, held.draws()));
            // The dates come from the same draws as the history, which gives TicketReport the
            // matching positions it needs.
            return TicketReport(history, request.ticket, held.draws().Dates(), held.HeldDraws());
        }
    }
    // Reached only by a kind that has no case above; those with a case have all returned.
    return base::Result<ReportTable>::Failure("unknown report");
}

// Serves callers that already hold the 6/49 archive: it is converted to the common form and goes
// through the same checks. The converted draws are a temporary that lasts until the call returns,
// which is enough because the table holds strings of its own.
base::Result<ReportTable> BuildReport(const archive::DrawArchive& archive, const ReportRequest& request) {
    return BuildReport(archive::ClassicGame(), archive::ClassicDraws(archive.FullArchive()), request);
}

// The table is built in full before anything is written, so a refused request leaves out untouched
// and puts one line on err. The result is 0 after printing, 2 for a request that cannot be met,
// and otherwise the code that came with the reading problem.
int RunReport(const std::filesystem::path& dataDir, const ReportRequest& request, std::ostream& out, std::ostream& err) {
    // Read as export reads them: a report changes nothing on disk, and prints nothing from a file
    // that is not sound.
    const GameToPrint held = ReadGameToPrint(dataDir, request.game);
    if (!held.problem.empty()) {
        err << "sortilex: " << held.problem << '\n';
        return held.exitCode;
    }
    const base::Result<ReportTable> table = BuildReport(held.game, held.draws, request);
    if (!table.Ok()) {
        err << "sortilex: " << table.Error() << '\n';
        return 2;
    }
    // What cannot be written is told by the caller, with the reason.
    out << (request.csv ? CsvText(*table) : AlignedText(*table));
    return 0;
}

}  // namespace app
