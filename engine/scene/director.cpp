/*
 * Drives the frame: mainLoop() updates the scheduler, switches to a waiting scene, draws unless
 * the frame's digest shows nothing new, and drains the autorelease pool. Scene calls made in
 * between change the stack and _nextScene, and setNextScene() runs the exit and enter callbacks
 * later; only popping the last scene acts at once. The scale and viewport that updateProjection()
 * derives from the frame and design sizes feed the drawing, the visible area and the point
 * conversions alike.
 */
#include "engine/scene/director.h"

#include "engine/actions/action_manager.h"
#include "engine/actions/animation.h"
#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
// The action manager runs as a scheduler update entry of its own, before every node's update.
constexpr int ACTION_MANAGER_PRIORITY = -1000000;
} // namespace

Director* Director::getInstance() {
    static Director* director = new Director(); // lives as long as the process
    return director;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()), _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()), _renderer(std::make_unique<Renderer>()) {
    _scheduler->scheduleUpdate(_actionManager.get(), ACTION_MANAGER_PRIORITY, false,
                               [this](float dt) { _actionManager->update(dt); });
}

Director::~Director() = default;

// ---- resolution ------------------------------------------------------------------------------------

void Director::setFrameSize(float width, float height) {
    _frameSize = Size(width, height);
    updateProjection();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        logPrint(LogPriority::Error, "engine", "Director::setDesignResolutionSize: bad size %g x %g", width,
                 height);
        return;
    }
    _designSize = Size(width, height);
    _policy = policy;
    updateProjection();
}

void Director::updateProjection() {
    // The two sizes may be set in either order; until both are known, scale and viewport stay as
    // they are.
    if (_frameSize.isEmpty() || _designSize.isEmpty())
        return;
    // A 960 x 640 design on a 1920 x 1080 frame has scales 2 and 1.6875. SHOW_ALL takes 1.6875: a
    // 1620 x 1080 viewport with 150 pixels free on each side. NO_BORDER takes 2: a 1920 x 1280
    // viewport starting at y = -100, cut off above and below.
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    switch (_policy) {
    case ResolutionPolicy::NO_BORDER:
        _scaleX = _scaleY = std::max(_scaleX, _scaleY);
        break;
    case ResolutionPolicy::SHOW_ALL:
        _scaleX = _scaleY = std::min(_scaleX, _scaleY);
        break;
    case ResolutionPolicy::EXACT_FIT:
        break;
    }
    float w = _designSize.width * _scaleX, h = _designSize.height * _scaleY;
    _viewport = Rect((_frameSize.width - w) / 2, (_frameSize.height - h) / 2, w, h);
}

Size Director::getVisibleSize() const {
    if (_policy == ResolutionPolicy::NO_BORDER)
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    return _designSize;
}

Vec2 Director::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        Size v = getVisibleSize();
        // In the NO_BORDER example above 960 x 540 of the design shows, starting at (0, 50).
        return Vec2((_designSize.width - v.width) / 2, (_designSize.height - v.height) / 2);
    }
    return Vec2();
}

Vec2 Director::convertToGL(Vec2 p) const {
    // Frame pixels (Y down) -> viewport -> design space (Y up).
    float x = (p.x - _viewport.origin.x) / _scaleX;
    // The viewport is centred, so its origin serves as the margin from the bottom as well as from
    // the top. In the NO_BORDER example p.y = 0 gives (1080 + 100) / 2 = 590, the top of the
    // visible area (50 + 540).
    float y = (_frameSize.height - p.y - _viewport.origin.y) / _scaleY;
    return {x, y};
}

Vec2 Director::convertToUI(Vec2 p) const {
    float x = p.x * _scaleX + _viewport.origin.x;
    float y = _frameSize.height - (p.y * _scaleY + _viewport.origin.y);
    return {x, y};
}

// ---- scenes ----------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    ENGINE_ASSERT(scene != nullptr, "Director::runWithScene: scene is null");
    ENGINE_ASSERT(_runningScene == nullptr, "Director::runWithScene: a scene is already running");
    if (!scene)
        return;
    if (_runningScene || _nextScene)
        replaceScene(scene);
    else
        pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    ENGINE_ASSERT(scene != nullptr, "Director::replaceScene: scene is null");
    if (!scene)
        return;
    if (_scenes.empty()) {
        pushScene(scene);
        return;
    }
    // The running scene may lose its place on the stack here, but _runningScene holds it until
    // setNextScene(). A scene replaced before its turn came is never entered.
    _scenes.back() = scene;
    _nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    ENGINE_ASSERT(scene != nullptr, "Director::pushScene: scene is null");
    if (!scene)
        return;
    _scenes.emplace_back(scene);
    _nextScene = scene;
}

void Director::popScene() {
    if (_scenes.empty())
        return;
    _scenes.pop_back();
    if (_scenes.empty()) {
        // Nothing left to show: the running scene leaves now.
        _nextScene = nullptr;
        if (RefPtr<Scene> old = std::move(_runningScene)) {
            // The pop may come from a callback of a node in this scene: keep it until the frame ends.
            old->retain();
            old->autorelease();
            old->onExitTransitionDidStart();
            old->onExit();
            old->cleanup();
        }
        return;
    }
    _nextScene = _scenes.back();
}

bool Director::isInSceneStack(const Scene* scene) const {
    return std::any_of(_scenes.begin(), _scenes.end(),
                       [scene](const RefPtr<Scene>& s) { return s.get() == scene; });
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(_runningScene.get()) != nullptr;
}

void Director::setNextScene() {
    // Emptied before any callback runs, so a scene change asked for by the callbacks below is kept
    // for the next frame.
    RefPtr<Scene> next = std::move(_nextScene);
    RefPtr<Scene> old = _runningScene;
    bool oldIsTransition = dynamic_cast<TransitionScene*>(old.get()) != nullptr;
    bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;
    // A transition takes the outgoing scene along and runs its exit when it finishes. A scene that stays on
    // the stack (pushed over) keeps its actions and timers for when it comes back.
    if (old && !nextIsTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        // After pushScene(B) over A, A is still on the stack and is spared; after replaceScene(B),
        // B has taken A's slot and A is cleaned up.
        if (!isInSceneStack(old.get()))
            old->cleanup();
    }
    _runningScene = next;
    if (!next)
        return;
    if (oldIsTransition && next->isRunning()) {
        // The transition already entered its incoming scene.
        next->onEnterTransitionDidFinish();
    } else {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

// ---- frames ----------------------------------------------------------------------------------------

void Director::mainLoop(float dt) {
    _frameGate.frameBegins();
    _deltaTime = dt < 0 ? 0 : dt;
    if (!_paused)
        _scheduler->update(_deltaTime);
    else
        _scheduler->update(0); // posted work still runs while paused
    // Done after the scheduler's update, so a scene asked for by a timer or an action is drawn in
    // the same frame, and the switch does not happen in the middle of that update.
    if (_nextScene)
        setNextScene();
    _frameDrawn = false;
    if (_renderEnabled && _animating && _glReady) {
        bool unchanged = false;
        if (_skipUnchangedFrames) {
            // A first pass that only takes the frame's digest: nodes are visited, nothing reaches GL.
            int vx = 0, vy = 0, vw = 0, vh = 0;
            const Projection projection = frameViewport(vx, vy, vw, vh);
            _renderer->beginDigest(vx, vy, vw, vh, projection);
            // Width goes in the upper 32 bits and height in the lower, so 1920 x 1080 and 1080 x
            // 1920 differ.
            _renderer->digest((uint64_t(_frameSize.width) << 32) | uint64_t(_frameSize.height));
            _renderer->digest((uint64_t(_designSize.width) << 32) | uint64_t(_designSize.height));
            const float scene[8] = {_viewport.origin.x,    _viewport.origin.y, _viewport.size.width,
                                    _viewport.size.height, _clearColor.r,      _clearColor.g,
                                    _clearColor.b,         _clearColor.a};
            uint64_t bits[4];
            // Eight floats fill four 64-bit words; copying their bits lets even a change too small
            // for an integer conversion alter the digest.
            std::memcpy(bits, scene, sizeof scene);
            for (uint64_t b : bits)
                _renderer->digest(b);
            if (_runningScene)
                _runningScene->visit(*_renderer, AffineTransform::identity());
            const uint64_t digest = _renderer->endDigest();
            const bool touched = _renderer->takeFramebufferTouched();
            // Skipping needs all three: the screen holds the frame that _lastDigest describes, the
            // framebuffer was not touched, and this pass gave the same digest.
            unchanged = _frameValid && !touched && digest == _lastDigest;
            _lastDigest = digest;
        }
        if (!unchanged) {
            drawScene();
            _renderer->takeFramebufferTouched(); // the frame itself resets the cache
            // Set after drawScene(), which clears it. With skipping off it stays false, so the
            // first frame after skipping is turned on is always drawn.
            _frameValid = _skipUnchangedFrames;
            _frameDrawn = true;
        }
    }
    ++_totalFrames;
    // Drained after the drawing, so objects autoreleased during the update or a scene switch last
    // through this frame.
    AutoreleasePool::current().drain();
    _frameGate.frameEnds();
}

void Director::drawScene() {
    if (!_glReady)
        return;
    int vx = 0, vy = 0, vw = 0, vh = 0;
    const Projection projection = frameViewport(vx, vy, vw, vh);
    _renderer->beginFrame(vx, vy, vw, vh, projection, _clearColor);
    if (_runningScene)
        _runningScene->visit(*_renderer, AffineTransform::identity());
    _renderer->endFrame();
    _frameValid = false; // mainLoop says when the screen holds its digest's frame
}

Projection Director::frameViewport(int& x, int& y, int& w, int& h) const {
    // GL's viewport origin is the lower left corner of the frame.
    x = int(std::lround(_viewport.origin.x));
    y = int(std::lround(_frameSize.height - _viewport.origin.y - _viewport.size.height));
    w = int(std::lround(_viewport.size.width));
    h = int(std::lround(_viewport.size.height));
    // The projection spans the whole design size whatever the policy; scaling and cropping come
    // from the viewport alone.
    return Projection::ortho(0, _designSize.width, 0, _designSize.height);
}

void Director::pause() {
    // Stops time only: scene switches and drawing go on in mainLoop().
    _paused = true;
}
void Director::resume() {
    _paused = false;
}

bool Director::initGL() {
    if (_glReady)
        return true;
    _glReady = _renderer->initGL();
    if (!_glReady)
        logPrint(LogPriority::Error, "engine", "Director::initGL: renderer set-up failed");
    return _glReady;
}

void Director::reset() {
    // Forces the next frame to be drawn even if its digest equals the last one.
    _frameValid = false;
    _nextScene = nullptr;
    RefPtr<Scene> old = std::move(_runningScene);
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    // Scenes pushed over, and one waiting to replace the running scene, are cleaned up too.
    std::vector<RefPtr<Scene>> stacked = std::move(_scenes);
    _scenes.clear();
    for (auto& s : stacked)
        if (s != old)
            s->cleanup();
    stacked.clear();
    // The references held here go before the drain below, so nodes that nothing else holds are
    // destroyed while their scheduler entries can still be removed one by one.
    old = nullptr;
    _actionManager->removeAllActions();
    _eventDispatcher->cancelAllTouches();
    _eventDispatcher->removeAllEventListeners();
    AutoreleasePool::current().drain();
    _scheduler->unscheduleAll();
    _scheduler->update(0); // run what was posted, then forget it
    // unscheduleAll() dropped the entry made in the constructor; without this one, no action would
    // advance after a reset.
    _scheduler->scheduleUpdate(_actionManager.get(), ACTION_MANAGER_PRIORITY, false,
                               [this](float dt) { _actionManager->update(dt); });
    // The posted work just run may have autoreleased objects of its own.
    AutoreleasePool::current().drain();
    AnimationCache::getInstance().removeAll();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    // Frame size, design size, policy and the GL set-up are kept, so a new scene can run without
    // another initGL().
    _paused = false;
    _animating = true;
    _endRequested = false;
    _totalFrames = 0;
}

} // namespace engine
