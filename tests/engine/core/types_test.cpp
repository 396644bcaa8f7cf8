// Value types: rectangle hit rules and intersections, and the affine transform's composition order and
// inverse.
#include "engine/core/types.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Rect takes an origin and a size, so this one spans x from 10 to 40 and y from 20 to 60. The far
// edges belong to it as well as the near ones: (40, 60) is inside, while (41, 30) and (25, 60.1)
// are just outside.
TEST(TypesTest, RectangleEdgesAndCornersCountAsInside) {
    const Rect r(10, 20, 30, 40);
    struct Case {
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true},     {{40, 60}, true},  {{10, 60}, true},     {{25, 20}, true},     {{40, 40}, true},
        {{9.99f, 30}, false}, {{41, 30}, false}, {{25, 19.9f}, false}, {{25, 60.1f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5))) << "touching corners intersect";
    EXPECT_FALSE(r.intersectsRect(Rect(40.5f, 60, 5, 5)));
}

TEST(TypesTest, AnIntersectionIsTheSharedAreaAndEmptyWhenThereIsNone) {
    const Rect r(10, 20, 30, 40);
    // The overlap runs from the larger origin to the smaller far edge: x 30 to 40 and y 50 to 60,
    // hence 10 by 10.
    EXPECT_EQ(r.intersectionWithRect(Rect(30, 50, 100, 100)), Rect(30, 50, 10, 10));
    EXPECT_EQ(r.intersectionWithRect(Rect(0, 0, 100, 100)), r);
    // A touching corner passes intersectsRect but shares no area, so here it gives the default
    // Rect, like the distant and the zero-width one.
    for (const Rect& apart : {Rect(40, 60, 5, 5), Rect(50, 20, 5, 5), Rect(10, 20, 0, 40)}) {
        EXPECT_EQ(r.intersectionWithRect(apart), Rect()) << "touching or of no area";
        EXPECT_TRUE(r.intersectionWithRect(apart).isEmpty());
    }
    EXPECT_FALSE(r.isEmpty());
}

TEST(TypesTest, TransformsComposeRightToLeftAndInvert) {
    const AffineTransform scale{2, 0, 0, 3, 0, 0};
    const AffineTransform move{1, 0, 0, 1, 5, 7};
    EXPECT_EQ((move * scale).apply({1, 1}), Vec2(7, 10)) << "scale first, then move";
    // Moving first gives (6, 8), which the scale then turns into (12, 24).
    EXPECT_EQ((scale * move).apply({1, 1}), Vec2(12, 24));

    // The determinant is 0.5 * 0.25 + 1.5 * 2 = 3.125, not zero, so an inverse exists.
    const AffineTransform t{0.5f, -1.5f, 2.0f, 0.25f, 13, -4};
    const AffineTransform back = t.inverse();
    for (Vec2 p : {Vec2(0, 0), Vec2(3, -8), Vec2(100, 250)}) {
        Vec2 q = back.apply(t.apply(p));
        EXPECT_NEAR(q.x, p.x, 1e-3f);
        EXPECT_NEAR(q.y, p.y, 1e-3f);
    }
    const Rect box = move.applyToRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(box, Rect(5, 7, 2, 2));
}

} // namespace
