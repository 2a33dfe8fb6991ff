#include "analyses/EvidenceView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analyses/EvidenceFigures.h"
#include "archive/DrawArchive.h"
#include "archive/GameDraws.h"
#include "platform/Menu.h"
#include "platform/TraceLog.h"
#include "resources/CommandIds.h"
#include "session/Session.h"
#include "shell/MainWindow.h"
#include "tests/analyses/LastPaintTexts.h"

namespace analyses {
namespace {

using namespace resources;
using Mode = shell::BackgroundWork::Mode;

// The program over a history, its paints traced, its long work run as mode says.
class EvidenceProgram {
public:
    explicit EvidenceProgram(Mode mode, archive::DrawArchive history = archive::DrawArchive::Shipped())
        : session_(std::move(history), nullptr, StartWith(mode, &trace_)) {}

    app::Session& session() { return session_; }
    shell::ViewState& state() { return session_.program().state(); }
    EvidenceView* View() { return dynamic_cast<EvidenceView*>(&session_.Top()); }

    // Opens the view from the main window's menu, as a person does.
    void Open() {
        ASSERT_TRUE(session_.Choose(cmEvidence));
        ASSERT_NE(View(), nullptr);
    }

    // The texts of the view's last paint, in the order drawn.
    std::vector<platform::TextDrawn> Texts() { return testing::LastPaintTexts(trace_, "Evidence"); }

private:
    static app::Session::Start StartWith(Mode mode, platform::TraceLog* trace) {
        app::Session::Start start = app::Session::Start::Traced(trace);
        start.work = mode;
        return start;
    }

    platform::TraceLog trace_;
    app::Session session_;
};

std::vector<std::string> Characters(const std::vector<platform::TextDrawn>& texts) {
    std::vector<std::string> characters;
    for (const platform::TextDrawn& t : texts) characters.push_back(t.characters);
    return characters;
}

// Whether every text of wanted was drawn, in that order (others may come between).
bool DrawnInOrder(const std::vector<platform::TextDrawn>& texts, const std::vector<std::string>& wanted) {
    std::size_t next = 0;
    for (const platform::TextDrawn& t : texts) {
        if (next < wanted.size() && t.characters == wanted[next]) ++next;
    }
    return next == wanted.size();
}

// The page's sentence: its wrapped lines between the title and the heading, joined again.
std::string SentenceOf(const std::vector<platform::TextDrawn>& texts) {
    std::string sentence;
    for (const platform::TextDrawn& t : texts) {
        if (t.at.y >= 28 && t.at.y < 80) sentence += (sentence.empty() ? "" : " ") + t.characters;
    }
    return sentence;
}

// The colour of the first text with those characters.
platform::Color ColourOf(const std::vector<platform::TextDrawn>& texts, const std::string& characters) {
    for (const platform::TextDrawn& t : texts) {
        if (t.characters == characters) return t.text;
    }
    ADD_FAILURE() << "no text \"" << characters << "\"";
    return {};
}

EvidenceFigures ShippedFigures() {
    const archive::GameDraws draws = archive::ClassicDraws(archive::DrawArchive::Shipped().FullArchive());
    return ComputeEvidenceFigures(*EvidenceHistory(archive::ClassicGame(), draws));
}

TEST(EvidenceViewTest, SaysItIsWorkingAndAnswersUntilTheFiguresAreThere) {
    // The page's mode: the work waits for an idle turn, so the view is caught working.
    EvidenceProgram p(Mode::IdleTurns);
    p.Open();
    EXPECT_EQ(p.state().activeView, shell::kEvidence);
    EXPECT_TRUE(p.View()->Working());
    const std::vector<std::string> working = Characters(p.Texts());
    EXPECT_EQ(working, (std::vector<std::string>{
                           "Evidence: 453 draws of six of 1..49, 1988-05-07 to 1997-01-04",
                           "Working: comparing the 453 draws with 10,000 fair histories and backtesting the ratings...",
                       }));

    // Its buttons and its menu answer meanwhile.
    ASSERT_TRUE(p.session().Press(cmEvidenceBacktest));
    EXPECT_EQ(p.View()->page(), EvidenceView::Page::Backtest);
    ASSERT_TRUE(p.session().Choose(cmEvidenceNumbers));
    EXPECT_EQ(p.View()->page(), EvidenceView::Page::Numbers);
    EXPECT_TRUE(p.View()->Working());

    // Once the work is done, the page chosen meanwhile shows its figures.
    p.session().FinishWork();
    EXPECT_FALSE(p.View()->Working());
    const std::vector<platform::TextDrawn> numbers = p.Texts();
    EXPECT_TRUE(DrawnInOrder(numbers, {"Evidence: 453 draws of six of 1..49, 1988-05-07 to 1997-01-04",
                                       "Numbers One by One: a fair draw expects each 55.4694 times (453 x 6 / 49)",
                                       "No.", "Drawn", "p-value", "q-value"}));
}

TEST(EvidenceViewTest, EachPageDrawsTheLibrarysFigures) {
    EvidenceProgram p(Mode::Threads);
    p.Open();
    p.session().FinishWork();
    const EvidenceFigures figures = ShippedFigures();

    // Tests: the sentence, then a row a test, its figures to 4 decimals.
    const std::vector<platform::TextDrawn> tests = p.Texts();
    EXPECT_EQ(SentenceOf(tests), figures.tests.summary);
    std::vector<std::string> rows{"Tests Against a Fair Draw"};
    for (std::size_t i = 0; i < figures.tests.rows.size(); ++i) {
        const evidence::EvidenceRow& row = figures.tests.rows[i];
        for (const std::string& cell : {std::string(row.test), FourDecimals(row.statistic), std::to_string(row.df),
                                        FourDecimals(row.pValue), FourDecimals(figures.tests.holmP[i])}) {
            rows.push_back(cell);
        }
    }
    EXPECT_TRUE(DrawnInOrder(tests, rows));

    ASSERT_TRUE(p.session().Press(cmEvidenceNumbers));
    const std::vector<platform::TextDrawn> numbers = p.Texts();
    std::vector<std::string> cells;
    for (const evidence::NumberRow& row : figures.numbers) {
        for (const std::string& cell : {std::to_string(row.number), std::to_string(row.drawn), FourDecimals(row.pValue),
                                        FourDecimals(row.qValue)}) {
            cells.push_back(cell);
        }
    }
    EXPECT_TRUE(DrawnInOrder(numbers, cells));
    EXPECT_EQ(SentenceOf(numbers), figures.numbersSummary);

    ASSERT_TRUE(p.session().Press(cmEvidenceBacktest));
    const std::vector<platform::TextDrawn> backtest = p.Texts();
    cells.clear();
    for (const evidence::BacktestRow& row : figures.backtest) {
        for (const std::string& cell :
             {std::string(row.rating), std::to_string(row.drawsTested), FourDecimals(row.meanMatches),
              FourDecimals(row.chanceMean), FourDecimals(row.ciLow), FourDecimals(row.ciHigh), FourDecimals(row.pValue),
              std::to_string(row.threeOrMore), FourDecimals(row.threeOrMoreChance)}) {
            cells.push_back(cell);
        }
    }
    EXPECT_TRUE(DrawnInOrder(backtest, cells));
    EXPECT_EQ(SentenceOf(backtest), figures.backtestSummary);

    ASSERT_TRUE(p.session().Choose(cmEvidenceTests));
    EXPECT_EQ(p.View()->page(), EvidenceView::Page::Tests);
}

// 216 draws of the blocks 1..6, 7..12, ..., 43..48 in turn: every gap 8, no repeat, the pairs of
// a block always together, 49 never drawn. Four tests reject a fair draw (red); the frequency
// test does not (black). Of the numbers, 49 alone is unusual.
TEST(EvidenceViewTest, WhatDiffersFromAFairDrawIsRed) {
    std::vector<archive::Draw> blocks;
    for (int t = 0; t < 216; ++t) {
        archive::Draw draw{};
        for (int i = 0; i < 6; ++i) draw[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(6 * (t % 8) + i + 1);
        blocks.push_back(draw);
    }
    EvidenceProgram p(Mode::Threads, std::move(archive::DrawArchive::FromDraws(blocks).Value()));
    p.Open();
    p.session().FinishWork();
    const std::vector<platform::TextDrawn> tests = p.Texts();
    EXPECT_EQ(ColourOf(tests, "frequency"), platform::kBlack);
    for (const char* test : {"gaps", "repeats", "pairs", "absence"})
        EXPECT_EQ(ColourOf(tests, test), platform::kRed) << test;
    EXPECT_EQ(SentenceOf(tests),
              "This history differs from a fair draw: the gaps test (corrected p below 0.0001), the repeats test "
              "(corrected p below 0.0001), the pairs test (corrected p 0.0003) and the absence test (corrected p "
              "0.0003) reject it at the 5% level after Holm's correction over the five tests.");

    ASSERT_TRUE(p.session().Press(cmEvidenceNumbers));
    const std::vector<platform::TextDrawn> numbers = p.Texts();
    EXPECT_EQ(ColourOf(numbers, "49"), platform::kRed);
    EXPECT_EQ(ColourOf(numbers, "48"), platform::kBlack);
}

TEST(EvidenceViewTest, ExitWhileWorkingLeavesTheFiguresUntaken) {
    for (const Mode mode : {Mode::Threads, Mode::IdleTurns}) {
        EvidenceProgram p(mode);
        p.Open();
        ASSERT_TRUE(p.session().Press(cmExit));
        EXPECT_EQ(p.state().activeView, shell::kMainWindowOnly);
        p.session().FinishWork();  // the work ends; nothing is left to take its figures
        EXPECT_EQ(p.state().activeView, shell::kMainWindowOnly);
        // And it opens again, working anew.
        p.Open();
        p.session().FinishWork();
        EXPECT_FALSE(p.View()->Working());
    }
}

TEST(EvidenceViewTest, TheMainMenusItemIsGreyWhileAViewIsOpen) {
    EvidenceProgram p(Mode::Threads);
    platform::Menu& menu = *p.session().mainWindow()->GetMenu();
    EXPECT_TRUE(menu.IsEnabled(cmEvidence));
    p.Open();
    EXPECT_FALSE(menu.IsEnabled(cmEvidence));
    ASSERT_TRUE(p.session().Press(cmExit));
    EXPECT_TRUE(menu.IsEnabled(cmEvidence));
    ASSERT_TRUE(p.session().Press(cmRegressionAnalyses));
    EXPECT_FALSE(menu.IsEnabled(cmEvidence));
}


// 208 draws (the fewest an archive holds) of 1..6 and 7..12 in turn: the pairs of a half drawn
// together 104 times, the others never; sums 21 and 57; a ticket of three numbers of each half
// matches 3 in every draw.
class EvidenceTablePagesTest : public ::testing::Test {
protected:
    EvidenceTablePagesTest() : p_(Mode::Threads, Halves()) {
        p_.Open();
        p_.session().FinishWork();
    }

    static archive::DrawArchive Halves() {
        std::vector<archive::Draw> draws;
        for (int t = 0; t < 208; ++t) {
            draws.push_back(t % 2 == 0 ? archive::Draw{1, 2, 3, 4, 5, 6} : archive::Draw{7, 8, 9, 10, 11, 12});
        }
        return std::move(archive::DrawArchive::FromDraws(draws).Value());
    }

    // A click in the middle of a number's cell of the ticket's grid.
    void ClickNumber(int n) {
        p_.session().Click({EvidenceView::kGridLeft + EvidenceView::kCellWidth * ((n - 1) % 10) + 14,
                            EvidenceView::kGridTop + EvidenceView::kCellHeight * ((n - 1) / 10) + 10});
    }

    static std::string Four(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", value);
        return text;
    }

    EvidenceProgram p_;
};

TEST_F(EvidenceTablePagesTest, PairsShowTheMostAndLeastOftenAndTheLawOfTheirCounts) {
    ASSERT_TRUE(p_.session().Choose(cmEvidencePairs));
    EXPECT_EQ(p_.View()->page(), EvidenceView::Page::Pairs);
    const std::vector<platform::TextDrawn> texts = p_.Texts();
    // 208·30/2352 = 2.6531 each; 1176 pairs, the 30 within a half drawn 104 times, 1146 never.
    EXPECT_EQ(SentenceOf(texts),
              "A fair draw expects each of the 1,176 pairs together 2.6531 times. Drawn together most often: 1 and 2, "
              "1 and 3, 1 and 4 and 27 more (104 times each); least often: 1 and 7, 1 and 8, 1 and 9 and 1,143 more "
              "(never).");
    EXPECT_TRUE(DrawnInOrder(texts, {"Pairs of Numbers: a fair draw expects each pair 2.6531 times (208 x 30 / 2352)",
                                     "Most often", "1-2", "104", "1-3", "104", "Least often", "1-7", "0", "1-8", "0"}));
    // How many pairs were drawn together c times for c = 0..104, in 15 runs of 7 (16 rows fit),
    // beside 1176·P(c) of the binomial law of 208 draws at 30/2352; the last run, 98+, takes the
    // chance of 98 or more.
    const double p = 30.0 / 2352;
    double pmf = std::pow(1 - p, 208);  // P(0), then P(c + 1) = P(c)·(208 − c)/(c + 1)·p/(1 − p)
    double upToSix = 0;
    for (int c = 0; c <= 6; ++c) {
        upToSix += pmf;
        pmf *= (208.0 - c) / (c + 1) * p / (1 - p);
    }
    EXPECT_TRUE(DrawnInOrder(texts, {"Together", "Pairs", "Fair draw", "0-6", "1146", Four(1176 * upToSix), "7-13", "0",
                                     "98+", "30", "0.0000"}));
}

TEST_F(EvidenceTablePagesTest, ShapeShowsEveryMeasureBesideTheExactLaw) {
    ASSERT_TRUE(p_.session().Choose(cmEvidenceShape));
    const std::vector<platform::TextDrawn> texts = p_.Texts();
    // Means: sum (21 + 57)/2, odd 3, low 6 (1..12 are all at most 24), 5 pairs n, n+1; a fair
    // draw's: 6·50/2, 6·25/49, 6·24/49, and k(k−1)/N = 30/49 pairs.
    EXPECT_EQ(SentenceOf(texts),
              "On average a draw's numbers sum to 39.0000, 3.0000 of them are odd, 6.0000 low, and it holds 5.0000 "
              "pairs n, n+1; a fair draw gives 150.0000, " + Four(150.0 / 49) + ", " + Four(144.0 / 49) + " and " +
                  Four(30.0 / 49) + ".");
    // The 259 sums 21..279 in 15 runs of 18 (15 rows fit): 21-38 holds the 104 of 21, 57-74
    // the 104 of 57.
    EXPECT_TRUE(DrawnInOrder(texts, {"Sum of the numbers", "Sums", "Drawn", "Fair", "21-38", "104", "39-56", "0",
                                     "57-74", "104", "273-279"}));
    EXPECT_TRUE(DrawnInOrder(texts, {"Odd", "No.", "0", "0", "1", "0", "2", "0", "3", "208"}));
    EXPECT_TRUE(DrawnInOrder(texts, {"Low: 1-24", "No.", "0", "0", "5", "0", "6", "208"}));
    EXPECT_TRUE(DrawnInOrder(texts, {"Pairs n, n+1", "No.", "0", "0"}));
}

TEST_F(EvidenceTablePagesTest, ATicketChosenOnTheGridIsCheckedOnceItHoldsSix) {
    ASSERT_TRUE(p_.session().Choose(cmEvidenceTicket));
    EXPECT_EQ(SentenceOf(p_.Texts()),
              "Choose 6 numbers below to check them against the 208 draws; a number chosen again is taken off.");
    for (const int n : {9, 1, 8, 2, 7}) ClickNumber(n);
    EXPECT_EQ(p_.View()->ticket(), (std::vector<int>{9, 1, 8, 2, 7}));
    EXPECT_FALSE(DrawnInOrder(p_.Texts(), {"Matches"}));
    ClickNumber(3);
    // D·P(3 or more of 6/49) = D·(C(6,3)C(43,3) + C(6,4)C(43,2) + C(6,5)·43 + 1)/C(49,6)
    //                        = 208·(246820 + 13545 + 258 + 1)/13983816.
    std::vector<platform::TextDrawn> texts = p_.Texts();
    EXPECT_EQ(SentenceOf(texts), "The ticket 1 2 3 7 8 9 matches 3 or more numbers in 208 of the 208 draws, where a "
                                 "fair draw expects " + Four(208 * 260624.0 / 13983816) + "; at most 3, in 208 draws.");
    EXPECT_EQ(ColourOf(texts, "9"), platform::kRed);
    EXPECT_EQ(ColourOf(texts, "10"), platform::kBlack);
    // As many dates as fit: 8 rows of 5 columns, the last cell saying how many more.
    EXPECT_TRUE(DrawnInOrder(texts, {"Check a Ticket: 6 of 6 numbers chosen", "Matches", "Draws", "Fair draw", "3", "208",
                                     "The 208 draws that hold 3 or more of them (how many):", "1988-05-07 (3)",
                                     "1988-05-14 (3)", "and 169 more"}));

    ClickNumber(10);  // a seventh waits
    EXPECT_EQ(p_.View()->ticket().size(), 6u);
    ClickNumber(9);   // taken off: no check until there are six again
    EXPECT_EQ(p_.View()->ticket(), (std::vector<int>{1, 8, 2, 7, 3}));
    EXPECT_FALSE(DrawnInOrder(p_.Texts(), {"Matches"}));
    ClickNumber(10);
    EXPECT_TRUE(DrawnInOrder(p_.Texts(), {"Check a Ticket: 6 of 6 numbers chosen", "Matches", "3", "208"}));
    // Off the grid: nothing.
    p_.session().Click({300, 300});
    EXPECT_EQ(p_.View()->ticket().size(), 6u);
}

}  // namespace
}  // namespace analyses
