#pragma once
/// The loading layer of a scene switch: laid over the running scene, it shows "res/loading.csb" playing
/// "in" and then looping "standby", keeps the banner hidden, and 2.0 seconds after it entered puts the
/// requested scene in place of the running one without a transition. When that scene cannot be made the
/// running scene stays and the loading layer takes itself away. The layout layer is a child (the node
/// tree owns it); the pointer borrows it.
///
/// While it shows, the pictures that the switcher hands it (those the type's scene used when it was last
/// built) are decoded on the texture cache's worker and uploaded, so that building the scene finds them
/// in the cache; they are held until the scene has entered. Building the scene and its entrance note the
/// pictures they use for the next switch to the type.
#include "Component/controller/LoadingLayerBase.h"
#include "Component/controller/SceneEnter.h"
#include "engine/render/texture_preloader.h"

#include <memory>
#include <string>
#include <vector>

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

    void preloadImageFiles();

    StudioLayer* _layoutLayer = nullptr;
    std::vector<std::string> _imageFiles;
    // Shared with the timer that notes what the new scene used: the pictures stay held through its
    // entrance, after this layer has gone.
    std::shared_ptr<engine::TexturePreloader> _preloaded = std::make_shared<engine::TexturePreloader>();
    SceneEnter::SceneType _type = SceneEnter::kSceneNone;
};
