// Slot skeletons: drawing slots on bones, sampling animations, hand-set values that survive animation,
// tracks, queueing and crossfades with their events, listeners that replace themselves, per-skeleton slot
// textures, skins, and malformed files.
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_atlas.h"
#include "tests/engine/skeleton/rig_fixture.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace rig_fixture;
using testing_support::EngineDriver;

namespace {

// Runs slot skeletons through loading, animation and drawing, and judges them by bone poses, track
// entries, log lines and captured pixels. The fixture's tests start from one rig placed at (200,
// 480) in a running scene. Time passes in two ways: driver.step runs whole frames of 1/60 s, while
// rig->advance moves the skeleton directly by a given number of seconds. After a change the tests
// call driver.capture before they read pixels again. The file tests at the end make their own
// driver and mostly feed the parser JSON held in memory.
class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // rig without checking it for null.
        ASSERT_TRUE(driver.glReady());
        usePictures();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        rig = make({200, 480});
        ASSERT_NE(rig, nullptr);
        driver.step(); // updates run from the next frame on
    }
    // Gives null when the file does not load, and then leaves the scene unchanged. The result is a
    // plain pointer that owns nothing, so a test that takes the node out of the scene has to hold
    // a RefPtr first.
    SkeletonAnimation* make(Vec2 at) {
        auto* node = SkeletonAnimation::createWithJsonFile(dataFile("rig.skeleton.json"), pictureFolder());
        if (node) {
            node->setPosition(at);
            scene->addChild(node);
        }
        return node;
    }
    // Reads the bone's own pose in degrees, not its world rotation, and looks the bone up afresh
    // on each call.
    float upperRotation() { return rig->findBone("upper")->pose().rotation; }

    EngineDriver driver;
    Scene* scene = nullptr;
    SkeletonAnimation* rig = nullptr;
};

// At rest the arms lie end to end along y 480: red over x 200 to 300, green over 300 to 400. The
// two 100 x 20 pictures therefore give a box that starts at (200, 470) and is 200 wide, and the
// sampled points are the middles of the arms.
TEST_F(SkeletonTest, DrawsSlotsOnTheirBonesAndTurnsThemByHand) {
    expectColor(driver.pixelAtDesign({250, 480}), RED);
    expectColor(driver.pixelAtDesign({350, 480}), GREEN);
    Rect box = rig->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 200, 0.01);
    EXPECT_NEAR(box.origin.y, 470, 0.01);
    EXPECT_NEAR(box.size.width, 200, 0.01);

    // Positive angles turn clockwise with y pointing up, so the arm now hangs down from (200,
    // 480). The middles, 50 and 150 units along it, move to y 430 and y 330. The green arm follows
    // although only its parent was turned.
    rig->findBone("upper")->setRotation(90);
    driver.capture();
    expectColor(driver.pixelAtDesign({200, 430}), RED);
    expectColor(driver.pixelAtDesign({200, 330}), GREEN);
    expectColor(driver.pixelAtDesign({350, 480}), BLACK);
}

TEST_F(SkeletonTest, AnimationIsSampledAtKnownTimesWhileRunning) {
    rig->setAnimation(0, "swing", true);
    driver.step(30); // 0.5 s of a 1 s turn from 0 to 90 degrees
    EXPECT_NEAR(upperRotation(), 45, 0.01);
    driver.capture();
    // The middle of the lower arm is 150 units from the rig's position; at 45 degrees that is 106
    // across and 106 down, hence (306, 374).
    expectColor(driver.pixelAtDesign({306, 374}), GREEN);
    driver.step(45); // 1.25 s: looped to 0.25 s
    EXPECT_NEAR(upperRotation(), 22.5, 0.01);

    // Keeps the skeleton alive once the scene lets go of it, since rig is only a plain pointer and
    // is read again below. Ten more frames of animation would have added 15 degrees and given
    // 37.5.
    RefPtr<SkeletonAnimation> held(rig);
    scene->removeChild(rig, false);
    driver.step(10); // not running: not advanced
    EXPECT_NEAR(upperRotation(), 22.5, 0.01);
}

// Values set by hand have to outlast the keys that "swing" applies to the same bone and slot. They
// are set before the animation starts, so each later sample has a chance to overwrite them.
TEST_F(SkeletonTest, HandSetRotationSlotAlphaAndSlotTextureSurviveAnimation) {
    RefPtr<Texture2D> blue = TextureCache::getInstance().addImage("blue.png");
    rig->findBone("upper")->setRotation(10);
    rig->findSlot("lower")->setAlpha(0);
    ASSERT_TRUE(rig->setSlotTexture("upper", blue.get()));
    rig->setAnimation(0, "swing", true); // keys the upper bone's rotation and the upper slot's attachment
    driver.step(30);

    // The sampled 45 degrees and the hand-set 10 add up, rather than one replacing the other. At
    // 55 degrees, 50 units along the arm is 28.7 across and 41 down from (200, 480), which gives
    // the blue point below; 150 units gives the black one.
    EXPECT_NEAR(rig->findBone("upper")->getWorldRotation(), 55, 0.01);
    EXPECT_FLOAT_EQ(rig->findSlot("lower")->getAlpha(), 0);
    driver.capture();
    expectColor(driver.pixelAtDesign({228.7f, 439.0f}), BLUE);  // along the arm at 55 degrees
    expectColor(driver.pixelAtDesign({286.1f, 357.1f}), BLACK); // the hidden lower slot
}

// "flat" holds the upper bone at 0 degrees and "down" holds it at 90, so the angle shows directly
// how much each of them contributes.
TEST_F(SkeletonTest, HigherTracksOverrideLowerOnesAndMixesCrossfade) {
    rig->setAnimation(0, "flat", true);
    rig->setAnimation(1, "down", true);
    rig->advance(0.1f);
    EXPECT_NEAR(upperRotation(), 90, 0.01);
    // Without this, "down" on track 1 would go on overriding track 0 and hide the crossfade tested
    // next.
    rig->clearTracks();

    rig->setMix("flat", "down", 0.5f);
    rig->setAnimation(0, "flat", true);
    rig->advance(0.1f);
    TrackEntry* down = rig->setAnimation(0, "down", true);
    // 0.25 s of a 0.5 s mix weighs both animations equally: 0 x 0.5 + 90 x 0.5 = 45. A further 0.3
    // s passes the end of the mix, and the entry then drops its link to the one it replaced.
    rig->advance(0.25f); // half-way through the crossfade
    EXPECT_NEAR(upperRotation(), 45, 0.01);
    ASSERT_NE(down->getMixingFrom(), nullptr);
    rig->advance(0.3f);
    EXPECT_NEAR(upperRotation(), 90, 0.01);
    EXPECT_EQ(down->getMixingFrom(), nullptr);
}

// The listeners append to one list, so the comparison checks the order across the different kinds
// of event as well as their content.
TEST_F(SkeletonTest, QueuedAnimationStartsAfterTheCurrentOneAndEventsKeepTheirOrder) {
    std::vector<std::string> seen;
    rig->setStartListener([&](TrackEntry* e) { seen.push_back("start " + e->getAnimationName()); });
    rig->setEndListener([&](TrackEntry* e) { seen.push_back("end " + e->getAnimationName()); });
    rig->setCompleteListener([&](TrackEntry* e, int loops) {
        seen.push_back("complete " + e->getAnimationName() + " " + std::to_string(loops));
    });
    rig->setEventListener([&](TrackEntry*, const SkeletonEvent& ev) {
        seen.push_back("event " + ev.data.name + " " + std::to_string(ev.data.intValue));
    });
    TrackEntry* hit = rig->setAnimation(0, "hit", false);
    rig->setTrackEndListener(hit, [&](TrackEntry*) { seen.push_back("hit's own end"); });
    rig->addAnimation(0, "flat", true, 0);
    EXPECT_TRUE(seen.empty()); // listeners never run inside the calls
    rig->advance(0.3f);
    // "hit" lasts between 0.3 and 0.6 s, so it completes in this step, and "flat", queued with no
    // delay, starts in the same step. The entry's own end listener runs before the skeleton-wide
    // one.
    rig->advance(0.3f);
    EXPECT_EQ(seen, (std::vector<std::string>{"start hit", "event strike 7", "complete hit 1",
                                              "hit's own end", "end hit", "start flat"}));
    EXPECT_EQ(rig->getCurrent(0)->getAnimationName(), "flat");

    // On an empty track a queued animation waits for its delay; a finished one-shot leaves its track.
    TrackEntry* later = rig->addAnimation(1, "hit", false, 0.5f);
    // 0.4 s is short of the 0.5 s delay, so the track is still empty. The next 0.2 s passes the
    // delay and starts the entry, and the 0.6 s after that outlasts the whole of "hit".
    rig->advance(0.4f);
    EXPECT_EQ(rig->getCurrent(1), nullptr);
    rig->advance(0.2f);
    EXPECT_EQ(rig->getCurrent(1), later);
    rig->advance(0.6f);
    EXPECT_EQ(rig->getCurrent(1), nullptr);
}

// A listener that installs its successor must stay alive until it returns. The note is captured by
// value and read after the replacement, so a closure destroyed too early would be reading freed
// memory.
TEST_F(SkeletonTest, ListenerMayReplaceItselfAndSetANewAnimation) {
    int secondCalls = 0;
    std::string note = "a note long enough to live on the heap, read after the listener replaced itself";
    std::vector<std::string> seen;
    rig->setCompleteListener([&, note](TrackEntry*, int) {
        rig->setCompleteListener([&](TrackEntry*, int) { ++secondCalls; });
        // Clearing the tracks ends "hit", yet its end listener has to wait until this one returns:
        // the note is pushed last here and is still expected first in the list.
        rig->clearTracks();
        rig->setAnimation(0, "flat", true);
        seen.push_back(note);
    });
    TrackEntry* hit = rig->setAnimation(0, "hit", false);
    rig->setTrackEndListener(hit, [&, note](TrackEntry* e) {
        e->setEndListener(nullptr); // the entry's own listener clears itself
        seen.push_back("end " + note);
    });
    for (int i = 0; i < 6; ++i) // "hit" ends in the second step, then "flat" plays 1.2 s
        rig->advance(0.3f);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], note);
    EXPECT_EQ(seen[1], "end " + note);
    EXPECT_EQ(rig->getCurrent(0)->getAnimationName(), "flat");
    EXPECT_GE(secondCalls, 1); // "flat" loops once a second
}

// Two skeletons from one file must not share a replaced texture. The second stands 180 units
// lower, so the middle of its upper arm is at (250, 300).
TEST_F(SkeletonTest, SlotTextureIsPerSkeletonAndHeldByItsAttachment) {
    SkeletonAnimation* other = make({200, 300}); // same file, same attachments
    RefPtr<Texture2D> yellow = adopt(new Texture2D());
    // Four opaque yellow pixels of four bytes each, for a 2 x 2 texture.
    const uint8_t px[16] = {255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255};
    yellow->initWithData(px, 2, 2, true);
    // Kept only to compare identity at the end; it adds no reference, so it stays valid just as
    // long as the attachment holds the texture.
    Texture2D* raw = yellow.get();
    ASSERT_TRUE(rig->setSlotTexture("upper", raw));
    yellow = nullptr; // only the attachment holds it now
    driver.capture();
    expectColor(driver.pixelAtDesign({250, 480}), {255, 255, 0, 255}); // the whole texture on the quad
    expectColor(driver.pixelAtDesign({250, 300}), RED);                // the other skeleton is untouched

    RefPtr<Texture2D> blue = TextureCache::getInstance().addImage("blue.png");
    ASSERT_TRUE(other->setSlotTexture("upper", blue.get()));
    driver.capture();
    expectColor(driver.pixelAtDesign({250, 480}), {255, 255, 0, 255});
    expectColor(driver.pixelAtDesign({250, 300}), BLUE);
    EXPECT_EQ(rig->findSlot("upper")->getAttachment()->getTexture(), raw);
    EXPECT_FALSE(rig->setSlotTexture("nope", blue.get()));
}

TEST_F(SkeletonTest, SkinsAndAttachmentsSwitchByNameAndUnknownNamesLog) {
    ASSERT_TRUE(rig->setSkin("blue"));
    driver.capture();
    expectColor(driver.pixelAtDesign({350, 480}), BLUE);
    expectColor(driver.pixelAtDesign({250, 480}), RED); // the default skin fills the rest

    // One clear is enough for the whole group, because each lookup is matched by a different
    // message.
    driver.clearLog();
    EXPECT_FALSE(rig->setSkin("plaid"));
    EXPECT_TRUE(driver.logContains("no skin \"plaid\""));
    EXPECT_FALSE(rig->setAttachment("lower", "glove"));
    EXPECT_TRUE(driver.logContains("no attachment \"glove\""));
    EXPECT_EQ(rig->findSlot("tail"), nullptr);
    EXPECT_TRUE(driver.logContains("no slot \"tail\""));
    EXPECT_EQ(rig->findBone("tail"), nullptr);
    EXPECT_TRUE(driver.logContains("no bone \"tail\""));
    EXPECT_EQ(rig->setAnimation(0, "dance", true), nullptr);
    EXPECT_TRUE(driver.logContains("no animation \"dance\""));

    EXPECT_TRUE(rig->setAttachment("lower", ""));
    driver.capture();
    expectColor(driver.pixelAtDesign({350, 480}), BLACK);
}

// The path handed to parse is only a label for the log, as the text comes from memory. Each case
// breaks a single rule: 1e400, for example, is too large for a double, and the mesh has one vertex
// while its triangle names 0, 1 and 2.
TEST(SkeletonFileTest, MalformedFileGivesNullAndOneLogLineWithPathAndReason) {
    EngineDriver driver;
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"type": "skeleton", "bones": [{"name": "root"})", "not valid JSON"},
        {R"({"type": "skeleton", "bones": [{"name": "root", "x": 1e400}]})", "not valid JSON"},
        {R"({"type": "armature"})", "not a skeleton file"},
        {R"({"type": "skeleton", "bones": []})", "no bones"},
        {R"({"type": "skeleton", "bones": [{"name": "a", "parent": "b"}]})", "parent \"b\" is not defined"},
        {R"({"type": "skeleton", "bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})",
         "unknown bone \"z\""},
        {R"({"type": "skeleton", "bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": 5}}}}})",
         "\"rotate\" is not a list"},
        {R"({"type": "skeleton", "bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"m": {"type": "mesh", "vertices": [0, 0], "uvs": [0, 0],
             "triangles": [0, 1, 2]}}}}})",
         "a triangle names a vertex that does not exist"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the count of one line belongs to this text alone.
        driver.clearLog();
        EXPECT_EQ(SkeletonData::parse(c.text, "mem/bad.json", nullptr), nullptr) << c.text;
        ASSERT_EQ(driver.logLines().size(), 1u) << c.text;
        EXPECT_NE(driver.logLines()[0].find("mem/bad.json"), std::string::npos) << driver.logLines()[0];
        EXPECT_NE(driver.logLines()[0].find(c.reason), std::string::npos) << driver.logLines()[0];
    }
    driver.clearLog();
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile(dataFile("rig.skeleton.json"), "no/such.atlas"), nullptr);
    EXPECT_TRUE(driver.logContains("no/such.atlas: file not found"));
}

// A missing picture is milder than a malformed file: the data still loads and the node can be
// placed in a scene, but the slot stays blank.
TEST(SkeletonFileTest, MissingPictureIsLoggedAndDrawsNothing) {
    EngineDriver driver;
    usePictures();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    const char* text =
        R"({"type": "skeleton", "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
        "attachment": "a"}], "skins": {"default": {"s": {"a": {"path": "purple", "width": 50, "height": 50}}}}})";
    RefPtr<SkeletonAtlas> folder = SkeletonAtlas::load(pictureFolder());
    RefPtr<SkeletonData> data = SkeletonData::parse(text, "mem/purple.json", folder.get());
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(driver.logContains("picture \"purple\" is missing"));
    auto* node = SkeletonAnimation::createWithData(data.get());
    node->setPosition(100, 100);
    scene->addChild(node);
    // This data defines no animations, so the call finds nothing to play and the node must still
    // draw without trouble.
    node->setAnimation(0, "none", true);
    expectColor(driver.pixelAtDesign({100, 100}), BLACK);
}

} // namespace
