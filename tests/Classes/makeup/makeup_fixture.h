#pragma once
// The make-up table running on the virtual clock with the built asset pack, a private writable folder and
// saved settings, and the item table loaded as at launch. The gtest base is a parameter, so that the
// tests with the platform's Java side can use its fixture. Helpers find the tray's tools and buttons on
// screen and drive them with fingers.
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/scene/sprite.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/makeup/MakeUpScene.h"
#include "tests/Classes/common/screenshots.h"
#include "tests/Classes/common/tray_screen_fixture.h"

#include <string>

namespace makeup_test {

template <class Base> class MakeUpFixtureT : public game_test::TrayScreenFixtureT<Base, MakeUpScene> {
protected:
    MakeUpFixtureT() : game_test::TrayScreenFixtureT<Base, MakeUpScene>("makeup") {}

    /// A screenshot at the current frame size, makeup/<name>.png (see screenshots.h).
    void shot(const std::string& name) { game_test::saveShot(*this->driver, "makeup", name); }
};

using MakeUpFixture = MakeUpFixtureT<::testing::Test>;

} // namespace makeup_test
