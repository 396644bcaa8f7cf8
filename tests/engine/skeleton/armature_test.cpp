// Armatures: drawing bones and their displays, sampling movements, the hand-set layer, display lists
// (index -1, node displays), movement and frame events, data lifetime in the store, malformed files.
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_animation.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skin.h"
#include "tests/engine/skeleton/rig_fixture.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace rig_fixture;
using testing_support::EngineDriver;

namespace {

// Runs an armature with two jointed bones in a live scene, steps it frame by frame, and checks
// poses, pixels, events and log lines. SetUp loads the rig into the shared data store, starts a
// scene and places the armature at (200, 480), the origin for the expected pixel positions. The
// upper bone's red picture reaches from there to the lower bone, whose green picture starts 100
// units along. Calling play only chooses a movement; driver.step advances it through the
// scheduler. The last test uses no rig and feeds broken text straight to the parser.
class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.glReady());
        usePictures();
        ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(dataFile("rig.armature.json")));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        armature = Armature::create("rig");
        ASSERT_NE(armature, nullptr);
        armature->setPosition(200, 480);
        scene->addChild(armature);
        driver.step(); // the armature's update runs from the next frame on
    }
    // The store is a singleton and would carry this test's file into the next one. It is emptied
    // while `driver` is still alive, since members are destroyed only after TearDown.
    void TearDown() override { ArmatureDataManager::getInstance().removeAll(); }

    Bone* bone(const char* name) { return armature->getBone(name); }
    void expectNear(Vec2 actual, Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.05);
        EXPECT_NEAR(actual.y, expected.y, 0.05);
    }

    EngineDriver driver;
    Scene* scene = nullptr;
    // Not owned: the scene keeps it alive. A test that takes it out of the scene must hold its own
    // reference or stop using the pointer.
    Armature* armature = nullptr;
};

TEST_F(ArmatureTest, DrawsBonesInSetUpPoseAndTurnsThemByHand) {
    expectColor(driver.pixelAtDesign({250, 480}), RED);
    expectColor(driver.pixelAtDesign({350, 480}), GREEN);
    expectColor(driver.pixelAtDesign({250, 500}), BLACK);

    bone("upper")->setRotation(90); // clockwise: the arm now hangs down, the lower bone with it
    driver.capture();
    // The point 50 along the arm moves from (250, 480) to (200, 430), and the one 150 along from
    // (350, 480) to (200, 330).
    expectColor(driver.pixelAtDesign({200, 430}), RED);
    expectColor(driver.pixelAtDesign({200, 330}), GREEN);
    expectColor(driver.pixelAtDesign({350, 480}), BLACK);
}

TEST_F(ArmatureTest, MovementIsSampledAtKnownFramesByTheScheduler) {
    armature->getAnimation()->play("swing");
    driver.step(30); // half of the 60-frame swing from 0 to 90 degrees
    EXPECT_NEAR(bone("upper")->getTweenPose().rotation, 45, 0.01);
    // The lower bone sits 100 along the arm, at (100 cos 45°, -100 sin 45°). The pixels sampled
    // next lie about 50 and 150 along the same line, counted from (200, 480).
    expectNear(bone("lower")->getPositionInArmature(), {70.71f, -70.71f});
    driver.capture();
    expectColor(driver.pixelAtDesign({235, 445}), RED);
    expectColor(driver.pixelAtDesign({306, 374}), GREEN);

    driver.step(45); // 75 frames: one loop and 15 frames
    EXPECT_NEAR(bone("upper")->getTweenPose().rotation, 22.5, 0.01);

    // The scene's reference goes with removeChild; without this one the bone read below could
    // belong to a freed armature.
    RefPtr<Armature> held(armature);
    scene->removeChild(armature, false); // not running: the scheduler leaves it alone
    driver.step(10);
    EXPECT_NEAR(bone("upper")->getTweenPose().rotation, 22.5, 0.01);
}

TEST_F(ArmatureTest, HandSetRotationSurvivesAnimation) {
    armature->getAnimation()->play("swing");
    driver.step(30);
    bone("upper")->setRotation(-45); // cancels the animated 45 degrees
    driver.capture();
    expectColor(driver.pixelAtDesign({350, 480}), GREEN);

    driver.step(15); // animation at 67.5 degrees, hand-set -45 still applied
    EXPECT_FLOAT_EQ(bone("upper")->getRotation(), -45);
    // The two layers add up: 67.5 - 45 = 22.5 degrees, which puts the lower bone at (100 cos
    // 22.5°, -100 sin 22.5°). getRotation reports only the hand-set part.
    expectNear(bone("lower")->getPositionInArmature(), {92.39f, -38.27f});
}

TEST_F(ArmatureTest, DisplayIndexMinusOneHidesByHandAndByKeyframe) {
    Bone* lower = bone("lower");
    lower->changeDisplayWithIndex(-1, false);
    EXPECT_EQ(lower->getDisplayRenderNode(), nullptr);
    driver.capture();
    expectColor(driver.pixelAtDesign({350, 480}), BLACK);
    expectColor(driver.pixelAtDesign({250, 480}), RED);

    driver.clearLog();
    lower->changeDisplayWithIndex(3, false); // past the list: logged, nothing changes
    EXPECT_TRUE(driver.logContains("no display 3"));
    // A refused index keeps the previous choice, here -1, and does not fall back to the first
    // display.
    EXPECT_EQ(lower->getCurrentDisplayIndex(), -1);
    lower->changeDisplayWithIndex(0, false);
    driver.capture();
    expectColor(driver.pixelAtDesign({350, 480}), GREEN);

    armature->getAnimation()->play("blink"); // frame 0 hides the lower bone, frame 6 shows it again
    // Three frames in is still before the keyframe at 6; the four steps below make 7, just past
    // it.
    driver.step(3);
    EXPECT_EQ(lower->getCurrentDisplayIndex(), -1);
    driver.step(4);
    EXPECT_EQ(lower->getCurrentDisplayIndex(), 0);
}

// A display that records how the armature drives it.
class RecordingSprite : public Sprite {
public:
    static RecordingSprite* create() {
        auto* s = new RecordingSprite();
        s->initWithFile("blue.png");
        s->autorelease();
        return s;
    }
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override {
        ++visits;
        parentAtVisit = getParent();
        runningAtVisit = isRunning();
        lastParentTransform = parentTransform;
        Sprite::visit(renderer, parentTransform);
    }
    // parentAtVisit starts out null, the very value the test expects, so only a count above 0
    // gives that check a meaning. runningAtVisit starts out true, so a visit has to overwrite it
    // for the test to pass.
    int visits = 0;
    Node* parentAtVisit = nullptr;
    bool runningAtVisit = true;
    AffineTransform lastParentTransform;
};

TEST_F(ArmatureTest, NodeDisplayIsPlacedByTheAnimatedBoneAndNeverEntered) {
    Bone* lower = bone("lower");
    auto* display = RecordingSprite::create();
    display->setAnchorPoint({0, 0.5f}); // starts at the bone's origin, like the green picture
    // Index -1 appends: the green picture stays at 0 and the sprite becomes 1. The sprite is
    // autoreleased, so during the steps below the bone's list has to keep it alive.
    lower->addDisplay(display, -1);
    lower->changeDisplayWithIndex(1, true);
    armature->getAnimation()->play("swing");
    driver.step(30);
    driver.capture();

    expectColor(driver.pixelAtDesign({306, 374}), BLUE); // where the green picture was at 45 degrees
    EXPECT_GT(display->visits, 0);
    EXPECT_EQ(display->parentAtVisit, nullptr);
    EXPECT_FALSE(display->runningAtVisit);
    // The armature's world transform comes in as the parent's, and the bone's pose is in the
    // display's own node-to-parent transform. That places a display that has no parent.
    EXPECT_EQ(display->lastParentTransform, armature->getNodeToWorldTransform());
    // The display's own anchor stays in the bone's space: its left middle sits on the bone's origin.
    Vec2 origin = display->getNodeToParentTransform().apply({0, 10});
    expectNear(origin, lower->getPositionInArmature());
    Vec2 tip = display->getNodeToParentTransform().apply({100, 10});
    expectNear(tip, lower->getNodeToArmatureTransform().apply({100, 0}));

    driver.clearLog();
    Node* child = Node::create();
    scene->addChild(child);
    lower->addDisplay(child, 0); // a node with a parent cannot become a display
    EXPECT_TRUE(driver.logContains("already has a parent"));
    EXPECT_NE(lower->getDisplay(0), child);
}

TEST_F(ArmatureTest, MovementAndFrameEventsArriveInOrder) {
    std::vector<std::string> seen;
    auto* anim = armature->getAnimation();
    anim->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string& id) {
        // Indexed by the enum's value, so the order must match MovementEventType: start 0,
        // complete 1, loop 2.
        const char* names[] = {"start", "complete", "loop"};
        seen.push_back(std::string(names[int(type)]) + ":" + id);
    });
    anim->setFrameEventCallFunc([&](Bone* b, const std::string& event, int origin, int) {
        seen.push_back("frame:" + b->getName() + ":" + event + "@" + std::to_string(origin));
    });
    anim->play("hit");
    EXPECT_TRUE(seen.empty()); // never inside play
    driver.step(12);
    EXPECT_EQ(seen, (std::vector<std::string>{"start:hit", "frame:lower:strike@5", "complete:hit"}));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->getCurrentMovementID(), "hit");

    seen.clear();
    anim->play("swing");
    // One frame past the 60-frame swing: enough for one loop event, well short of a second at 120.
    driver.step(61);
    EXPECT_EQ(seen, (std::vector<std::string>{"start:swing", "loop:swing"}));
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(ArmatureTest, MovementCallbackMayReplaceItselfAndPlayAgain) {
    auto* anim = armature->getAnimation();
    std::vector<std::string> seen;
    std::string tag = "first callback, long enough not to fit a small-string buffer";
    anim->setMovementEventCallFunc(
        [&seen, &anim, tag](Armature*, MovementEventType type, const std::string& id) {
            if (type != MovementEventType::COMPLETE)
                return;
            // Setting a new callback can destroy the stored one while its body is still running,
            // so the caller has to keep the running one alive. Otherwise `tag`, too long to sit
            // inside the string object, would be read after its memory was freed.
            anim->setMovementEventCallFunc([&seen](Armature*, MovementEventType t, const std::string& i) {
                seen.push_back("second " + std::to_string(int(t)) + " " + i);
            });
            anim->play("swing");
            // `id` is a reference, and play has just changed the current movement, yet it still
            // has to read "hit".
            seen.push_back(tag + " " + id); // the captures are still alive after the replacement
        });
    anim->play("hit");
    driver.step(14);
    ASSERT_FALSE(seen.empty());
    // play sends nothing at once, so this line comes before "second 0 swing", the start event that
    // a later update delivers to the new callback.
    EXPECT_EQ(seen[0], tag + " hit");
    EXPECT_EQ(anim->getCurrentMovementID(), "swing");
    EXPECT_EQ(seen.back(), "second 0 swing");
}

TEST_F(ArmatureTest, LiveArmatureKeepsItsDataAndTexturesAfterRemovalFromTheStore) {
    ArmatureDataManager::getInstance().removeArmatureFileInfo(dataFile("rig.armature.json"));
    // The store has just let go of the file, so only the live armature's hold on its textures
    // saves them from this purge.
    TextureCache::getInstance().removeUnusedTextures();
    std::string redKey = FileUtils::getInstance().fullPathForFilename("red.png");
    EXPECT_NE(TextureCache::getInstance().getTextureForKey(redKey), nullptr);
    armature->getAnimation()->play("swing");
    driver.step(30);
    driver.capture();
    expectColor(driver.pixelAtDesign({235, 445}), RED);

    driver.clearLog();
    EXPECT_EQ(Armature::create("rig"), nullptr); // the store no longer has it
    EXPECT_TRUE(driver.logContains("no file in the armature data store holds an armature named \"rig\""));

    scene->removeChild(armature);
    armature = nullptr;
    driver.step(); // the autorelease pool lets go of the last references
    TextureCache::getInstance().removeUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey(redKey), nullptr);
}

TEST_F(ArmatureTest, MissingNamesAndPicturesLogAndGiveNull) {
    driver.clearLog();
    EXPECT_EQ(armature->getBone("elbow"), nullptr);
    EXPECT_TRUE(driver.logContains("has no bone \"elbow\""));
    armature->getAnimation()->play("dance");
    EXPECT_TRUE(driver.logContains("has no movement \"dance\""));
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "");
    EXPECT_FALSE(bone("upper")->addDisplay("nowhere.png", 0));
    // The failed load neither adds a display nor removes the one already at index 0.
    EXPECT_EQ(bone("upper")->getDisplayCount(), 1);
}

struct MalformedCase {
    std::string text;
    // Looked for as a plain substring of the one log line, so rewording a parser message means
    // changing it here too.
    const char* reason;
};

/// Arrays nested `levels` deep: valid JSON that no rig needs, which a reader must refuse without recursing.
std::string nestedArrays(int levels) {
    return std::string(size_t(levels), '[') + std::string(size_t(levels), ']');
}

TEST(ArmatureFileTest, MalformedFileGivesNullAndOneLogLineWithPathAndReason) {
    EngineDriver driver;
    // -1e309 is beyond the range of a double, so it counts as invalid JSON and does not become
    // minus infinity. Bones must be listed parents first. The nested arrays are the value of "x",
    // and the expected reason is their type, not their depth, so the reader has to get past all
    // 60000 levels.
    const MalformedCase cases[] = {
        {R"({"type": "armature", "armatures": [)", "not valid JSON"},
        {R"({"type": "armature", "frameRate": -1e309, "armatures": []})", "not valid JSON"},
        {R"([1, 2])", "top level is not an object"},
        {R"({"type": "layout", "armatures": []})", "not an armature file"},
        {R"({"type": "armature", "armatures": []})", "no armatures"},
        {R"({"type": "armature", "armatures": [{"name": "a", "bones": [{"name": "b", "parent": "c"}]}]})",
         "parent \"c\" is not defined before it"},
        {R"({"type": "armature", "armatures": [{"name": "a", "bones": [{"name": "b", "x": "left"}]}]})",
         "\"x\" is not a number"},
        {R"({"type": "armature", "armatures": [{"name": "a", "bones": [{"name": "b"}],
             "movements": [{"name": "m", "bones": {"ghost": []}}]}]})",
         "animates unknown bone \"ghost\""},
        {R"({"type": "armature", "armatures": [{"name": "a", "bones": [{"name": "b", "x": )" +
             nestedArrays(60000) + "}]}]}",
         "\"x\" is not a number"},
    };
    for (const auto& c : cases) {
        driver.clearLog();
        // parse gets the text itself; the path serves the log line. Failure messages cut the text
        // to 120 characters because the nested case is over 120000 long.
        EXPECT_EQ(ArmatureFileData::parse(c.text, "mem/bad.json"), nullptr) << c.text.substr(0, 120);
        ASSERT_EQ(driver.logLines().size(), 1u) << c.text.substr(0, 120);
        EXPECT_NE(driver.logLines()[0].find("mem/bad.json"), std::string::npos) << driver.logLines()[0];
        EXPECT_NE(driver.logLines()[0].find(c.reason), std::string::npos) << driver.logLines()[0];
    }
    driver.clearLog();
    EXPECT_FALSE(ArmatureDataManager::getInstance().addArmatureFileInfo("no/such/file.json"));
    EXPECT_TRUE(driver.logContains("no/such/file.json: file not found"));
}

} // namespace
