// The face painted at the make-up table reaches the girl's dress-up room, played by touch: eye shadow
// brushed on one lid at the table shows on the same lid of the girl in the room, upright and unmirrored.
// The girl is compared with herself after a visit to the table that painted nothing, so that only the
// shadow differs.
#include "dress_fixture.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "depends/component/data/GameData.h"
#include "engine/render/image.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_attachment.h"
#include "engine/skeleton/skeleton_bone.h"
#include "engine/skeleton/slot.h"
#include "scenes/dressup/DressUpScene.h"
#include "scenes/makeup/MakeUpScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace engine;

namespace dressup_test {
namespace {

/// The box of what a slot of the girl draws, in world space.
Rect slotBox(SkeletonAnimation* girl, const char* name) {
    Slot* slot = girl->findSlot(name);
    Attachment* picture = slot ? slot->getAttachment() : nullptr;
    if (!picture)
        return Rect();
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Vec2& local : picture->getLocalVertices()) {
        const Vec2 p = girl->convertToWorldSpace(slot->getBone()->localToWorld(local));
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

/// The girl with her bones in the set-up pose and the screen's controls out of the way: the pixels of her
/// head box, row by row, sampled every 4 points. Only the bones are reset: the worn face is a slot shown
/// by its colour, which a full set-up pose would hide again.
std::vector<Color4B> headPixels(testing_support::EngineDriver& driver, DressUpScene* room, Rect& box) {
    SkeletonAnimation* girl = room->getSpineModel();
    girl->clearTracks();
    girl->setBonesToSetupPose();
    girl->stopAllActions();
    room->getUILayer()->setVisible(false);
    driver.step(2);
    driver.capture();
    box = slotBox(girl, "head");
    std::vector<Color4B> pixels;
    for (float y = box.getMinY(); y < box.getMaxY(); y += 4)
        for (float x = box.getMinX(); x < box.getMaxX(); x += 4)
            pixels.push_back(driver.pixelAtDesign(Vec2(x, y)));
    room->getUILayer()->setVisible(true);
    return pixels;
}

class PaintedFaceTest : public DressFixture {
protected:
    Vec2 toolCentre(Tool* tool) const {
        Sprite* normal = tool->getNormalSprite();
        const Size s = normal->getContentSize();
        return normal->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
    void tapBarButton(const std::string& name, float wait) {
        Node* button = find(name);
        ASSERT_NE(button, nullptr) << name;
        tapNode(button);
        driver->advance(wait);
    }
    /// Brushes the palette of page 5 over the face's left lid (the one on the viewer's left).
    void shadowTheLeftLid(MakeUpScene* table) {
        for (int i = 0; i < 4; ++i)
            tapBarButton("btn_next", 0.8f);
        ASSERT_EQ(table->getToolPages()->getCurPageIndex(), 5);
        Tool* palette = table->getToolPages()->getTool(5, 1);
        ASSERT_NE(palette, nullptr);
        Bone* lids = table->getModel()->getBone("eye_shadow_1");
        ASSERT_NE(lids, nullptr);
        // The left lid lies 80 points left of the lids' bone.
        const Vec2 onLid =
            table->getModel()->convertToWorldSpace(lids->getPositionInArmature() + Vec2(-80, 0));
        Vec2 finger = toolCentre(palette);
        driver->touchDown(0, finger);
        driver->step();
        for (int i = 1; i <= 10; ++i) {
            driver->touchMove(0, finger + (onLid - finger) * (i / 10.0f));
            driver->step();
        }
        finger = onLid;
        driver->advance(0.5f);
        for (int pass = 0; pass < 3; ++pass)
            for (int i = 0; i < 12; ++i) {
                const Vec2 target = onLid + Vec2(float(i % 6) * 6 - 15, float(i / 6) * 6 - 3);
                finger = target - (palette->getReponsePos() - finger);
                driver->touchMove(0, finger);
                driver->step();
            }
        driver->touchUp(0, finger);
        driver->advance(0.6f);
    }
    /// From the table's current page to the end: done, the preview's next, the reward, the girl's room.
    void finishTable(MakeUpScene* table) {
        while (table->getToolPages()->getCurPageIndex() < 12)
            tapBarButton("btn_next", 0.8f);
        tapBarButton("btn_done", 2.0f);
        tapBarButton("btn_next", 2.0f);
        tapBarButton("btn_get", 5.0f); // then the loading layer leads to the girl's room
    }
};

TEST_F(PaintedFaceTest, EyeShadowOnOneLidAtTheTableShowsOnTheSameLidOfTheGirl) {
    start(MakeUpScene::createScene());
    ASSERT_NE(testing_support::runningLayerOf<MakeUpScene>(), nullptr);
    finishTable(testing_support::runningLayerOf<MakeUpScene>());
    DressUpScene* room = testing_support::runningLayerOf<DressUpScene>();
    ASSERT_NE(room, nullptr) << "the table leads on to the girl's room";
    SkeletonAnimation* girl = room->getSpineModel();
    Rect before;
    const std::vector<Color4B> plain = headPixels(*driver, room, before);

    enter(MakeUpScene::createScene());
    MakeUpScene* table = testing_support::runningLayerOf<MakeUpScene>();
    ASSERT_NE(table, nullptr);
    shadowTheLeftLid(table);
    finishTable(table);
    room = testing_support::runningLayerOf<DressUpScene>();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->getSpineModel(), girl);
    Rect after;
    const std::vector<Color4B> shadowed = headPixels(*driver, room, after);
    shoot("dress_girl_painted");
    ASSERT_EQ(shadowed.size(), plain.size());
    ASSERT_NEAR(after.getMinX(), before.getMinX(), 1);
    ASSERT_NEAR(after.getMinY(), before.getMinY(), 1);

    // Where the two visits differ: the shadow, in world space.
    const int columns = int(std::ceil(before.size.width / 4));
    Vec2 sum;
    int changed = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        const Color4B a = plain[i], b = shadowed[i];
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24)
            continue;
        sum = sum + before.origin + Vec2(float(int(i) % columns) * 4, float(int(i) / columns) * 4);
        ++changed;
    }
    ASSERT_GT(changed, 5) << "the shadow shows on the girl";
    const Vec2 shadow = sum * (1.0f / float(changed));
    const Rect eyes = slotBox(girl, "f_eye");
    EXPECT_LT(shadow.x, eyes.getMidX()) << "on the same lid, not mirrored";
    EXPECT_GT(shadow.y, eyes.getMidY()) << "over the eye, not upside down";
    EXPECT_TRUE(eyes.containsPoint(shadow)) << "on the eyes, where the table put it";
}

} // namespace
} // namespace dressup_test
