// Slot picture swaps: the register holds one reference per slot name, a swapped texture stays alive while
// a skeleton shows it, and skin switches report what they cannot find.
#include "GameFramework/KestroLibrary/spine/SpineUtils.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/slot.h"
#include "tests/Classes/framework/framework_fixture.h"
#include "tests/engine/skeleton/rig_fixture.h"

using framework_test::FrameworkTest;

namespace {

// Two skeletons from the same data hang in one scene, so a test can swap a slot's picture on one
// and watch the other. Swapped textures are held in two places, the register and the attachment of
// the skeleton that shows them, and the tests take these references away one at a time.
class SpineUtilsTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        rig_fixture::usePictures();
        rig = make();
        other = make();
        ASSERT_TRUE(rig && other);
    }
    // The register is static and would carry its textures into the next test, so it is emptied
    // while the engine of this fixture is still up.
    void TearDown() override {
        SpineUtils::clearDisplayTexs();
        FrameworkTest::TearDown();
    }
    // Returns null if the rig cannot be loaded, which SetUp() turns into a failure. Otherwise the
    // scene owns the node and the returned pointer is only borrowed.
    engine::SkeletonAnimation* make() {
        auto* node = engine::SkeletonAnimation::createWithJsonFile(rig_fixture::dataFile("rig.skeleton.json"),
                                                                   rig_fixture::pictureFolder());
        if (node)
            scene->addChild(node);
        return node;
    }
    /// A texture owned only by the caller's reference.
    static engine::RefPtr<engine::Texture2D> freshTexture() {
        // adopt() takes over the reference that new created instead of adding one, so the texture
        // dies with the last RefPtr unless something else retains it. The 16 bytes are 2 x 2
        // pixels of 4 bytes each.
        engine::RefPtr<engine::Texture2D> texture = engine::adopt(new engine::Texture2D());
        const uint8_t pixels[16] = {255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255};
        texture->initWithData(pixels, 2, 2, true);
        return texture;
    }
    // Asks the skeleton which attachment it really draws for the slot, so that a swapped picture
    // is seen rather than the original. The slot must exist and have an attachment, as neither is
    // checked.
    engine::Texture2D* drawnTexture(engine::SkeletonAnimation* node, const char* slot) {
        engine::Skeleton* s = node->getSkeleton();
        return s->drawnAttachment(s->findSlot(slot)->getAttachment())->getTexture();
    }

    engine::SkeletonAnimation* rig = nullptr;
    engine::SkeletonAnimation* other = nullptr;
};

TEST_F(SpineUtilsTest, SameTextureTwiceKeepsOneRegisterReference) {
    engine::RefPtr<engine::Texture2D> texture = freshTexture();
    // With no skeleton only the register is involved. The count is taken after the first call, so
    // an equal count after the second shows that no extra reference was added.
    SpineUtils::changeDisplay(nullptr, "lower", texture.get());
    const unsigned held = texture->getReferenceCount();
    SpineUtils::changeDisplay(nullptr, "lower", texture.get());
    EXPECT_EQ(texture->getReferenceCount(), held);
    EXPECT_EQ(SpineUtils::getRegisteredTexture("lower"), texture.get());
}

TEST_F(SpineUtilsTest, PuttingTheRegisteredTextureAgainKeepsItAlive) {
    engine::Texture2D* texture = nullptr;
    {
        engine::RefPtr<engine::Texture2D> keep = freshTexture();
        texture = keep.get();
        SpineUtils::changeDisplay(rig, "lower", texture);
    } // now only the register and the skeleton's attachment hold it
    // The argument is the very texture the register holds. If the old entry were released before
    // the new one was retained, the last references could go and the texture would be freed in the
    // middle of the call.
    SpineUtils::changeDisplay(rig, "lower", SpineUtils::getRegisteredTexture("lower"));
    ASSERT_EQ(SpineUtils::getRegisteredTexture("lower"), texture);
    EXPECT_GE(texture->getReferenceCount(), 1u);
    EXPECT_EQ(drawnTexture(rig, "lower"), texture);
}

TEST_F(SpineUtilsTest, SwappingOneSkeletonLeavesAnotherSkeletonsTextureAlive) {
    engine::RefPtr<engine::Texture2D> first = freshTexture();
    SpineUtils::changeDisplay(rig, "lower", first.get());
    engine::Texture2D* shown = first.get();
    first = nullptr; // only the register and the attachment keep it now
    // The register has one entry per slot name, so this call moves its "lower" reference to the
    // new texture. From here only the attachment of rig keeps the first one alive. The temporary
    // RefPtr ends with this statement, leaving the second texture to the register and to other.
    SpineUtils::changeDisplay(other, "lower", freshTexture().get());
    EXPECT_EQ(drawnTexture(rig, "lower"), shown);
    EXPECT_GE(shown->getReferenceCount(), 1u);
    driver.setDrawing(true);
    driver.step(); // draws both skeletons; a freed texture would show up under the sanitizer
    EXPECT_NE(drawnTexture(other, "lower"), shown);
}

// Each call gets one step further before it fails: an unknown skin, then a known skin with an
// unknown slot, then a known skin and slot without a matching attachment.
TEST_F(SpineUtilsTest, SkinSwitchReportsWhatItCannotFind) {
    SpineUtils::changeSkin(rig, "nope", "lower");
    EXPECT_TRUE(driver.logContains("not found skin named : nope!"));
    SpineUtils::changeSkin(rig, "blue", "elbow");
    EXPECT_TRUE(driver.logContains("not found slot named : elbow!"));
    SpineUtils::changeSkin(rig, "blue", "upper");
    EXPECT_TRUE(driver.logContains("not found attachment in skin named : blue!"));
}

TEST_F(SpineUtilsTest, SkinSwitchTakesTheAttachmentNamedLikeTheSlot) {
    // Both skins call their attachment "lower", like the slot, and differ only in the path. The
    // path is therefore what shows which skin the attachment came from.
    write("slotnamed.json", R"({"type": "skeleton", "version": 1, "bones": [{"name": "root"}],
        "slots": [{"name": "lower", "bone": "root", "attachment": "lower"}],
        "skins": {"default": {"lower": {"lower": {"type": "region", "path": "green", "width": 100, "height": 20}}},
                  "blue": {"lower": {"lower": {"type": "region", "path": "blue", "width": 100, "height": 20}}}}})");
    auto* node = engine::SkeletonAnimation::createWithJsonFile((scratch / "slotnamed.json").string(),
                                                               rig_fixture::pictureFolder());
    ASSERT_NE(node, nullptr);
    SpineUtils::changeSkin(node, "blue", "lower");
    EXPECT_EQ(node->getSkeleton()->findSlot("lower")->getAttachment()->getPath(), "blue");
}

// Counts crossings of a ray going right from the third point, adding to the same counter in all
// calls. The edge at x = 10 counts and the one at x = -10 does not, nor does the horizontal one.
// The slanted edge is at x = 5 when y = 5, right of 2, so it counts and the total is 2.
TEST_F(SpineUtilsTest, RayCrossingCountsSegmentsToTheRight) {
    int count = 0;
    SpineUtils::isCross({10, 0}, {10, 10}, {0, 5}, &count);   // vertical edge to the right
    SpineUtils::isCross({-10, 0}, {-10, 10}, {0, 5}, &count); // to the left
    SpineUtils::isCross({0, 0}, {20, 0}, {0, 0}, &count);     // horizontal
    SpineUtils::isCross({0, 0}, {10, 10}, {2, 5}, &count);    // slanted, right of p
    EXPECT_EQ(count, 2);
}

} // namespace
