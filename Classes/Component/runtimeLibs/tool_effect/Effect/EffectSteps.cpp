/*
 * Supplies the small steps from which the stage effects are put together. Some act on the pictures
 * at once, while others only build an action that the caller must run or place in a sequence.
 * Targets come from the tool's recorded origins or its current touch, so the origins must have
 * been saved before the homing steps are used. Active-mode questions go to the shared ToolManager.
 */
#include "Component/runtimeLibs/tool_effect/Effect/EffectSteps.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "engine/actions/actions.h"
#include "engine/input/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"

using namespace engine;

namespace effect_steps {

namespace {
constexpr float GLIDE_SECONDS = 0.3f;
constexpr float DIP_JUMP_SECONDS = 0.35f;
// Half of DIP_JUMP_SECONDS, so that fading out and back fills exactly one dip.
constexpr float DIP_FADE_SECONDS = 0.175f;
// A negative jump height turns the arc downwards.
constexpr float DIP_DEPTH = -40;
constexpr Vec2 SINK{0, -5};
constexpr float SINK_SECONDS = 0.8f;
// Shorter than the move, so the picture is already invisible for the last 0.2 s of sinking.
constexpr float SINK_FADE_SECONDS = 0.6f;

void apply(Node* picture, Vis v) {
    if (v != Vis::Keep)
        picture->setVisible(v == Vis::Show);
}
} // namespace

void setLook(Tool* tool, Vis normal, Vis select, Vis use) {
    apply(tool->getNormalSprite(), normal);
    apply(tool->getSelectSprite(), select);
    apply(tool->getUseSprite(), use);
}

void stop(Tool* tool) {
    tool->stopToolAction();
}
void lock(Tool* tool) {
    tool->setActionLock(true);
}

// The action keeps a plain pointer, so the tool must still exist when it runs.
FiniteTimeAction* unlockAction(Tool* tool) {
    return CallFunc::create([tool] { tool->setActionLock(false); });
}

FiniteTimeAction* then(std::function<void()> fn) {
    return CallFunc::create(std::move(fn));
}

// Without a touch *out is left unwritten, so callers must check the result first. The location is
// converted because the pictures are the tool's children.
bool fingerPoint(Tool* tool, Vec2* out) {
    Touch* touch = tool->getCurrentTouch();
    if (!touch)
        return false;
    *out = tool->convertToNodeSpace(touch->getLocation());
    return true;
}

void glide(Tool* tool) {
    tool->moveUseToTouchPos(true);
}

void snap(Tool* tool) {
    Vec2 p;
    if (fingerPoint(tool, &p))
        tool->getUseSprite()->setPosition(p);
}

void turnToFinger(Tool* tool, float angle, float t) {
    Vec2 p;
    // The turn still happens without a finger, so the picture reaches its angle in either case.
    if (!fingerPoint(tool, &p)) {
        tool->getUseSprite()->runAction(RotateTo::create(t, angle));
        return;
    }
    tool->getUseSprite()->runAction(Spawn::create(MoveTo::create(t, p), RotateTo::create(t, angle)));
}

void screenCentre(Tool* tool) {
    Size win = Director::getInstance()->getWinSize();
    // The centre is worked out in window coordinates, 960 x 640 giving (480, 320), and then
    // converted to the tool's space, where the picture's position is measured.
    tool->getUseSprite()->setPosition(tool->convertToNodeSpace(Vec2(win.width / 2, win.height / 2)));
}

// The middle leg covers twice the angle in twice the time, which keeps the speed even.
// WIDE_ROCKING takes 1 + 2 + 1 = 4 s for a round, NARROW_ROCKING 2 s.
ActionInterval* rocking(Rocking r) {
    return RepeatForever::create(Sequence::create(RotateTo::create(r.quarter, r.angle),
                                                  RotateTo::create(2 * r.quarter, -r.angle),
                                                  RotateTo::create(r.quarter, 0.0f)));
}

void sinkAndFade(Tool* tool) {
    tool->getNormalSprite()->runAction(Spawn::create(
        MoveTo::create(SINK_SECONDS, tool->getOriginDefault() + SINK), FadeOut::create(SINK_FADE_SECONDS)));
}

void riseAndRock(Tool* tool, float rise, float t, Rocking r, bool together) {
    // Measured from the recorded origin rather than the present position, so repeated calls do not
    // lift the picture higher each time.
    Vec2 target = tool->getOriginSelect() + Vec2(0, rise);
    ActionInterval* move = MoveTo::create(t, target);
    if (together)
        tool->getSelectSprite()->runAction(Sequence::create(Spawn::create(move, rocking(r))));
    else
        tool->getSelectSprite()->runAction(Sequence::create(move, rocking(r)));
}

bool isActive(Tool* tool) {
    return ToolManager::getInstance()->isActive(tool);
}

// An inactive tool gives true. An active one gives false in both cases, even when this call has
// just ended its active mode, so the same touch does not enter it again.
bool enterOrToggle(Tool* tool, bool fromActiveTool) {
    if (!isActive(tool))
        return true;
    if (!fromActiveTool)
        ToolManager::getInstance()->exitActive();
    return false;
}

ActionInterval* hop(const Vec2& p, float t, float h, int n) {
    return JumpTo::create(t, p, h, n);
}

ActionInterval* dip(const Vec2& p) {
    // Builds new actions on each call, because the two dips in the sequence need objects of their
    // own. Together they last 0.7 s.
    auto once = [&p] {
        return Spawn::create(
            JumpTo::create(DIP_JUMP_SECONDS, p, DIP_DEPTH, 1),
            Sequence::create(FadeTo::create(DIP_FADE_SECONDS, 0), FadeTo::create(DIP_FADE_SECONDS, 255)));
    };
    return Sequence::create(once(), once());
}

// Lasts as long as the longer of the two times, which is when a following end step runs.
ActionInterval* homeAndStraighten(Tool* tool, float tMove, float tRotate) {
    return Spawn::create(MoveTo::create(tMove, tool->getOriginUse()), RotateTo::create(tRotate, 0.0f));
}

// One round of SLOW_BLINK takes 0.25 + 0.85 + 0.25 + 0.85 = 2.2 s. It does not end by itself, and
// the starting opacity is left to the caller.
void startBlink(Node* node, Blink b) {
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(BLINK_PAUSE), FadeTo::create(b.fade, b.low),
                                               DelayTime::create(BLINK_PAUSE), FadeTo::create(b.fade, 255))));
}

void placeOn(Tool* tool, Node* picture, Vec2 f, Vec2 t) {
    const Size& tool_size = tool->getContentSize();
    const Size& s = picture->getContentSize();
    const Vec2& a = picture->getAnchorPoint();
    // The anchor term shifts the position from the chosen point to the anchor. With a 100 x 80
    // tool, a 40 x 20 picture anchored at its middle and both fractions (0.5, 1), the result is
    // (50, 70), so the top edge lies at 80. Content sizes are used, so scale and rotation do not
    // count.
    picture->setPosition(tool_size.width * t.x + (a.x - f.x) * s.width,
                         tool_size.height * t.y + (a.y - f.y) * s.height);
}

void centre(Tool* tool, Node* picture) {
    placeOn(tool, picture, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
}

// Because the anchor sits on the edge, a picture with anchor x 0.5 lies half over the tool and
// half outside.
void placeAnchorOnRightEdge(Tool* tool, Node* picture) {
    picture->setPosition(tool->getContentSize().width,
                         picture->getAnchorPoint().y * picture->getContentSize().height);
}

void placeLeftEdgeRightOf(Tool* tool, Node* picture, float gap) {
    const Size& s = picture->getContentSize();
    const Vec2& a = picture->getAnchorPoint();
    // Adding the anchor's share of the width moves the left edge, not the anchor, to the tool's
    // width plus the gap.
    picture->setPosition(tool->getContentSize().width + a.x * s.width + gap, a.y * s.height);
}

} // namespace effect_steps
