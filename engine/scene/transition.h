#pragma once
/// Scenes that move from the running scene to a new one over time. While a transition runs, both scenes
/// are running and drawn by it, and neither receives touches; at its end the new scene replaces it.
#include "engine/scene/scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return _inScene.get(); }
    Scene* getOutScene() const { return _outScene.get(); }
    float getDuration() const { return _duration; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    bool initWithDuration(float seconds, Scene* inScene);
    /// Progress from 0 to 1; called every frame while running.
    virtual void onProgress(float) {}
    /// Hands the screen to the incoming scene.
    void finish();

    RefPtr<Scene> _inScene, _outScene;
    float _duration = 0;
    float _elapsed = 0;
    bool _inSceneOnTop = true;
    bool _finished = false;
};

/// Fades the running scene out to a colour, then the new scene in from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float seconds, Scene* inScene, Color3B color = Color3B::black());
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    void onProgress(float t) override;

private:
    Color3B _fadeColor;
    float _fadeAlpha = 0;
};

} // namespace engine
