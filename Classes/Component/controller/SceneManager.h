#pragma once
/// The loading flags and timing of a loading scene: whether a loading layer is on screen, whether its ad
/// has closed, the minimum (3 s) and maximum (5 s) loading times and the scene that follows. The scene
/// switch's loading layer only sets and clears the in-loading and ad-closed flags; the push and replace
/// flow below (a LoadingScene that waits for its textures and its ad) is kept for loading screens that
/// show an ad. One instance, made on the first getInstance() and never destroyed. Engine thread only.
#include "engine/core/ref.h"
#include "engine/scene/scene.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Layer;
class Texture2D;
class TransitionScene;
} // namespace engine

class SceneManager : public engine::Ref {
public:
    enum RewardCode { kRewarded = 1, kNotShown = 2 };

    static SceneManager* getInstance();
    ~SceneManager() override;

    virtual void pushLoaing(engine::Layer* layer);
    virtual void replaceLoaing(engine::Layer* layer);
    /// A new LoadingScene holding the layer.
    virtual engine::Scene* getLoadingScene(engine::Layer* layer);
    virtual void pushLoaing(engine::Scene* scene);
    virtual void replaceLoaing(engine::Scene* scene, const std::vector<std::string>& files);
    /// Loads the pending files through the texture cache; the completion runs once all have reported.
    virtual void asynLoadRes(std::function<void()> completion);
    /// The scene built by the next-scene function, or null without one.
    virtual engine::Scene* getNextScene();
    virtual void setNextScene(std::function<engine::Scene*()> next) { _nextScene = std::move(next); }
    virtual void setLoadingCloseCall(std::function<void()> call) { _closeCall = std::move(call); }
    virtual void timeCheckSchedule(float dt);
    virtual float getLoadingMaxTime() const { return _maxTime; }
    virtual void setLoadingMaxTime(float seconds) { _maxTime = seconds; }
    virtual float getLoadingMinTime() const { return _minTime; }
    virtual void setLoadingMinTime(float seconds) { _minTime = seconds; }
    virtual bool gotoNextScene();
    virtual void checkGotoNext();

    void resLoading() { _loadComplete = false; }
    void loadingComplete() { _loadComplete = true; }
    void setAdClose(bool closed) { _adClosed = closed; }
    bool isAdClose() const { return _adClosed; }
    void setAdsShow() { _adShown = true; }
    bool isEnterBackground() const { return _enteredBackground; }
    void enterForeground() { _enteredBackground = false; }
    void enterLoading() { _inLoading = true; }
    void exitLoading() { _inLoading = false; }
    bool isInloading() const { return _inLoading; }
    void setShowRewardingAds(bool showing) { _showingRewarded = showing; }
    bool isShowRewardingAds() const { return _showingRewarded; }

    void replaceWithDefaultTransition(engine::Scene* scene);
    void replaceWithTransition(engine::TransitionScene* scene);
    void pushWithDefaultTransition(engine::Scene* scene);
    void pushWithTransition(engine::TransitionScene* scene);
    void popScene();

private:
    SceneManager() = default;
    void startTiming();
    void stopTiming();

    float _maxTime = 5.0f;
    float _minTime = 3.0f;
    std::function<engine::Scene*()> _nextScene;
    std::function<void()> _closeCall;
    std::vector<std::string> _resourceFiles;
    bool _resourcesLoaded = false;
    bool _loadComplete = false;
    bool _minTimeReached = false;
    bool _adClosed = false;
    bool _adShown = false;
    bool _enteredBackground = false;
    bool _inLoading = false;
    bool _showingRewarded = false;
    int64_t _startMilliseconds = 0;
};

/// What a rewarded ad shown while loading reports through the custom event "reward_callback".
struct RewardAdsInfo {
    std::string adName;
    bool skipped = false;
    SceneManager::RewardCode code = SceneManager::kNotShown;
    std::string rewardName;
    long rewardIndex = 0;
};

/// The scene that hosts a loading layer and counts its texture loads.
class LoadingScene : public engine::Scene {
public:
    static LoadingScene* create();
    bool init() override;
    void addLoadingLayer(engine::Node* layer);
    virtual void loadRes(const std::string& file);
    virtual void loadCallback(engine::Texture2D* texture);
    void onEnterTransitionDidFinish() override;

private:
    int _requested = 0;
    int _finished = 0;
    bool _started = false;
};
