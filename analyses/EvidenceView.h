#pragma once

#include <memory>
#include <optional>
#include <string>

#include "analyses/EvidenceFigures.h"
#include "shell/BackgroundWork.h"
#include "shell/ViewWindow.h"

namespace analyses {

// Does the history show anything but chance, and do the ratings predict anything? Three tables
// of the held draws beside a fair draw, one page each: the tests, the numbers one by one, the
// backtest of the ratings; each with its plain sentence on top.
//
// The figures take a few tenths of a second: they are computed apart from the windows (see
// shell::BackgroundWork) from the moment the view opens, and until they are there the view says
// that it is working. The buttons and the menu answer all the while.
class EvidenceView : public shell::ViewWindow {
public:
    enum class Page { Tests, Numbers, Backtest };

    EvidenceView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);
    ~EvidenceView() override;

    void Paint(platform::DeviceContext& dc) override;

    Page page() const { return page_; }
    bool Working() const { return !figures_ && unusable_.empty(); }

private:
    void ShowPage(Page page);
    void TakeFigures(EvidenceFigures figures);

    void DrawSentence(platform::DeviceContext& dc, const std::string& sentence) const;
    void DrawTests(platform::DeviceContext& dc) const;
    void DrawNumbers(platform::DeviceContext& dc) const;
    void DrawBacktest(platform::DeviceContext& dc) const;

    std::string title_;  // "Evidence: 453 draws of six of 1..49, 1988-05-07 to 1997-01-04"
    int draws_ = 0;
    int pool_ = 0;
    int picks_ = 0;
    int fourYears_ = 0;     // draws before the first tested one
    std::string unusable_;  // why the held draws cannot be compared (nothing is computed)
    std::optional<EvidenceFigures> figures_;
    Page page_ = Page::Tests;
    shell::BackgroundWork::Ticket work_ = 0;
};

}  // namespace analyses
