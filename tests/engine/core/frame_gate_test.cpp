// The frame gate: work on another thread waits out the engine thread's frame, nested frames end with the
// outer one, and a release lets a waiting worker go, also one that comes to its wait after it. The gates
// here wait up to half a minute, so a wait that only ended by running out fails the test.
#include "engine/core/frame_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace engine;

namespace {

constexpr auto LONG_WAIT = std::chrono::seconds(30);

/// Until the gate has counted `waits` waits.
void untilWaiting(const FrameGate& gate, uint64_t waits) {
    while (gate.getWaits() < waits)
        std::this_thread::yield();
}

/// Runs waitForGap on a thread of its own during a frame, then `letGo` on this one: the wait must have
/// waited and come back only after `letGo`.
void expectHeldUntil(FrameGate& gate, const std::function<void()>& letGo) {
    std::atomic<bool> let{false}, early{false};
    const uint64_t waits = gate.getWaits();
    std::thread worker([&] {
        gate.waitForGap();
        early = !let.load();
    });
    untilWaiting(gate, waits + 1);
    let = true;
    letGo();
    worker.join();
    EXPECT_FALSE(early) << "the wait came back during the frame";
    EXPECT_EQ(gate.getTimedOutWaits(), 0u);
}

} // namespace

TEST(FrameGateTest, WorkWaitsForTheFrameToEndAndNestedFramesEndWithTheOuterOne) {
    FrameGate gate(LONG_WAIT);
    // No frame yet: frames have stopped, as far as the gate knows, and nothing waits.
    gate.waitForGap();
    EXPECT_EQ(gate.getWaits(), 0u);

    gate.frameBegins();
    expectHeldUntil(gate, [&] { gate.frameEnds(); });

    // The host's frame holds the director's: the inner end lets nothing go.
    gate.frameBegins();
    gate.frameBegins();
    gate.frameEnds();
    expectHeldUntil(gate, [&] { gate.frameEnds(); });

    // An end without a beginning is ignored: the next frame still holds work back.
    gate.frameEnds();
    gate.frameBegins();
    expectHeldUntil(gate, [&] { gate.frameEnds(); });
}

TEST(FrameGateTest, AReleaseLetsWorkGoInTheMiddleOfAFrameUntilTheGateReopens) {
    FrameGate gate(LONG_WAIT);
    gate.frameBegins();
    expectHeldUntil(gate, [&] { gate.release(); });
    // A worker that comes to its wait after the release does not wait.
    const uint64_t waits = gate.getWaits();
    gate.waitForGap();
    EXPECT_EQ(gate.getWaits(), waits);
    gate.reopen();
    expectHeldUntil(gate, [&] { gate.frameEnds(); });
}
