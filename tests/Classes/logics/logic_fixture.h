#pragma once
// A running scene with a content layer, the tool manager attached to it as the game scenes do, and a
// model armature of five bones at the origin of the content layer (armature space = world space):
//   cheek (100, 150): a 64 x 48 picture, left half opaque, right half fully transparent; world rectangle
//                     x 68..132, y 126..174; a movement "slide" takes it 100 points right over one second.
//   nose  (300, 150): a 64 x 48 opaque picture; world rectangle x 268..332, y 126..174.
//   eye_l (100, 400), eye_r (300, 400): 64 x 48 opaque pictures.
//   choc  (300, 650): a 64 x 48 opaque picture.
// Pictures sit in a temporary folder on the search paths, also "content/chocolate/choc/1.png" and the
// stencil "content/chocolate/chocolate_shape/1_2.png" (left half opaque, right half transparent), and
// the make-up colours "makeup/lip/1.png" (blue) and "makeup/lip/3.png" (green).
#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "Component/runtimeLibs/tool_core/OperateLogic.h"
#include "Component/runtimeLibs/tool_core/RuntimeFactory.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "engine/input/event_listener.h"
#include "engine/render/render_texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace logics_test {

constexpr engine::Color4B BLUE{0, 0, 255, 255}, GREEN{0, 255, 0, 255}, CLEAR{0, 0, 0, 0};

/// The folder of the test pictures, written once per run (ends with "/").
const std::string& pictureFolder();

class LogicFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A new logic of the registered class, retained by the test, attached to the content layer.
    template <class T = OperateLogic> T* make(const std::string& name) {
        T* logic = RuntimeFactory::getInstance()->getRuntimeByName<T>(name);
        if (logic) {
            held.emplace_back(logic);
            logic->setToolAndNode(nullptr, content);
        }
        return logic;
    }
    /// A bean on the model armature.
    ToolBean bean(const std::string& boneName, const std::string& targetPath = "logic_target.png",
                  const std::string& brushPath = "logic_brush.png") const;
    /// Counts the logic events by "event:name".
    void listen();
    int events(const std::string& key) const;
    void frame(int n = 1) { driver->step(n); }
    /// A canvas pixel at a world point of a bone whose 64 x 48 picture is centred at `centre`.
    static engine::Color4B canvasPixelAtWorld(const engine::RenderTexture* canvas, engine::Vec2 centre,
                                              engine::Vec2 world);

    std::unique_ptr<testing_support::EngineDriver> driver;
    engine::Scene* scene = nullptr;
    engine::Layer* content = nullptr;
    ToolManager* manager = nullptr;
    engine::RefPtr<engine::ArmatureFileData> file;
    engine::Armature* model = nullptr;
    std::vector<engine::RefPtr<OperateLogic>> held;
    std::map<std::string, int> counts;
    std::vector<engine::RefPtr<engine::EventListener>> listeners;
};

} // namespace logics_test
