/*
 * Checks the easing curves as plain functions of progress, then as actions wrapped around another
 * action. The curve tests call easeValue directly, while the action test drives startWithTarget
 * and update by hand on a node outside any scene.
 */
#include "engine/actions/actions.h"
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

constexpr EaseCurve ALL_CURVES[] = {
    EaseCurve::In,
    EaseCurve::Out,
    EaseCurve::InOut,
    EaseCurve::SineIn,
    EaseCurve::SineOut,
    EaseCurve::SineInOut,
    EaseCurve::ExponentialIn,
    EaseCurve::ExponentialOut,
    EaseCurve::ExponentialInOut,
    EaseCurve::BackIn,
    EaseCurve::BackOut,
    EaseCurve::BackInOut,
    EaseCurve::ElasticIn,
    EaseCurve::ElasticOut,
    EaseCurve::ElasticInOut,
    EaseCurve::BounceIn,
    EaseCurve::BounceOut,
    EaseCurve::BounceInOut,
    EaseCurve::QuadraticIn,
    EaseCurve::QuadraticOut,
    EaseCurve::QuadraticInOut,
    EaseCurve::CubicIn,
    EaseCurve::CubicOut,
    EaseCurve::CubicInOut,
};

// The parameter is an exponent for In and Out, and the continuity test depends on its size. With
// 2, Out is a square root, whose first step from 0 to 0.001 is already about 0.032; with 3 that
// step would be 0.1 and break the 0.05 limit.
float paramFor(EaseCurve c) {
    return (c == EaseCurve::ElasticIn || c == EaseCurve::ElasticOut || c == EaseCurve::ElasticInOut) ? 0.3f
                                                                                                     : 2.0f;
}

TEST(EaseCurves, StartAtZeroEndAtOneAndStayContinuous) {
    for (EaseCurve c : ALL_CURVES) {
        SCOPED_TRACE(int(c));
        const float p = paramFor(c);
        EXPECT_EQ(easeValue(c, p, 0), 0.0f);
        EXPECT_EQ(easeValue(c, p, 1), 1.0f);
        // No jump at the ends or anywhere in between (elastic curves swing, but smoothly).
        for (int i = 0; i < 1000; ++i) {
            float a = easeValue(c, p, i / 1000.0f), b = easeValue(c, p, (i + 1) / 1000.0f);
            ASSERT_LT(std::fabs(b - a), 0.05f) << "at " << i / 1000.0f;
        }
    }
}

TEST(EaseCurves, ShapesMatchTheirNames) {
    EXPECT_LT(easeValue(EaseCurve::BackIn, 0, 0.2f), 0.0f) << "back-in pulls back first";
    EXPECT_GT(easeValue(EaseCurve::BackOut, 0, 0.8f), 1.0f) << "back-out overshoots";
    EXPECT_GT(easeValue(EaseCurve::ElasticOut, 0.3f, 0.15f), 1.0f) << "elastic-out wobbles past the end";
    EXPECT_NEAR(easeValue(EaseCurve::Out, 0.6f, 0.5f), std::pow(0.5f, 1 / 0.6f), 1e-6f);
    EXPECT_NEAR(easeValue(EaseCurve::In, 3, 0.5f), 0.125f, 1e-6f);
    EXPECT_NEAR(easeValue(EaseCurve::InOut, 2, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(easeValue(EaseCurve::SineOut, 0, 0.5f), std::sin(3.14159265f / 4), 1e-6f);
    // The first arc touches 1 at progress 1/2.75, about 0.364; by 0.5 the curve is between
    // landings and below 1 again.
    EXPECT_NEAR(easeValue(EaseCurve::BounceOut, 0, 1 / 2.75f), 1.0f, 1e-5f) << "first landing";
    EXPECT_LT(easeValue(EaseCurve::BounceOut, 0, 0.5f), 1.0f);
    EXPECT_NEAR(easeValue(EaseCurve::QuadraticIn, 0, 0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(easeValue(EaseCurve::CubicOut, 0, 0.5f), 0.875f, 1e-6f);
}

TEST(EaseActions, WrapTheirActionAndReverseIntoTheMirroredCurve) {
    RefPtr<Node> n = adopt(new Node());
    RefPtr<ActionEase> e(EaseBackIn::create(MoveBy::create(0.5f, Vec2(100, 0))));
    EXPECT_EQ(e->getDuration(), 0.5f);
    e->startWithTarget(n.get());
    // update takes progress, not seconds: 0.2 is a fifth of the way through the 0.5 s move.
    e->update(0.2f);
    EXPECT_LT(n->getPositionX(), 0.0f);
    e->update(1);
    EXPECT_EQ(n->getPositionX(), 100.0f);
    RefPtr<ActionEase> r(e->reverse());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->getCurve(), EaseCurve::BackOut);
    // The reversed move starts where the first one ended, at x 100, and moves by -100, so it must
    // end at 0.
    r->startWithTarget(n.get());
    r->update(1);
    EXPECT_EQ(n->getPositionX(), 0.0f);
    EXPECT_EQ(EaseOut::create(nullptr, 2), nullptr);
}

} // namespace
