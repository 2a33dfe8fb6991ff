#include "analyses/PatternsLayout.h"

#include <cmath>

#include "archive/GameRules.h"

namespace analyses {

bool IsOnPatternsRow(int y) {
    return y >= kFirstPatternsRowY && y <= kLastPatternsRowY;
}

int PatternsNumberAt(int y) {
    return static_cast<int>(std::trunc((y - kFirstPatternsRowY) / 7.0)) + 1;
}

std::vector<PatternMark> PatternMarks(const archive::FourYearTable& table, int testedNumber) {
    std::vector<PatternMark> marks;
    marks.reserve(archive::kFourYearDraws * archive::kNumbersPerDraw);
    for (int k = 1; k <= archive::kFourYearDraws; ++k) {
        for (const std::uint8_t n : table.Row(k)) {
            marks.push_back({{3 * k + 5, 7 * n + 18, 3 * k + 6, 7 * n + 23}, n == testedNumber});
        }
    }
    return marks;
}

std::string IndicatedNumberField(int testedNumber) {
    const std::string digits = std::to_string(testedNumber);
    return digits.size() == 1 ? " " + digits + " " : digits + " ";
}

}  // namespace analyses
