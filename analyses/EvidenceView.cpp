/*
 * Shows the evidence figures of a game on six pages, one of which checks a ticket the user picks
 * from a grid. The constructor makes the title and the history and starts the long computation as
 * background work; until TakeFigures stores its result, Paint shows a "Working" text, and an
 * unusable history shows its error instead. Afterwards Paint calls the function of the current
 * page, which only reads what is stored. Commands, clicks and the finished work change that state
 * and then call InvalidateView, so drawing itself changes nothing.
 */
#include "analyses/EvidenceView.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "archive/DrawFileLine.h"
#include "archive/GameDraws.h"
#include "evidence/Distributions.h"
#include "evidence/FairHistories.h"
#include "platform/TextWrap.h"
#include "resources/CommandIds.h"
#include "shell/Primitives.h"
#include "shell/Program.h"

namespace analyses {

using namespace resources;
using namespace shell;

namespace {

constexpr int kLeft = 14;         // where the texts start
constexpr int kTextWidth = 610;   // how wide a wrapped text may be
constexpr int kSentenceTop = 28;  // up to three lines of the page's sentence
constexpr int kHeadingTop = 80;   // the page's heading
constexpr int kLineHeight = 16;   // one text cell of the system font

// The start is worked out from the text's width in the current font, so the figures of a column
// end at the same x whatever their length.
void TextRightAt(DeviceContext& dc, int right, int y, const std::string& text) {
    dc.TextOut(right - dc.GetFont().TextWidth(text), y, text);
}

// Lines of text wrapped to the view's width, from top down; returns where the next line goes.
int DrawWrapped(DeviceContext& dc, int top, const std::string& text) {
    // The number of lines depends on the font and the text, so callers that place something below
    // use the returned y instead of a fixed one.
    for (const std::string& line : platform::WrapText(text, kTextWidth)) {
        dc.TextOut(kLeft, top, line);
        top += kLineHeight;
    }
    return top;
}

}  // namespace

// Buttons and commands are set up before the history is checked, so the window can be used and
// closed even when the draws cannot be compared. Switching pages then still works, but Paint shows
// the same error on each of them.
EvidenceView::EvidenceView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row)
    : ViewWindow(program, &parent, row) {
    AddButton(cmEvidenceTests, "Tests", 7, 395, 156, 40);
    AddButton(cmEvidenceNumbers, "Numbers", 163, 395, 156, 40);
    AddButton(cmEvidenceBacktest, "Backtest", 319, 395, 156, 40);
    AddButton(cmExit, "Exit", 475, 395, 157, 40);
    SetViewAttributes();
    AddOwnCommand(cmEvidenceTests, [this](ViewWindow&, int) { ShowPage(Page::Tests); });
    AddOwnCommand(cmEvidenceNumbers, [this](ViewWindow&, int) { ShowPage(Page::Numbers); });
    AddOwnCommand(cmEvidenceBacktest, [this](ViewWindow&, int) { ShowPage(Page::Backtest); });
    // Pairs, Shape and Ticket get no button here; their pages are reached through these commands.
    AddOwnCommand(cmEvidencePairs, [this](ViewWindow&, int) { ShowPage(Page::Pairs); });
    AddOwnCommand(cmEvidenceShape, [this](ViewWindow&, int) { ShowPage(Page::Shape); });
    AddOwnCommand(cmEvidenceTicket, [this](ViewWindow&, int) { ShowPage(Page::Ticket); });

    // The game the window shows, with its pool, picks and schedule.
    const archive::Game& game = program.game();
    const archive::GameDraws& draws = program.gameDraws();
    pool_ = game.pool;
    picks_ = game.picks;
    draws_ = draws.size();
    fourYears_ = archive::FourYearDraws(game);
    // One held draw of a 6/49 game reads "Evidence: 1 draw of six of 1..49".
    title_ =
        "Evidence: " + std::to_string(draws_) + (draws_ == 1 ? " draw of " : " draws of ") + GameWords(picks_, pool_);
    // The first and last dates exist only when a draw is held.
    if (!draws.empty()) {
        title_ +=
            ", " + archive::IsoDateText(draws.DateOf(0)) + " to " + archive::IsoDateText(draws.DateOf(draws_ - 1));
    }

    base::Result<evidence::History> history = EvidenceHistory(game, draws);
    if (!history.Ok()) {
        // No work is started on this path, so figures_ stays empty and the error text alone
        // decides what Paint shows.
        unusable_ = history.Error();
        return;
    }
    // The work owns its history and its result; the view takes the result when it is done.
    history_ = history.Value();
    // Filled in the order of the held draws, which is also the order in the history, so one index
    // finds both a draw and its date on the ticket page.
    for (int i = 0; i < draws.size(); ++i) dateTexts_.push_back(archive::IsoDateText(draws.DateOf(i)));
    // Both functions below share this object, so it lives until the later of them is gone. The
    // work fills it and the completion step moves the figures out.
    auto result = std::make_shared<EvidenceFigures>();
    // The view's own copy in history_ must be taken before this call, because the capture moves
    // the value out of the local result.
    work_ = program.work().Start(
        [history = std::move(history.Value()), result] { *result = ComputeEvidenceFigures(history); },
        [this, result] { TakeFigures(std::move(*result)); });
}

// The completion step holds a pointer to this view, so the work is cancelled before the view goes
// away.
EvidenceView::~EvidenceView() { program().work().Cancel(work_); }

// Pressing Numbers while it is shown steps to the next part and wraps after the last; with a
// single part, (0 + 1) % 1 stays 0. Coming from another page starts again at the first part.
void EvidenceView::ShowPage(Page page) {
    // Numbers again, on a game of more numbers than one page holds, shows the next of them.
    numbersPart_ = page == Page::Numbers && page_ == Page::Numbers
                       ? (numbersPart_ + 1) % NumbersLayout::Of(pool_).parts
                       : 0;
    // Set after numbersPart_, whose rule compares the page shown so far with the one asked for.
    page_ = page;
    InvalidateView();
}

// Giving figures_ a value is what ends the "Working" text and lets clicks on the grid take effect.
void EvidenceView::TakeFigures(EvidenceFigures figures) {
    figures_ = std::move(figures);
    InvalidateView();
}

// Returns the number whose grid cell holds the point, or 0 for none. The third column of the
// fourth row gives 10 * 3 + 2 + 1 = 33, the reverse of how DrawTicket places the cells.
int EvidenceView::NumberAt(platform::Point client) const {
    // Checked before dividing, because integer division rounds towards zero and would put points
    // just left of or above the grid into its first column or row.
    if (client.x < kGridLeft || client.y < kGridTop) return 0;
    const int column = (client.x - kGridLeft) / kCellWidth;
    const int row = (client.y - kGridTop) / kCellHeight;
    const int number = 10 * row + column + 1;
    // Without the column test, a point right of the tenth column would name a number of the next
    // row. Cells after the last number of the pool give 0.
    return column < 10 && number <= pool_ ? number : 0;
}

void EvidenceView::OnLeftButtonDown(platform::Point client) {
    // The grid is on screen only on the ticket page and once the figures are there, so other
    // clicks are ignored.
    if (page_ != Page::Ticket || !figures_) return;
    if (const int number = NumberAt(client); number != 0) ToggleNumber(number);
}

// A ticket of k numbers is checked at once; another number waits until one is taken off.
void EvidenceView::ToggleNumber(int number) {
    const auto chosen = std::find(ticket_.begin(), ticket_.end(), number);
    if (chosen != ticket_.end()) {
        ticket_.erase(chosen);
    } else if (static_cast<int>(ticket_.size()) < picks_) {
        // Numbers are kept in the order they were clicked; TicketText sorts them for display.
        ticket_.push_back(number);
    } else {
        // The ticket is full and stays as it was, so its check remains valid and no repaint is
        // needed.
        return;
    }
    // The ticket has changed, so the old check no longer describes it. DrawTicket shows the table
    // whenever check_ is set, which makes clearing it here essential.
    check_.reset();
    // The check runs at once in the click handler, on the view's own history, not on the one given
    // to the background work.
    if (static_cast<int>(ticket_.size()) == picks_) check_ = evidence::CheckTicket(history_, ticket_);
    InvalidateView();
}

void EvidenceView::Paint(platform::DeviceContext& dc) {
    dc.SetBkColor(kLightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, kRed);
    dc.SetTextColor(kDarkRed);
    dc.TextOut(kLeft, 7, title_);

    // Tested before figures_, which is never filled for an unusable history; the other order would
    // show "Working" for good.
    if (!unusable_.empty()) {
        DrawSentence(dc, unusable_);
        return;
    }
    if (!figures_) {
        dc.SetTextColor(kBlue);
        DrawWrapped(dc, kSentenceTop,
                    "Working: comparing the " + Thousands(draws_) + " draws with " +
                        Thousands(evidence::kFairHistories) + " fair histories and backtesting the ratings...");
        return;
    }
    // The page functions read figures_ without testing it, so they may be called only past the two
    // returns above.
    switch (page_) {
        case Page::Tests: DrawTests(dc); break;
        case Page::Numbers: DrawNumbers(dc); break;
        case Page::Backtest: DrawBacktest(dc); break;
        case Page::Pairs: DrawPairs(dc); break;
        case Page::Shape: DrawShape(dc); break;
        case Page::Ticket: DrawTicket(dc); break;
    }
}

void EvidenceView::DrawSentence(platform::DeviceContext& dc, const std::string& sentence) const {
    dc.SetTextColor(kBlack);
    DrawWrapped(dc, kSentenceTop, sentence);
}

void EvidenceView::DrawPageTop(platform::DeviceContext& dc, const std::string& sentence,
                               const std::string& heading, int down) const {
    DrawSentence(dc, sentence);
    dc.SetTextColor(kDarkRed);
    // Only the heading is shifted by down; the sentence keeps its place. A shift of 16 puts the
    // heading at y 96.
    dc.TextOut(kLeft, kHeadingTop + down, heading);
}

// Five rows, a row a test: its statistic, df, p-value and Holm's corrected p; the tests that
// reject a fair draw in red. Then what the tests are.
void EvidenceView::DrawTests(platform::DeviceContext& dc) const {
    const evidence::EvidenceTable& tests = figures_->tests;
    DrawPageTop(dc, tests.summary, "Tests Against a Fair Draw");

    dc.SetTextColor(kDarkBlue);
    dc.TextOut(20, 104, "Test");
    TextRightAt(dc, 260, 104, "Statistic");
    TextRightAt(dc, 340, 104, "df");
    TextRightAt(dc, 450, 104, "p-value");
    TextRightAt(dc, 590, 104, "Corrected p");
    DrawLine(dc, kLeft, 123, 626, 123, PenStyle::Solid, 2, kBlue);
    // Rows and holmP run in parallel, so one index serves both.
    for (std::size_t i = 0; i < tests.rows.size(); ++i) {
        const evidence::EvidenceRow& row = tests.rows[i];
        const int y = 130 + 20 * static_cast<int>(i);
        // The colour follows the corrected p, not the plain p-value in the same row, so a row can
        // show a p-value below 0.05 and still be black.
        dc.SetTextColor(tests.holmP[i] < evidence::kLevel ? kRed : kBlack);
        dc.TextOut(20, y, row.test);
        // A test that could not be run keeps its row, but has no statistic, df or p-value to
        // print.
        if (!row.tested) {
            TextRightAt(dc, 260, y, "not tested");
            continue;
        }
        TextRightAt(dc, 260, y, FourDecimals(row.statistic));
        TextRightAt(dc, 340, y, std::to_string(row.df));
        TextRightAt(dc, 450, y, FourDecimals(row.pValue));
        TextRightAt(dc, 590, y, FourDecimals(tests.holmP[i]));
    }
    // Five rows from y 130, 20 apart, put the last at 210; with a line height of 16 it ends at
    // 226, just above this line.
    DrawLine(dc, kLeft, 233, 626, 233, PenStyle::Solid, 2, kBlue);

    dc.SetTextColor(kDarkBlue);
    // The first number's expectation serves for them all, as a fair draw treats each number alike.
    const std::string expected = FourDecimals(figures_->numbers.empty() ? 0 : figures_->numbers.front().expected);
    int y = DrawWrapped(dc, 242,
                        "frequency: how often each number was drawn, beside the " + expected +
                            " times a fair draw expects; gaps: the draws between two draws of one number; repeats: "
                            "the numbers a draw shares with the one before; pairs: how often each pair was drawn "
                            "together; absence: the longest that any number has now gone undrawn (in draws). Pairs "
                            "and absence are judged against " +
                            Thousands(evidence::kFairHistories) +
                            " fair histories of as many draws, made from a fixed seed.");
    // The "nearly a quarter" comes from 1 - 0.95^5, about 0.226, taking the five tests as
    // independent.
    DrawWrapped(dc, y + 6,
                "A p-value is how often a fair draw looks at least this unusual. Five tests at 5% each would find "
                "something in nearly a quarter of fair histories: only a corrected p (Holm's) below 0.05 counts. "
                "Even then it tells of the past draws, not of the next.");
}

// Decides how the numbers are split over presses and blocks. Each division rounds up, so no number
// is left without a place.
NumbersLayout NumbersLayout::Of(int pool) {
    NumbersLayout layout;
    layout.parts = pool <= kOnOnePage ? 1 : (pool + kInOnePart - 1) / kInOnePart;
    // Spreads the pool evenly instead of filling the first parts: 80 numbers in 2 parts give 40 a
    // part, and three blocks then need (40 + 2) / 3 = 14 rows.
    layout.perPart = (pool + layout.parts - 1) / layout.parts;
    layout.rows = (layout.perPart + kBlocks - 1) / kBlocks;
    return layout;
}

// The numbers of this part in three blocks of rows: drawn, p-value, q-value; the unusual in red.
// A game of more numbers than three blocks of 17 hold shows them in parts, one a press.
void EvidenceView::DrawNumbers(platform::DeviceContext& dc) const {
    const std::vector<evidence::NumberRow>& numbers = figures_->numbers;
    const std::string expected = FourDecimals(numbers.empty() ? 0 : numbers.front().expected);
    DrawPageTop(dc, figures_->numbersSummary,
                "Numbers One by One: a fair draw expects each " + expected + " times (" + std::to_string(draws_) +
                    " x " + std::to_string(picks_) + " / " + std::to_string(pool_) + ")");

    const NumbersLayout layout = NumbersLayout::Of(pool_);
    const int first = layout.perPart * numbersPart_;  // index of the part's first number
    // The last part may hold fewer numbers than the others.
    const int count = std::min(layout.perPart, static_cast<int>(numbers.size()) - first);
    // Only blocks that hold a number get headings and a separator.
    const int blocks = (count + layout.rows - 1) / layout.rows;
    // With several parts a note stands below the table, so the separators have to end above it.
    const int separatorBottom = layout.parts > 1 ? NumbersLayout::kNoteTop - 4 : 392;
    for (int b = 0; b < blocks; ++b) {
        const int x = kLeft + NumbersLayout::kBlockWidth * b;
        if (b > 0) DrawLine(dc, x - 12, 100, x - 12, separatorBottom, PenStyle::Solid, 2, kBlue);
        dc.SetTextColor(kDarkBlue);
        TextRightAt(dc, x + 24, 100, "No.");
        TextRightAt(dc, x + 76, 100, "Drawn");
        TextRightAt(dc, x + 132, 100, "p-value");
        TextRightAt(dc, x + 188, 100, "q-value");
    }
    DrawLine(dc, kLeft, 118, 626, 118, PenStyle::Solid, 2, kBlue);
    for (int i = 0; i < count; ++i) {
        const evidence::NumberRow& row = numbers[static_cast<std::size_t>(first + i)];
        // Numbers run down a block before the next one starts: with 14 rows, i = 30 falls in block
        // 2 (the third), row 2.
        const int x = kLeft + NumbersLayout::kBlockWidth * (i / layout.rows);
        const int y = NumbersLayout::kRowsTop + kLineHeight * (i % layout.rows);
        dc.SetTextColor(row.qValue < evidence::kLevel ? kRed : kBlack);
        TextRightAt(dc, x + 24, y, std::to_string(row.number));
        TextRightAt(dc, x + 76, y, std::to_string(row.drawn));
        TextRightAt(dc, x + 132, y, FourDecimals(row.pValue));
        TextRightAt(dc, x + 188, y, FourDecimals(row.qValue));
    }
    // The note below tells how to reach the other parts, so a page that holds the whole pool ends
    // here.
    if (layout.parts == 1) return;
    const int next = (numbersPart_ + 1) % layout.parts;
    // These are numbers, not indexes, hence the + 1. With 80 numbers in two parts, the first
    // part's note reads "Numbers 1 to 40 of 80; Numbers again shows 41 to 80."
    const int nextFirst = layout.perPart * next + 1;
    const int nextLast = std::min(pool_, layout.perPart * (next + 1));
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(kLeft, NumbersLayout::kNoteTop,
               "Numbers " + std::to_string(first + 1) + " to " + std::to_string(first + count) + " of " +
                   std::to_string(pool_) + "; Numbers again shows " + std::to_string(nextFirst) + " to " +
                   std::to_string(nextLast) + ".");
}

// Four rows, a row a rating: the draws tested, the mean matches beside chance's, the 95%
// interval, the p-value, the draws with 3 or more matches beside chance's; then what they mean.
void EvidenceView::DrawBacktest(platform::DeviceContext& dc) const {
    const std::array<evidence::BacktestRow, 4>& rows = figures_->backtest;
    // A sentence of four lines (the four ratings each differing from chance) moves the page down
    // a line: the text under the table has room for it.
    const int lines = static_cast<int>(platform::WrapText(figures_->backtestSummary, kTextWidth).size());
    // Three lines from y 28 end at 76, above the heading at 80. A fourth ends at 92, so down
    // becomes 16 and the heading moves to 96. The y positions below add down too, so the table
    // moves as one piece.
    const int down = kLineHeight * std::max(0, lines - 3);
    DrawPageTop(dc, figures_->backtestSummary,
                "Backtest of the Ratings: every draw with four years (" + std::to_string(fourYears_) +
                    " draws) before it",
                down);

    dc.SetTextColor(kDarkBlue);
    dc.TextOut(20, 120 + down, "Rating");
    TextRightAt(dc, 135, 104 + down, "Draws");
    TextRightAt(dc, 135, 120 + down, "tested");
    TextRightAt(dc, 210, 104 + down, "Mean");
    TextRightAt(dc, 210, 120 + down, "matches");
    TextRightAt(dc, 275, 104 + down, "Chance");
    TextRightAt(dc, 275, 120 + down, "mean");
    TextRightAt(dc, 410, 104 + down, "95% interval");
    TextRightAt(dc, 340, 120 + down, "low");
    TextRightAt(dc, 410, 120 + down, "high");
    TextRightAt(dc, 480, 120 + down, "p-value");
    TextRightAt(dc, 548, 104 + down, "3 or more");
    TextRightAt(dc, 548, 120 + down, "drawn");
    TextRightAt(dc, 626, 104 + down, "3 or more");
    TextRightAt(dc, 626, 120 + down, "by chance");
    DrawLine(dc, kLeft, 139 + down, 626, 139 + down, PenStyle::Solid, 2, kBlue);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const evidence::BacktestRow& row = rows[r];
        const int y = 146 + down + 20 * static_cast<int>(r);
        // Red follows the p-value after Holm's correction, while the column prints the uncorrected
        // one. A smallest p-value of 0.02 among four ratings becomes 0.08 and stays black.
        dc.SetTextColor(figures_->backtestHolmP[r] < evidence::kLevel ? kRed : kBlack);
        dc.TextOut(20, y, row.rating);
        TextRightAt(dc, 135, y, std::to_string(row.drawsTested));
        TextRightAt(dc, 210, y, FourDecimals(row.meanMatches));
        TextRightAt(dc, 275, y, FourDecimals(row.chanceMean));
        TextRightAt(dc, 340, y, FourDecimals(row.ciLow));
        TextRightAt(dc, 410, y, FourDecimals(row.ciHigh));
        TextRightAt(dc, 480, y, FourDecimals(row.pValue));
        TextRightAt(dc, 548, y, std::to_string(row.threeOrMore));
        TextRightAt(dc, 626, y, FourDecimals(row.threeOrMoreChance));
    }
    // Four rows from 146, 20 apart, end at 222 before the shift, which leaves this line clear of
    // them.
    DrawLine(dc, kLeft, 229 + down, 626, 229 + down, PenStyle::Solid, 2, kBlue);

    dc.SetTextColor(kDarkBlue);
    const std::string k = std::to_string(picks_);
    int y = DrawWrapped(dc, 238 + down,
                        "Before each tested draw, every rating picks " + k +
                            " numbers from the draws before it only, and the table counts how many of them the draw "
                            "holds. overdue: the " +
                            k + " that the 'OVERDUE' Chart rates most overdue; hot: the " + k +
                            " drawn most in the year before; cold: the " + k +
                            " drawn least in that year; absent: the " + k + " gone undrawn longest.");
    // Placed from the y that the paragraph above returned, because its length varies with the
    // number of picks and the wrapping.
    DrawWrapped(dc, y + 6,
                "A fair pick of " + k + " matches " + FourDecimals(rows.front().chanceMean) +
                    " numbers a draw on average. A rating whose interval holds that figure, or whose p-value is not "
                    "small, does no better than chance, and is no help in choosing numbers.");
}

}  // namespace analyses

namespace analyses {

namespace {

constexpr int kTableTop = 100;   // the headings of a page's tables
constexpr int kRowsTop = 122;    // their first row
constexpr int kLastRow = 376;    // no row below: the buttons start at 395

// "19-34".
std::string PairText(const evidence::PairRow& row) {
    return std::to_string(row.first) + "-" + std::to_string(row.second);
}

}  // namespace

// The pairs drawn together most often and least often, then how many pairs were drawn together
// each number of times beside a fair draw's law (each pair's count is binomial: D draws, chance
// k(k-1)/(N(N-1))).
void EvidenceView::DrawPairs(platform::DeviceContext& dc) const {
    const std::vector<evidence::PairRow>& pairs = figures_->pairs;
    DrawPageTop(dc, figures_->pairsSummary,
                "Pairs of Numbers: a fair draw expects each pair " +
                    FourDecimals(pairs.empty() ? 0 : pairs.front().expected) + " times (" + std::to_string(draws_) +
                    " x " + std::to_string(picks_ * (picks_ - 1)) + " / " + std::to_string(pool_ * (pool_ - 1)) + ")");

    // (376 - 122) / 16 + 1 gives 16 rows, the last starting at y 362.
    const int rows = (kLastRow - kRowsTop) / kLineHeight + 1;
    std::vector<evidence::PairRow> most = pairs;
    // The stable sort keeps pairs with equal counts in the order of the table. Copies are sorted
    // because figures_ must keep its own order for the other readers.
    std::stable_sort(most.begin(), most.end(), [](const auto& a, const auto& b) { return a.drawn > b.drawn; });
    std::vector<evidence::PairRow> least = pairs;
    std::stable_sort(least.begin(), least.end(), [](const auto& a, const auto& b) { return a.drawn < b.drawn; });
    const auto drawList = [&](int x, const std::string& heading, const std::vector<evidence::PairRow>& list) {
        dc.SetTextColor(kDarkBlue);
        dc.TextOut(x, kTableTop, heading);
        dc.SetTextColor(kBlack);
        // Stops at the shorter of the room on the page and the list, so a small pool with few
        // pairs leaves rows blank.
        for (int i = 0; i < rows && i < static_cast<int>(list.size()); ++i) {
            const int y = kRowsTop + kLineHeight * i;
            TextRightAt(dc, x + 60, y, PairText(list[static_cast<std::size_t>(i)]));
            TextRightAt(dc, x + 120, y, std::to_string(list[static_cast<std::size_t>(i)].drawn));
        }
    };
    drawList(kLeft + 6, "Most often", most);
    drawList(kLeft + 176, "Least often", least);
    DrawLine(dc, 320, kTableTop, 320, 392, PenStyle::Solid, 2, kBlue);

    // The counts are gathered into no more runs than the pair lists have rows, so the three tables
    // fit the same height.
    const std::vector<ShapeBin> law = BinShape(PairCountRows(pairs, static_cast<std::size_t>(draws_), pool_, picks_), rows);
    dc.SetTextColor(kDarkBlue);
    TextRightAt(dc, 420, kTableTop, "Together");
    TextRightAt(dc, 510, kTableTop, "Pairs");
    TextRightAt(dc, 610, kTableTop, "Fair draw");
    for (std::size_t i = 0; i < law.size(); ++i) {
        const ShapeBin& bin = law[i];
        const int y = kRowsTop + kLineHeight * static_cast<int>(i);
        const bool last = i + 1 == law.size();
        const std::string times = bin.lowest == bin.highest ? std::to_string(bin.lowest)
                                                            : std::to_string(bin.lowest) + "-" + std::to_string(bin.highest);
        dc.SetTextColor(kBlack);
        // The last run is shown as open-ended, like "24+", because PairCountRows gives its last
        // row the chance of all higher counts as well.
        TextRightAt(dc, 420, y, last ? std::to_string(bin.lowest) + "+" : times);
        TextRightAt(dc, 510, y, std::to_string(bin.drawn));
        TextRightAt(dc, 610, y, FourDecimals(bin.expected));
    }
    DrawLine(dc, kLeft, 119, 626, 119, PenStyle::Solid, 2, kBlue);
}

// The sums in runs of equal width, then odd, low and consecutive pairs value by value; each
// beside a fair draw's exact law.
void EvidenceView::DrawShape(platform::DeviceContext& dc) const {
    DrawPageTop(dc, figures_->shapeSummary, "Shape of the Draws: the draws of each value beside a fair draw's exact law");

    // Each table: its title above the line, its column headings on the first row.
    constexpr int kValuesTop = kRowsTop + 18;
    // Sets black again at the end, so the rows drawn after the headings need no colour of their
    // own.
    const auto drawHeadings = [&](int x, const std::string& title, const std::string& value, int valueRight,
                                  int drawnRight, int fairRight) {
        dc.SetTextColor(kDarkBlue);
        dc.TextOut(x, kTableTop, title);
        TextRightAt(dc, valueRight, kRowsTop, value);
        TextRightAt(dc, drawnRight, kRowsTop, "Drawn");
        TextRightAt(dc, fairRight, kRowsTop, "Fair");
        dc.SetTextColor(kBlack);
    };

    // The Drawn column ends where it is set, or further left where the widest fair figure would
    // come within 4 pixels of it (a fair draw of 1,000 or more draws of one value).
    const auto drawnRightOf = [&](int drawnRight, int fairRight, const auto& rows, auto expectedOf) {
        // With the fair figures ending at x 194 and the widest 70 pixels wide, the limit is 194 -
        // 70 - 4 = 120, so a Drawn column set at 122 moves 2 pixels left.
        for (const auto& row : rows)
            drawnRight = std::min(drawnRight, fairRight - dc.GetFont().TextWidth(FourDecimals(expectedOf(row))) - 4);
        return drawnRight;
    };

    const int rows = (kLastRow - kValuesTop) / kLineHeight + 1;
    // There is room for (376 - 140) / 16 + 1 = 15 rows. Six of 1..49 has 259 possible sums, from
    // 21 to 279, so each run is 18 sums wide and the first reads "21-38".
    const std::vector<ShapeBin> sums = BinShape(RowsOf(figures_->shape, "sum"), rows);
    const int sumsDrawn =
        drawnRightOf(kLeft + 108, kLeft + 180, sums, [](const ShapeBin& bin) { return bin.expected; });
    drawHeadings(kLeft, "Sum of the numbers", "Sums", kLeft + 60, sumsDrawn, kLeft + 180);
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const int y = kValuesTop + kLineHeight * static_cast<int>(i);
        TextRightAt(dc, kLeft + 60, y, std::to_string(sums[i].lowest) + "-" + std::to_string(sums[i].highest));
        TextRightAt(dc, sumsDrawn, y, std::to_string(sums[i].drawn));
        TextRightAt(dc, kLeft + 180, y, FourDecimals(sums[i].expected));
    }

    // The first text selects the rows by their measure, so it must match the name used in the
    // shape table; the second is only the title. For a pool of 49 the low numbers are titled "Low:
    // 1-24".
    const std::array<std::pair<std::string_view, std::string>, 3> small{
        {{"odd", "Odd"}, {"low", "Low: 1-" + std::to_string(pool_ / 2)}, {"consecutive", "Pairs n, n+1"}}};
    for (std::size_t t = 0; t < small.size(); ++t) {
        // The three tables start at 206, 346 and 486; the last one's fair column ends at 620,
        // inside the line that ends at 626.
        const int x = 206 + 140 * static_cast<int>(t);
        DrawLine(dc, x - 6, kTableTop, x - 6, 392, PenStyle::Solid, 2, kBlue);
        const std::vector<evidence::ShapeRow> measure = RowsOf(figures_->shape, small[t].first);
        const int drawn =
            drawnRightOf(x + 70, x + 134, measure, [](const evidence::ShapeRow& row) { return row.expected; });
        // The values (one digit) make room for the Drawn heading moved left, by up to 4 pixels.
        const int value = x + 24 - std::min(4, x + 70 - drawn);
        drawHeadings(x, small[t].second, "No.", value, drawn, x + 134);
        for (std::size_t i = 0; i < measure.size(); ++i) {
            const int y = kValuesTop + kLineHeight * static_cast<int>(i);
            TextRightAt(dc, value, y, std::to_string(measure[i].value));
            TextRightAt(dc, drawn, y, std::to_string(measure[i].drawn));
            TextRightAt(dc, x + 134, y, FourDecimals(measure[i].expected));
        }
    }
    DrawLine(dc, kLeft, 119, 626, 119, PenStyle::Solid, 2, kBlue);
}

// The grid of the game's numbers, the ticket's in red; once it holds k, the draws matching 0..k
// of them beside a fair draw's, and the dates of the draws with 3 or more.
void EvidenceView::DrawTicket(platform::DeviceContext& dc) const {
    const std::string k = std::to_string(picks_);
    // check_ is set only for a full ticket, so the sentence changes from the instruction to the
    // result with the last number chosen.
    DrawPageTop(dc,
                check_ ? TicketSummary(*check_, ticket_)
                       : "Choose " + k + " numbers below to check them against the " + Thousands(draws_) +
                             " draws; a number chosen again is taken off.",
                "Check a Ticket: " + std::to_string(ticket_.size()) + " of " + k + " numbers chosen");

    for (int n = 1; n <= pool_; ++n) {
        // Ten numbers a row: 33 gives column 32 % 10 = 2 and row 32 / 10 = 3, counted from 0.
        // NumberAt depends on this same layout.
        const int left = kGridLeft + kCellWidth * ((n - 1) % 10);
        const int top = kGridTop + kCellHeight * ((n - 1) / 10);
        const bool chosen = std::find(ticket_.begin(), ticket_.end(), n) != ticket_.end();
        // Drawn one pixel inside the cell, so neighbouring boxes do not touch.
        DrawBox(dc, left + 1, top + 1, left + kCellWidth - 1, top + kCellHeight - 1, chosen ? 2 : 1,
                chosen ? kRed : kDarkBlue);
        dc.SetTextColor(chosen ? kRed : kBlack);
        const std::string text = std::to_string(n);
        dc.TextOut(left + (kCellWidth - dc.GetFont().TextWidth(text)) / 2, top + 2, text);
    }
    // An unfinished ticket has no results, so the page ends with the grid.
    if (!check_) return;

    dc.SetTextColor(kDarkBlue);
    TextRightAt(dc, 440, kTableTop, "Matches");
    TextRightAt(dc, 520, kTableTop, "Draws");
    TextRightAt(dc, 610, kTableTop, "Fair draw");
    DrawLine(dc, 320, 119, 626, 119, PenStyle::Solid, 2, kBlue);
    dc.SetTextColor(kBlack);
    for (const evidence::CheckRow& row : check_->rows) {
        // The row is placed by its number of matches, with 0 on the first row.
        const int y = kRowsTop + kLineHeight * row.matches;
        TextRightAt(dc, 440, y, std::to_string(row.matches));
        TextRightAt(dc, 520, y, std::to_string(row.draws));
        TextRightAt(dc, 610, y, FourDecimals(row.expected));
    }

    // The dates in columns under the grid and the table, as many as there is room for.
    const int gridBottom = kGridTop + kCellHeight * ((pool_ + 9) / 10);
    // Starts below whichever reaches lower, the grid or the table of picks + 1 rows. For 6 picks
    // the table ends at 122 + 7 * 16 = 234.
    const int top = std::max(gridBottom, kRowsTop + kLineHeight * (picks_ + 1)) + 8;
    const std::vector<std::size_t>& dates = check_->threeOrMore;
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(kLeft, top, dates.empty() ? "No draw holds 3 or more of the ticket's numbers."
                                         : "The " + Thousands(static_cast<int>(dates.size())) +
                                               (dates.size() == 1 ? " draw" : " draws") +
                                               " that hold 3 or more of them (how many):");
    constexpr int kColumns = 5;
    constexpr int kColumnWidth = 122;
    // With top at 242 the dates may start from y 262 down to 376, which gives (376 - 262) / 16 + 1
    // = 8 rows and 40 places.
    const int rows = std::max(0, (kLastRow - (top + 20)) / kLineHeight + 1);
    const std::size_t room = static_cast<std::size_t>(rows * kColumns);
    const std::size_t shown = dates.size() > room ? room - 1 : dates.size();
    for (std::size_t i = 0; i < shown; ++i) {
        // Dates fill a column from top to bottom before the next one begins.
        const int x = kLeft + kColumnWidth * static_cast<int>(i / static_cast<std::size_t>(rows));
        const int y = top + 20 + kLineHeight * static_cast<int>(i % static_cast<std::size_t>(rows));
        // The check lists draws by index, which fits both history_.draws and dateTexts_.
        const std::size_t t = dates[i];
        // The list tells only that a draw has 3 or more matches, so the exact number is worked out
        // again here.
        const int matched = static_cast<int>(MatchedNumbers(history_.draws[t], ticket_).size());
        dc.SetTextColor(matched > 3 ? kRed : kBlack);
        dc.TextOut(x, y, dateTexts_[t] + " (" + std::to_string(matched) + ")");
    }
    if (shown < dates.size()) {
        // The text takes the last place of the last column. With 40 places and 50 dates, 39 are
        // drawn and this one reads "and 11 more".
        const int x = kLeft + kColumnWidth * (kColumns - 1);
        dc.SetTextColor(kDarkBlue);
        dc.TextOut(x, top + 20 + kLineHeight * (rows - 1), "and " + std::to_string(dates.size() - shown) + " more");
    }
}

}  // namespace analyses
