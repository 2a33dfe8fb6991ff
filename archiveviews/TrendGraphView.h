#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"
#include "shell/ViewWindow.h"

namespace archiveviews {

class TrendGraphView : public shell::ViewWindow {
public:
    TrendGraphView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);

    void Paint(platform::DeviceContext& dc) override;

private:
    // The curve's points for the span and number shown, worked out again only when they (or the
    // draws shown) have changed since: a repaint does not walk the draws.
    const std::vector<platform::Point>& CurvePoints();

    struct CurveKey {
        int cursorDraw = -1;
        int cursorLimit = -1;
        int testedNumber = -1;
        const void* draws = nullptr;
        std::size_t drawCount = 0;
        int pool = 0;
        bool operator==(const CurveKey&) const = default;
    };
    CurveKey curveKey_;
    std::vector<platform::Point> curve_;
};

}  // namespace archiveviews
