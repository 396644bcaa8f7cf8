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
    if (_imageFiles.empty() || _preloading)
        return;
    _preloading = true;
    _preloaded.load(_imageFiles);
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
    textures.startRecording();
    engine::Scene* next = SceneEnter::createSceneByType(_type);
    if (!next) {
        textures.stopRecording();
        // Never replace the running scene by nothing: it stays, usable, without the loading layer.
        engine::log("LoadingLayer::enterNextScene: no scene for type %d; the running scene stays",
                    int(_type));
        engine::RefPtr<LoadingLayer> self(this);
        removeFromParent();
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(next);
    // The scene enters at the end of this frame's update, and what its entrance loads (a first-run
    // question, say) belongs on the list too: the list is taken at the next frame, by a timer that the
    // switcher (which outlives this layer) holds.
    const SceneEnter::SceneType type = _type;
    SceneEnter* switcher = SceneEnter::getInstance();
    director->getScheduler()->schedule(
        [type, switcher](float) {
            switcher->setImageFiles(type, engine::TextureCache::getInstance().stopRecording());
        },
        switcher, 0, 0, 0, false, NOTE_PICTURES_KEY);
}

void LoadingLayer::onExit() {
    _preloaded.clear(); // the new scene holds what it uses
    if (_layoutLayer) {
        _layoutLayer->removeFromParent();
        _layoutLayer = nullptr;
    }
    LoadingLayerBase::onExit();
}
