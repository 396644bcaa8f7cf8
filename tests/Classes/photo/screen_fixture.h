#pragma once
// A running scene with a background and a content layer, as a game scene has them, on the engine driver
// with the built asset pack on the game's search paths, a private writable folder and saved settings of
// its own. Notifications posted during the test are counted by name.
#include "tests/support/engine_driver.h"
#include "tests/support/node_query.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Layer;
class Node;
class Scene;
} // namespace engine

namespace photo_test {

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The first node of that name below the running scene.
    engine::Node* find(const std::string& name) const;
    static engine::Vec2 centreOf(engine::Node* node) { return testing_support::centreOf(node); }
    void tapNode(engine::Node* node);
    /// Counts posts of the notification from now on.
    void watch(const std::string& name);
    int posted(const std::string& name) const;
    /// Writes a file into the private folder, which is searched before the asset pack.
    void writeAsset(const std::string& name, const std::string& bytes) const;
    bool inputLocked() const;
    void frame(int n = 1) { driver->step(n); }

    std::unique_ptr<testing_support::EngineDriver> driver;
    engine::Scene* scene = nullptr;
    engine::Layer* background = nullptr;
    engine::Layer* content = nullptr;
    std::filesystem::path folder;
    std::map<std::string, int> posts;
    int frameWidth = 640;
    int frameHeight = 960;
};

} // namespace photo_test
