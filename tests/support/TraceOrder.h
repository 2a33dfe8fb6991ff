#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Finding trace lines by what they say and in what order they come, not by where they stand,
// so that a primitive added to a picture breaks only the test about it.
namespace sortilex_test {

using TraceLines = std::vector<std::string>;

// The lines stand in the trace in this order; other lines may stand between them.
//   EXPECT_TRUE(InOrder(trace, {"line 38 357 630 357 solid 3 007f00", "text 450 5 ..."}));
inline ::testing::AssertionResult InOrder(const TraceLines& trace, const TraceLines& lines) {
    auto from = trace.begin();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const auto found = std::find(from, trace.end(), lines[k]);
        if (found == trace.end()) {
            const bool earlier = std::find(trace.begin(), from, lines[k]) != from;
            return ::testing::AssertionFailure()
                   << "line " << k + 1 << " of " << lines.size() << ", " << lines[k]
                   << (earlier ? ", stands in the trace only before line " + std::to_string(k)
                               : std::string(", is not in the trace"));
        }
        from = found + 1;
    }
    return ::testing::AssertionSuccess();
}

// The lines stand in the trace one right after another, in this order.
inline ::testing::AssertionResult InRow(const TraceLines& trace, const TraceLines& lines) {
    if (lines.empty() || std::search(trace.begin(), trace.end(), lines.begin(), lines.end()) != trace.end()) {
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    const auto first = std::find(trace.begin(), trace.end(), lines.front());
    if (first == trace.end()) return failure << "the first line, " << lines.front() << ", is not in the trace";
    failure << "after " << lines.front() << " the trace has";
    auto at = first + 1;
    for (std::size_t k = 1; k < lines.size(); ++k, ++at) {
        failure << "\n  " << (at == trace.end() ? std::string("(its end)") : *at)
                << (at != trace.end() && *at == lines[k] ? "" : "   <- expected " + lines[k]);
        if (at == trace.end()) break;
    }
    return failure;
}

// The lines after the first that is line (none when it is not there).
inline TraceLines After(const TraceLines& trace, const std::string& line) {
    const auto found = std::find(trace.begin(), trace.end(), line);
    return found == trace.end() ? TraceLines{} : TraceLines(found + 1, trace.end());
}

// The lines between the first that is from and the next that is to, both left out (none when
// either is missing).
inline TraceLines Between(const TraceLines& trace, const std::string& from, const std::string& to) {
    const auto start = std::find(trace.begin(), trace.end(), from);
    if (start == trace.end()) return {};
    const auto end = std::find(start + 1, trace.end(), to);
    if (end == trace.end()) return {};
    return TraceLines(start + 1, end);
}

}  // namespace sortilex_test
