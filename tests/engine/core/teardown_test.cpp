// The end of a run leaves the engine as a new process finds it: no scene, observer or search path, the
// saved settings as the last flush left them (the rest is lost, as with a process that ends), and the
// registered resets run once, newest first.
#include "engine/core/teardown.h"

#include "engine/input/notification_center.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(TeardownTest, AFreshStartFindsOnlyWhatWasFlushed) {
    char pattern[] = "/tmp/teardown_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    testing_support::EngineDriver driver;
    SettingsStore& store = SettingsStore::getInstance();
    store.setFilePath(dir + "/settings.json");
    FileUtils::getInstance().addSearchPath("res/");
    int observed = 0;
    NotificationCenter::getInstance().addObserver(&observed, "ping", [&](Ref*) { ++observed; });
    driver.show(Scene::create());
    std::vector<int> order;
    atTeardown([&] { order.push_back(1); });
    atTeardown([&] { order.push_back(2); });

    store.setIntegerForKey("coins", 40);
    ASSERT_TRUE(store.flush());
    store.setIntegerForKey("coins", 45); // never flushed
    store.setBoolForKey("answered", true);
    tearDown();

    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_TRUE(FileUtils::getInstance().getSearchPaths().empty());
    NotificationCenter::getInstance().postNotification("ping");
    EXPECT_EQ(observed, 0) << "an observer of the ended run was called";
    EXPECT_EQ(store.getIntegerForKey("coins", 0), 40);
    EXPECT_FALSE(store.getBoolForKey("answered", false));
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    tearDown();
    EXPECT_EQ(order.size(), 2u) << "a reset runs at one teardown only";

    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace
