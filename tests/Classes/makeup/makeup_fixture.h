#pragma once
// The make-up table running on the virtual clock with the built asset pack, a private writable folder and
// saved settings, and the item table loaded as at launch. Helpers find the tray's tools and buttons on
// screen and drive them with fingers.
#include "scenes/makeup/MakeUpScene.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace makeup_test {

class MakeUpFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Builds the scene, runs it and lets its entrance finish.
    void startScene();
    /// World centre of a tool's tray picture.
    engine::Vec2 toolCentre(Tool* tool) const;
    /// World centre of the bar button of that name (the origin when there is none).
    engine::Vec2 buttonCentre(const std::string& name) const;
    /// Taps the bar's next button and waits for the page to turn.
    void nextPage();
    /// Drags a tool up out of the tray to `to` and leaves the finger down there.
    void pickUp(Tool* tool, engine::Vec2 to);
    /// Moves the held finger so that the tool's response point lands on `target`.
    void moveResponseTo(Tool* tool, engine::Vec2 target);
    void release();
    /// Screenshots at the current frame size go to /tmp/makeup_<name>.png.
    void shot(const std::string& name);
    long page() const;

    std::unique_ptr<testing_support::EngineDriver> driver;
    MakeUpScene* scene = nullptr;
    std::filesystem::path folder;
    engine::Vec2 finger;
};

} // namespace makeup_test
