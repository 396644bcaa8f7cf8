/*
 * Runs the engine one frame at a time on a virtual clock, so a test decides when time passes and
 * gets the same dates on each run. The constructor prepares GL, the director, the clock and a log
 * sink; stepping then moves the clock and the director's main loop together. Taps, drags and key
 * presses go to the event dispatcher and step frames themselves, while the bare touch calls leave
 * that to the caller. Director, clock and audio log are process-wide, so the destructor resets the
 * first two.
 */
#include "tests/support/engine_driver.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/gl.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/offscreen_gl.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace testing_support {

EngineDriver::EngineDriver(int w, int h, Context context) : _width(w), _height(h) {
    if (context == Context::Offscreen) {
        OffscreenGL& gl = OffscreenGL::shared();
        _glReady = gl.ok() && gl.resize(w, h);
        // Large pictures loaded in the background get their textures on the loader thread, as in the game.
        if (_glReady)
            TextureCache::getInstance().setLoaderContext(gl.makeLoaderContext());
    } else {
        _glReady = true; // the caller's context
    }
    Director* d = Director::getInstance();
    d->setFrameSize(float(w), float(h));
    d->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
    // A failed start leaves the flag false and the set-up goes on: frames can still be stepped,
    // but capture returns null.
    if (_glReady)
        _glReady = d->initGL();
    d->setRenderEnabled(false);
    Clock::useVirtualClock(1'800'000'000'000); // a fixed day in 2027, so dates replay
    AudioEngine::getInstance().clearPlayedLog();
    // Lines are kept as "tag: message", so a search can match the tag too. The sink holds this
    // object and must be removed before it dies.
    _sinkId = addLogSink([this](LogPriority, const std::string& tag, const std::string& msg) {
        std::lock_guard<std::mutex> lock(_logMutex);
        _log.push_back(tag + ": " + msg);
    });
}

EngineDriver::~EngineDriver() {
    // The loader first: what it made last is dropped with the rest by the reset.
    TextureCache::getInstance().setLoaderContext(nullptr);
    Director::getInstance()->reset();
    // Removed after the reset, so what the teardown logs still reaches a living sink.
    removeLogSink(_sinkId);
    Clock::useSystemClock();
}

void EngineDriver::step(int frames, float dt) {
    Director* director = Director::getInstance();
    const bool drawing = director->isRenderEnabled();
    for (int i = 0; i < frames; ++i) {
        // Only the last frame of a call is drawn: it is what the test looks at next, and nobody sees
        // the ones in between, which on a software rasteriser cost nearly all of a frame's time.
        director->setRenderEnabled(drawing && i == frames - 1);
        // The clock moves first, so the frame sees its own time. It takes whole milliseconds: a dt
        // of 1/60 s adds 17 ms.
        Clock::advanceMilliseconds(int64_t(std::lround(dt * 1000)));
        director->mainLoop(dt);
    }
    // The loop leaves drawing as its last frame had it. A change made by a scheduled callback
    // during a frame does not outlast this call.
    director->setRenderEnabled(drawing);
}

void EngineDriver::advance(float seconds) {
    // The small subtraction absorbs float error: a quotient of 60.00001 gives 60 frames, not 61.
    // Zero seconds still runs one frame.
    int frames = int(std::ceil(seconds / FRAME - 1e-4f));
    step(frames < 1 ? 1 : frames);
}

void EngineDriver::setDrawing(bool on) {
    Director::getInstance()->setRenderEnabled(on);
}

void EngineDriver::show(Scene* scene) {
    Director* director = Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    step(2);
}

RefPtr<Image> EngineDriver::capture() {
    if (!_glReady)
        return nullptr;
    Director::getInstance()->drawScene();
    std::vector<uint8_t> px(size_t(_width) * _height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    RefPtr<Image> image = adopt(new Image());
    image->initWithRawData(px.data(), _width, _height, true);
    image->flipVertically(); // GL reads the bottom row first
    _lastCapture = image;
    return image;
}

// Reads the last capture, however old, and takes one only when there is none; after stepping, call
// capture first for fresh pixels.
Color4B EngineDriver::pixelAtDesign(Vec2 p) {
    if (!_lastCapture)
        capture();
    if (!_lastCapture)
        return {};
    Vec2 ui = Director::getInstance()->convertToUI(p);
    return _lastCapture->getPixel(int(std::floor(ui.x)), int(std::floor(ui.y)));
}

bool EngineDriver::saveScreenshot(const std::string& path) {
    RefPtr<Image> image = capture();
    return image && image->saveToFile(path);
}

void EngineDriver::touchDown(int id, Vec2 p) {
    Director::getInstance()->getEventDispatcher()->handleTouchesBegin({{id, p}});
}
void EngineDriver::touchMove(int id, Vec2 p) {
    Director::getInstance()->getEventDispatcher()->handleTouchesMove({{id, p}});
}
void EngineDriver::touchUp(int id, Vec2 p) {
    Director::getInstance()->getEventDispatcher()->handleTouchesEnd({{id, p}});
}
void EngineDriver::touchCancel(int id, Vec2 p) {
    Director::getInstance()->getEventDispatcher()->handleTouchesCancel({{id, p}});
}

void EngineDriver::tap(Vec2 p, int id) {
    touchDown(id, p);
    step();
    touchUp(id, p);
    step();
}

void EngineDriver::drag(Vec2 from, Vec2 to, int steps, int id) {
    touchDown(id, from);
    step();
    // With 10 steps t runs from 0.1 to 1.0, so the last move is already at the end point and the
    // release adds no jump.
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        touchMove(id, from + (to - from) * t);
        step();
    }
    touchUp(id, to);
    step();
}

// Press and release arrive in the same frame, unlike a tap, which has a frame in between.
void EngineDriver::pressKey(KeyCode code) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->handleKey(code, true);
    dispatcher->handleKey(code, false);
    step();
}

std::vector<AudioEngine::PlayedSound> EngineDriver::playedSounds() const {
    return AudioEngine::getInstance().playedLog();
}

bool EngineDriver::soundPlayed(const std::string& path) const {
    for (auto& s : playedSounds())
        if (s.path == path)
            return true;
    return false;
}

void EngineDriver::clearSounds() {
    AudioEngine::getInstance().clearPlayedLog();
}

// Returns a copy made under the lock, so the caller can walk it while other threads log.
std::vector<std::string> EngineDriver::logLines() const {
    std::lock_guard<std::mutex> lock(_logMutex);
    return _log;
}

void EngineDriver::clearLog() {
    std::lock_guard<std::mutex> lock(_logMutex);
    _log.clear();
}

bool EngineDriver::logContains(const std::string& text) const {
    std::lock_guard<std::mutex> lock(_logMutex);
    for (auto& l : _log)
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace testing_support
