#pragma once
// A fresh install on the engine driver: the built asset pack on the usual search paths, private saved
// settings, the virtual clock, and a running scene that a test replaces by the screen it looks at.
#include "tests/support/engine_driver.h"
#include "tests/support/node_query.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
class SettingsStore;
} // namespace engine

namespace home_test {

/// 2027-01-15 12:00:00 UTC.
inline constexpr int64_t START_MS = 1'800'000'000'000 - 1'800'000'000'000 % 86'400'000 + 43'200'000;

class HomeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::SettingsStore& store() const;
    /// Runs the scene in place of the running one and steps two frames.
    void run(engine::Scene* scene);
    /// The first node of that name below the running scene.
    engine::Node* find(const std::string& name) const;
    template <class T> std::vector<T*> all() const { return testing_support::nodesOfType<T>(find("")); }
    static engine::Vec2 centreOf(engine::Node* node) { return testing_support::centreOf(node); }
    void tapNode(engine::Node* node);
    bool played(const std::string& sound) const { return driver->soundPlayed(sound); }
    /// The scene type of the loading layer that a scene switch laid over the running scene; 0 for none.
    int requestedScene() const;
    /// Saves the first-run questions and the phone call as done.
    void skipFirstRun();

    std::unique_ptr<testing_support::EngineDriver> driver;
    std::filesystem::path folder;
    int frameWidth = 640;
    int frameHeight = 960;
};

} // namespace home_test
