/*
 * Checks how the shared notification centre calls observers by name: at once, in the order they
 * were added, and with changes made while a post is running. Observers are told apart by an
 * address together with a name, and the callbacks write to a log that is compared after each post.
 */
#include "engine/input/notification_center.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

struct Payload : Ref {
    int value = 7;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The centre is one shared instance and the callbacks refer to this fixture and to locals
        // of the test, so an observer left behind would be called with dead references.
        for (void* t : {a, b, c})
            center.removeAllObservers(t);
    }
    NotificationCenter& center = NotificationCenter::getInstance();
    // Observers are keyed by address; these stand for three objects.
    int objects[3] = {};
    void* a = &objects[0];
    void* b = &objects[1];
    void* c = &objects[2];
    std::vector<std::string> log;
};

TEST_F(NotificationCenterTest, PostsSynchronouslyToObserversOfTheNameAndIgnoresDuplicates) {
    Payload payload;
    center.addObserver(
        a, "n", [&](Ref* o) { log.push_back("a " + std::to_string(static_cast<Payload*>(o)->value)); });
    center.addObserver(a, "n", [&](Ref*) { log.push_back("a again"); }); // same key: ignored
    center.addObserver(b, "n", [&](Ref*) { log.push_back("b"); });
    center.addObserver(b, "other", [&](Ref*) { log.push_back("b other"); });
    center.postNotification("n", &payload);
    EXPECT_EQ(log, (std::vector<std::string>{"a 7", "b"}));

    center.removeObserver(a, "n");
    EXPECT_FALSE(center.hasObserver(a, "n"));
    EXPECT_EQ(center.removeAllObservers(b), 2);
    log.clear();
    // This post carries no object. The observer that reads the payload was removed above, so
    // nothing dereferences null.
    center.postNotification("n");
    center.postNotification("other");
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCenterTest, ObserversChangedDuringAPostTakeEffectAtOnce) {
    center.addObserver(a, "n", [&](Ref*) {
        log.push_back("a");
        center.removeObserver(b, "n");
        // The callback goes on using its captures after removing itself, so the centre must keep
        // it alive until it returns.
        center.removeAllObservers(a); // itself, while running
        center.addObserver(c, "n", [&](Ref*) { log.push_back("c"); });
        center.postNotification("nested");
    });
    center.addObserver(b, "n", [&](Ref*) { log.push_back("b"); });
    center.addObserver(b, "nested", [&](Ref*) { log.push_back("b nested"); });

    center.postNotification("n");
    // b loses "n" before its turn but keeps "nested", and c is too late for this post.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b nested"}));
    log.clear();
    center.postNotification("n");
    EXPECT_EQ(log, (std::vector<std::string>{"c"}));
    EXPECT_FALSE(center.hasObserver(a, "n"));
}

TEST_F(NotificationCenterTest, ReAddingARemovedObserverDuringAPostWaitsForTheNextPost) {
    bool swapped = false;
    center.addObserver(a, "n", [&](Ref*) {
        log.push_back("a");
        // Only the first run swaps b's callback. The second must leave it alone, or "b new" would
        // be removed before its turn.
        if (std::exchange(swapped, true))
            return;
        center.removeObserver(b, "n");
        center.addObserver(b, "n", [&](Ref*) { log.push_back("b new"); });
    });
    center.addObserver(b, "n", [&](Ref*) { log.push_back("b old"); });
    center.postNotification("n");
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    log.clear();
    center.postNotification("n");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b new"}));
}

} // namespace
