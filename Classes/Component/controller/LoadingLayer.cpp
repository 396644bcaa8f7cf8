#include "Component/controller/LoadingLayer.h"

#include "GameFramework/KestroLibrary/NoBannerNode.h"
#include "GameFramework/StudioLayer.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/io/settings_store.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace {

constexpr const char* LOADING_LAYOUT = "res/loading.csb";
constexpr const char* FIRST_IN_HOME_KEY = "firstInHome";
constexpr const char* NOTE_PICTURES_KEY = "LoadingLayer::notePictures";
/// The pink wash behind the loading layout, fully transparent.
constexpr engine::Color4B WASH_COLOUR{255, 208, 234, 0};

} // namespace

LoadingLayer* LoadingLayer::createWithName(SceneEnter::SceneType type) {
    auto* layer = new LoadingLayer();
    if (layer->initWithName(type)) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool LoadingLayer::init() {
    if (!LoadingLayerBase::init())
        return false;
    addChild(NoBannerNode::create());
    return true;
}

bool LoadingLayer::initWithName(SceneEnter::SceneType type) {
    if (!LoadingLayerBase::init())
        return false;
    _type = type;
    _imageFiles = SceneEnter::getInstance()->getAsyncImgFiles(); // the switcher's pending list
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::ColorLayer* wash = engine::ColorLayer::create(WASH_COLOUR, visible.width, visible.height);
    wash->setIgnoreAnchorPointForPosition(false);
    wash->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    wash->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(wash);
    addChild(NoBannerNode::create());
    return true;
}

void LoadingLayer::onEnter() {
    LoadingLayerBase::onEnter();
    _layoutLayer = StudioLayer::createWithCSB(LOADING_LAYOUT);
    if (_layoutLayer) {
        _layoutLayer->setVisible(false);
        addChild(_layoutLayer);
    }
}

void LoadingLayer::onEnterTransitionDidFinish() {
    playLoadingAnimation();
    preloadImageFiles();
    runAction(engine::Sequence::create(engine::DelayTime::create(SWITCH_DELAY),
                                       engine::CallFunc::create([this] { enterNextScene(); })));
}

void LoadingLayer::preloadImageFiles() {
    if (_preloaded)
        _preloaded->load(_imageFiles); // asked for once, however often this runs
}

void LoadingLayer::playLoadingAnimation() {
    if (!_layoutLayer)
        return;
    _layoutLayer->setVisible(true);
    engine::Timeline* timeline = _layoutLayer->getActionTimeLine();
    // Without a timeline (or its "in") the layout just shows; the switch still happens on time.
    if (!timeline || !timeline->hasAnimation("in")) {
        engine::log("LoadingLayer::playLoadingAnimation: %s has no \"in\" animation", LOADING_LAYOUT);
        return;
    }
    timeline->play("in", false);
    timeline->setLastFrameCallFunc([timeline] {
        timeline->clearLastFrameCallFunc();
        timeline->play("standby", true);
    });
}

void LoadingLayer::enterNextScene() {
    if (_type == SceneEnter::kHomeScene) {
        engine::SettingsStore::getInstance().setBoolForKey(FIRST_IN_HOME_KEY, false);
        engine::SettingsStore::getInstance().flush();
    }
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    engine::Director* director = engine::Director::getInstance();
    SceneEnter* switcher = SceneEnter::getInstance();
    // Another switch that took its scene in this frame is still noting what that scene uses.
    const bool noting = !director->getScheduler()->isScheduled(NOTE_PICTURES_KEY, switcher);
    if (noting)
        textures.startRecording();
    engine::Scene* next = SceneEnter::createSceneByType(_type);
    if (!next) {
        if (noting)
            textures.stopRecording();
        // Never replace the running scene by nothing: it stays, usable, without the loading layer.
        engine::log("LoadingLayer::enterNextScene: no scene for type %d; the running scene stays",
                    int(_type));
        engine::RefPtr<LoadingLayer> self(this);
        removeFromParent();
        return;
    }
    director->replaceScene(next);
    if (!noting)
        return;
    // This runs in the scheduler's update (the layer's delay action), and the scene enters right after
    // it, at the end of this frame's update. What its entrance loads (a first-run question, say) belongs
    // on the list too, and what was loaded for it must still be held then: a timer added now first runs
    // at the next frame, and the switcher, which outlives this layer, holds it.
    const SceneEnter::SceneType type = _type;
    std::shared_ptr<engine::TexturePreloader> held = _preloaded;
    director->getScheduler()->schedule(
        [type, switcher, held](float) {
            std::vector<std::string> used = engine::TextureCache::getInstance().stopRecording();
            if (!used.empty())
                switcher->setImageFiles(type, std::move(used));
        },
        switcher, 0, 0, 0, false, NOTE_PICTURES_KEY);
}

void LoadingLayer::onExit() {
    _preloaded.reset(); // the noting timer, if any, holds the pictures until the new scene has entered
    if (_layoutLayer) {
        _layoutLayer->removeFromParent();
        _layoutLayer = nullptr;
    }
    LoadingLayerBase::onExit();
}
