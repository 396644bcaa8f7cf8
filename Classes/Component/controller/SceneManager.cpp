/*
 * Runs a loading screen from its push or replace until the next scene takes over, and wraps plain
 * scene changes in fades. Starting a loading scene clears the time and ad flags and schedules a
 * check every 0.25 s. Once the transition has finished, LoadingScene has the manager load the
 * pending files; its own texture loads report through resLoading and loadingComplete. The check
 * leaves only when the minimum time, those loads, the ad and the files are all settled, and then a
 * close call, if set, replaces the switch to the next scene.
 */
#include "Component/controller/SceneManager.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/teardown.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/transition.h"

#include <memory>

namespace {

SceneManager* s_instance = nullptr;
constexpr const char* TIME_CHECK_KEY = "SceneManager::timeCheckSchedule";
constexpr float TIME_CHECK_INTERVAL = 0.25f;
constexpr float LOADING_FADE_SECONDS = 0.5f;
constexpr float DEFAULT_FADE_SECONDS = 1.0f;

engine::Director* director() {
    return engine::Director::getInstance();
}

} // namespace

SceneManager* SceneManager::getInstance() {
    if (!s_instance) {
        s_instance = new SceneManager();
        // Registered once per instance: it drops the reference that new gave and clears the
        // pointer, so a later getInstance would build a fresh manager.
        engine::atTeardown([] {
            s_instance->release();
            s_instance = nullptr;
        });
    }
    return s_instance;
}

SceneManager::~SceneManager() = default;

engine::Scene* SceneManager::getLoadingScene(engine::Layer* layer) {
    LoadingScene* scene = LoadingScene::create();
    scene->addLoadingLayer(layer);
    return scene;
}

void SceneManager::pushLoaing(engine::Layer* layer) {
    pushLoaing(engine::TransitionFade::create(LOADING_FADE_SECONDS, getLoadingScene(layer),
                                              engine::Color3B::white()));
}

void SceneManager::replaceLoaing(engine::Layer* layer) {
    replaceLoaing(engine::TransitionFade::create(LOADING_FADE_SECONDS, getLoadingScene(layer),
                                                 engine::Color3B::white()),
                  {});
}

void SceneManager::pushLoaing(engine::Scene* scene) {
    engine::Scene* running = director()->getRunningScene();
    // A loading scene is neither stacked on another one nor started inside a transition. With no
    // scene running the cast yields null and the push goes ahead.
    if (!scene || director()->isInTransition() || dynamic_cast<LoadingScene*>(running))
        return;
    _minTimeReached = false;
    _adShown = false;
    _adClosed = false;
    director()->pushScene(scene);
    startTiming();
}

void SceneManager::replaceLoaing(engine::Scene* scene, const std::vector<std::string>& files) {
    if (!scene)
        return;
    _resourceFiles = files;
    _minTimeReached = false;
    _adShown = false;
    _adClosed = false;
    // Stays false until asynLoadRes runs after the transition, so no check can leave before the
    // files have been requested.
    _resourcesLoaded = false;
    director()->replaceScene(scene);
    startTiming();
}

void SceneManager::startTiming() {
    _startMilliseconds = engine::Clock::nowMilliseconds();
    director()->getScheduler()->schedule([this](float dt) { timeCheckSchedule(dt); }, this,
                                         TIME_CHECK_INTERVAL, false, TIME_CHECK_KEY);
}

void SceneManager::stopTiming() {
    director()->getScheduler()->unschedule(TIME_CHECK_KEY, this);
}

void SceneManager::asynLoadRes(std::function<void()> completion) {
    _resourcesLoaded = _resourceFiles.empty();
    if (_resourcesLoaded) {
        if (completion)
            completion();
        return;
    }
    auto remaining = std::make_shared<size_t>(_resourceFiles.size());
    // The loop walks a local list, so a callback that starts another loading may refill
    // _resourceFiles without upsetting it.
    const std::vector<std::string> files = std::move(_resourceFiles);
    _resourceFiles.clear();
    for (const std::string& file : files)
        engine::TextureCache::getInstance().addImageAsync(file,
                                                          [this, remaining, completion](engine::Texture2D*) {
                                                              // The texture is ignored, so a load that reports
                                                              // null counts too. With 3 files the count goes 2, 1,
                                                              // 0 and the third report completes the load.
                                                              if (--*remaining > 0)
                                                                  return;
                                                              _resourcesLoaded = true;
                                                              if (completion)
                                                                  completion();
                                                          });
}

engine::Scene* SceneManager::getNextScene() {
    return _nextScene ? _nextScene() : nullptr;
}

void SceneManager::timeCheckSchedule(float) {
    // Integer division counts whole seconds: 2999 ms gives 2 and misses a minimum of 3, while 3000
    // ms meets it. A limit of 2.5 is met only at 3 s.
    const int64_t elapsed = (engine::Clock::nowMilliseconds() - _startMilliseconds) / 1000;
    if (float(elapsed) >= _minTime)
        _minTimeReached = true;
    // At the maximum time an ad that never showed no longer holds the scene, nor do its own
    // texture loads. Pending resource files still do, and an ad that has shown must first be
    // reported closed.
    if (float(elapsed) >= _maxTime && !_adShown) {
        _loadComplete = true;
        _adClosed = true;
    }
    checkGotoNext();
}

void SceneManager::checkGotoNext() {
    if (!(_minTimeReached && _loadComplete && _adClosed && _resourcesLoaded))
        return;
    if (_closeCall) {
        exitLoading();
        stopTiming();
        // The timer is stopped and both functions are cleared before the call, because the call
        // may start another loading; clearing afterwards would wipe the functions and the timer it
        // had just set.
        std::function<void()> call = std::move(_closeCall);
        _closeCall = nullptr;
        _nextScene = nullptr;
        call();
        return;
    }
    // During a transition this returns false and the timer keeps running, so the next check tries
    // again.
    if (gotoNextScene())
        stopTiming();
}

bool SceneManager::gotoNextScene() {
    if (director()->isInTransition())
        return false;
    exitLoading();
    if (dynamic_cast<LoadingScene*>(director()->getRunningScene())) {
        if (engine::Scene* next = getNextScene())
            director()->replaceScene(next);
        else
            director()->popScene();
        _nextScene = nullptr;
    } else {
        engine::log("当前场景不是LoadingScene类,直接调用popScene弹出");
        director()->popScene();
    }
    return true;
}

void SceneManager::replaceWithDefaultTransition(engine::Scene* scene) {
    if (!scene)
        return;
    engine::Scene* fade = engine::TransitionFade::create(DEFAULT_FADE_SECONDS, scene);
    if (director()->getRunningScene())
        director()->replaceScene(fade);
    else
        director()->runWithScene(fade);
}

void SceneManager::replaceWithTransition(engine::TransitionScene* scene) {
    if (scene)
        director()->replaceScene(scene);
}

void SceneManager::pushWithDefaultTransition(engine::Scene* scene) {
    if (!scene)
        return;
    engine::Scene* fade = engine::TransitionFade::create(DEFAULT_FADE_SECONDS, scene);
    if (director()->getRunningScene())
        director()->pushScene(fade);
    else
        director()->runWithScene(fade);
}

void SceneManager::pushWithTransition(engine::TransitionScene* scene) {
    if (scene)
        director()->pushScene(scene);
}

void SceneManager::popScene() {
    director()->popScene();
}

// ---- LoadingScene -------------------------------------------------------------------------------------

LoadingScene* LoadingScene::create() {
    return engine::createAutoreleased<LoadingScene>();
}

bool LoadingScene::init() {
    if (!engine::Scene::init())
        return false;
    // A scene that requests no textures counts as loaded from the start; the first loadRes takes
    // this back.
    SceneManager::getInstance()->loadingComplete();
    return true;
}

void LoadingScene::addLoadingLayer(engine::Node* layer) {
    if (layer && !layer->getParent())
        addChild(layer);
}

void LoadingScene::loadRes(const std::string& file) {
    if (!_started) {
        _started = true;
        SceneManager::getInstance()->resLoading();
    }
    ++_requested;
    // The callback's reference keeps the scene alive until the load reports, even if it has left
    // the screen by then.
    engine::RefPtr<LoadingScene> self(this);
    engine::TextureCache::getInstance().addImageAsync(
        file, [self](engine::Texture2D* texture) { self->loadCallback(texture); });
}

void LoadingScene::loadCallback(engine::Texture2D*) {
    ++_finished;
    if (_finished >= _requested)
        SceneManager::getInstance()->loadingComplete();
}

void LoadingScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    // Must come before asynLoadRes: freshly loaded textures that only the cache holds would count
    // as unused and be dropped.
    engine::TextureCache::getInstance().removeUnusedTextures();
    SceneManager::getInstance()->asynLoadRes(nullptr);
}
