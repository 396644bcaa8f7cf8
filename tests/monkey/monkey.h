#pragma once
/// The small child: plays the whole game at random through the engine's own input, on the virtual clock,
/// with the Java side answering on a stepped clock. Every chance comes from the seed (the monkey's own
/// draws, and the game's through the engine's seed seam), so a seed replays a run exactly. Half of the
/// touches aim at what the running screen listens to, so that the child gets off a screen; the back key,
/// the map and quitting (the game is then launched again) take it to the others. The monkey owns the game's
/// application object; the driver and the Java side are borrowed.
#include "engine/core/application.h"
#include "engine/core/types.h"
#include "tests/monkey/watch.h"

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace testing_support {
class EngineDriver;
}

namespace monkey {

class JavaSide;

struct Options {
    uint32_t seed = 1;
    long steps = 1000;
    /// Frames drawn: one in this many (0: none).
    int drawEvery = 30;
    /// Play time after which a lock, a loading layer or a scene change counts as stuck.
    int64_t stuckLimitMs = 60'000;
    /// Each step's kind and the screen before it go to standard error, for finding where a run breaks.
    bool trace = false;
};

class Monkey {
public:
    Monkey(const Options& options, testing_support::EngineDriver& driver, JavaSide& java);
    ~Monkey();

    /// Launches the game and plays the steps; false on the first fault (see failure()).
    bool play();
    const std::string& failure() const { return _failure; }
    /// Ends the game: the director's scenes and the application go.
    void quit();

    long stepsDone() const { return _step; }
    int64_t playMilliseconds() const { return _playMs; }
    int launches() const { return _launches; }
    const Watch& watch() const { return _watch; }
    /// A digest of the screen and its node count after every step: equal digests, equal runs.
    uint64_t replayDigest() const { return _digest; }
    /// Error lines the game logged (not faults by themselves), by text with their count.
    const std::map<std::string, int>& errorLines() const { return _errors; }
    /// How often each kind of step was taken.
    const std::map<std::string, long>& stepCounts() const { return _stepCounts; }

private:
    void launch();

    void oneStep();
    void frame();
    void frames(int count);

    engine::Vec2 randomPoint();
    /// A point on something the running screen listens to, or a random one when nothing listens.
    engine::Vec2 targetPoint();
    engine::Vec2 somePoint();
    int randomInt(int low, int high);
    bool chance(double p);

    void tap();
    void doubleTap();
    void drag();
    void longPress();
    void fingers();
    void backKey();
    void wait();
    void background();
    void scriptJava();
    void strayAnswer();

    void readLog();
    void digest(const std::string& text);
    void fail(const std::string& why);

    Options _options;
    testing_support::EngineDriver& _driver;
    JavaSide& _java;
    std::unique_ptr<engine::Application> _app;
    std::mt19937 _random;
    Watch _watch;
    long _step = 0;
    long _frames = 0;
    int64_t _playMs = 0;
    int _launches = 0;
    int _nextFinger = 0;
    uint64_t _digest = 14695981039346656037ULL;
    std::string _failure;
    std::map<std::string, int> _errors;
    std::map<std::string, long> _stepCounts;
};

} // namespace monkey
