#pragma once
/// The small child: plays the whole game at random through the engine's own input, on the virtual clock,
/// with the Java side answering on a stepped clock. Every chance comes from the seed (the monkey's own
/// draws, and the game's through the engine's seed seam), so a seed replays a run exactly. The child leans
/// towards what a screen invites (an ingredient to drag, the pot to stir, a hinting hand, a "next" button,
/// a building of the town); half of its other touches aim at what the screen listens to. The back key, the
/// map and quitting take it to the other screens. A quit ends the run as a phone's app ends (engine
/// teardown, unflushed settings lost) and launches the game again on the same data folder, which must find
/// what the last flush saved. The monkey owns the game's application object; the driver and the Java side
/// are borrowed.
#include "engine/core/application.h"
#include "engine/core/types.h"
#include "tests/monkey/watch.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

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
    /// The child quits the game now and then (and it is launched again on the same data folder).
    bool relaunches = true;
    /// Steps before which the child quits in any case (a run that must hold a relaunch).
    std::vector<long> quitBeforeSteps;
};

/// What a launch must find of the saved game: the economy and whether the first-run questions were
/// answered. Read through the game's own accessors.
struct SavedGame {
    int coins = 0;
    int hearts = 0;
    int level = 0;
    /// One 0 or 1 per item of the item table, in table order: unlocked.
    std::string unlocked;
    bool genderAnswered = false;
    bool ageAnswered = false;

    bool operator==(const SavedGame&) const = default;
    std::string text() const;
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
    /// The step in which each screen reached was first entered.
    const std::map<std::string, long>& firstEntrySteps() const { return _firstEntry; }
    /// How often each kind of step was taken.
    const std::map<std::string, long>& stepCounts() const { return _stepCounts; }

private:
    void launch();
    /// Quits as a phone's app ends (what was not flushed is lost) and launches again on the same data
    /// folder; then checks that the launch found what the last flush saved.
    void relaunch(const char* why);
    /// The saved game as the game reads it now.
    static SavedGame readSavedGame();
    /// Checks, on the town map, that a first-run question answered before this entry is not put again.
    void watchQuestions();
    /// Draws whether to quit in the middle of what happens now: rarely, and more often just after coins
    /// or hearts changed (while the reward still flies and the counter still counts).
    void maybeQuitMidway();

    void oneStep();
    /// The replay digest and the Java side's faults, after each step.
    void afterStep();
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
    /// What the running screen invites, as a child sees it: a hinted ingredient to drag to its target, a
    /// pot to stir, a hinting hand to tap under, a "next" button once it shows, a building of the town.
    std::vector<std::function<void()>> invitations();
    /// A drag from a point into the target, then round inside it for the rest of the moves.
    void dragInto(engine::Vec2 from, const engine::Rect& target, int moves);
    void tapAt(engine::Vec2 at);
    /// Where the running screen's story stands, for the trace ("" when it tells none).
    static std::string storyState();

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
    /// The running screen offers something to do, or tells its story: the child is busy with it.
    bool _engaged = false;
    /// Coins and hearts at the last frame, to see earning and spending as it happens.
    int _lastCoins = 0, _lastHearts = 0;
    /// Frames to go before a quit that was drawn; -1: none drawn.
    int _quitIn = -1;
    const char* _quitWhy = "";
    bool _mapEntrySeen = false;
    int64_t _mapEnteredAtMs = 0;
    bool _genderAnsweredAtEntry = false, _ageAnsweredAtEntry = false;
    uint64_t _digest = 14695981039346656037ULL;
    std::string _failure;
    std::map<std::string, int> _errors;
    std::map<std::string, long> _stepCounts;
    std::map<std::string, long> _firstEntry;
};

} // namespace monkey
