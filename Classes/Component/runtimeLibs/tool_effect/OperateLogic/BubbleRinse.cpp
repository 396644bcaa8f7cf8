/*
 * Removes foam bubbles that a tool's reach touches. A caller keeps the list and the timer's owner;
 * the functions here hold no state between calls. addNodes fills the list, start makes the ticks,
 * and check applies whatever CrossTest it is given. segmentCrosses, raysCross and bandCrosses are
 * ready-made reach tests that check single points instead of intersecting whole shapes.
 */
#include "Component/runtimeLibs/tool_effect/OperateLogic/BubbleRinse.h"

#include "engine/actions/actions.h"
#include "engine/core/scheduler.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

namespace bubble_rinse {
namespace {
// Together with the owner this key identifies the timer, so start and stop must use the same one.
const char* const CHECK_TIMER = "bubble_rinse::checkBubbles";
constexpr float SHRUNK_SCALE = 0.1f;
constexpr int RAY_SAMPLES = 40;
constexpr float RAY_STEP = 8;
constexpr float RAY_ANGLES_DEGREES[] = {-135, -80};
constexpr float BAND_HEIGHT = 300;
constexpr float DEGREES_TO_RADIANS = float(M_PI / 180.0);

engine::Vec2 anchorInWorld(const engine::Node* bubble) {
    return bubble->convertToWorldSpace(bubble->getAnchorPointInPoints());
}
} // namespace

void start(void* owner, float interval, std::function<void(float)> tick) {
    engine::Director::getInstance()->getScheduler()->schedule(std::move(tick), owner, interval, false,
                                                              CHECK_TIMER);
}

void stop(void* owner) {
    // Tolerates a missing director or scheduler, as there is then no timer to remove.
    if (auto* director = engine::Director::getInstance(); director && director->getScheduler())
        director->getScheduler()->unschedule(CHECK_TIMER, owner);
}

void addNodes(NodeList& results, const NodeList& list) {
    for (const auto& node : list) {
        auto same = [&node](const engine::RefPtr<engine::Node>& n) { return n.get() == node.get(); };
        // Compares against results as it grows, so a node that occurs twice in list is also added
        // once. Null entries are skipped.
        if (node && std::none_of(results.begin(), results.end(), same))
            results.push_back(node);
    }
}

void check(NodeList& results, size_t perTick, float shrinkSeconds, const CrossTest& crossed) {
    size_t removed = 0;
    for (auto it = results.begin(); it != results.end() && removed < perTick;) {
        engine::Node* bubble = it->get();
        if (!crossed(bubble)) {
            ++it;
            continue;
        }
        // Started before the erase below, which drops the list's reference to the bubble.
        bubble->runAction(engine::Sequence::create(engine::ScaleTo::create(shrinkSeconds, SHRUNK_SCALE),
                                                   engine::RemoveSelf::create()));
        it = results.erase(it); // the next bubble is examined in the same tick
        ++removed;
    }
}

void fadeAll(NodeList& results, float seconds) {
    for (auto& bubble : results)
        bubble->runAction(
            engine::Sequence::create(engine::FadeOut::create(seconds), engine::RemoveSelf::create()));
    results.clear();
}

engine::Rect bubbleRect(const engine::Node* bubble) {
    return engine::Rect(anchorInWorld(bubble), bubble->getContentSize());
}

bool segmentCrosses(const engine::Node* bubble, engine::Vec2 p, int n) {
    const engine::Rect rect = bubbleRect(bubble);
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / double(n);
        // For p = (100, 60) and n = 4 the samples are (25, -15), (50, 10), (75, 35) and (100, 60).
        // An n of 0 or less tests nothing and gives false.
        const engine::Vec2 sample(float(t * p.x), float(t * p.x + p.y - p.x));
        if (rect.containsPoint(sample))
            return true;
    }
    return false;
}

bool raysCross(const engine::Node* bubble, engine::Vec2 p) {
    const engine::Rect rect = bubbleRect(bubble);
    for (int i = 0; i < RAY_SAMPLES; ++i) {
        // i runs from 0 to 39, so the last sample on each ray lies 312 points from p.
        const float d = RAY_STEP * float(i);
        for (float degrees : RAY_ANGLES_DEGREES) {
            const float a = degrees * DEGREES_TO_RADIANS;
            if (rect.containsPoint(p + engine::Vec2(std::cos(a), std::sin(a)) * d))
                return true;
        }
    }
    return false;
}

bool bandCrosses(const engine::Node* bubble, engine::Vec2 p, float width) {
    // For p = (200, 500) and a width of 80 the band spans x 160 to 240 and y 200 to 500. The
    // bubble's size plays no part.
    const engine::Rect band(p.x - width / 2, p.y - BAND_HEIGHT, width, BAND_HEIGHT);
    return band.containsPoint(anchorInWorld(bubble));
}

} // namespace bubble_rinse
