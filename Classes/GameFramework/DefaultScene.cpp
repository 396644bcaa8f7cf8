/*
 * Runs a timed launch screen and then hands over through a stored completion function.
 * Initialisation builds the white background and starts one action sequence, on the logo or, if
 * that cannot be loaded, on the layer itself. The GIF ending is a second route with a sequence of
 * its own; both routes finish in callDelegate.
 */
#include "GameFramework/DefaultScene.h"

#include "Component/extend/gif/GifBase.h"
#include "GameFramework/KestroLibrary/NoBannerNode.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

constexpr const char* LOGO = "bg/default/logo_cn.png";
constexpr const char* GIF_LOGO = "bg/default/zimbo_logo.png";
constexpr const char* GIF_LOGO_SOUND = "sounds/default/titlesound.mp3";
constexpr float GIF_LOGO_BELOW_CENTRE = 250;
constexpr float GIF_LOGO_WAIT = 1.0f;
constexpr float GIF_LOGO_FADE = 2.0f;
constexpr float GIF_LOGO_HOLD = 2.0f;
constexpr engine::Color4B WHITE{255, 255, 255, 255};

// The visible area need not start at zero, so its origin is added: origin (0, 60) and size 640 x
// 1000 give (320, 560).
engine::Vec2 visibleCentre() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    return engine::Vec2(origin.x + size.width / 2, origin.y + size.height / 2);
}

} // namespace

engine::Scene* DefaultScene::sceneWithDelegate(std::function<void()> delegate) {
    engine::Scene* scene = engine::Scene::create();
    if (DefaultScene* layer = createWithDelegate(std::move(delegate)))
        scene->addChild(layer);
    return scene;
}

DefaultScene* DefaultScene::createWithDelegate(std::function<void()> delegate) {
    auto* layer = new DefaultScene();
    if (layer->initWithDelegate(std::move(delegate))) {
        layer->autorelease();
        return layer;
    }
    // The new object starts with one reference; success hands it to the autorelease pool, while
    // failure gives it up here, which destroys the layer.
    layer->release();
    return nullptr;
}

DefaultScene::~DefaultScene() {
    // The children go first because a texture counts as used while a sprite holds it; purging
    // before that would leave the logo's texture in the cache.
    removeAllChildren();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

bool DefaultScene::initWithDelegate(std::function<void()> delegate) {
    if (!engine::Layer::init())
        return false;
    setDelegate(std::move(delegate));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::ColorLayer* white = engine::ColorLayer::create(WHITE, visible.width, visible.height);
    white->setIgnoreAnchorPointForPosition(false);
    white->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    white->setPosition(visibleCentre());
    addChild(white);

    // The steps add up to 1.2 + 0.75 = 1.95 s before the delegate runs.
    auto sequence = engine::Sequence::create(engine::FadeIn::create(LOGO_FADE_SECONDS),
                                             engine::DelayTime::create(LOGO_HOLD_SECONDS),
                                             engine::CallFunc::create([this] { callDelegate(); }));
    if (engine::Sprite* logo = engine::Sprite::create(LOGO)) {
        logo->setName("splash_logo");
        logo->setPosition(visibleCentre());
        // Starts transparent, so that the logo does not flash at full strength before the fade's
        // first step.
        logo->setOpacity(0);
        addChild(logo);
        logo->runAction(sequence);
    } else {
        // Without the logo the white screen holds for the same time, so the launch goes on.
        runAction(sequence);
    }
    addChild(NoBannerNode::create());
    return true;
}

void DefaultScene::callDelegate() {
    engine::RefPtr<DefaultScene> self(this); // the delegate replaces the scene that holds this layer
    if (_delegate)
        _delegate();
}

void DefaultScene::gifLastFrameCallBack(GifBase* gif) {
    ZQAudioUtil::getInstance()->stopBackGroundMusic();
    engine::Sprite* logo = engine::Sprite::create(GIF_LOGO);
    if (!logo)
        return;
    logo->setPosition(visibleCentre() - engine::Vec2(0, GIF_LOGO_BELOW_CENTRE));
    logo->setOpacity(0);
    addChild(logo);
    // The last step captures this reference, which keeps the GIF's node alive until then. A
    // GifBase that is not a node casts to null, and there is nothing to remove.
    engine::RefPtr<engine::Node> gifNode(dynamic_cast<engine::Node*>(gif));
    // Counted from the last GIF frame, the sound and the fade start at 1 s, the fade ends at 3 s
    // and the delegate runs at 5 s.
    logo->runAction(engine::Sequence::create(
        engine::DelayTime::create(GIF_LOGO_WAIT),
        engine::CallFunc::create([] { ZQAudioUtil::getInstance()->playEffect(GIF_LOGO_SOUND, false); }),
        engine::FadeIn::create(GIF_LOGO_FADE), engine::DelayTime::create(GIF_LOGO_HOLD),
        engine::CallFunc::create([this, gifNode] {
            callDelegate();
            if (gifNode)
                gifNode->removeFromParent();
        })));
}
