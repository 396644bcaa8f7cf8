// The chocolate itself: the model armature with its three shape layers, the decoration area, the colour
// fill smeared inside the shape's outline, the pattern and the stickers, both clipped to the outline.
#include "scenes/chocolate/ChocolateDiyScene.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/EraseLogics.h"
#include "Component/smearnode/SmearClippingBone.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "scenes/chocolate/NailDecoSprite.h"
#include "scenes/common/TraySetup.h"

#include <cstdio>

using engine::Vec2;

namespace {
constexpr const char* ANCHOR_BONE = "chocolate_shape_2";
constexpr float DECO_SIZE = 460;
constexpr float STENCIL_THRESHOLD = 0.5f;
constexpr int PATTERN_CLIP_Z = 20, STICKER_CLIP_Z = 40, DECORATION_Z = 50;
constexpr float STICKER_MIN_SCALE = 0.5f, STICKER_MAX_SCALE = 2.0f;
// The pack's chocolates are at most 390 points tall: raised this much above the middle, they clear the
// tray's table below and the bar's corner buttons above. The model keeps scale 1, so that a sticker
// under it follows the finger point for point.
constexpr float MODEL_RISE = 65;

std::string shapePicture(int shape, int part) {
    char path[128];
    std::snprintf(path, sizeof path, "content/chocolate/chocolate_shape/%d_%d.png", shape, part);
    return path;
}

Logic_SmearClippingBone* fillLogicOf(Tool* tool) {
    return tool ? dynamic_cast<Logic_SmearClippingBone*>(tool->getLogic()) : nullptr;
}
} // namespace

void ChocolateDiyScene::initModel() {
    // The item panel comes first: the chocolate and the box keep clear of it.
    initRightTable();
    m_model = tray_setup::loadModel(MODEL_FILE, MODEL_NAME, "ChocolateDiyScene::initModel");
    if (m_model) {
        const engine::Size screen = gameFramework::SCREEN_SIZE;
        const Vec2 at =
            gameFramework::CFVec2(screen.width / 2 - 20, screen.height / 2 + MODEL_RISE, false, false);
        // Every shape's pictures are as wide as the starting ones, so one reach serves all.
        const float reach = m_model->getBoundingBox().getMaxX() - m_model->getPositionX();
        m_model->setPosition(Vec2(besidePanel(at.x, reach), at.y));
        // The picture of the chocolate for the gift box is taken at this size around the model's origin.
        m_model->setContentSize(engine::Size(DECO_SIZE, DECO_SIZE));
        tray_setup::addModel(this, m_model, 0);
    }
    initModelSpine();
    if (!m_model)
        return;
    // The decoration area: an invisible square on the chocolate, kept in world coordinates.
    engine::ColorLayer* area =
        engine::ColorLayer::create(engine::Color4B(250, 250, 0, 0), DECO_SIZE, DECO_SIZE);
    area->setPosition(Vec2(-225, -220));
    m_model->addChild(area);
    const engine::AffineTransform toWorld = area->getNodeToWorldTransform();
    const Vec2 a = toWorld.apply(Vec2(0, 0)), b = toWorld.apply(Vec2(DECO_SIZE, DECO_SIZE));
    m_decoRect =
        engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

void ChocolateDiyScene::replaceModel() {
    for (int part = 1; part <= 3; ++part) {
        char bone[64];
        std::snprintf(bone, sizeof bone, "chocolate_shape_%d", part);
        if (m_model && m_model->getBone(bone))
            GameHelper::getInstance()->changeBoneSkin(m_model, bone, shapePicture(1, part));
    }
}

void ChocolateDiyScene::initDecoChocolateLayer() {
    m_stickerClip = engine::ClippingNode::create();
    m_patternClip = engine::ClippingNode::create();
    setClippingNode(m_shapeIndex);
    m_patternSprite = engine::Sprite::create();
    m_patternClip->addChild(m_patternSprite, DECORATION_Z);
}

void ChocolateDiyScene::setClippingNode(int shape) {
    engine::Bone* bone = m_model ? m_model->getBone(ANCHOR_BONE) : nullptr;
    if (!bone || !m_stickerClip || !m_patternClip) {
        engine::log("ChocolateDiyScene::setClippingNode: no bone %s", ANCHOR_BONE);
        return;
    }
    const Vec2 at = bone->getPositionInArmature();
    engine::Sprite* stencil = engine::Sprite::create(shapePicture(shape, 2));
    if (!stencil)
        stencil = engine::Sprite::create();
    for (engine::ClippingNode* clip : {m_stickerClip.get(), m_patternClip.get()}) {
        clip->setContentSize(stencil->getContentSize());
        if (engine::Node* old = clip->getStencil(); old && old->isRunning())
            old->onExit();
        clip->setStencil(stencil);
        clip->setAlphaThreshold(STENCIL_THRESHOLD);
        clip->setPosition(at);
        if (!clip->getParent())
            m_model->addChild(clip, clip == m_stickerClip.get() ? STICKER_CLIP_Z : PATTERN_CLIP_Z);
    }
    Logic_SmearClippingBone* fill = fillLogicOf(getFillTool());
    if (!fill || !fill->canvas)
        return;
    fill->canvas->clearSelf();
    fill->setTarget(shapePicture(shape, 2));
    fill->setStencil(engine::Sprite::create(shapePicture(shape, 2)));
    fill->canvas->drawSelf();
}

void ChocolateDiyScene::primeFill() {
    Logic_SmearClippingBone* fill = fillLogicOf(getFillTool());
    if (!fill || !fill->canvas)
        return;
    fill->canvas->setTarget(std::string("content/chocolate/chocolate_pure/1.png"));
    fill->canvas->clearSelf();
    fill->canvas->drawSelf();
}

void ChocolateDiyScene::addPattern(const std::string& file) {
    if (!m_patternSprite)
        return;
    if (engine::Sprite* picture = engine::Sprite::create(file))
        m_patternSprite->setSpriteFrame(picture->getSpriteFrame());
}

void ChocolateDiyScene::addDeco(const std::string& file) {
    if (!m_stickerClip)
        return;
    ZQSystemFunction().setMultipleTouchEnabled(true);
    NailDecoSprite* sticker = NailDecoSprite::create(file);
    if (!sticker)
        return;
    sticker->setactiveRect(m_decoRect);
    sticker->deleteCallback = [this](engine::Ref* sender) { deleteStickerSprite(sender); };
    sticker->setMaxScale(STICKER_MAX_SCALE);
    sticker->setMinScale(STICKER_MIN_SCALE);
    sticker->setTouchEnable(true);
    sticker->setPosition(gameFramework::CFVec2(0, -300, false, false));
    m_stickerClip->addChild(sticker, DECORATION_Z);
    sticker->setScale(1.3f);
    sticker->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.2f, Vec2(0, 50)),
                                 engine::EaseElasticOut::create(engine::ScaleTo::create(1.5f, 1.0f), 0.3f)));
}

void ChocolateDiyScene::deleteStickerSprite(engine::Ref* sender) {
    auto* sticker = dynamic_cast<engine::Node*>(sender);
    if (!sticker)
        return;
    // A fade-in on an opaque sticker shows nothing: only the shrinking is seen.
    sticker->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleBy::create(0.2f, 0.01f), engine::FadeIn::create(0.2f)),
        engine::RemoveSelf::create()));
}
