/*
 * Shares the chart's width out among the numbers and turns a click's x back into its number.
 */
#include "shell/NumberColumns.h"

namespace shell {

NumberColumns LayOutNumberColumns(int pool) { return {pool, 588 / pool}; }

int NumberColumns::NumberAt(int x) const {
    const int left = ColumnLeft(1);
    // For 49 the columns cover x 45 to 632; x = 57 gives 12 / 12 + 1 = 2.
    if (x < left || x >= left + pitch * pool) return 0;
    return (x - left) / pitch + 1;
}

}  // namespace shell
