/*
 * Rinses bubbles on a timer rather than on each move. A touch starts the timer, moves only update
 * checkPoint, and each tick tests bubbles against that latest point until the finger lifts.
 */
#include "Component/effect/MyLogic/MyRinseLogics.h"

namespace {
constexpr float E4_INTERVAL = 0.1f;

constexpr float MY_2_INTERVAL = 0.1f;
constexpr int MY_2_SAMPLES = 50;
constexpr size_t MY_2_PER_TICK = 10;
constexpr float MY_2_SHRINK = 0.2f;
constexpr float MY_2_FADE = 0.1f;
} // namespace

MyLogic_e4::~MyLogic_e4() = default;

bool MyLogic_e4::init() {
    // Set ahead of the base init, so that anything it prepares already sees this interval.
    checkInterval = E4_INTERVAL;
    return Logic_4::init();
}

MyLogic_2::~MyLogic_2() {
    // The timer's callback captures this, so it must not outlive the object.
    bubble_rinse::stop(this);
}

void MyLogic_2::touchDown(const engine::Vec2& point) {
    Logic_2::touchDown(point);
    // Stored before the timer starts, or the first tick could test the point where the last stroke
    // ended.
    checkPoint = point;
    bubble_rinse::start(this, MY_2_INTERVAL, [this](float dt) { checkBubbles(dt); });
}

void MyLogic_2::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    Logic_2::touchMove(previous, present);
    checkPoint = present;
}

void MyLogic_2::touchEnd(const engine::Vec2& point) {
    Logic_2::touchEnd(point);
    bubble_rinse::stop(this);
}

void MyLogic_2::clearResults() {
    bubble_rinse::fadeAll(results, MY_2_FADE);
}

void MyLogic_2::addNode(bubble_rinse::NodeList& list) {
    bubble_rinse::addNodes(results, list);
    list.clear();
}

void MyLogic_2::checkBubbles(float) {
    bubble_rinse::check(results, MY_2_PER_TICK, MY_2_SHRINK,
                        [this](engine::Node* bubble) { return isCrossRect(bubble, checkPoint); });
}

bool MyLogic_2::isCrossRect(engine::Node* bubble, const engine::Vec2& point) const {
    return bubble_rinse::segmentCrosses(bubble, point, MY_2_SAMPLES);
}
