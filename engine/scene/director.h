#pragma once
/// Runs the game: holds the scene stack, the design resolution, the scheduler, the action manager, the event
/// dispatcher and the renderer, and steps one frame at a time. The host (or the test driver) calls
/// mainLoop with the frame time; nothing here reads a clock, so a virtual clock replays a run exactly.
///
/// Spaces: the frame is the window in pixels (Y down, origin top left, as the host reports it); the design
/// space is the game's fixed resolution (Y up). With the no-border policy the design area is scaled by the
/// larger frame/design ratio and centred, so one axis may be cropped; the visible rectangle tells which part
/// of the design space shows.
#include "engine/core/frame_gate.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"

#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
struct Projection;
class Scene;
class Scheduler;
class TransitionScene;

enum class ResolutionPolicy { NO_BORDER, SHOW_ALL, EXACT_FIT };

class Director {
public:
    static Director* getInstance();

    // ---- resolution ----------------------------------------------------------------------------------
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The design size.
    Size getWinSize() const { return _designSize; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    /// A point in frame pixels (Y down) to design space.
    Vec2 convertToGL(Vec2 framePoint) const;
    /// A point in design space to frame pixels (Y down).
    Vec2 convertToUI(Vec2 designPoint) const;

    // ---- scenes --------------------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    /// The new scene takes over at the start of the next frame; the old one leaves and is released.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return _runningScene.get(); }
    size_t getSceneCount() const { return _scenes.size(); }
    /// True while a transition scene is running.
    bool isInTransition() const;
    /// True when the scene is on the stack (running, or pushed over and waiting to come back).
    bool isInSceneStack(const Scene* scene) const;

    // ---- frames --------------------------------------------------------------------------------------
    /// One frame: posted work, timers, actions, a pending scene change, drawing (when enabled), then the
    /// autorelease pool drains.
    void mainLoop(float dt);
    /// Draws the running scene into the default framebuffer.
    void drawScene();
    /// Whether the last mainLoop drew its frame. A frame that would draw exactly what the last drawn one
    /// drew (the same digest, see Renderer::beginDigest) is not drawn again: the screen still shows it,
    /// so the host need not present anything and a still screen costs almost nothing.
    bool wasFrameDrawn() const { return _frameDrawn; }
    /// The next frame is drawn whatever it holds (the window was exposed, or something else drew).
    void invalidateFrame() { _frameValid = false; }
    /// On by default; off draws every frame.
    void setSkipUnchangedFrames(bool skip) {
        _skipUnchangedFrames = skip;
        _frameValid = false;
    }
    /// Frames nobody looks at need not be drawn (tests switch drawing off between screenshots).
    void setRenderEnabled(bool enabled) { _renderEnabled = enabled; }
    bool isRenderEnabled() const { return _renderEnabled; }
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    float getDeltaTime() const { return _deltaTime; }
    uint64_t getTotalFrames() const { return _totalFrames; }
    void setClearColor(Color4F c) { _clearColor = c; }

    /// Asks the host to end the application after the current frame (the game's "quit" answer).
    void end() { _endRequested = true; }
    bool isEndRequested() const { return _endRequested; }

    /// Needs a current GL context. Returns false when GL set-up fails.
    bool initGL();
    /// Ends every scene, frees caches and GL objects; the director can be used again afterwards.
    void reset();

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    Renderer* getRenderer() const { return _renderer.get(); }
    /// Marks each mainLoop as a frame under way, for work on other threads that would hold it up.
    FrameGate& getFrameGate() { return _frameGate; }

    ~Director();

private:
    /// The frame's GL viewport (from the lower left corner) and its projection of the design space.
    Projection frameViewport(int& x, int& y, int& w, int& h) const;
    Director();
    void setNextScene();
    friend class TransitionScene;
    void updateProjection();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<Renderer> _renderer;
    FrameGate _frameGate;

    std::vector<RefPtr<Scene>> _scenes;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;

    Size _frameSize{640, 960};
    Size _designSize{640, 960};
    ResolutionPolicy _policy = ResolutionPolicy::NO_BORDER;
    float _scaleX = 1, _scaleY = 1;
    Rect _viewport{0, 0, 640, 960};

    bool _renderEnabled = true;
    bool _skipUnchangedFrames = true;
    bool _frameValid = false; // the screen shows the frame of _lastDigest
    bool _frameDrawn = false;
    uint64_t _lastDigest = 0;
    bool _animating = true;
    bool _paused = false;
    bool _glReady = false;
    bool _endRequested = false;
    float _deltaTime = 0;
    uint64_t _totalFrames = 0;
    Color4F _clearColor{0, 0, 0, 1};
};

} // namespace engine
