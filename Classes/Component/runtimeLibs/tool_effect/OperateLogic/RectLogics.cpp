/*
 * Maps a touch to a bone name by testing it against stored world rectangles, then changes the
 * opacity of that bone's display or posts an event with a name. collectRects does the shared part
 * of a refresh and takes a function that supplies each bone's rectangle, so a logic can change the
 * geometry without repeating the search. A refresh has to come before the moves, as it fills both
 * the armature and rectMap. The moves then go from isInRect to displayOf, which looks the bone up
 * again by name, so a display exchanged since the refresh is still the one that changes.
 */
#include "Component/runtimeLibs/tool_effect/OperateLogic/RectLogics.h"

#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"

using logic_support::NO_RECT;

namespace {
constexpr uint8_t OPAQUE = 255;
constexpr int WEAR_STEP = 51;          // five steps from 255 to 0
// Full opacity falls 255, 204, 153, 102, 51, 0: the picture at 51 still takes its last step, and
// the one at 0 is left alone.
constexpr int WORN_OUT_OPACITY = 50;   // a picture at or below this is left alone
constexpr int LOGIC_8_WEAR_LIMIT = 40; // the step acts on every 42nd hit
constexpr int32_t DEFAULT_MONITOR_DISTANCE = 5000;

/// Bones whose name contains the pattern (an empty pattern matches every bone).
bool nameMatches(const std::string& name, const std::string& pattern) {
    // The match is on any part of the name, so the pattern "nail_1" also takes in "nail_10".
    return name.find(pattern) != std::string::npos;
}
} // namespace

// ---- OperateLogic_rect -----------------------------------------------------------------------------

OperateLogic_rect::~OperateLogic_rect() = default;

void OperateLogic_rect::collectRects(
    const std::function<std::optional<engine::Rect>(engine::Bone*)>& rectOf) {
    OperateLogic::dataRefresh();
    if (!data)
        return;
    armature = logic_support::armatureOf(data);
    if (!armature)
        return;
    rectMap.clear();
    for (const auto& [name, bone] : armature->getBoneDic())
        if (nameMatches(name, data->boneName))
            if (std::optional<engine::Rect> rect = rectOf(bone))
                rectMap[name] = *rect;
}

void OperateLogic_rect::dataRefresh() {
    collectRects([](engine::Bone* bone) -> std::optional<engine::Rect> {
        engine::Node* display = bone->getDisplayRenderNode();
        // A bone that shows nothing at refresh gets no rectangle, and it stays out until the next
        // refresh even if it gains a display meanwhile.
        if (!display)
            return std::nullopt;
        return logic_support::displayWorldRect(bone, display->getContentSize());
    });
}

std::string OperateLogic_rect::isInRect(const engine::Vec2& point) const {
    // The map is sorted by name, so where rectangles overlap the alphabetically first bone wins.
    for (const auto& [name, rect] : rectMap)
        if (rect.containsPoint(point))
            return name;
    // Callers compare with this marker to detect a miss, so a bone of that very name could not be
    // told from one.
    return NO_RECT;
}

engine::Node* OperateLogic_rect::displayOf(const std::string& boneName) const {
    engine::Bone* bone = logic_support::findBone(armature, boneName);
    return bone ? bone->getDisplayRenderNode() : nullptr;
}

// ---- Logic_5 ---------------------------------------------------------------------------------------

Logic_5::~Logic_5() = default;

void Logic_5::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    OperateLogic::touchMove(previous, present);
    const std::string name = isInRect(previous);
    if (name == NO_RECT)
        return;
    if (logic_support::findBone(armature, name)) {
        if (engine::Node* display = displayOf(name))
            display->setOpacity(OPAQUE);
        postLogicEvent(ToolEvents::LOGIC_DONE, name);
    }
    // The erasure also uncovers overlaps: if "a" and "b" both hold the point, the first move
    // reveals "a" and the next one reveals "b". `name` is a copy, so it stays valid while its
    // entry is removed.
    rectMap.erase(name); // each rectangle reveals once per refresh
}

// ---- Logic_6 ---------------------------------------------------------------------------------------

Logic_6::~Logic_6() = default;

void Logic_6::dataRefresh() {
    collectRects([this](engine::Bone* bone) -> std::optional<engine::Rect> {
        // collectRects sets the armature before it calls this function, so it can be used here
        // without a test. A centre at (100, 100) with size 40 x 20 gives a rectangle starting at
        // (80, 90).
        const engine::Vec2 centre = armature->convertToWorldSpace(bone->getPositionInArmature());
        const engine::Size size = bone->getContentSize();
        return engine::Rect(centre - engine::Vec2(size.width / 2, size.height / 2), size);
    });
}

// hideEntered, being a member of Logic_6, resolves to this test and not to the point test of the
// base. Without a tool or its use picture nothing is ever hit.
std::string Logic_6::isInRect(const engine::Vec2&) const {
    engine::Sprite* use = tool ? tool->getUseSprite() : nullptr;
    if (!use)
        return NO_RECT;
    const engine::Rect picture(use->convertToWorldSpace(engine::Vec2(0, 0)), use->getContentSize());
    for (const auto& [name, rect] : rectMap)
        if (rect.intersectsRect(picture))
            return name;
    return NO_RECT;
}

void Logic_6::hideEntered(const engine::Vec2& previous, const engine::Vec2& present) {
    OperateLogic::touchMove(previous, present);
    const std::string name = isInRect(previous);
    if (name == NO_RECT || !logic_support::findBone(armature, name))
        return;
    if (engine::Node* display = displayOf(name))
        display->setOpacity(0);
    // The rectangle stays in the map, unlike in Logic_5, so the event repeats for as long as the
    // picture meets it.
    postLogicEvent(ToolEvents::LOGIC_DONE, name);
}

void Logic_6::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    hideEntered(previous, present);
}

// ---- Logic_7 ---------------------------------------------------------------------------------------

Logic_7::~Logic_7() = default;

void Logic_7::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    // A missing bean does not suppress the event; it goes out with an empty name, as in the other
    // stages below.
    postLogicEvent(ToolEvents::LOGIC_BEGIN, data ? data->boneName : "");
}

void Logic_7::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    OperateLogic::touchMove(previous, present);
    postLogicEvent(ToolEvents::LOGIC_MOVE, data ? data->boneName : "");
}

void Logic_7::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    postLogicEvent(ToolEvents::LOGIC_DONE, data ? data->boneName : "");
}

void Logic_7::touchClick(const engine::Vec2& point) {
    OperateLogic::touchClick(point);
    postLogicEvent(ToolEvents::LOGIC_CLICK, data ? data->boneName : "");
}

// ---- Logic_8 ---------------------------------------------------------------------------------------

Logic_8::~Logic_8() = default;

void Logic_8::touchMove(const engine::Vec2& previous, const engine::Vec2&) {
    wear(previous, LOGIC_8_WEAR_LIMIT);
}

void Logic_8::wear(const engine::Vec2& previous, int32_t limit) {
    const std::string name = isInRect(previous);
    if (name == NO_RECT || !logic_support::findBone(armature, name))
        return;
    // One counter serves all the bones, so 30 hits on one and 12 on another make the 42nd, and the
    // bone under that last hit is the one that wears.
    const int32_t old = moveCounter++;
    if (old <= limit)
        return;
    // The count restarts before the display is checked, so a hit on a worn-out or missing picture
    // uses up the round as well.
    moveCounter = 0;
    engine::Node* display = displayOf(name);
    if (!display || display->getOpacity() <= WORN_OUT_OPACITY)
        return;
    postLogicEvent(ToolEvents::LOGIC_DONE, name);
    if (data && !data->particle.empty() && targetNode) {
        if (engine::ParticleSystem* burst = engine::ParticleSystem::create(data->particle)) {
            burst->setAutoRemoveOnFinish(true);
            burst->setPosition(previous); // the world point is used as the position in the target node
            targetNode->addChild(burst);
        }
    }
    // The opacity is at least 51 here because of the check above, so the subtraction cannot go
    // below 0 and wrap round to a nearly opaque value.
    display->setOpacity(uint8_t(display->getOpacity() - WEAR_STEP));
}

// ---- Logic_CalcDistance ----------------------------------------------------------------------------

Logic_CalcDistance::~Logic_CalcDistance() = default;

void Logic_CalcDistance::dataRefresh() {
    OperateLogic_rect::dataRefresh();
    movedDistance = 0;
    // A distance set earlier survives the refresh; the default replaces only 0.
    if (monitorDistance == 0)
        monitorDistance = DEFAULT_MONITOR_DISTANCE;
}

void Logic_CalcDistance::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    OperateLogic::touchMove(previous, present);
    const std::string name = isInRect(previous);
    if (name == NO_RECT)
        return;
    // The conversion drops the fraction at each move: 10 plus a move of 2.7 gives 12.
    movedDistance = int32_t(float(movedDistance) + (present - previous).length());
    engine::Node* display = displayOf(name);
    if (!display)
        return;
    // movedDistance is never negative, so this test also guarantees a divisor above 0. At 1250 of
    // 5000, 0.75 is left and the opacity becomes 191. The total is shared, so any bone entered
    // next takes its opacity from the same sum.
    if (movedDistance < monitorDistance) {
        const double left = 1.0 - double(movedDistance) / double(monitorDistance);
        display->setOpacity(uint8_t(left * 255));
        postLogicEvent(ToolEvents::LOGIC_MOVE, data ? data->boneName : "");
    } else {
        // No event is posted from here on; isLogicDone turns true at this same limit.
        display->setOpacity(0);
    }
}
