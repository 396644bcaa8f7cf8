/*
 * Starts a particle effect at the top of a button and sends it round in an endless loop of two
 * curves.
 */
#include "scenes/common/ButtonSparkle.h"

#include "engine/actions/actions.h"
#include "engine/particles/particle_system.h"

namespace {
constexpr const char* SPARKLE = "particle/integralWall.plist";
constexpr float SPARKLE_LEG_SECONDS = 0.6f;
const engine::Vec2 SPARKLE_TOP(46, 90);
const engine::Vec2 SPARKLE_BOTTOM(46, 0);

// Down the right side and back up the left, in button space.
engine::Action* sparkleCircuit() {
    // BezierConfig takes the end point first, then the two control points; the start is wherever
    // the sparkle stands.
    engine::BezierConfig down{SPARKLE_BOTTOM, engine::Vec2(105, 90), engine::Vec2(105, 0)};
    engine::BezierConfig up{SPARKLE_TOP, engine::Vec2(-15, 0), engine::Vec2(-12, 90)};
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::BezierTo::create(SPARKLE_LEG_SECONDS, down),
                                 engine::BezierTo::create(SPARKLE_LEG_SECONDS, up)));
}
} // namespace

void addCircuitSparkle(engine::Node* button) {
    if (!button)
        return;
    if (engine::ParticleSystem* sparkle = engine::ParticleSystem::create(SPARKLE)) {
        // The first curve starts here and the second ends here, so the rounds join without a jump.
        sparkle->setPosition(SPARKLE_TOP);
        button->addChild(sparkle);
        sparkle->runAction(sparkleCircuit());
    }
}
