// The scene helper's layouts and timelines, armature bones and movement chains, captures into render
// textures and delayed calls.
#include "Component/helper/GameHelper.h"

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/layout/layout_loader.h"
#include "engine/layout/timeline.h"
#include "engine/layout/widget_reader.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_animation.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skin.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_component.h"

#include <cstdarg>
#include <cstring>
#include <deque>

namespace {

/// The text that ends the name list of sequenceAniamtions.
constexpr const char* SEQUENCE_END = "SequenceEnd";

/// The movement chain shared by every armature: names still to play and the one playing now.
struct MovementChain {
    std::deque<std::string> queue;
    std::string current;
};

MovementChain& chain() {
    static MovementChain* shared = new MovementChain(); // kept for the life of the process
    return *shared;
}

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

/// What a capture changes on a node, to put back afterwards.
struct SavedPlacement {
    engine::Node* node;
    float scaleX, scaleY;
    bool ignoreAnchor;
    engine::Vec2 position, anchor;

    explicit SavedPlacement(engine::Node* n)
        : node(n), scaleX(n->getScaleX()), scaleY(n->getScaleY()),
          ignoreAnchor(n->isIgnoreAnchorPointForPosition()), position(n->getPosition()),
          anchor(n->getAnchorPoint()) {}
    void restore() const {
        node->setScale(scaleX, scaleY);
        node->setIgnoreAnchorPointForPosition(ignoreAnchor);
        node->setPosition(position);
        node->setAnchorPoint(anchor);
    }
};

/// A canvas of whole-pixel size with the nodes drawn on transparent, complete when it returns.
engine::RenderTexture* renderNodes(const std::vector<engine::Node*>& nodes, engine::Size size) {
    engine::RenderTexture* canvas = engine::RenderTexture::create(int(size.width), int(size.height));
    if (!canvas)
        return nullptr;
    canvas->beginWithClear(0, 0, 0, 0);
    for (engine::Node* node : nodes)
        canvas->renderNode(node);
    canvas->end();
    if (engine::Texture2D* texture = canvas->getTexture())
        texture->setAntiAliasTexParameters();
    return canvas;
}

std::vector<SavedPlacement> savePlacements(const std::vector<engine::Node*>& nodes) {
    std::vector<SavedPlacement> saved;
    for (engine::Node* node : nodes)
        if (node)
            saved.emplace_back(node);
    return saved;
}

float fitScale(engine::Size size) {
    const engine::Size visible = visibleSize();
    return std::max(size.width / visible.width, size.height / visible.height);
}

void walkWidgets(engine::Node* node, const GameHelper::WidgetCallback& callback, bool buttonsOnly) {
    if (!node)
        return;
    for (engine::Node* child : node->getChildren()) {
        auto* widget =
            buttonsOnly ? dynamic_cast<engine::ui::Button*>(child) : dynamic_cast<engine::ui::Widget*>(child);
        if (widget)
            widget->addTouchEventListener(callback);
        else
            walkWidgets(child, callback, buttonsOnly);
    }
}

} // namespace

// ---- layouts and timelines ---------------------------------------------------------------------------

engine::Node* GameHelper::loadCSB(const std::string& file, const std::string& sizeNodeName) {
    engine::Node* root = engine::LayoutLoader::createNode(file);
    if (!root)
        return nullptr;
    engine::ui::doLayout(root);
    if (!sizeNodeName.empty())
        if (engine::Node* sizeNode = findViewByName<engine::Node>(root, sizeNodeName))
            root->setContentSize(sizeNode->getContentSize());
    return root;
}

engine::Timeline* GameHelper::getActionTimeLine(const std::string& file, engine::Node* node) {
    engine::Timeline* timeline = engine::LayoutLoader::createTimeline(file);
    if (timeline && node)
        node->runAction(timeline);
    return timeline;
}

engine::Node* GameHelper::loadRunCSBAction(const std::string& file, const std::string& animation, bool loop,
                                           std::function<void(engine::Node*, engine::Timeline*)> callback) {
    engine::Node* root = loadCSB(file);
    if (!root)
        return nullptr;
    engine::Timeline* timeline = getActionTimeLine(file, root);
    if (!timeline)
        return root;
    root->stopAllActions();
    root->runAction(timeline);
    // The hook holds the timeline weakly (it is the root's action); it clears itself on the first pass.
    auto pending =
        std::make_shared<std::function<void(engine::Node*, engine::Timeline*)>>(std::move(callback));
    timeline->setLastFrameCallFunc([timeline, root, pending] {
        auto call = std::move(*pending);
        *pending = nullptr;
        engine::RefPtr<engine::Node> keepRoot(root);
        engine::RefPtr<engine::Timeline> keepTimeline(timeline);
        timeline->clearLastFrameCallFunc();
        if (call)
            call(root, timeline);
    });
    timeline->play(animation, loop);
    return root;
}

engine::ui::Widget* GameHelper::loadWidgetFromJson(const std::string& file) {
    return engine::WidgetReader::createWidget(file);
}

void GameHelper::setWidgetsEvent(engine::Node* root, const WidgetCallback& callback) {
    walkWidgets(root, callback, false);
}

void GameHelper::setButtonsEvent(engine::Node* root, const WidgetCallback& callback) {
    walkWidgets(root, callback, true);
}

// ---- armatures ----------------------------------------------------------------------------------------

void GameHelper::changeBoneSkin(engine::Armature* armature, const std::string& boneName,
                                const std::string& image) {
    changeBoneSkin(armature, boneName, engine::Sprite::create(image));
}

void GameHelper::changeBoneSkin(engine::Armature* armature, const std::string& boneName,
                                engine::Sprite* sprite) {
    ENGINE_ASSERT(armature, "The Armature is nullptr");
    if (!armature)
        return;
    engine::Bone* bone = armature->getBone(boneName);
    if (!bone || !sprite)
        return;
    bone->changeDisplayWithIndex(0, true);
    if (auto* skin = dynamic_cast<engine::Skin*>(bone->getDisplayRenderNode())) {
        if (engine::SpriteFrame* frame = sprite->getSpriteFrame())
            skin->setSpriteFrame(frame);
        return;
    }
    bone->addDisplay(sprite, 0);
    bone->changeDisplayWithIndex(0, true);
}

namespace {

/// The named bone for hideBone and showBone; null when there is none (a null armature is logged).
engine::Bone* boneToShowOrHide(engine::Armature* armature, const std::string& boneName) {
    if (!armature) {
        engine::log("Armature can not be nullptr!");
        return nullptr;
    }
    return armature->getBone(boneName);
}

} // namespace

void GameHelper::hideBone(engine::Armature* armature, const std::string& boneName) {
    engine::Bone* bone = boneToShowOrHide(armature, boneName);
    if (!bone)
        return;
    if (engine::Node* display = bone->getDisplayRenderNode())
        display->setOpacity(0);
    bone->changeDisplayWithIndex(-1, true);
}

void GameHelper::showBone(engine::Armature* armature, const std::string& boneName) {
    engine::Bone* bone = boneToShowOrHide(armature, boneName);
    if (!bone)
        return;
    if (bone->getCurrentDisplayIndex() < 0)
        bone->changeDisplayWithIndex(0, true);
    if (engine::Node* display = bone->getDisplayRenderNode())
        display->setOpacity(255);
}

void GameHelper::setBonesBlendFuncAlpha(engine::Armature* armature) {
    if (!armature)
        return;
    for (const auto& bone : armature->getAllBones())
        bone->setBlendFunc(engine::BlendFunc::premultiplied());
}

void GameHelper::changeSkinWithScale(engine::Armature* armature, const std::string& boneName,
                                     engine::Node* node, float scale) {
    if (!armature || !node)
        return;
    engine::Bone* bone = armature->getBone(boneName);
    if (!bone)
        return;
    const engine::BonePose& setup = bone->getBoneData()->setup;
    node->setPosition(setup.x * (1 - scale), setup.y * (1 - scale));
    bone->addDisplay(node, 0);
    bone->changeDisplayWithIndex(0, true);
}

void GameHelper::sequenceAniamtions(engine::Armature* armature, const char* first, ...) {
    std::vector<std::string> names;
    if (first)
        names.emplace_back(first);
    va_list args;
    va_start(args, first);
    // The end is recognised by its text, so a copy of the marker ends the list as well.
    for (const char* name = va_arg(args, const char*); name && std::strcmp(name, SEQUENCE_END) != 0;
         name = va_arg(args, const char*))
        names.emplace_back(name);
    va_end(args);
    sequenceAniamtions(armature, names);
}

void GameHelper::sequenceAniamtions(engine::Armature* armature, const std::vector<std::string>& names) {
    if (!armature || !armature->getAnimation() || names.empty())
        return;
    MovementChain& c = chain();
    c.queue.assign(names.begin(), names.end());
    startSequenceStep(armature);
}

void GameHelper::startSequenceStep(engine::Armature* armature) {
    MovementChain& c = chain();
    c.current = c.queue.front();
    c.queue.pop_front();
    armature->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* target, engine::MovementEventType type, const std::string& movement) {
            MovementChain& ch = chain();
            engine::log("%s = %s, t = %d, size = %d", movement.c_str(), ch.current.c_str(), int(type),
                        int(ch.queue.size()));
            if (movement == ch.current && type == engine::MovementEventType::COMPLETE && !ch.queue.empty()) {
                startSequenceStep(target);
            } else if (ch.queue.empty()) {
                target->getAnimation()->setMovementEventCallFunc(nullptr);
                ch.queue.clear();
                ch.current.clear();
            }
        });
    armature->getAnimation()->play(c.current, -1, -1);
}

// ---- capture ------------------------------------------------------------------------------------------

engine::RenderTexture* GameHelper::captureScreen(const std::vector<engine::Node*>& nodes, engine::Size size,
                                                 bool scaleOne) {
    if (size.width < 1 || size.height < 1) {
        engine::log("GameHelper::captureScreen: empty size %.1f x %.1f", size.width, size.height);
        return nullptr;
    }
    const float s = scaleOne ? 1.0f : fitScale(size);
    const std::vector<SavedPlacement> saved = savePlacements(nodes);
    for (const SavedPlacement& p : saved) {
        p.node->setIgnoreAnchorPointForPosition(false);
        p.node->setScale(s);
        p.node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        p.node->setPosition(size.width / 2, size.height / 2);
    }
    engine::RenderTexture* canvas = renderNodes(nodes, size);
    for (const SavedPlacement& p : saved)
        p.restore();
    return canvas;
}

engine::RenderTexture* GameHelper::captureScreenWithSize(const std::vector<engine::Node*>& nodes,
                                                         engine::Size size) {
    if (size.width < 1 || size.height < 1) {
        engine::log("GameHelper::captureScreenWithSize: empty size %.1f x %.1f", size.width, size.height);
        return nullptr;
    }
    const float s = fitScale(size);
    const engine::Size render(size.width / s, size.height / s);
    const engine::Size visible = visibleSize();
    const engine::Vec2 offset((render.width - visible.width) * 0.5f, (render.height - visible.height) * 0.5f);
    const std::vector<SavedPlacement> saved = savePlacements(nodes);
    for (const SavedPlacement& p : saved) {
        p.node->setAnchorPoint(engine::Vec2(0, 0));
        p.node->setIgnoreAnchorPointForPosition(false);
        p.node->setPosition(offset);
    }
    engine::RenderTexture* canvas = renderNodes(nodes, render);
    for (const SavedPlacement& p : saved)
        p.restore();
    return canvas;
}

engine::RenderTexture* GameHelper::captureNodeImage(engine::Node* node) {
    if (!node)
        return nullptr;
    const engine::Size size = node->getContentSize();
    if (size.width < 1 || size.height < 1) {
        engine::log("GameHelper::captureNodeImage: node has no content size");
        return nullptr;
    }
    const engine::Vec2 position = node->getPosition();
    node->setPosition(size.width / 2, size.height / 2);
    engine::RenderTexture* canvas = renderNodes({node}, size);
    node->setPosition(position);
    return canvas;
}

engine::Sprite* GameHelper::getScaleSprite(engine::Sprite* sprite, float scale) {
    ENGINE_ASSERT(sprite, "GameHelper::getScaleSprite: no sprite");
    if (!sprite)
        return nullptr;
    const engine::Vec2 anchor = sprite->getAnchorPoint();
    const engine::Vec2 position = sprite->getPosition();
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(0, 0);
    sprite->setScale(scale);
    const engine::Size size = sprite->getContentSize();
    engine::RenderTexture* canvas =
        engine::RenderTexture::create(int(size.width * scale), int(size.height * scale));
    if (canvas) {
        canvas->beginWithClear(0, 0, 0, 0); // a new canvas holds undefined pixels
        canvas->renderNode(sprite);
        canvas->end();
    }
    sprite->setPosition(position);
    sprite->setAnchorPoint(anchor);
    if (!canvas)
        return nullptr;
    engine::Texture2D* texture = canvas->getTexture();
    texture->setAntiAliasTexParameters();
    // The canvas holds its rows bottom first, so the picture is shown flipped, as the canvas shows it.
    engine::Sprite* result = engine::Sprite::createWithTexture(texture);
    result->setFlippedY(true);
    return result;
}

// ---- delays -------------------------------------------------------------------------------------------

std::string GameHelper::delayInvoked(float delay, std::function<void()> callback, engine::Node* node) {
    const std::string id = randomUUID(false);
    engine::Node* parent = node ? node : engine::Director::getInstance()->getRunningScene();
    if (!parent)
        return id;
    engine::Node* helper = engine::Node::create();
    parent->addChild(helper);
    helper->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                               engine::CallFunc::create([callback] {
                                                   if (callback)
                                                       callback();
                                               }),
                                               engine::RemoveSelf::create(true)));
    return id;
}
