#include "Component/runtimeLibs/tool_effect/OperateLogic/LogicSupport.h"

#include "Component/smearnode/SmearBone.h"
#include "GameFramework/KestroLibrary/utils/StringHelper.h"
#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"

namespace logic_support {
namespace {
constexpr float CLEAR_FADE_SECONDS = 0.3f;
constexpr uint8_t OPAQUE = 255;
// Marks the wipe on a canvas picture, so that a new wipe replaces one still under way.
constexpr int CLEAR_ACTION_TAG = 0x5e4c;
} // namespace

engine::Armature* armatureOf(const ToolBean* bean) {
    return bean ? dynamic_cast<engine::Armature*>(bean->model) : nullptr;
}

engine::Bone* findBone(const engine::Armature* armature, const std::string& name) {
    return armature ? armature->findBone(name) : nullptr;
}

SmearBone* canvasOf(const engine::Bone* bone) {
    return bone ? dynamic_cast<SmearBone*>(bone->getDisplayRenderNode()) : nullptr;
}

SmearBone* makeCanvas(engine::Bone* bone, const std::string& targetPath, const std::string& brushPath) {
    if (!bone)
        return nullptr;
    SmearBone* canvas = SmearBone::createWithBone(bone, targetPath, brushPath);
    if (canvas)
        canvas->antiAliasing();
    return canvas;
}

void fadeAndClear(SmearNode* canvas) {
    if (!canvas || !canvas->getSprite())
        return;
    // A bone display is not part of the running tree; entering it by hand lets the fade advance.
    canvas->onEnter();
    engine::Sprite* picture = canvas->getSprite();
    engine::RefPtr<SmearNode> held(canvas); // released when the fade ends
    auto clear = [held, picture] {
        held->clearSelf();
        picture->setOpacity(OPAQUE);
        held->onExit();
    };
    // A wipe still under way is replaced: left paused by the end of this one, it would clear a later
    // stroke when the canvas is entered again.
    picture->stopActionByTag(CLEAR_ACTION_TAG);
    engine::Action* wipe = picture->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(CLEAR_FADE_SECONDS),
                              engine::TintTo::create(CLEAR_FADE_SECONDS, engine::Color3B::black())),
        engine::CallFunc::create(clear)));
    if (wipe)
        wipe->setTag(CLEAR_ACTION_TAG);
}

engine::Vec2 displayToWorld(engine::Bone* bone, engine::Vec2 displayPoint) {
    return bone ? bone->getDisplayToWorldTransform().apply(displayPoint) : displayPoint;
}

engine::Rect displayWorldRect(engine::Bone* bone, engine::Size size) {
    return engine::Rect(displayToWorld(bone, engine::Vec2(0, 0)), size);
}

std::vector<std::string> splitNames(const std::string& text, bool plainAsOne) {
    std::vector<std::string> names;
    if (!StringHelper::splitWithForm(text, &names) && plainAsOne && !text.empty())
        names.push_back(text);
    return names;
}

} // namespace logic_support
