#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive/DrawArchive.h"
#include "platform/Bitmap.h"
#include "platform/Desktop.h"
#include "platform/DeviceContext.h"
#include "platform/TraceLog.h"
#include "session/ViewTable.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/ViewRow.h"
#include "shell/ViewWindow.h"
#include "tests/support/TraceOrder.h"

namespace analyses::testing {

// A program over the shipped history with a bare parent window, and a way to paint a view into
// a traced context.
class ChartViewTest : public ::testing::Test {
protected:
    ChartViewTest() : ChartViewTest(ShippedArchive()) {}
    // Over another history; the FourYearTable is built from it.
    explicit ChartViewTest(archive::DrawArchive history)
        : program_(desktop_, std::move(history), nullptr, app::ProgramViews()),
          parent_(program_, nullptr, shell::kMainWindowRow) {
        program_.state().testedNumber = 1;
    }

    shell::Program& program() { return program_; }
    shell::ViewWindow& parent() { return parent_; }
    shell::ViewState& state() { return program_.state(); }
    // The program's row of a view, to make the view from.
    static const shell::ViewRow& RowOf(shell::ViewCode code) { return *shell::FindRow(app::ProgramViews(), code); }

    // The trace lines of one Paint.
    std::vector<std::string> PaintTrace(platform::Window& view) {
        platform::Bitmap surface(640, 480, platform::kLightGrey);
        platform::TraceLog log;
        platform::DeviceContext dc(surface, {0, 0}, platform::Region({0, 0, 640, 480}), &log);
        view.Paint(dc);
        return log.Lines();
    }

private:
    static archive::DrawArchive ShippedArchive() {
        archive::DrawArchive shipped = archive::DrawArchive::Shipped();
        shipped.BuildFourYearTable();
        return shipped;
    }

    platform::Desktop desktop_;
    shell::Program program_;
    shell::ViewWindow parent_;
};

using sortilex_test::After;
using sortilex_test::Between;
using sortilex_test::InOrder;
using sortilex_test::InRow;

// What the four charts draw first, in this order: the frame, the baseline (the number labels
// follow it), and the vertical axis.
inline constexpr const char* kChartFrame = "rect 1 1 637 439 3 ff0000 c0c0c0";
inline constexpr const char* kChartBaseline = "line 38 357 630 357 solid 3 007f00";
inline constexpr const char* kChartAxis = "line 40 5 40 356 solid 3 007f00";

// Where line stands in the trace; -1 when it is not there.
inline int IndexOf(const std::vector<std::string>& trace, const std::string& line) {
    const auto it = std::find(trace.begin(), trace.end(), line);
    return it == trace.end() ? -1 : static_cast<int>(it - trace.begin());
}

// The trace lines that start with prefix, in order.
inline std::vector<std::string> LinesStartingWith(const std::vector<std::string>& trace, const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : trace) {
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
}

// The trace lines that contain part, in order.
inline std::vector<std::string> LinesContaining(const std::vector<std::string>& trace, const std::string& part) {
    std::vector<std::string> lines;
    for (const std::string& line : trace) {
        if (line.find(part) != std::string::npos) lines.push_back(line);
    }
    return lines;
}

}  // namespace analyses::testing
