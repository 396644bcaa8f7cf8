// Overlap tests of convex polygons and circles by separating axes.
#include "GameFramework/KestroLibrary/utils/Polygon.h"

#include <gtest/gtest.h>

using engine::Vec2;
using gameFramework::Polygon;

namespace {
// The corners go round the box in order. Neighbours in the list form the edges, so another order
// would turn diagonals into edges and change the axes tested.
Polygon box(float x, float y, float w, float h) {
    return Polygon({Vec2(x, y), Vec2(x + w, y), Vec2(x + w, y + h), Vec2(x, y + h)});
}
} // namespace

TEST(PolygonCollision, PolygonsOverlapTouchOrStandApart) {
    struct Case {
        const char* what;
        Polygon a, b;
        bool collide;
    };
    // The slanted edge lies on x + y = 10. The box at (7, 7) starts at x + y = 14 and is apart,
    // though its x and y ranges, 7 to 12, overlap the triangle's 0 to 10. The box at (4, 4) starts
    // at 8 and reaches across.
    Polygon triangle({Vec2(0, 0), Vec2(10, 0), Vec2(0, 10)});
    for (const Case& c : {
             Case{"overlapping boxes", box(0, 0, 10, 10), box(5, 5, 10, 10), true},
             Case{"one edge in common", box(0, 0, 10, 10), box(10, 0, 10, 10), true},
             Case{"one point apart along x", box(0, 0, 10, 10), box(11, 0, 10, 10), false},
             Case{"apart along y", box(0, 0, 10, 10), box(0, 12, 10, 10), false},
             Case{"box inside box", box(0, 0, 10, 10), box(2, 2, 3, 3), true},
             // The triangle's slanted edge separates it from a box near its corner that the boxes'
             // own axes cannot tell apart.
             Case{"apart only along a slanted edge", triangle, box(7, 7, 5, 5), false},
             Case{"across a slanted edge", triangle, box(4, 4, 5, 5), true},
         }) {
        EXPECT_EQ(polygonCollision(c.a, c.b), c.collide) << c.what;
        // The edges of both shapes supply axes, so the answer must not depend on which one comes
        // first.
        EXPECT_EQ(polygonCollision(c.b, c.a), c.collide) << c.what << " (swapped)";
    }
}

TEST(PolygonCollision, EdgesShorterThanOnePointNeverSeparate) {
    // A polygon of one point has the edge (0, 0): its axis projects everything onto [0, 0].
    Polygon point({Vec2(50, 50)});
    EXPECT_FALSE(polygonCollision(box(0, 0, 10, 10), point)) << "the box's own axes still separate";
    // The edges are 0.5, 0.5 and about 0.71 long, all under one point, so neither polygon offers
    // an axis that can separate. They count as colliding although they are 100 apart.
    Polygon tiny({Vec2(0.2f, 0.2f), Vec2(0.7f, 0.2f), Vec2(0.7f, 0.7f)});
    Polygon farTiny({Vec2(100.2f, 0.2f), Vec2(100.7f, 0.2f), Vec2(100.7f, 0.7f)});
    EXPECT_TRUE(polygonCollision(tiny, farTiny)) << "all axes are degenerate";
}

TEST(PolygonCollision, CirclesAgainstPolygonsAndCircles) {
    Polygon square = box(0, 0, 10, 10);
    struct Case {
        const char* what;
        Circle c;
        bool collide;
    };
    // Touching counts as a hit: 15 - 5 = 10 meets the side. Near the corner (10, 10) the sides'
    // axes are not enough, since 14 - 5 = 9 is still within the square. The distance to the corner
    // decides: 4 x 1.414 = 5.66 is more than the radius 5, and 3 x 1.414 = 4.24 is less.
    for (const Case& c : {
             Case{"centre inside", Circle(Vec2(5, 5), 1), true},
             Case{"exactly one radius from a side", Circle(Vec2(15, 5), 5), true},
             Case{"just beyond a side", Circle(Vec2(15.5f, 5), 5), false},
             Case{"beyond a corner along the diagonal", Circle(Vec2(14, 14), 5), false},
             Case{"over a corner", Circle(Vec2(13, 13), 5), true},
         }) {
        EXPECT_EQ(polygonCircleCollision(square, c.c), c.collide) << c.what;
    }

    // The centres are 5 apart and the radii add up to 3 + 2 = 5, so equality is a hit; at 5.1
    // there is a gap.
    EXPECT_TRUE(circleCollision(Circle(Vec2(0, 0), 3), Circle(Vec2(5, 0), 2))) << "touching";
    EXPECT_FALSE(circleCollision(Circle(Vec2(0, 0), 3), Circle(Vec2(5.1f, 0), 2)));
    EXPECT_TRUE(circleCollision(Circle(Vec2(0, 0), 3), Circle(Vec2(1, 1), 1)));
}

TEST(PolygonCollision, PointsKeepTheirOrderAndOutOfRangeIndexesAreRefused) {
    Polygon p;
    p.addVec(Vec2(1, 2));
    p.addVec(Vec2(3, 4));
    EXPECT_EQ(p.getVecNum(), 2);
    EXPECT_EQ(p.getVectAt(1), Vec2(3, 4));
    // Two points have the indexes 0 and 1. The count itself and a negative index both give the
    // zero vector instead of reading outside the list.
    EXPECT_EQ(p.getVectAt(2), Vec2());
    EXPECT_EQ(p.getVectAt(-1), Vec2());
    EXPECT_FALSE(polygonCollision(Polygon(), box(0, 0, 1, 1))) << "an empty polygon covers nothing";
    EXPECT_FALSE(polygonCircleCollision(Polygon(), Circle(Vec2(), 5)));
}
