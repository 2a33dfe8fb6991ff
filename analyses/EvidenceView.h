#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analyses/EvidenceFigures.h"
#include "shell/BackgroundWork.h"
#include "shell/ViewWindow.h"

namespace analyses {

// Does the history show anything but chance, and do the ratings predict anything? Tables of the
// held draws beside a fair draw, one page each: the tests, the numbers one by one, the backtest
// of the ratings (the buttons), and the pairs, the shape of the draws and the check of a ticket
// chosen on the page (the Table menu); each with its plain sentence on top.
//
// The figures take a few tenths of a second: they are computed apart from the windows (see
// shell::BackgroundWork) from the moment the view opens, and until they are there the view says
// that it is working. The buttons and the menu answer all the while.
// Where the Numbers page puts a game's numbers: in three blocks side by side, each of `rows` rows,
// from the top down and then the next block. Three blocks of 17 hold 51 numbers; a larger pool is
// shown in `parts` parts of at most 45 (15 rows, leaving the last line for the note that says
// which part is shown), as even as they can be: 53 in 27 and 26, 90 in 45 and 45.
struct NumbersLayout {
    static constexpr int kBlocks = 3;
    static constexpr int kBlockWidth = 208;
    static constexpr int kOnOnePage = 51;
    static constexpr int kInOnePart = 45;
    static constexpr int kRowsTop = 122;  // the first row; a row is 16 pixels
    static constexpr int kNoteTop = 376;  // which part is shown, and which comes next
    int parts = 1;
    int perPart = 0;  // numbers a part (the last perhaps fewer)
    int rows = 0;     // rows a block
    static NumbersLayout Of(int pool);
};

class EvidenceView : public shell::ViewWindow {
public:
    enum class Page { Tests, Numbers, Backtest, Pairs, Shape, Ticket };

    EvidenceView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);
    ~EvidenceView() override;

    void Paint(platform::DeviceContext& dc) override;
    // On the ticket's page: a number of the grid chosen, or taken off when chosen already.
    void OnLeftButtonDown(platform::Point client) override;

    Page page() const { return page_; }
    int numbersPart() const { return numbersPart_; }  // from 0; see NumbersLayout
    bool Working() const { return !figures_ && unusable_.empty(); }
    const std::vector<int>& ticket() const { return ticket_; }

    // The ticket's grid: ten numbers a row, each cell kCellWidth by kCellHeight from (kGridLeft,
    // kGridTop); the number under a point, 0 for none.
    static constexpr int kGridLeft = 14;
    static constexpr int kGridTop = 102;
    static constexpr int kCellWidth = 28;
    static constexpr int kCellHeight = 20;
    int NumberAt(platform::Point client) const;

private:
    void ShowPage(Page page);
    void TakeFigures(EvidenceFigures figures);
    void ToggleNumber(int number);

    void DrawSentence(platform::DeviceContext& dc, const std::string& sentence) const;
    // A page's top: the sentence on what it finds, then its heading in dark red (down pixels
    // lower, under a sentence of more than three lines).
    void DrawPageTop(platform::DeviceContext& dc, const std::string& sentence, const std::string& heading,
                     int down = 0) const;
    void DrawTests(platform::DeviceContext& dc) const;
    void DrawNumbers(platform::DeviceContext& dc) const;
    void DrawBacktest(platform::DeviceContext& dc) const;
    void DrawPairs(platform::DeviceContext& dc) const;
    void DrawShape(platform::DeviceContext& dc) const;
    void DrawTicket(platform::DeviceContext& dc) const;

    std::string title_;  // "Evidence: 453 draws of six of 1..49, 1988-05-07 to 1997-01-04"
    int draws_ = 0;
    int pool_ = 0;
    int picks_ = 0;
    int fourYears_ = 0;     // draws before the first tested one
    std::string unusable_;  // why the held draws cannot be compared (nothing is computed)
    std::optional<EvidenceFigures> figures_;
    evidence::History history_;  // what the ticket is checked against
    std::vector<std::string> dateTexts_;  // "1988-05-07", a held draw's
    std::vector<int> ticket_;    // the numbers chosen, in the order chosen
    std::optional<evidence::TicketCheck> check_;  // once the ticket holds k numbers
    Page page_ = Page::Tests;
    int numbersPart_ = 0;
    shell::BackgroundWork::Ticket work_ = 0;
};

}  // namespace analyses
