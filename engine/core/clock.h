#pragma once
/// The wall clock and the random seed enter the engine here, so that tests can set both: a test moves the
/// clock on by hand (a day passes at once) and a seed replays a run.
#include <cstdint>

namespace engine {

class Clock {
public:
    /// Milliseconds since the Unix epoch, from the system clock or the virtual one.
    static int64_t nowMilliseconds();
    static int64_t nowSeconds() { return nowMilliseconds() / 1000; }
    /// Switches to a virtual clock that starts at ms and only moves through advance().
    static void useVirtualClock(int64_t ms);
    static void advanceMilliseconds(int64_t ms);
    static void useSystemClock();

    /// The seed the game should use for its random generators: the current time, unless a seed was set.
    static uint32_t randomSeed();
    static void setRandomSeed(uint32_t seed);
    static void clearRandomSeed();
};

} // namespace engine
