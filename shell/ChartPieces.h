#pragma once

#include <string>

#include "archive/GameRules.h"
#include "shell/NumberColumns.h"
#include "shell/Primitives.h"
#include "shell/TextPadding.h"

namespace shell {

// Pieces shared by the bar charts.
// The red box around the chart, then its dark-green baseline.
void DrawChartBackground(DeviceContext& dc);
// The count axis, dark green.
void DrawCountAxis(DeviceContext& dc);
// Under each bar n = 1..49, n right-aligned in two characters, one character above the other,
// in colorOf(n).
template <typename ColorOf>
void DrawNumberLabels(DeviceContext& dc, ColorOf colorOf) {
    for (int n = 1; n <= archive::kHighestNumber; ++n) {
        dc.SetTextColor(colorOf(n));
        const std::string label = RightAligned(n, 2);
        dc.TextOut(12 * n + 35, 363, label.substr(0, 1));
        dc.TextOut(12 * n + 35, 376, label.substr(1, 1));
    }
}
inline void DrawNumberLabels(DeviceContext& dc, Color color) {
    DrawNumberLabels(dc, [color](int) { return color; });
}
// The same under the columns of any pool (NumberColumns).
template <typename ColorOf>
void DrawNumberLabels(DeviceContext& dc, const NumberColumns& columns, ColorOf colorOf) {
    for (int n = 1; n <= columns.pool; ++n) {
        if (!columns.Labelled(n)) continue;
        dc.SetTextColor(colorOf(n));
        const std::string label = RightAligned(n, 2);
        dc.TextOut(columns.LabelX(n), 363, label.substr(0, 1));
        dc.TextOut(columns.LabelX(n), 376, label.substr(1, 1));
    }
}

}  // namespace shell
