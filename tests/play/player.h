#pragma once
/// One launch of the whole game as a player meets it: the game's Java side in a Java VM, the asset pack,
/// a data folder that outlives the launch, and the application started through its launch hook, all on
/// the engine driver's virtual clock with every frame drawn. The player acts by touch only: it finds
/// nodes in the running scene to learn where to put its finger, and reads game state only to check it.
///
/// The player owns the driver, the Java VM (which is left to the process, as the host does) and the
/// application. One player per process: a process can start one Java VM only.
#include "desktop/host_java_vm.h"
#include "engine/core/application.h"
#include "engine/scene/node.h"
#include "tests/support/engine_driver.h"
#include "tests/support/node_query.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace play {

class Player {
public:
    static constexpr int FRAME_WIDTH = 640, FRAME_HEIGHT = 960;
    /// One frame in this many is drawn.
    static constexpr int DRAW_EVERY = 4;
    /// The random seed of every launch, so that a failure replays.
    static constexpr uint32_t RANDOM_SEED = 20270115;

    Player();
    ~Player();

    /// Starts the Java side and launches the game on the data folder; false with the reason in error.
    bool launch(const std::filesystem::path& dataDir, std::string& error);
    testing_support::EngineDriver& driver() { return *_driver; }

    void advance(float seconds) { _driver->advance(seconds); }
    /// Steps frames until the condition holds; false when it still does not after `seconds`.
    bool waitFor(const std::function<bool()>& condition, float seconds);
    /// Steps frames, pausing between them in real time, until the condition holds: for answers of the
    /// Java side, which come on its own threads after real pauses. False when none came in `realSeconds`.
    bool waitForJava(const std::function<bool()>& condition, float realSeconds);
    /// Waits for a node of that name that is shown (it and all its parents visible).
    engine::Node* waitForShown(const std::string& name, float seconds);

    /// The first node of that name under the running scene, or null.
    engine::Node* find(const std::string& name) const;
    /// The first node of that name that is shown, under root (the running scene when null), or null.
    engine::Node* findShown(const std::string& name, engine::Node* root = nullptr) const;
    /// Every node under the running scene of type T, in tree order.
    template <class T> std::vector<T*> all() const { return testing_support::nodesOfType<T>(find("")); }
    template <class T> T* first() const {
        std::vector<T*> found = all<T>();
        return found.empty() ? nullptr : found.front();
    }

    /// Every node under the running scene in the order it is drawn (children by z-order, then by the
    /// order they were added), so that the last of several pop-ups is the front one.
    std::vector<engine::Node*> inDrawOrder() const;

    static bool isShown(const engine::Node* node);
    /// The world centre of a node's content.
    static engine::Vec2 centreOf(const engine::Node* node);
    /// Whether a world point lies in the visible part of the design space.
    static bool onScreen(engine::Vec2 point, float margin = 0);

    void tap(engine::Vec2 point) { _driver->tap(point); }
    /// Taps the centre of a node; false when there is none or its centre is off screen.
    bool tap(const engine::Node* node);
    /// Taps the centre of the first shown node of that name; false when there is none.
    bool tap(const std::string& name);
    /// Taps the shown node of that name every half second until the condition holds, as a child taps
    /// again when nothing happens; false when it still does not after `seconds`.
    bool tapUntil(const std::string& name, const std::function<bool()>& done, float seconds);
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10) { _driver->drag(from, to, steps); }

    /// Log lines that mean a missing or unreadable asset, a failed assertion or a GL error.
    std::vector<std::string> problems() const;
    /// GL errors counted by the renderer since this player launched.
    int glErrors() const;
    /// Whether the Java side logged an answer to the game that threw (it logs and goes on).
    bool javaAnswerFailed() const;

private:
    std::unique_ptr<testing_support::EngineDriver> _driver;
    std::unique_ptr<desktop::HostJavaVm> _vm;
    std::unique_ptr<engine::Application> _app;
    int _glErrorsAtLaunch = 0;
    long _frames = 0;
};

} // namespace play
