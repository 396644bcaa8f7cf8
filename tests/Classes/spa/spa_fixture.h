#pragma once
// The spa running on the virtual clock with the built asset pack, a private writable folder and saved
// settings, and the item table loaded as at launch. The gtest base is a parameter, so that the tests with
// the platform's Java side can use its fixture. Helpers find the tray's tools and the bar's buttons on
// screen, drive them with fingers and read the girl's pixels.
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/spa/SpaScene.h"
#include "tests/Classes/common/screenshots.h"
#include "tests/Classes/common/tray_screen_fixture.h"

#include <filesystem>
#include <string>

namespace spa_test {

template <class Base> class SpaFixtureT : public game_test::TrayScreenFixtureT<Base, SpaScene> {
protected:
    SpaFixtureT() : game_test::TrayScreenFixtureT<Base, SpaScene>("spa") {}

    /// Turns pages with the next button until the tray shows `target`.
    void goToPage(long target);
    /// Rubs the held tool's response point over a grid of points around the face's middle.
    void rubFace(Tool* tool, int rows, int columns, float step);
    /// Picks the tool up, rubs the face with it and lets it go.
    void useOnFace(Tool* tool, int rows = 6, int columns = 6, float step = 40);
    /// World position of a bone's origin (its picture's centre).
    engine::Vec2 boneWorld(const std::string& bone) const {
        return game_test::boneWorld(this->scene->getModel(), bone);
    }
    /// The face's middle in world points.
    engine::Vec2 face() const { return boneWorld("facial_dullness"); }
    /// A screenshot at the current frame size, spa/<name>.png (see screenshots.h).
    void shot(const std::string& name) { game_test::saveShot(*this->driver, "spa", name); }
};

template <class Base> void SpaFixtureT<Base>::goToPage(long target) {
    while (this->page() < target) {
        const long before = this->page();
        this->nextPage();
        ASSERT_EQ(this->page(), before + 1);
    }
}

template <class Base> void SpaFixtureT<Base>::rubFace(Tool* t, int rows, int columns, float step) {
    const engine::Vec2 middle = face();
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < columns; ++k) {
            const int c = r % 2 == 0 ? k : columns - 1 - k; // back and forth, row by row
            this->moveResponseTo(
                t, middle + engine::Vec2((c - (columns - 1) / 2.0f) * step, ((rows - 1) / 2.0f - r) * step));
        }
}

template <class Base> void SpaFixtureT<Base>::useOnFace(Tool* t, int rows, int columns, float step) {
    this->pickUp(t, face());
    rubFace(t, rows, columns, step);
    this->release();
}

using SpaFixture = SpaFixtureT<::testing::Test>;

} // namespace spa_test
