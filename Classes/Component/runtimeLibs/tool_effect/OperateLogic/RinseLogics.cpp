/*
 * Runs three tool logics that take bubbles away while a finger is down. They share one cycle:
 * touchDown records the point and starts a timer, touchMove only updates the recorded point, and
 * touchEnd or the destructor stops the timer. Each tick passes the collected bubbles to
 * bubble_rinse together with a hit test that reads the latest point. The logics differ in their
 * base class, their tuning numbers and the shape that isCrossRect tests.
 */
#include "Component/runtimeLibs/tool_effect/OperateLogic/RinseLogics.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/smearnode/SmearBone.h"
#include "engine/scene/sprite.h"

namespace {
constexpr int LOGIC_4_SAMPLES = 20;
constexpr size_t LOGIC_4_PER_TICK = 10;
constexpr float LOGIC_4_SHRINK = 0.3f;
constexpr float LOGIC_4_FADE = 0.3f;

constexpr float LOGIC_2_EXT_INTERVAL = 0.1f;
constexpr size_t LOGIC_2_EXT_PER_TICK = 10;
constexpr float LOGIC_2_EXT_SHRINK = 0.2f;
constexpr float LOGIC_2_EXT_FADE = 0.5f;

constexpr float VERTICAL_INTERVAL = 0.3f;
constexpr size_t VERTICAL_PER_TICK = 40;
constexpr float VERTICAL_SHRINK = 0.2f;
constexpr float VERTICAL_FADE = 0.2f;
} // namespace

// ---- Logic_4 ---------------------------------------------------------------------------------------

Logic_4::~Logic_4() {
    // The timer's callback holds a plain pointer to this logic, so it has to stop here too: a
    // logic destroyed in mid-touch gets no touchEnd, and a later tick would run on freed memory.
    bubble_rinse::stop(this);
}

void Logic_4::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    // Set before the timer starts, so that the first tick tests this touch's point and not where
    // the previous touch ended.
    checkPoint = point;
    // The interval is read at each touchDown, so a changed checkInterval takes effect with the
    // next touch.
    bubble_rinse::start(this, checkInterval, [this](float dt) { checkBubbles(dt); });
}

void Logic_4::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    OperateLogic::touchMove(previous, present);
    // No bubble is tested here; the next tick uses whichever point was stored last.
    checkPoint = present;
}

void Logic_4::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    bubble_rinse::stop(this);
}

void Logic_4::clearResults() {
    bubble_rinse::fadeAll(results, LOGIC_4_FADE);
}

void Logic_4::addNode(const bubble_rinse::NodeList& list) {
    bubble_rinse::addNodes(results, list);
}

void Logic_4::checkBubbles(float) {
    // The lambda reads checkPoint when it is called, so one callback serves the whole stroke.
    bubble_rinse::check(results, LOGIC_4_PER_TICK, LOGIC_4_SHRINK,
                        [this](engine::Node* bubble) { return isCrossRect(bubble, checkPoint); });
}

bool Logic_4::isCrossRect(engine::Node* bubble, const engine::Vec2& point) const {
    return bubble_rinse::segmentCrosses(bubble, point, LOGIC_4_SAMPLES);
}

// ---- Logic_2_ext -----------------------------------------------------------------------------------

Logic_2_ext::~Logic_2_ext() {
    bubble_rinse::stop(this);
}

void Logic_2_ext::touchDown(const engine::Vec2& point) {
    Logic_2::touchDown(point);
    checkPoint = point;
    // Ticks come every 0.1 s here, three for each one of the 0.3 s interval used by the vertical
    // logic.
    bubble_rinse::start(this, LOGIC_2_EXT_INTERVAL, [this](float dt) { checkBubbles(dt); });
}

void Logic_2_ext::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    Logic_2::touchMove(previous, present);
    checkPoint = present;
}

void Logic_2_ext::touchEnd(const engine::Vec2& point) {
    Logic_2::touchEnd(point);
    bubble_rinse::stop(this);
}

void Logic_2_ext::clearResults() {
    bubble_rinse::fadeAll(results, LOGIC_2_EXT_FADE);
    logic_support::fadeAndClear(m_pSmearBone);
}

void Logic_2_ext::addNode(const bubble_rinse::NodeList& list) {
    bubble_rinse::addNodes(results, list);
}

void Logic_2_ext::checkBubbles(float) {
    bubble_rinse::check(results, LOGIC_2_EXT_PER_TICK, LOGIC_2_EXT_SHRINK,
                        [this](engine::Node* bubble) { return isCrossRect(bubble, checkPoint); });
}

bool Logic_2_ext::isCrossRect(engine::Node* bubble, const engine::Vec2& point) const {
    return bubble_rinse::raysCross(bubble, point);
}

// ---- Logic_VerticallyErase -------------------------------------------------------------------------

Logic_VerticallyErase::~Logic_VerticallyErase() {
    bubble_rinse::stop(this);
}

void Logic_VerticallyErase::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    checkPoint = point;
    bubble_rinse::start(this, VERTICAL_INTERVAL, [this](float dt) { checkBubbles(dt); });
}

void Logic_VerticallyErase::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    OperateLogic::touchMove(previous, present);
    checkPoint = present;
}

void Logic_VerticallyErase::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    bubble_rinse::stop(this);
}

void Logic_VerticallyErase::clearResults() {
    bubble_rinse::fadeAll(results, VERTICAL_FADE);
}

void Logic_VerticallyErase::addNode(const bubble_rinse::NodeList& list) {
    bubble_rinse::addNodes(results, list);
}

void Logic_VerticallyErase::checkBubbles(float) {
    bubble_rinse::check(results, VERTICAL_PER_TICK, VERTICAL_SHRINK,
                        [this](engine::Node* bubble) { return isCrossRect(bubble, checkPoint); });
}

bool Logic_VerticallyErase::isCrossRect(engine::Node* bubble, const engine::Vec2& point) const {
    // The band is as wide as the tool's use picture; without one it holds nothing.
    engine::Sprite* use = tool ? tool->getUseSprite() : nullptr;
    // This is the content width without the sprite's scale, looked up again for each bubble, so a
    // use picture swapped during a touch counts from the next test on.
    const float width = use ? use->getContentSize().width : 0;
    return bubble_rinse::bandCrosses(bubble, point, width);
}
