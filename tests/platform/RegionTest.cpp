/*
 * Checks adding, subtracting, intersecting and offsetting of regions, first on small cases with
 * areas worked out by hand, then against a pixel grid with pseudo-random rectangles. The checks
 * use two views of a region: the list of rectangles it is made of, and the membership of single
 * points. Rectangles are half-open, so their right and bottom edges lie outside.
 */
#include <gtest/gtest.h>

#include "platform/Region.h"

namespace platform {
namespace {

// Equals the number of covered pixels only while the region's rectangles are disjoint; an overlap
// would be counted twice, which is how the tests notice one.
int Area(const Region& region) {
    int area = 0;
    for (const Rect& r : region.Rects()) area += r.Width() * r.Height();
    return area;
}

// Pixel by pixel membership, the reference for the set operations.
bool Covers(const Region& region, int x, int y) { return region.Contains({x, y}); }

TEST(RegionTest, UnionOfOverlappingRectsCountsEachPixelOnce) {
    Region region;
    region.Add({0, 0, 10, 10});
    region.Add({5, 5, 15, 15});
    region.Add({2, 2, 4, 4});  // already covered
    region.Add({});            // empty adds nothing
    EXPECT_EQ(Area(region), 100 + 100 - 25);
    EXPECT_EQ(region.Bounds(), (Rect{0, 0, 15, 15}));
    EXPECT_TRUE(Covers(region, 14, 14));
    // Inside the bounds but in neither rectangle.
    EXPECT_FALSE(Covers(region, 12, 2));
}

TEST(RegionTest, SubtractCutsAHoleAndKeepsTheRest) {
    const Region region = Region({0, 0, 10, 10}).Subtract({3, 3, 6, 6});
    EXPECT_EQ(Area(region), 91);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(Covers(region, x, y), !(x >= 3 && x < 6 && y >= 3 && y < 6));
    EXPECT_TRUE(Region({0, 0, 10, 10}).Subtract({-5, -5, 20, 20}).Empty());
    EXPECT_EQ(Area(Region({0, 0, 10, 10}).Subtract({20, 20, 30, 30})), 100);
}

TEST(RegionTest, IntersectWithRectAndRegion) {
    Region a;
    a.Add({0, 0, 10, 10});
    a.Add({20, 0, 30, 10});
    EXPECT_EQ(Area(a.Intersect(Rect{5, 5, 25, 25})), 25 + 25);
    Region b;
    b.Add({8, 0, 22, 2});
    // b spans the gap and overlaps x 8 to 9 and x 20 to 21, two rows high.
    EXPECT_EQ(Area(a.Intersect(b)), 2 * 2 + 2 * 2);
    // Fills the gap exactly; touching edges do not count as overlap.
    EXPECT_TRUE(a.Intersect(Rect{10, 0, 20, 10}).Empty());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Region operations against a pixel grid, over many pseudo-random rectangles.
TEST(RegionTest, OperationsAgreeWithAPixelGrid) {
    constexpr int kSize = 24;
    // A fixed seed gives the same rectangles on each run, so a failure can be repeated.
    unsigned seed = 12345;
    auto next = [&seed](int bound) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(bound));
    };
    auto randomRect = [&] {
        const int l = next(kSize);
        const int t = next(kSize);
        // The size runs from 0 to what is left of the grid: with l = 23 the width is 0 or 1. Empty
        // rectangles can thus occur, and none reaches past 24.
        return Rect{l, t, l + next(kSize - l + 1), t + next(kSize - t + 1)};
    };
    for (int round = 0; round < 200; ++round) {
        Region a;
        Region b;
        for (int i = 0; i < 4; ++i) a.Add(randomRect());
        for (int i = 0; i < 3; ++i) b.Add(randomRect());
        const Rect cut = randomRect();
        const Region sub = a.Subtract(cut);
        const Region both = a.Intersect(b);
        const Region clipped = a.Intersect(cut);
        const Region moved = a.Offset(3, -2);
        int area = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Point p{x, y};
                ASSERT_EQ(sub.Contains(p), a.Contains(p) && !cut.Contains(p));
                ASSERT_EQ(both.Contains(p), a.Contains(p) && b.Contains(p));
                ASSERT_EQ(clipped.Contains(p), a.Contains(p) && cut.Contains(p));
                // Looks outside the grid too, as y - 2 is negative in the first two rows.
                ASSERT_EQ(moved.Contains({x + 3, y - 2}), a.Contains(p));
                area += a.Contains(p);
            }
        int rectArea = 0;
        for (const Rect& r : a.Rects()) rectArea += r.Width() * r.Height();
        ASSERT_EQ(rectArea, area);  // the rectangles never overlap
    }
}

}  // namespace
}  // namespace platform
