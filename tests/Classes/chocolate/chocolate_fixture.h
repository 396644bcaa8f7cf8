#pragma once
// A fresh install on the engine driver for the kitchen's tests: the built asset pack on the usual search
// paths, private saved settings, the virtual clock, and a running scene the test fills or replaces.
#include "tests/support/engine_driver.h"
#include "tests/support/node_query.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace chocolate_test {

class ChocolateFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs the scene in place of the running one and steps two frames.
    void run(engine::Scene* scene);
    engine::Scene* running() const;
    /// The first node of that name below the running scene.
    engine::Node* find(const std::string& name) const;
    /// The world position of the centre of the node's content.
    static engine::Vec2 centreOf(engine::Node* node) { return testing_support::centreOf(node); }
    /// Fails for every log line so far that tells of a missing or unreadable asset.
    void expectNoMissingAssets() const;

    std::unique_ptr<testing_support::EngineDriver> driver;
    std::filesystem::path folder;
    int frameWidth = 640;
    int frameHeight = 960;
};

} // namespace chocolate_test
