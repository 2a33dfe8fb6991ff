/*
 * Shares the chart's width equally among the numbers, rounding the pitch down.
 */
#include "archiveviews/ChartColumns.h"

#include <cassert>

namespace archiveviews {

ChartColumns ChartColumnsFor(int pool) {
    assert(pool >= 1);
    return {pool, 588 / pool};
}

}  // namespace archiveviews
