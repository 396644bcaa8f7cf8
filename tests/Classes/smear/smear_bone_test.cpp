// Bone canvases: attaching to a bone, mapping touches into the armature's space, following the bone's
// animation on screen (and a hand-set move on top of it), revealing the whole target, and the stencil of the
// clipping bone canvas.
#include "Component/smearnode/SmearBone.h"
#include "Component/smearnode/SmearClippingBone.h"
#include "tests/Classes/smear/smear_fixture.h"

#include "engine/render/render_texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_animation.h"
#include "engine/skeleton/armature_data.h"
#include "engine/skeleton/bone.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;
using namespace smear_fixture;

namespace {

// One bone at (100, 150) of its armature showing the target picture, a movement that slides it 100
// points to the right over one second and one that dashes it 300 points in half a second.
const char* const FACE = R"({
  "type": "armature", "version": 1, "frameRate": 60, "textures": ["target.png"],
  "armatures": [{"name": "face",
    "bones": [{"name": "cheek", "x": 100, "y": 150, "displays": [{"type": "image", "name": "target.png"}]}],
    "movements": [{"name": "slide", "duration": 60, "loop": false,
                   "bones": {"cheek": [{"frame": 0, "x": 0}, {"frame": 60, "x": 100}]}},
                  {"name": "dash", "duration": 30, "loop": false,
                   "bones": {"cheek": [{"frame": 0, "x": 0}, {"frame": 30, "x": 300}]}}]}]})";

constexpr Color4B RED{255, 0, 0, 255}, BLACK{0, 0, 0, 255};

class SmearBoneTest : public SmearTest {
protected:
    void SetUp() override {
        SmearTest::SetUp();
        file = ArmatureFileData::parse(FACE, pictureFolder() + "face.json");
        ASSERT_TRUE(file);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    Armature* addArmature(Vec2 position, float scale, float rotation = 0) {
        Armature* armature = Armature::create(file.get(), "face");
        armature->setPosition(position);
        armature->setScale(scale);
        armature->setRotation(rotation);
        scene->addChild(armature);
        driver.step(); // enters the scene and places the bones
        return armature;
    }

    RefPtr<ArmatureFileData> file;
    Scene* scene = nullptr;
};

TEST_F(SmearBoneTest, AttachingMakesTheCanvasTheBonesCurrentDisplayZero) {
    Armature* armature = addArmature({0, 0}, 1);
    Bone* cheek = armature->getBone("cheek");
    Node* picture = cheek->getDisplay(0);
    cheek->changeDisplayWithIndex(-1, false);
    SmearBone* canvas = SmearBone::createWithBone(cheek, "target.png", "brush8.png");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(cheek->getDisplayCount(), 1);
    EXPECT_EQ(cheek->getDisplay(0), canvas);
    EXPECT_NE(picture, canvas);
    EXPECT_EQ(cheek->getCurrentDisplayIndex(), 0);
    EXPECT_EQ(canvas->getBone(), cheek);
}

TEST_F(SmearBoneTest, TouchesMapWithTheArmaturesScaleAndTranslationAsAttached) {
    Armature* armature = addArmature({100, 50}, 0.5f);
    SmearBone* canvas = SmearBone::createWithBone(armature->getBone("cheek"), "target.png", "brush8.png");
    ASSERT_NE(canvas, nullptr);
    Vec2 p = canvas->positionInArmature({150, 100});
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 100, 1e-4);

    armature->setPosition(400, 400); // moved after attaching: the old transform still maps
    p = canvas->positionInArmature({150, 100});
    EXPECT_NEAR(p.x, 100, 1e-4);

    Armature* turned = addArmature({0, 0}, 1, 60); // a = d = cos 60 = 0.5; b and c play no part
    SmearBone* turnedCanvas = SmearBone::createWithBone(turned->getBone("cheek"), "target.png", "brush8.png");
    p = turnedCanvas->positionInArmature({10, 20});
    EXPECT_NEAR(p.x, 20, 1e-3);
    EXPECT_NEAR(p.y, 40, 1e-3);
}

TEST_F(SmearBoneTest, NoBoneOrAZeroScaleArmatureStampsNothing) {
    EXPECT_EQ(SmearBone::createWithBone(nullptr, "target.png", "brush8.png"), nullptr);
    EXPECT_TRUE(driver.logContains("Bone can't be null."));

    Armature* flat = addArmature({10, 10}, 0);
    SmearBone* canvas = SmearBone::createWithBone(flat->getBone("cheek"), "target.png", "brush8.png");
    ASSERT_NE(canvas, nullptr);
    canvas->draw(Vec2(10, 10), Vec2(40, 10));
    canvas->draw(Vec2(10, 10));
    RefPtr<Image> image = adopt(canvas->newImage());
    for (int y = 0; y < TARGET_H; ++y)
        for (int x = 0; x < TARGET_W; ++x)
            ASSERT_EQ(image->getPixel(x, y).a, 0);
}

TEST_F(SmearBoneTest, DrawSelfRevealsTheWholeTargetWhateverTheArmature) {
    Armature* armature = addArmature({300, 400}, 2, 30);
    SmearBone* canvas = SmearBone::createWithBone(armature->getBone("cheek"), "target.png", "brush8.png");
    ASSERT_NE(canvas, nullptr);
    canvas->drawSelf();
    RefPtr<Image> image = adopt(canvas->newImage());
    for (int y = 0; y < TARGET_H; ++y)
        for (int x = 0; x < TARGET_W; ++x)
            ASSERT_EQ(image->getPixel(x, y), targetPixel(x, y)) << x << ", " << y;
}

TEST_F(SmearBoneTest, PaintLandsUnderTheFingerAndFollowsTheAnimatedBone) {
    // The bone's origin is at (100, 50) + 2 x (100, 150) = (300, 350) on screen; the picture is centred
    // there, 128 x 96 points.
    Armature* armature = addArmature({100, 50}, 2);
    SmearBone* canvas = SmearBone::createWithBone(armature->getBone("cheek"), "target.png", "brush8.png");
    ASSERT_NE(canvas, nullptr);
    canvas->setTarget(RED);
    canvas->draw(Vec2(330, 370)); // a 16-point square on screen
    driver.capture();
    expectPixel(driver.pixelAtDesign({330, 370}), RED);
    expectPixel(driver.pixelAtDesign({336, 364}), RED);
    expectPixel(driver.pixelAtDesign({300, 350}), BLACK); // the canvas, unpainted, replaced the picture
    expectPixel(driver.pixelAtDesign({345, 370}), BLACK);

    armature->getAnimation()->play("slide");
    driver.advance(1.1f); // the bone is now 200 points further right on screen
    driver.capture();
    expectPixel(driver.pixelAtDesign({530, 370}), RED);
    expectPixel(driver.pixelAtDesign({330, 370}), BLACK);

    canvas->draw(Vec2(480, 330)); // strokes after the move land under the finger too
    driver.capture();
    expectPixel(driver.pixelAtDesign({480, 330}), RED);
    expectPixel(driver.pixelAtDesign({530, 370}), RED);
}

TEST_F(SmearBoneTest, ClippingBoneCanvasPaintsOnlyInsideItsCentredStencil) {
    struct Case {
        const char* what;
        const char* stencil;
        bool inverted;
        bool left, centre, right; // painted at x = 8, 24 and 56 along the stroke
    };
    const Case cases[] = {
        {"above the 0.5 threshold", "stencil_halves.png", false, true, true, false},
        {"inverted: at or below it", "stencil_halves.png", true, false, false, true},
        {"a smaller stencil is centred; outside it is transparent", "stencil_small.png", false, false, true,
         false},
        {"inverted small stencil", "stencil_small.png", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Armature* armature = addArmature({0, 0}, 1);
        SmearClippingBone* canvas =
            SmearClippingBone::create(armature->getBone("cheek"), "target.png", c.stencil);
        ASSERT_NE(canvas, nullptr);
        EXPECT_FALSE(canvas->isInverted());
        canvas->setInverted(c.inverted);
        canvas->setPaint("brush8.png", SmearNode::PAINT);
        // The canvas spans (68, 126)-(132, 174) in the armature, which sits at the world origin.
        const Vec2 origin(100 - TARGET_W / 2.0f, 150 - TARGET_H / 2.0f);
        canvas->draw(origin + Vec2(0, 24), origin + Vec2(TARGET_W + 4, 24));
        EXPECT_EQ(canvasPixel(canvas, 8, 24).a == 255, c.left);
        EXPECT_EQ(canvasPixel(canvas, 24, 24).a == 255, c.centre);
        EXPECT_EQ(canvasPixel(canvas, 56, 24).a == 255, c.right);
        if (c.centre)
            expectPixel(canvasPixel(canvas, 24, 24), targetPixel(24, 24));
        armature->removeFromParent();
    }
}

} // namespace

TEST_F(SmearBoneTest, SkinDataPlacesTheCanvasOnTheBoneAndTheShownFrameCanBeCopied) {
    Armature* armature = addArmature({0, 0}, 1);
    Bone* cheek = armature->getBone("cheek");
    Sprite* shown = SmearBone::getTargetByBone(cheek); // the bone's own picture
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getContentSize(), Size(TARGET_W, TARGET_H));
    EXPECT_EQ(SmearBone::getTargetByBone(nullptr), nullptr);

    SmearBone* canvas = SmearBone::createWithBone(cheek, "target.png", "brush8.png");
    ASSERT_NE(canvas, nullptr);
    Sprite* copied = SmearBone::getTargetByBone(cheek); // now the canvas's target picture
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getTexture(), canvas->getTarget()->getTexture());

    // Moved by (10, 5) and doubled relative to the bone: the picture's centre and width follow.
    auto inArmature = [&](Vec2 p) { return canvas->getSprite()->convertToWorldSpace(p); };
    const Vec2 centre(TARGET_W / 2.0f, TARGET_H / 2.0f), right(TARGET_W, TARGET_H / 2.0f);
    const Vec2 centreBefore = inArmature(centre);
    const float widthBefore = inArmature(right).x - centreBefore.x;
    SmearBone::SkinData skin;
    skin.x = 10;
    skin.y = 5;
    skin.scaleX = skin.scaleY = 2;
    canvas->setSkinData(skin);
    EXPECT_EQ(canvas->getSkinData().x, 10);
    const Vec2 centreAfter = inArmature(centre);
    EXPECT_NEAR(centreAfter.x - centreBefore.x, 10, 1e-3);
    EXPECT_NEAR(centreAfter.y - centreBefore.y, 5, 1e-3);
    EXPECT_NEAR(inArmature(right).x - centreAfter.x, 2 * widthBefore, 1e-3);
}

namespace {

/// Whether a 64 x 48 red box centred on `centre` is what the picture shows there: red just inside each
/// edge, something else just outside. `at` reads the picture at a point of its own space.
void expectRedBoxAt(const std::function<Color4B(Vec2)>& at, Vec2 centre, const std::string& what) {
    const float inX = TARGET_W / 2.0f - 4, inY = TARGET_H / 2.0f - 4;
    const float outX = TARGET_W / 2.0f + 4, outY = TARGET_H / 2.0f + 4;
    for (const Vec2& inside : {Vec2(-inX, -inY), Vec2(inX, inY), Vec2(-inX, inY), Vec2(inX, -inY)}) {
        SCOPED_TRACE(what + " inside at " + std::to_string(int(inside.x)) + ", " +
                     std::to_string(int(inside.y)));
        expectPixel(at(centre + inside), RED);
    }
    for (const Vec2& outside : {Vec2(-outX, 0), Vec2(outX, 0), Vec2(0, -outY), Vec2(0, outY)}) {
        const Color4B c = at(centre + outside);
        EXPECT_FALSE(c.r > 200 && c.g < 50 && c.b < 50)
            << what << ": red outside the box at " << outside.x << ", " << outside.y;
    }
}

} // namespace

TEST_F(SmearBoneTest, AHandSetMoveShiftsTheDrawnCanvasWhileAnimationStillPlacesItWithoutLag) {
    Armature* armature = addArmature({0, 0}, 1);
    Bone* cheek = armature->getBone("cheek");
    SmearBone* canvas = SmearBone::createWithBone(cheek, "target.png", "brush8.png");
    ASSERT_NE(canvas, nullptr);
    canvas->setTarget(RED);
    canvas->drawSelf();
    driver.capture(); // placed by a frame, as on a phone

    // Drawn alone into a picture, moved by hand for that draw and put back: the picture's space is the
    // armature's, so the box lands at the bone's (100, 150) plus the move.
    constexpr int SIDE = 512;
    const Vec2 moves[] = {{SIDE / 2.0f, 0}, {-60, 200}, {0, 0}};
    for (const Vec2& by : moves) {
        RefPtr<RenderTexture> picture(RenderTexture::create(SIDE, SIDE));
        ASSERT_NE(picture, nullptr);
        picture->beginWithClear(0, 0, 0, 0);
        const Vec2 saved = canvas->getPosition();
        canvas->setPosition(saved + by);
        picture->renderNode(canvas);
        canvas->setPosition(saved);
        picture->end();
        RefPtr<Image> image = adopt(picture->newImage());
        ASSERT_NE(image, nullptr);
        auto at = [&](Vec2 p) { return image->getPixel(int(p.x), SIDE - 1 - int(p.y)); };
        expectRedBoxAt(at, Vec2(100, 150) + by,
                       "moved by " + std::to_string(int(by.x)) + ", " + std::to_string(int(by.y)));
    }

    // On screen the canvas stays on its bone, and while the bone dashes 10 points a frame each frame
    // shows the canvas where the bone is in that frame, not where it was in the last one.
    driver.capture();
    expectRedBoxAt([&](Vec2 p) { return driver.pixelAtDesign(p); }, Vec2(100, 150),
                   "on screen after the moves");
    armature->getAnimation()->play("dash");
    driver.step(); // the movement's first frame
    for (int frame = 0; frame < 6; ++frame) {
        driver.step();
        driver.capture();
        const AffineTransform& bone = cheek->getNodeToArmatureTransform();
        ASSERT_GT(bone.tx, 100 + 10 * frame) << "the bone moves";
        expectRedBoxAt([&](Vec2 p) { return driver.pixelAtDesign(p); }, Vec2(bone.tx, bone.ty),
                       "frame " + std::to_string(frame));
    }
}
