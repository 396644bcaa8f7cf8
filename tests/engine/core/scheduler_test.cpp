// The scheduler on its own: timer counting (interval, repeat, delay), keys and targets that are not nodes,
// changes made while it runs, pausing, and work posted from other threads.
#include "engine/core/scheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// A sixtieth has no exact float value, so sums of it can land just beside a whole interval. The
// tests that step by it check clearly before and clearly after the moment a timer is due.
constexpr float FRAME = 1.0f / 60.0f;

void frames(Scheduler& s, int n, float dt = FRAME) {
    for (int i = 0; i < n; ++i)
        s.update(dt);
}

// `repeat` counts the firings after the first, and a frame number appears in `firedOnFrames` once
// for each firing in that frame, so {1, 1, 1} is three calls in one update.
struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    float dt;
    int frames;
    std::vector<int> firedOnFrames; // 1-based frame numbers
};

// With a delay, the first firing comes when the delay is over, with no interval added: 0.5 s is
// frame 4, then each 0.25 s gives 6 and 8. Without one, the first interval is waited out, giving
// 2, 4, 6. A delay between steps rounds up: 0.3 s is passed at 0.375, frame 3. A 0.625 s frame has
// room for five intervals of 0.125, but repeat 1 stops it at two.
TEST(SchedulerTest, TimersFireOnTheFramesTheirIntervalRepeatAndDelayGive) {
    // Steps of an eighth of a second keep the sums exact.
    const TimerCase cases[] = {
        {"once after its delay", 0, 0, 0.3f, 0.125f, 10, {3}},
        {"once with no delay: the first frame", 0, 0, 0, 0.125f, 5, {1}},
        {"every frame for ever", 0, REPEAT_FOREVER, 0, 0.125f, 4, {1, 2, 3, 4}},
        {"repeat 2 fires three times", 0.25f, 2, 0, 0.125f, 12, {2, 4, 6}},
        {"delay first, then every interval", 0.25f, 2, 0.5f, 0.125f, 20, {4, 6, 8}},
        {"every frame after a delay, twice more", 0, 2, 0.3f, 0.125f, 10, {3, 4, 5}},
        {"a long frame catches up", 0.125f, REPEAT_FOREVER, 0, 0.375f, 1, {1, 1, 1}},
        {"a long frame does not pass the repeat count", 0.125f, 1, 0, 0.625f, 3, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler s;
        // Only the address matters, as the timer's owner; the value is never read.
        int target = 0;
        int frame = 0;
        std::vector<int> fired;
        s.schedule([&](float) { fired.push_back(frame); }, &target, c.interval, c.repeat, c.delay, false,
                   "t");
        for (frame = 1; frame <= c.frames; ++frame)
            s.update(c.dt);
        EXPECT_EQ(fired, c.firedOnFrames);
        if (c.repeat != REPEAT_FOREVER) {
            EXPECT_FALSE(s.isScheduled("t", &target)) << "a finished timer is gone";
        }
    }
}

TEST(SchedulerTest, KeysAndTargetsNameTimersIndependently) {
    Scheduler s;
    struct NotANode {
        int calls = 0;
    } a, b;
    s.schedule([&](float) { ++a.calls; }, &a, 0, false, "k");
    s.schedule([&](float) { ++a.calls; }, &a, 0, false, "other");
    s.schedule([&](float) { ++b.calls; }, &b, 0, false, "k");
    frames(s, 2);
    EXPECT_EQ(a.calls, 4);
    EXPECT_EQ(b.calls, 2);

    s.unschedule("k", &a); // only a's "k"
    frames(s, 1);
    EXPECT_EQ(a.calls, 5);
    EXPECT_EQ(b.calls, 3);
    EXPECT_FALSE(s.isScheduled("k", &a));
    EXPECT_TRUE(s.isScheduled("k", &b));

    // Scheduling a key again changes its interval and keeps one timer.
    s.schedule([&](float) { a.calls += 100; }, &a, 1.0f, false, "other");
    frames(s, 30);
    EXPECT_EQ(a.calls, 5) << "now once a second";
    frames(s, 31);
    // 61 frames pass one second once. The count is 6 and not 105, so the timer kept its first
    // callback and the one passed with the new interval was not taken up.
    EXPECT_EQ(a.calls, 6);

    s.unscheduleAllForTarget(&b);
    const int bCalls = b.calls;
    frames(s, 1);
    EXPECT_EQ(b.calls, bCalls);
    EXPECT_EQ(a.calls, 6);
}

TEST(SchedulerTest, PausedTargetsNeitherRunNorAdvance) {
    Scheduler s;
    int target = 0, updates = 0, ticks = 0;
    s.scheduleUpdate(&target, 0, false, [&](float) { ++updates; });
    s.schedule([&](float) { ++ticks; }, &target, 0.5f, false, "tick");
    frames(s, 20); // 1/3 s into the half second
    s.pauseTarget(&target);
    frames(s, 100);
    EXPECT_EQ(updates, 20);
    EXPECT_EQ(ticks, 0);
    s.resumeTarget(&target);
    // 20 frames before the pause and 9 now make 29, one short of the 30 in half a second; two more
    // carry it past. Had the 100 paused frames counted, the tick would have come here.
    frames(s, 9);
    EXPECT_EQ(ticks, 0) << "paused time does not count";
    frames(s, 2);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(updates, 31);

    // Scheduling paused holds the target until it is resumed.
    int other = 0, otherTicks = 0;
    s.schedule([&](float) { ++otherTicks; }, &other, 0, true, "t");
    frames(s, 3);
    EXPECT_EQ(otherTicks, 0);
    EXPECT_TRUE(s.isTargetPaused(&other));
}

TEST(SchedulerTest, UpdatesRunInPriorityOrderThenAdditionOrder) {
    Scheduler s;
    std::vector<int> order;
    // Left without values because the scheduler is given only the addresses, as four distinct
    // targets.
    int t[4];
    s.scheduleUpdate(&t[0], 5, false, [&](float) { order.push_back(0); });
    s.scheduleUpdate(&t[1], -5, false, [&](float) { order.push_back(1); });
    s.scheduleUpdate(&t[2], 5, false, [&](float) { order.push_back(2); });
    s.scheduleUpdate(&t[3], 0, false, [&](float) { order.push_back(3); });
    s.update(FRAME);
    // Lower numbers run first: -5, 0, then the two with priority 5 in the order they were added.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 0, 2}));
}

TEST(SchedulerTest, ChangesMadeWhileRunningTakeEffectSafely) {
    Scheduler s;
    int self = 0, adder = 0, added = 0, victim = 0, killer = 0;
    int selfCalls = 0, addedCalls = 0, victimCalls = 0, addedUpdates = 0;
    int frame = 0;
    std::vector<int> addedFrames;
    // A timer that unschedules itself runs once.
    s.schedule(
        [&](float) {
            ++selfCalls;
            // Removes the timer whose callback is running at this moment, so the scheduler has to
            // cope with losing the entry it is calling.
            s.unschedule("self", &self);
        },
        &self, 0, false, "self");
    // A timer and an update added while the scheduler runs first fire on the next frame.
    s.schedule(
        [&](float) {
            // The adder runs each frame; this check makes it add the pair once, on frame 1, so
            // both fire on frames 2 and 3.
            if (!s.isScheduled("late", &added)) {
                s.schedule(
                    [&](float) {
                        ++addedCalls;
                        addedFrames.push_back(frame);
                    },
                    &added, 0, false, "late");
                s.scheduleUpdate(&added, 0, false, [&](float) { ++addedUpdates; });
            }
        },
        &adder, 0, false, "adder");
    // A timer removed by an earlier one in the same frame does not run again.
    s.schedule([&](float) { s.unscheduleAllForTarget(&victim); }, &killer, 0, false, "kill");
    // Has to be scheduled after the killer: the killer's turn then comes first on frame 1, and the
    // victim is gone before its own.
    s.schedule([&](float) { ++victimCalls; }, &victim, 0, false, "victim");
    for (frame = 1; frame <= 3; ++frame)
        s.update(FRAME);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(victimCalls, 0);
    EXPECT_EQ(addedFrames, (std::vector<int>{2, 3}));
    EXPECT_EQ(addedUpdates, 2);

    // Everything unscheduled from inside a callback stops at once.
    s.schedule([&](float) { s.unscheduleAll(); }, &killer, 0, false, "all");
    s.update(FRAME);
    // Taken after the pass that cleared the scheduler, so it does not matter whether the late
    // timer still ran in that pass.
    int before = addedCalls;
    frames(s, 3);
    EXPECT_EQ(addedCalls, before);
    // Two calls from frames 2 and 3 and one from the clearing pass, where the update ran before
    // the timer that removed it.
    EXPECT_EQ(addedUpdates, 3);
}

TEST(SchedulerTest, PostedWorkIsDeferredAndWorkPostedWhileDrainingWaitsAPass) {
    Scheduler s;
    std::vector<int> ran;
    s.performFunctionInEngineThread([&] {
        ran.push_back(1);
        s.performFunctionInEngineThread([&] { ran.push_back(2); });
    });
    EXPECT_TRUE(ran.empty()) << "never inside the posting call";
    EXPECT_EQ(s.pendingFunctionCount(), 1u);
    // Posted work does not depend on time passing: a step of zero still runs it. The one function
    // pending afterwards is the inner one, posted during this pass.
    s.update(0);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_EQ(s.pendingFunctionCount(), 1u);
    s.update(0);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(SchedulerTest, WorkPostedFromManyThreadsRunsOnceEachInPerThreadOrder) {
    constexpr int THREADS = 8, ITEMS = 5000;
    Scheduler s;
    std::vector<std::vector<int>> seen(THREADS); // touched on this thread only
    std::atomic<int> started{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < THREADS; ++t)
        posters.emplace_back([&, t] {
            ++started;
            // Spins until all the threads are up, so that they post at the same time and not one
            // after another.
            while (started < THREADS) {
            }
            for (int i = 0; i < ITEMS; ++i)
                s.performFunctionInEngineThread([&seen, t, i] { seen[size_t(t)].push_back(i); });
        });
    // Joining happens on a separate thread because this one must keep draining. `done` is set only
    // after the last poster has finished.
    std::thread joiner([&] {
        for (auto& p : posters)
            p.join();
        done = true;
    });
    // Drain while the threads still post, as the engine thread would.
    while (!done)
        s.update(FRAME);
    joiner.join();
    // Work posted after the last pass in the loop may still be queued. No poster is left by now,
    // so one more pass empties the queue.
    s.update(FRAME);
    EXPECT_EQ(s.pendingFunctionCount(), 0u);
    for (int t = 0; t < THREADS; ++t) {
        SCOPED_TRACE(t);
        // Stops the test on a wrong size, since the loop below indexes up to ITEMS.
        ASSERT_EQ(seen[size_t(t)].size(), size_t(ITEMS)) << "none lost, none doubled";
        for (int i = 0; i < ITEMS; ++i)
            ASSERT_EQ(seen[size_t(t)][size_t(i)], i) << "in the order the thread posted";
    }
}

TEST(SchedulerTest, TimeScaleStretchesTime) {
    Scheduler s;
    int target = 0, ticks = 0;
    s.setTimeScale(0.5f);
    s.schedule([&](float) { ++ticks; }, &target, 1.0f, false, "t");
    // At half speed 60 frames count as half a second. The timer is due after about 120, and 60 +
    // 61 = 121 passes that by one.
    frames(s, 60);
    EXPECT_EQ(ticks, 0);
    frames(s, 61);
    EXPECT_EQ(ticks, 1);
}

} // namespace
