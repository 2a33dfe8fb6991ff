// The Evidence view on games other than 6/49: a small made-up game (six of 1..20, twice a week,
// 60 draws), a 53-number game and an eight of 1..80, opened through the whole program on that
// game. Where a row or cell stands is worked by hand from the layout written beside the view
// (NumbersLayout, the ticket's grid); the figures are those `report ... --game` prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "analyses/EvidenceView.h"
#include "archive/Game.h"
#include "archive/GameDraws.h"
#include "archive/GameShelf.h"
#include "platform/Font.h"
#include "platform/TraceLog.h"
#include "reports/Report.h"
#include "resources/CommandIds.h"
#include "session/Session.h"
#include "tests/analyses/LastPaintTexts.h"
#include "tests/analyses/SmallGames.h"

namespace analyses {
namespace {

using namespace resources;
using Mode = shell::BackgroundWork::Mode;

// Draw i holds the k numbers from (k·i mod N) + 1 on, round N.
archive::GameDraws RoundOf(const archive::Game& game, int count) {
    archive::GameDraws draws(game);
    archive::Date date = *game.firstDraw;
    for (int i = 0; i < count; ++i) {
        std::vector<std::uint8_t> numbers;
        const int first = game.picks * i % game.pool;
        for (int n = 1; n <= game.pool; ++n)
            if ((n - 1 - first + game.pool) % game.pool < game.picks) numbers.push_back(static_cast<std::uint8_t>(n));
        if (i > 0) date = archive::NextScheduled(game, date);
        draws.Append(date, numbers, {});
    }
    return draws;
}

// A made-up game of k of 1..N, drawn on Mondays and Thursdays from Monday 2015-01-05.
archive::Game MadeUp(int pool, int picks) {
    const std::string id = std::to_string(picks) + "-of-" + std::to_string(pool);
    const auto days = static_cast<archive::WeekdaySet>(archive::WeekdayBit(1) | archive::WeekdayBit(4));
    return {id, "Made up " + id, pool, picks, days, archive::Date{2015, 1, 5}, 0, 0, std::nullopt, false};
}

const archive::Game& FloridaLotto() { return *archive::FindBuiltInGame("florida-lotto"); }

// The program shown on one game of a shelf of the built-in games and it, the view's paints traced.
class EvidenceOnAGame {
public:
    EvidenceOnAGame(const archive::Game& game, archive::GameDraws draws) : game_(game), draws_(draws) {
        std::vector<archive::Game> games(archive::BuiltInGames().begin(), archive::BuiltInGames().end());
        if (!archive::FindBuiltInGame(game.id)) games.push_back(game);
        app::Session::Start start = app::Session::Start::Traced(&trace_);
        start.work = Mode::Threads;
        start.games = archive::GameShelf(games, {{game.id, std::move(draws)}});
        start.game = game.id;
        session_ = std::make_unique<app::Session>(archive::DrawArchive::Shipped(), nullptr, start);
        EXPECT_TRUE(session_->Choose(cmEvidence));
        session_->FinishWork();
    }

    app::Session& session() { return *session_; }
    EvidenceView& View() { return dynamic_cast<EvidenceView&>(session_->Top()); }

    // The texts of the view's last paint, in the order drawn.
    std::vector<platform::TextDrawn> Texts() { return testing::LastPaintTexts(trace_, "Evidence"); }

    // The report of that kind for the game, as `sortilex report KIND --game ID` makes it.
    app::ReportTable Report(app::ReportKind kind) {
        app::ReportRequest request;
        request.kind = kind;
        request.game = game_.id;
        base::Result<app::ReportTable> table = app::BuildReport(game_, draws_, request);
        EXPECT_TRUE(table.Ok()) << table.Error();
        return table.Ok() ? *table : app::ReportTable{};
    }

    // A click in the middle of a number's cell of the ticket's grid.
    void ClickNumber(int n) {
        session_->Click({EvidenceView::kGridLeft + EvidenceView::kCellWidth * ((n - 1) % 10) + 14,
                         EvidenceView::kGridTop + EvidenceView::kCellHeight * ((n - 1) / 10) + 10});
    }

private:
    archive::Game game_;
    archive::GameDraws draws_;
    platform::TraceLog trace_;
    std::unique_ptr<app::Session> session_;
};

int Width(const std::string& text) { return platform::Font::System().TextWidth(text); }

// The text drawn with those characters right-aligned at right on row y, or a failure.
::testing::AssertionResult RightAt(const std::vector<platform::TextDrawn>& texts, const std::string& characters,
                                   int right, int y) {
    for (const platform::TextDrawn& t : texts) {
        if (t.characters == characters && t.at.x == right - Width(characters) && t.at.y == y)
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no \"" << characters << "\" ending at " << right << " on row " << y;
}

::testing::AssertionResult At(const std::vector<platform::TextDrawn>& texts, const std::string& characters, int x,
                              int y) {
    return RightAt(texts, characters, x + Width(characters), y);
}

bool Drawn(const std::vector<platform::TextDrawn>& texts, const std::string& characters) {
    return std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.characters == characters; });
}

// Six of 20, 60 draws of the round: ten draws hold every number three times, so each number is
// drawn 18 times, what a fair draw expects (60·6/20): every p- and q-value is 1. The numbers in
// three blocks of ceil(20/3) = 7 rows, 208 pixels apart from x = 14: 1..7, 8..14, 15..20; a
// block's No. ends at x + 24, Drawn at x + 76, p at x + 132, q at x + 188; rows 16 pixels from 122.
TEST(EvidenceGamesTest, SixOf20NumbersInThreeBlocksOfSeven) {
    const archive::Game game = testing::SixOf20TwiceAWeek();
    EvidenceOnAGame p(game, testing::RoundDraws(game, 60));
    ASSERT_TRUE(p.session().Press(cmEvidenceNumbers));
    const std::vector<platform::TextDrawn> texts = p.Texts();
    // The 60th draw: 30 weeks less half of one after Wednesday 2024-01-03, Saturday 2024-07-27.
    EXPECT_TRUE(At(texts, "Evidence: 60 draws of six of 1..20, 2024-01-03 to 2024-07-27", 14, 7));
    EXPECT_TRUE(At(texts, "Numbers One by One: a fair draw expects each 18.0000 times (60 x 6 / 20)", 14, 80));
    for (const int x : {14, 222, 430}) {
        EXPECT_TRUE(RightAt(texts, "No.", x + 24, 100));
        EXPECT_TRUE(RightAt(texts, "q-value", x + 188, 100));
    }
    struct Cell {
        int number, block, row;
    };
    for (const Cell c : {Cell{1, 0, 0}, Cell{7, 0, 6}, Cell{8, 1, 0}, Cell{14, 1, 6}, Cell{15, 2, 0}, Cell{20, 2, 5}}) {
        const int x = 14 + 208 * c.block;
        const int y = 122 + 16 * c.row;
        EXPECT_TRUE(RightAt(texts, std::to_string(c.number), x + 24, y)) << c.number;
        EXPECT_TRUE(RightAt(texts, "18", x + 76, y)) << c.number;
        EXPECT_TRUE(RightAt(texts, "1.0000", x + 132, y)) << c.number;
        EXPECT_TRUE(RightAt(texts, "1.0000", x + 188, y)) << c.number;
    }
    EXPECT_FALSE(Drawn(texts, "21"));
    EXPECT_FALSE(Drawn(texts, "Numbers 1 to 20 of 20; Numbers again shows 1 to 20."));  // one part: no note

    // The backtest wants 208·2 = 416 draws before a draw: none of the 60 is tested.
    ASSERT_TRUE(p.session().Press(cmEvidenceBacktest));
    const std::vector<platform::TextDrawn> backtest = p.Texts();
    EXPECT_TRUE(At(backtest, "Backtest of the Ratings: every draw with four years (416 draws) before it", 14, 80));
    EXPECT_TRUE(RightAt(backtest, "0", 135, 146));
    // A fair pick of 6 of 20 matches 6·6/20 = 1.8 a draw.
    EXPECT_TRUE(RightAt(backtest, "1.8000", 275, 146));
}

// 53 numbers are more than three blocks of 17 hold: two parts, 1..27 and 28..53, in blocks of
// ceil(27/3) = 9 rows; Numbers again shows the other part, and the note on row 376 says which.
TEST(EvidenceGamesTest, FiftyThreeNumbersInTwoPartsOfNineRowBlocks) {
    EvidenceOnAGame p(FloridaLotto(), RoundOf(FloridaLotto(), 60));
    ASSERT_TRUE(p.session().Press(cmEvidenceNumbers));
    std::vector<platform::TextDrawn> texts = p.Texts();
    EXPECT_EQ(p.View().numbersPart(), 0);
    EXPECT_TRUE(RightAt(texts, "1", 38, 122));
    EXPECT_TRUE(RightAt(texts, "9", 38, 122 + 16 * 8));
    EXPECT_TRUE(RightAt(texts, "10", 246, 122));
    EXPECT_TRUE(RightAt(texts, "27", 454, 122 + 16 * 8));
    EXPECT_FALSE(Drawn(texts, "28"));
    EXPECT_TRUE(At(texts, "Numbers 1 to 27 of 53; Numbers again shows 28 to 53.", 14, 376));

    ASSERT_TRUE(p.session().Press(cmEvidenceNumbers));
    texts = p.Texts();
    EXPECT_EQ(p.View().numbersPart(), 1);
    EXPECT_TRUE(RightAt(texts, "28", 38, 122));
    EXPECT_TRUE(RightAt(texts, "37", 246, 122));
    EXPECT_TRUE(RightAt(texts, "46", 454, 122));
    EXPECT_TRUE(RightAt(texts, "53", 454, 122 + 16 * 7));
    EXPECT_FALSE(Drawn(texts, "27"));
    EXPECT_TRUE(At(texts, "Numbers 28 to 53 of 53; Numbers again shows 1 to 27.", 14, 376));

    // The Table menu's item is Numbers too; from another page the first part is shown again.
    ASSERT_TRUE(p.session().Choose(cmEvidenceNumbers));
    EXPECT_EQ(p.View().numbersPart(), 0);
    ASSERT_TRUE(p.session().Press(cmEvidenceNumbers));
    ASSERT_TRUE(p.session().Press(cmEvidenceTests));
    ASSERT_TRUE(p.session().Press(cmEvidenceNumbers));
    EXPECT_EQ(p.View().numbersPart(), 0);
}

// Eight of 80: two parts of 40 in blocks of 14 rows (1..14, 15..28, 29..40); the ticket's grid
// of eight rows of ten, 80 in the tenth cell of the eighth (from x 14 + 28·9, y 102 + 20·7).
TEST(EvidenceGamesTest, EightOf80NumbersAndTicket) {
    const archive::Game game = MadeUp(80, 8);
    EvidenceOnAGame p(game, RoundOf(game, 60));
    ASSERT_TRUE(p.session().Press(cmEvidenceNumbers));
    std::vector<platform::TextDrawn> texts = p.Texts();
    // Ten draws of the round hold each number once: 6 times each in 60, as 60·8/80 expects.
    EXPECT_TRUE(At(texts, "Numbers One by One: a fair draw expects each 6.0000 times (60 x 8 / 80)", 14, 80));
    EXPECT_TRUE(RightAt(texts, "14", 38, 122 + 16 * 13));
    EXPECT_TRUE(RightAt(texts, "15", 246, 122));
    EXPECT_TRUE(RightAt(texts, "40", 454, 122 + 16 * 11));
    EXPECT_TRUE(RightAt(texts, "6", 454 + 52, 122 + 16 * 11));
    EXPECT_TRUE(At(texts, "Numbers 1 to 40 of 80; Numbers again shows 41 to 80.", 14, 376));
    ASSERT_TRUE(p.session().Press(cmEvidenceNumbers));
    texts = p.Texts();
    EXPECT_TRUE(RightAt(texts, "41", 38, 122));
    EXPECT_TRUE(RightAt(texts, "80", 454, 122 + 16 * 11));

    ASSERT_TRUE(p.session().Choose(cmEvidenceTicket));
    texts = p.Texts();
    EXPECT_TRUE(At(texts, "80", 266 + (28 - Width("80")) / 2, 242 + 2));
    EXPECT_TRUE(At(texts, "71", 14 + (28 - Width("71")) / 2, 242 + 2));
    for (const int n : {80, 1, 2, 3, 4, 5, 6, 7}) p.ClickNumber(n);
    EXPECT_EQ(p.View().ticket(), (std::vector<int>{80, 1, 2, 3, 4, 5, 6, 7}));
    texts = p.Texts();
    // The matches 0..8 on rows 122 + 16m beside the grid; the dates under both, from
    // max(102 + 160, 122 + 16·9) + 8 = 274.
    EXPECT_TRUE(RightAt(texts, "8", 440, 122 + 16 * 8));
    // Draw i holds 8i mod 80 + 1 onwards: the draws i = 0, 10, ..., 50 (1..8) hold 7 of the
    // ticket, the draws 9, 19, ... (73..80) one, the others none.
    EXPECT_TRUE(At(texts, "The 6 draws that hold 3 or more of them (how many):", 14, 274));
    EXPECT_TRUE(At(texts, "2015-01-05 (7)", 14, 294));
}

// Every figure of the view equals the report's for the game: the tests, the numbers and the
// backtest of 430 draws of six of 1..53 (14 tested after the first 416).
TEST(EvidenceGamesTest, FiguresAreTheReportsOfTheGame) {
    EvidenceOnAGame p(FloridaLotto(), RoundOf(FloridaLotto(), 430));
    const auto expectCells = [&](const app::ReportTable& report, const std::vector<std::size_t>& columns) {
        const std::vector<platform::TextDrawn> texts = p.Texts();
        std::size_t next = 0;
        std::vector<std::string> wanted;
        for (const std::vector<std::string>& row : report.rows)
            for (const std::size_t c : columns) wanted.push_back(row[c]);
        for (const platform::TextDrawn& t : texts)
            if (next < wanted.size() && t.characters == wanted[next]) ++next;
        EXPECT_EQ(next, wanted.size()) << report.title << ": cell " << next << " of " << wanted.size();
    };
    expectCells(p.Report(app::ReportKind::Evidence), {0, 1, 2, 3});

    ASSERT_TRUE(p.session().Press(cmEvidenceNumbers));
    app::ReportTable numbers = p.Report(app::ReportKind::Numbers);
    const app::ReportTable all = numbers;
    numbers.rows.resize(27);
    expectCells(numbers, {0, 1, 3, 4});
    ASSERT_TRUE(p.session().Press(cmEvidenceNumbers));
    numbers.rows.assign(all.rows.begin() + 27, all.rows.end());
    expectCells(numbers, {0, 1, 3, 4});

    ASSERT_TRUE(p.session().Press(cmEvidenceBacktest));
    const app::ReportTable backtest = p.Report(app::ReportKind::Backtest);
    ASSERT_EQ(backtest.rows.size(), 4u);
    EXPECT_EQ(backtest.rows[0][1], "14");
    expectCells(backtest, {0, 1, 2, 3, 4, 5, 6, 7, 8});
}

// For pools from 10 to 90, every page (each part of the numbers, and the ticket checked) keeps
// each text cell (its width by the font's 16 rows) inside the frame and above the buttons, and
// no two cells overlap: with few draws, and with so many that a fair draw expects more than
// 1,000 draws of one value of the shape (2,400 draws of three of 1..10: 56/120 of them without
// consecutive numbers).
TEST(EvidenceGamesTest, EveryPageFitsEveryPool) {
    struct Case {
        int pool, picks, draws;
    };
    for (const Case c : {Case{10, 3, 60}, Case{10, 3, 2400}, Case{10, 6, 60}, Case{20, 6, 60}, Case{37, 5, 60},
                         Case{53, 6, 60}, Case{69, 7, 60}, Case{80, 8, 60}, Case{90, 8, 60}}) {
        const archive::Game game = MadeUp(c.pool, c.picks);
        EvidenceOnAGame p(game, RoundOf(game, c.draws));
        const auto check = [&](const std::string& page) {
            const std::vector<platform::TextDrawn> texts = p.Texts();
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const platform::TextDrawn& a = texts[i];
                const int right = a.at.x + Width(a.characters);
                EXPECT_TRUE(a.at.x >= 4 && right <= 634 && a.at.y >= 4 && a.at.y + 16 <= 395)
                    << game.id << " " << page << ": \"" << a.characters << "\" at " << a.at.x << "," << a.at.y;
                for (std::size_t j = 0; j < i; ++j) {
                    const platform::TextDrawn& b = texts[j];
                    const bool apart = right <= b.at.x || b.at.x + Width(b.characters) <= a.at.x ||
                                       a.at.y + 16 <= b.at.y || b.at.y + 16 <= a.at.y;
                    EXPECT_TRUE(apart) << game.id << " " << page << ": \"" << a.characters << "\" at " << a.at.x
                                       << "," << a.at.y << " over \"" << b.characters << "\" at " << b.at.x << ","
                                       << b.at.y;
                }
            }
        };
        check("tests");
        const int parts = NumbersLayout::Of(c.pool).parts;
        EXPECT_EQ(parts, c.pool <= 51 ? 1 : 2) << c.pool;
        for (int part = 0; part < parts; ++part) {
            ASSERT_TRUE(p.session().Press(cmEvidenceNumbers));
            check("numbers part " + std::to_string(part + 1));
        }
        ASSERT_TRUE(p.session().Press(cmEvidenceBacktest));
        check("backtest");
        ASSERT_TRUE(p.session().Choose(cmEvidencePairs));
        check("pairs");
        ASSERT_TRUE(p.session().Choose(cmEvidenceShape));
        check("shape");
        ASSERT_TRUE(p.session().Choose(cmEvidenceTicket));
        check("ticket");
        for (int n = c.pool; n > c.pool - c.picks; --n) p.ClickNumber(n);
        EXPECT_EQ(static_cast<int>(p.View().ticket().size()), c.picks);
        check("ticket checked");
    }
}

}  // namespace
}  // namespace analyses
