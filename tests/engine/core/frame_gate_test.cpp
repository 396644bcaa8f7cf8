// The frame gate: work on another thread waits out the engine thread's frame, nested frames end with the
// outer one, and a release lets a waiting worker go. The limits are real time, so each check allows for a
// wait that ran out on a machine too slow to end the frame in time, and counts it as such.
#include "engine/core/frame_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace engine;

namespace {

/// Spins until the gate has counted `waits` waits; false if that does not come within a few seconds.
bool untilWaiting(const FrameGate& gate, uint64_t waits) {
    for (int i = 0; i < 200000 && gate.getWaits() < waits; ++i)
        std::this_thread::yield();
    return gate.getWaits() >= waits;
}

/// Runs waitForGap on a thread of its own during a frame, then `letGo` on this one: the wait must not
/// come back before `letGo`, unless it ran out.
void expectHeldUntil(FrameGate& gate, const std::function<void()>& letGo) {
    std::atomic<bool> let{false}, early{false};
    const uint64_t timedOut = gate.getTimedOutWaits(), waits = gate.getWaits();
    std::thread worker([&] {
        gate.waitForGap();
        early = !let.load();
    });
    const bool waiting = untilWaiting(gate, waits + 1);
    let = true;
    letGo();
    worker.join();
    EXPECT_TRUE(waiting) << "the worker did not wait for the frame";
    EXPECT_TRUE(!early || gate.getTimedOutWaits() > timedOut) << "the wait came back during the frame";
}

} // namespace

TEST(FrameGateTest, WorkWaitsForTheFrameToEndAndNestedFramesEndWithTheOuterOne) {
    FrameGate gate;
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

TEST(FrameGateTest, AReleaseLetsAWaitingWorkerGoInTheMiddleOfAFrame) {
    FrameGate gate;
    gate.frameBegins();
    expectHeldUntil(gate, [&] { gate.release(); });
    gate.frameEnds();
}
