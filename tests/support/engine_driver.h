#pragma once
/// Drives the engine the way a player and a phone would, but on a virtual clock: frames are stepped by
/// hand, touches and keys go through the real event dispatcher, and the frame can be read back or saved.
/// One driver at a time; it resets the director when it ends.
#include "engine/audio/audio_engine.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "engine/input/event.h"
#include "engine/render/image.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {
class Scene;
} // namespace engine

namespace testing_support {

class EngineDriver {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    /// Where frames are drawn: the shared off-screen context, or the GL context current on this thread
    /// (a real window's, which the caller made and presents).
    enum class Context { Offscreen, Current };

    /// A frame of the given pixel size with the 640 × 960 no-border design resolution.
    explicit EngineDriver(int frameWidth = 640, int frameHeight = 960, Context context = Context::Offscreen);
    ~EngineDriver();

    bool glReady() const { return _glReady; }

    /// Steps n frames of dt seconds. Nothing is drawn unless drawing is on (see setDrawing); with it on,
    /// the last of the n frames is drawn.
    void step(int frames = 1, float dt = FRAME);
    /// Steps whole frames until at least `seconds` have passed on the virtual clock.
    void advance(float seconds);
    void setDrawing(bool on);
    /// Runs the scene in place of the running one (as the first when none runs) and steps two frames.
    void show(engine::Scene* scene);

    /// Draws the running scene now and reads the frame back, top row first.
    engine::RefPtr<engine::Image> capture();
    /// The pixel under a design-space point in the last capture (draws first when there is none).
    engine::Color4B pixelAtDesign(engine::Vec2 p);
    bool saveScreenshot(const std::string& path);

    // Fingers in design space.
    void touchDown(int id, engine::Vec2 p);
    void touchMove(int id, engine::Vec2 p);
    void touchUp(int id, engine::Vec2 p);
    void touchCancel(int id, engine::Vec2 p);
    /// Down, one frame, up, one frame.
    void tap(engine::Vec2 p, int id = 0);
    /// Down at from, `steps` moves spread over as many frames, up at to.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10, int id = 0);
    void pressKey(engine::KeyCode code);

    /// Sounds started since the driver started (or since clearSounds), oldest first.
    std::vector<engine::AudioEngine::PlayedSound> playedSounds() const;
    bool soundPlayed(const std::string& path) const;
    void clearSounds();

    /// Log lines seen since the driver started (or since clearLog), the texture cache's worker's too.
    std::vector<std::string> logLines() const;
    bool logContains(const std::string& text) const;
    void clearLog();

private:
    int _width, _height;
    bool _glReady = false;
    int _sinkId = 0;
    mutable std::mutex _logMutex;
    std::vector<std::string> _log;
    engine::RefPtr<engine::Image> _lastCapture;
};

} // namespace testing_support
