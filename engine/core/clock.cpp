/*
 * Supplies time and random seed from process-wide atomics: while the virtual flag is set, the
 * stored milliseconds replace the system clock, and a stored seed replaces the one taken from the
 * time.
 */
#include "engine/core/clock.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {
std::atomic<bool> g_virtual{false};
std::atomic<int64_t> g_virtualMs{0};
std::atomic<bool> g_seedSet{false};
std::atomic<uint32_t> g_seed{0};
} // namespace

int64_t Clock::nowMilliseconds() {
    if (g_virtual)
        return g_virtualMs;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::useVirtualClock(int64_t ms) {
    // Stored before the flag, so switching over never exposes a virtual time left from earlier
    // use.
    g_virtualMs = ms;
    g_virtual = true;
}

void Clock::advanceMilliseconds(int64_t ms) {
    g_virtualMs += ms;
}
void Clock::useSystemClock() {
    g_virtual = false;
}

// Without a set seed the virtual clock decides: at 5000 ms the seed is 5.
uint32_t Clock::randomSeed() {
    if (g_seedSet)
        return g_seed;
    return static_cast<uint32_t>(nowSeconds());
}

void Clock::setRandomSeed(uint32_t seed) {
    g_seed = seed;
    g_seedSet = true;
}

void Clock::clearRandomSeed() {
    g_seedSet = false;
}

} // namespace engine
