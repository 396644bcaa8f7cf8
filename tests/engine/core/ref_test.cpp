// Reference counting: end-of-frame release through the autorelease pool, RefPtr hand-overs, and the
// assertion that logs instead of stopping.
#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scheduler.h"
#include "engine/scene/director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

/// Counts its deletions; may hold another object, like a parent holds a child.
class Tracked : public Ref {
public:
    explicit Tracked(int* deaths) : _deaths(deaths) {}
    ~Tracked() override { ++*_deaths; }
    RefPtr<Tracked> held;

private:
    int* _deaths;
};

TEST(RefTest, AutoreleasedObjectsLiveUntilTheFrameEnds) {
    Director* director = Director::getInstance();
    director->setRenderEnabled(false);
    int deaths = 0;
    auto* kept = new Tracked(&deaths);
    kept->autorelease();
    RefPtr<Tracked> owner(kept);
    auto* dropped = new Tracked(&deaths);
    dropped->autorelease();
    EXPECT_TRUE(AutoreleasePool::current().contains(dropped));

    int duringFrame = -1;
    director->getScheduler()->performFunctionInEngineThread([&] { duringFrame = deaths; });
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(duringFrame, 0) << "nothing is released before the frame's work";
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(AutoreleasePool::current().size(), 0u);
    owner = nullptr;
    EXPECT_EQ(deaths, 2);
}

TEST(RefTest, ObjectsPooledWhileThePoolDrainsAreReleasedInTheSameDrain) {
    int deaths = 0;
    struct Chain : Tracked {
        using Tracked::Tracked;
        ~Chain() override {
            if (next)
                next->autorelease(); // hands its own reference to the pool mid-drain
        }
        Tracked* next = nullptr;
    };
    auto* first = new Chain(&deaths);
    first->next = new Tracked(&deaths);
    first->autorelease();
    AutoreleasePool::current().drain();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}

TEST(RefTest, RefPtrHandOversKeepTheObjectAliveExactlyAsLongAsNeeded) {
    int deaths = 0;
    // Assigning an object owned only by the current one: retained before the old one goes.
    RefPtr<Tracked> p = adopt(new Tracked(&deaths));
    p->held = adopt(new Tracked(&deaths));
    Tracked* inner = p->held.get();
    p = inner;
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(inner->getReferenceCount(), 1u);
    // Self-assignment and moves do not change the count.
    p = p;
    RefPtr<Tracked> q = std::move(p);
    EXPECT_FALSE(p);
    EXPECT_EQ(q->getReferenceCount(), 1u);
    q = std::move(q);
    EXPECT_EQ(q->getReferenceCount(), 1u);
    q.reset();
    EXPECT_EQ(deaths, 2);
}

TEST(RefTest, FailedAssertionsLogOneLineAndCarryOn) {
    std::vector<std::string> lines;
    int sink = addLogSink([&](LogPriority, const std::string&, const std::string& m) { lines.push_back(m); });
    bool reached = false;
    ENGINE_ASSERT(1 + 1 == 3, "arithmetic is broken");
    reached = true;
    ENGINE_ASSERT(true, "never logged");
    removeLogSink(sink);
    EXPECT_TRUE(reached);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Assert failed: arithmetic is broken"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("ref_test.cpp"), std::string::npos) << lines[0];
}

} // namespace
