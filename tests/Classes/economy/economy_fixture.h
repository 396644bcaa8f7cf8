#pragma once
// The game's asset pack on the usual search paths, a private writable folder with its own saved settings,
// the item table loaded as the launch loads it, and the virtual clock. Each test starts from a fresh
// install; restart() reloads the saved settings and the table as a new launch would.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace economy_test {

/// 2027-01-15 12:00:00 UTC, the middle of a UTC day.
inline constexpr int64_t START_MS = 1'800'000'000'000 - 1'800'000'000'000 % 86'400'000 + 43'200'000;

class EconomyFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Reads the saved settings again from their file and runs the launch's item steps.
    void restart();
    /// Writes a file into the private folder and returns its absolute path.
    std::string writeFile(const std::string& name, const std::string& bytes) const;
    std::string settingsPath() const;

    std::filesystem::path folder;
};

} // namespace economy_test

#include "engine/core/types.h"
#include "tests/support/engine_driver.h"
#include "tests/support/node_query.h"

#include <memory>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine
class VirtualCurrencyLayer;

namespace economy_test {

/// A running scene on the engine driver (640 x 960 unless the test says otherwise), optionally with the
/// coin and heart counter in it, as the game scenes have it.
class SceneFixture : public EconomyFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Replaces the scene by a fresh one (with the frame size of the driver).
    void newScene(bool withCounter);
    /// The centre of the node in world (design) space.
    static engine::Vec2 centreOf(engine::Node* node) { return testing_support::centreOf(node); }
    void tapNode(engine::Node* node);
    /// The first node of that name anywhere below the running scene.
    engine::Node* find(const std::string& name) const;
    template <class T> std::vector<T*> all() const {
        return testing_support::nodesOfType<T>(reinterpret_cast<engine::Node*>(scene));
    }
    /// Saves the frame at the three phone sizes' worth of pixels for a look; only this size here.
    void screenshot(const std::string& name);
    bool played(const std::string& sound) const { return driver->soundPlayed(sound); }

    std::unique_ptr<testing_support::EngineDriver> driver;
    engine::Scene* scene = nullptr;
    VirtualCurrencyLayer* counter = nullptr;
    int frameWidth = 640;
    int frameHeight = 960;
};

} // namespace economy_test
