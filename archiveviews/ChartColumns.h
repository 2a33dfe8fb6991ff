#pragma once

namespace archiveviews {

// The number columns of the Frequency Chart over the numbers 1..N, laid out as the other bar
// charts lay out theirs: the 588 pixels right of the count axis shared out, pitch = 588 / N
// (12 for 49, 11 for 53, 7 for 80). Bar n stands at x = 39 + pitch·n (51..627 for 49), its label
// (tens above units, in cells 8 pixels wide) 4 pixels left of it, so that the digits' ink sits
// centred under the bar. Every column is labelled while columns stand a glyph's 8 pixels apart;
// closer, every other one (1, 3, 5, ...), so that neighbouring labels never touch.
struct ChartColumns {
    int pool = 49;
    int pitch = 12;

    int BarX(int n) const { return 39 + pitch * n; }
    int LabelX(int n) const { return BarX(n) - 4; }
    bool Labelled(int n) const { return pitch >= 8 || n % 2 == 1; }
};

ChartColumns ChartColumnsFor(int pool);

}  // namespace archiveviews
