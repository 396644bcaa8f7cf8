// The listener registry: order, duplicates, and a registry that changes while it dispatches.
#include "GameFramework/KestroLibrary/DelegateManager.h"
#include "GameFramework/KestroLibrary/KSAdsDelegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Tests the registry that passes ad events to its listeners through pointers to member functions.
// It holds plain pointers that it does not own and calls them in address order, so the tests
// choose addresses to place one listener before or after another. The counting listener runs a
// hook inside its own callback, which lets a test add, remove or destroy listeners while a
// dispatch is under way.
class Listener final : public KSAdsDelegate {
public:
    explicit Listener(std::vector<const Listener*>* calls = nullptr) : _calls(calls) {}
    void onAdsClicked(int kind) override {
        ++clicks;
        lastKind = kind;
        if (_calls)
            _calls->push_back(this);
        // The hook comes after the counting, so the call is already recorded when it changes the
        // registry.
        if (onClick)
            onClick();
    }
    int clicks = 0;
    int lastKind = 0;
    std::function<void()> onClick;

private:
    std::vector<const Listener*>* _calls;
};

// Overrides one event and leaves the others to the base class. The checks inside it fail the test
// if an argument changes on its way through the dispatch.
class RewardOnly : public KSAdsDelegate {
public:
    void onAdsRewarded(int kind, std::string name, int value, bool skipped) override {
        ++rewards;
        EXPECT_EQ(kind, 3571);
        EXPECT_EQ(name, "n");
        EXPECT_EQ(value, 5);
        EXPECT_TRUE(skipped);
    }
    int rewards = 0;
};

using Registry = DelegateManager<KSAdsDelegate>;

TEST(DelegateManagerTest, ListenerAddedTwiceIsCalledOnceAndRemovedOnce) {
    Registry registry;
    Listener a;
    registry.addDelegate(&a);
    registry.addDelegate(&a);
    registry.dispatchDelegateEvent(&KSAdsDelegate::onAdsClicked, 3569);
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(a.lastKind, 3569);
    // One removal undoes both adds: registrations are not counted.
    registry.removeDelegate(&a);
    registry.dispatchDelegateEvent(&KSAdsDelegate::onAdsClicked, 3569);
    EXPECT_EQ(a.clicks, 1);
    // Removing, clearing and dispatching with nothing registered do nothing.
    registry.removeDelegate(&a);
    registry.clearDelegates();
    registry.dispatchDelegateEvent(&KSAdsDelegate::onAdsClicked, 1);
    EXPECT_TRUE(registry.getStoredDelegates().empty());
}

TEST(DelegateManagerTest, ListenersAreCalledInAddressOrderAndCanBeStoredAndRestored) {
    std::vector<const Listener*> calls;
    // The vector holds four copies of one listener, all writing to the same call list. In one
    // array the index order is the address order, so adding them as 2, 0, 3, 1 shows that the
    // order of registration does not matter.
    std::vector<Listener> listeners(4, Listener(&calls));
    Registry registry;
    for (int i : {2, 0, 3, 1})
        registry.addDelegate(&listeners[size_t(i)]);
    registry.dispatchDelegateEvent(&KSAdsDelegate::onAdsClicked, 1);
    ASSERT_EQ(calls.size(), 4u);
    for (size_t i = 1; i < calls.size(); ++i)
        EXPECT_LT(calls[i - 1], calls[i]);

    // This is a copy of the list, so clearing the registry leaves it intact for the restore.
    const std::vector<KSAdsDelegate*> saved = registry.getStoredDelegates();
    registry.clearDelegates();
    for (KSAdsDelegate* l : saved)
        registry.addDelegate(l);
    EXPECT_EQ(registry.getStoredDelegates(), saved);
}

TEST(DelegateManagerTest, ListenerOverridingOneEventIsCalledForAllSix) {
    Registry registry;
    RewardOnly listener;
    registry.addDelegate(&listener);
    // The first five events land in the base class's versions and leave the count alone; only the
    // last one raises it to 1.
    registry.dispatchDelegateEvent(&KSAdsDelegate::onAdsLoaded, 3571);
    registry.dispatchDelegateEvent(&KSAdsDelegate::onAdsLoadFailed, 3571, std::string("m"));
    registry.dispatchDelegateEvent(&KSAdsDelegate::onAdsClicked, 3571);
    registry.dispatchDelegateEvent(&KSAdsDelegate::onAdsExpanded, 3571);
    registry.dispatchDelegateEvent(&KSAdsDelegate::onAdsCollapsed, 3571);
    registry.dispatchDelegateEvent(&KSAdsDelegate::onAdsRewarded, 3571, std::string("n"), 5, true);
    EXPECT_EQ(listener.rewards, 1);
}

TEST(DelegateManagerTest, ListenerAddedDuringADispatchHearsOnlyTheNextEvent) {
    Registry registry;
    // The addresses decide the order, so try the new listener on both sides of the one that adds it.
    auto listeners = std::make_unique<Listener[]>(3);
    // Element 0 lies before the opener and element 2 after it. Element 2 is the harder case: a
    // dispatch walking the live set would still reach it and call it for the event that is already
    // running.
    for (Listener* added : {&listeners[0], &listeners[2]}) {
        registry.clearDelegates();
        for (int i = 0; i < 3; ++i)
            listeners[i].clicks = 0;
        Listener& opener = listeners[1];
        opener.onClick = [&] { registry.addDelegate(added); };
        registry.addDelegate(&opener);
        registry.dispatchDelegateEvent(&KSAdsDelegate::onAdsClicked, 3569);
        EXPECT_EQ(added->clicks, 0);
        // Without the hook, the second dispatch tests plain delivery to a listener that is already
        // registered.
        opener.onClick = nullptr;
        registry.dispatchDelegateEvent(&KSAdsDelegate::onAdsClicked, 3569);
        EXPECT_EQ(added->clicks, 1);
    }
}

TEST(DelegateManagerTest, ListenerRemovedAndDestroyedDuringADispatchIsNotCalled) {
    Registry registry;
    auto* x = new Listener();
    auto* y = new Listener();
    // The first in address order removes and destroys the second; AddressSanitizer sees any later call.
    Listener* low = std::less<Listener*>()(x, y) ? x : y;
    Listener* high = low == x ? y : x;
    registry.addDelegate(x);
    registry.addDelegate(y);
    // The registry keeps only the pointer, so the listener is unregistered before it is deleted.
    // The running dispatch has not reached it yet and must skip it, although it was registered
    // when the event began.
    low->onClick = [&] {
        registry.removeDelegate(high);
        delete high;
    };
    registry.dispatchDelegateEvent(&KSAdsDelegate::onAdsClicked, 3569);
    EXPECT_EQ(low->clicks, 1);
    EXPECT_EQ(registry.getStoredDelegates(), (std::vector<KSAdsDelegate*>{low}));
    delete low;
}

} // namespace
