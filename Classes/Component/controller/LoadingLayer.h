#pragma once
/// The loading layer of a scene switch: laid over the running scene, it shows "res/loading.csb" playing
/// "in" and then looping "standby", keeps the banner hidden, and 2.0 seconds after it entered puts the
/// requested scene in place of the running one without a transition. When that scene cannot be made the
/// running scene stays and the loading layer takes itself away. The layout layer is a child (the node
/// tree owns it); the pointer borrows it.
#include "Component/controller/LoadingLayerBase.h"
#include "Component/controller/SceneEnter.h"

class StudioLayer;

class LoadingLayer : public LoadingLayerBase {
public:
    /// Seconds from entering to the scene change.
    static constexpr float SWITCH_DELAY = 2.0f;

    static LoadingLayer* createWithName(SceneEnter::SceneType type);
    virtual bool initWithName(SceneEnter::SceneType type);
    bool init() override;

    /// Makes the stored type's scene and replaces the running scene with it.
    void enterNextScene();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override {}
    void onExit() override;

    SceneEnter::SceneType getSceneType() const { return _type; }
    StudioLayer* getLayoutLayer() const { return _layoutLayer; }

private:
    void playLoadingAnimation();

    StudioLayer* _layoutLayer = nullptr;
    SceneEnter::SceneType _type = SceneEnter::kSceneNone;
};
