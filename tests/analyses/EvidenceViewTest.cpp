#include "analyses/EvidenceView.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    std::vector<platform::TextDrawn> Texts() {
        std::vector<platform::TextDrawn> texts;
        bool inView = false;
        for (const platform::DrawCommand& c : trace_.Commands()) {
            if (const auto* begin = std::get_if<platform::PaintBegin>(&c)) {
                inView = begin->caption == "Evidence";
                if (inView) texts.clear();
            }
            if (const auto* text = std::get_if<platform::TextDrawn>(&c); text && inView) texts.push_back(*text);
        }
        return texts;
    }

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

}  // namespace
}  // namespace analyses
