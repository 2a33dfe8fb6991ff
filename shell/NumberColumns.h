#pragma once

#include <string>

namespace shell {

// Where the columns of the numbers 1..pool stand in the bar charts (Frequency Analyzer,
// Conjunction Analyzer, 'OVERDUE' Chart): the 588 pixels right of the count axis shared out,
// pitch = trunc(588 / pool) (12 for 49, 11 for 53, 7 for 80). Bar n stands at x = 39 + pitch·n
// (51..627 for 49), its label, two characters one above the other, four pixels left of it; the
// column that takes clicks is pitch wide around the bar, from BarX(n) - pitch / 2.
struct NumberColumns {
    int pool = 49;
    int pitch = 12;

    int BarX(int n) const { return 39 + pitch * n; }
    // Whether n's column has its label: every column while two columns stand a glyph's 8 pixels
    // apart or more; else (N above 73) every other one, 1, 3, 5…, so that the digits of
    // neighbouring labels never touch.
    bool Labelled(int n) const { return pitch >= 8 || n % 2 == 1; }
    int LabelX(int n) const { return BarX(n) - 4; }
    int ColumnLeft(int n) const { return BarX(n) - pitch / 2; }
    // The number whose column holds x; 0 left of the first and right of the last.
    int NumberAt(int x) const;
};

NumberColumns LayOutNumberColumns(int pool);

}  // namespace shell
