#pragma once
/// The game as the benchmarks run it: the application launched in-process on the virtual clock with the
/// built asset pack and a settings file of its own (a first install), every scene type that the scene
/// switcher can make, and a fixed-seed player that taps, drags and uses two fingers. One run at a time;
/// it owns the engine driver and the application, and removes its settings file when it ends.
#include "Component/controller/SceneEnter.h"
#include "tests/support/engine_driver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Application;
class Scene;
} // namespace engine

namespace bench {

struct SceneKind {
    SceneEnter::SceneType type;
    std::string name;
    /// Whether the scene shows this kind's screen.
    std::function<bool(engine::Scene*)> shows;
};

class GameRun {
public:
    /// The display period that a presenting run paces its frames to, as the host on a 60 Hz display.
    static constexpr double REFRESH_PERIOD_MS = 1000.0 / 60.0;
    /// Seconds that a scene's entrance (its opening animations) takes.
    static constexpr float ENTRANCE_SECONDS = 1.5f;

    /// Draws off screen; with `present`, draws in the GL context current on this thread instead (a real
    /// window's) and calls present after each drawn frame, as the host swaps its window, and paces frames
    /// as the host does: each timed frame is followed by the rest of a 60 Hz display's period, so that the
    /// game's loader thread has the time it has in front of a player.
    explicit GameRun(int width = 640, int height = 960, std::function<void()> present = {});
    ~GameRun();

    /// False when there is no GL context or the game did not launch.
    bool ready() const { return _ready; }
    testing_support::EngineDriver& driver() { return *_driver; }

    /// The scene types, 1 to 9, that the game can make now (each made once, on the first call).
    const std::vector<SceneKind>& scenes();

    /// Puts a new scene of the type in place of the running one, as the scene switcher's loading layer
    /// does, and waits out its entrance without drawing. False when the scene cannot be made.
    bool enter(SceneEnter::SceneType type);

    /// Switches to a new scene of the type as a button does: the scene switcher's loading layer over the
    /// running scene, its two seconds, the new scene and its entrance, one timed frame at a time (drawn
    /// when `draw`); onFrame gets each frame's milliseconds. A switch that the play left under way (a
    /// button that leads elsewhere) is let finish first, untimed. False when the new scene is not of the
    /// type.
    bool switchTo(SceneEnter::SceneType type, bool draw, const std::function<void(double)>& onFrame);

    /// Steps untimed frames until no loading layer is over the running scene (a switch that a touch
    /// started has happened, and the new scene has made its entrance).
    void finishPendingSwitch();

    /// The scene last entered or switched to.
    engine::Scene* entered() const { return _entered; }

    /// Plays the entered scene for `frames` frames: taps, drags and two-finger drags at places drawn from
    /// a fixed seed. When a touch leads to another screen, the scene is entered again (those frames are
    /// not reported). onFrame gets the milliseconds of each reported frame: its touches, the game's update
    /// and, when drawing, the draw up to glFinish.
    void play(SceneEnter::SceneType type, int frames, bool draw, const std::function<void(double)>& onFrame);

    /// One frame: the touches queued for it, the director's frame and, when drawing, the present (if any)
    /// and glFinish; its milliseconds. With present, returns after the rest of the display period (not
    /// counted).
    double timedFrame(const std::function<void()>& touches, bool draw);

private:
    std::unique_ptr<testing_support::EngineDriver> _driver;
    std::unique_ptr<engine::Application> _app;
    std::function<void()> _present;
    std::string _settingsPath;
    std::vector<SceneKind> _scenes;
    std::mt19937 _random{20270101};
    engine::Scene* _entered = nullptr;
    bool _ready = false;
    bool _probed = false;
};

/// Every scene type from 1 to 9 with a name for figures, whether or not the game can make it yet.
const std::vector<SceneKind>& allSceneKinds();
/// The kind of a scene type; null for a type outside 1 to 9.
const SceneKind* kindOf(SceneEnter::SceneType type);

/// The process's resident set and its peak (VmRSS, VmHWM) in MiB, or a negative number.
double residentMiB();
double peakResidentMiB();
/// Starts the peak over from the current resident set (false when the kernel does not allow it).
bool resetPeakResident();

/// The value at quantile q (0 to 1) of the samples, nearest rank; 0 for none.
double quantile(std::vector<double> samples, double q);

} // namespace bench
