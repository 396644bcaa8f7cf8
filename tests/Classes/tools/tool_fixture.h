#pragma once
// A running scene with a content layer, the tool manager registered in it as the game scenes do, and
// pictures of known sizes written to a temporary folder. Fingers go through the real dispatcher.
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tools_test {

/// Writes an opaque w x h PNG (once per size) and returns its path.
std::string picture(int w, int h);
/// Writes a short silent WAV of that name (once) and returns its path.
std::string sound(const std::string& name);

class ToolFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A tool with 100 x 80 normal, 60 x 40 select and 40 x 30 use pictures, its effects and logic named
    /// as given, placed with its centre at `at` in the content layer and registered with the manager.
    Tool* addTool(engine::Vec2 at, const std::string& before = "none", const std::string& usingName = "none",
                  const std::string& click = "none", const std::string& after = "none",
                  const std::string& defaultName = "Default_1", const std::string& logic = "OperateLogic");
    /// Steps one frame.
    void frame(int n = 1) { driver->step(n); }
    bool logged(const std::string& text) const { return driver->logContains(text); }

    std::unique_ptr<testing_support::EngineDriver> driver;
    engine::Scene* scene = nullptr;
    engine::Layer* content = nullptr;
    ToolManager* manager = nullptr;
    std::vector<std::string> calls; // callbacks in order: "begin:tag", "move:tag", ...
};

} // namespace tools_test
