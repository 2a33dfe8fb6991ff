#include <gtest/gtest.h>

#include "platform/Region.h"

namespace platform {
namespace {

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
    EXPECT_EQ(Area(a.Intersect(b)), 2 * 2 + 2 * 2);
    EXPECT_TRUE(a.Intersect(Rect{10, 0, 20, 10}).Empty());
}

}  // namespace
}  // namespace platform
