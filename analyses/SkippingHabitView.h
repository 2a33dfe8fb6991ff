#pragma once

#include <cstddef>
#include <cstdint>

#include "analyses/SkipGaps.h"
#include "archive/Draw.h"
#include "shell/ViewWindow.h"

namespace analyses {

class SkippingHabitView : public shell::ViewWindow {
public:
    SkippingHabitView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);

    // The fixed grid; the values come from drawSkipTable.
    void Paint(platform::DeviceContext& dc) override;
    void DrawPanel(int privateCommand) override;

private:
    // The tested number, the cells and the period heading, recomputed from the archive, through
    // a device context of its own; number and period changes run only this.
    void drawSkipTable();
    // The gaps of the tested number and period, counted again only when either (or the archive)
    // has changed since: a repaint does not scan the archive.
    const GapTable& Gaps();

    struct GapsKey {
        int testedNumber = -1;
        int selectedPeriod = -1;
        const archive::Draw* draws = nullptr;
        std::size_t drawCount = 0;
        bool operator==(const GapsKey&) const = default;
    };
    GapsKey gapsKey_;
    GapTable gaps_;
};

}  // namespace analyses
