#pragma once
// A game screen of the dress-up story on the engine driver: the built asset pack on the game's search
// paths, a private settings file, the item table loaded and the run state emptied, so that each test
// starts as a fresh run. Screens are entered the way the town map enters them.
#include "tests/support/engine_driver.h"
#include "tests/support/node_query.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class ChooseLayer;

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace dressup_test {

class DressFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs the scene as the first one of the run, then lets its entrance play.
    void start(engine::Scene* scene);
    /// Replaces the running scene and lets the new one's entrance play.
    void enter(engine::Scene* scene);
    engine::Node* find(const std::string& name) const;
    static engine::Vec2 centreOf(engine::Node* node) { return testing_support::centreOf(node); }
    void tapNode(engine::Node* node);
    /// Drags the category column until the tab is in view (the column scrolls and clips), then taps it.
    void tapTab(const std::string& name);
    /// The airport's destination picker, or null when none shows.
    static ChooseLayer* picker();
    /// Drags the carousel until the card's "go" button is on screen, then taps it. The question panel
    /// takes the first tap of a visit, so it is answered first.
    void tapGo(int card);
    void setCoins(int coins);
    int coins() const;
    void shoot(const std::string& name);

    std::unique_ptr<testing_support::EngineDriver> driver;
    std::filesystem::path folder;
    int frameWidth = 640;
    int frameHeight = 960;
};

} // namespace dressup_test
