/*
 * Matches touch points against named rectangles around bone pictures. A refresh fills rectMap from
 * the armature, and the moves then look points up in it to report, hide or wear the bone. The
 * pausable classes put a flag check in front of the inherited move handling.
 */
#include "Component/effect/MyLogic/MyRectLogics.h"

#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "GameFramework/KestroLibrary/utils/StringHelper.h"
#include "engine/core/log.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"

namespace {
constexpr int E8_WEAR_LIMIT = 15; // the step acts on every 17th hit
constexpr engine::Vec2 E8_GROW_ORIGIN{-60, -50};
constexpr engine::Size E8_GROW_SIZE{80, 100};
} // namespace

MyLogic_3::~MyLogic_3() = default;

void MyLogic_3::dataRefresh() {
    if (!data)
        return; // no particle either: the base refresh is not run
    armature = logic_support::armatureOf(data);
    if (!armature) {
        engine::log("%s", logic_support::DATA_MISMATCH);
        return;
    }
    std::vector<std::string> names;
    // A name list that the splitter rejects leaves rectMap as it was.
    if (!StringHelper::splitWithForm(data->boneName, &names))
        return;
    for (const std::string& name : names) {
        engine::log("bone name = %s", name.c_str());
        engine::Bone* bone = armature->findBone(name);
        // A bone that is missing or shows nothing gets no rectangle, so moves over it are never
        // reported.
        engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
        if (display)
            rectMap.emplace(name, logic_support::displayWorldRect(bone, display->getContentSize()));
    }
}

void MyLogic_3::touchMove(const engine::Vec2& previous, const engine::Vec2&) {
    // The move's starting point is tested, so a bone is reported one move after the finger reaches
    // it.
    const std::string name = isInRect(previous);
    if (name != logic_support::NO_RECT)
        postLogicEvent(ToolEvents::LOGIC_DONE, name);
}

MyLogic_e6::~MyLogic_e6() = default;

void MyLogic_e6::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    hideEntered(previous, present);
}

MyLogic_e8::~MyLogic_e8() = default;

void MyLogic_e8::dataRefresh() {
    OperateLogic_rect::dataRefresh();
    if (!logic_support::armatureOf(data))
        return; // the rectangles were not rebuilt, so they are grown already
    for (auto& [name, rect] : rectMap) {
        // The size must grow by more than the origin shifts to gain on the far sides too: a 50 x
        // 60 rectangle at (100, 100) becomes 130 x 160 at (40, 50), so its right edge goes from
        // 150 to 170.
        rect.origin = rect.origin + E8_GROW_ORIGIN;
        rect.size = rect.size + E8_GROW_SIZE;
    }
}

void MyLogic_e8::touchMove(const engine::Vec2& previous, const engine::Vec2&) {
    wear(previous, E8_WEAR_LIMIT);
}

Logic_5_Ext::~Logic_5_Ext() = default;

void Logic_5_Ext::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    if (!logicPause)
        Logic_5::touchMove(previous, present);
}

Logic_6_Ext::~Logic_6_Ext() = default;

void Logic_6_Ext::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    if (!logicPause)
        hideEntered(previous, present);
}
