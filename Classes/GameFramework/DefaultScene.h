#pragma once
/// The splash: a white screen on which the studio logo fades in for 1.2 s and holds for 0.75 s; then the
/// completion function that the launch gave runs (it puts the next screen in place; the splash never
/// removes itself). The banner stays hidden while the splash is on screen. The layer owns its logo and
/// colour layer through the node tree.
#include "engine/scene/layer.h"

#include <functional>

namespace engine {
class Scene;
}
class GifBase;

class DefaultScene : public engine::Layer {
public:
    static constexpr float LOGO_FADE_SECONDS = 1.2f;
    static constexpr float LOGO_HOLD_SECONDS = 0.75f;

    /// A new scene holding a new splash layer.
    static engine::Scene* sceneWithDelegate(std::function<void()> delegate);
    static DefaultScene* createWithDelegate(std::function<void()> delegate);
    ~DefaultScene() override;

    virtual bool initWithDelegate(std::function<void()> delegate);
    virtual std::function<void()> getDelegate() const { return _delegate; }
    virtual void setDelegate(std::function<void()> delegate) { _delegate = std::move(delegate); }

    /// The ending for a splash that first plays a GIF: the second logo fades in with its sound, then the
    /// delegate runs and the GIF goes.
    void gifLastFrameCallBack(GifBase* gif);

private:
    void callDelegate();

    std::function<void()> _delegate;
};
