/*
 * Turns finger moves into foam: touchMove gives the inherited foamMove a callback, which drops one
 * bubble at the point it receives while canCreate is open. One class closes that gate for a moment
 * once the foam is dense, the other leaves it open.
 */
#include "Component/effect/MyLogic/MyFoamLogics.h"

namespace {
constexpr size_t THROTTLE_FROM = 200; // from this many bubbles on, at most one per 0.02 s
} // namespace

MyLogic_1::~MyLogic_1() = default;

void MyLogic_1::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    foamMove(previous, present, [this](const engine::Vec2& p) { createBubbles(p); });
}

void MyLogic_1::createBubbles(const engine::Vec2& point) {
    if (!canCreate)
        return;
    // Counted before the drop: with 199 bubbles held this one is unthrottled, with 200 the gate
    // closes first.
    const bool crowded = results.size() >= THROTTLE_FROM;
    if (crowded)
        canCreate = false;
    if (dropBubble(point, EXT_BUBBLE_Z, randomBubbleScale(), EXT_GROW_SECONDS) && crowded)
        reopenLater();
}

MyLogic_5::~MyLogic_5() = default;

void MyLogic_5::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    foamMove(previous, present, [this](const engine::Vec2& p) { createBubbles(p); });
}

void MyLogic_5::createBubbles(const engine::Vec2& point) {
    if (!canCreate)
        return;
    dropBubble(point, EXT_BUBBLE_Z, randomBubbleScale(), EXT_GROW_SECONDS);
    canCreate = true;
}
