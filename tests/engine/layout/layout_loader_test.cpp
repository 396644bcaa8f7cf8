// The layout loader and the widget reader: what a layout file builds, how bad files fail, the click-sound
// components, and the layout pass on the screen shapes the game supports.
#include "engine/layout/audio_component.h"
#include "engine/layout/layout_node_data.h"
#include "engine/layout/widget_reader.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_animation.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "layout_test_support.h"

#include <fstream>
#include <sstream>

using namespace engine;
using layout_test::LayoutTest;

namespace {

// Reads the fixture's raw bytes without going through the loader, so that a test can cut the text
// and write it out again.
std::string readFixture(const std::string& name) {
    std::ifstream in(engine_test::testData("layout/" + name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The expected values mirror the entries in the screen.csb fixture, so the two have to be changed
// together. Each dynamic_cast checks that the entry's kind produced the matching class, not just
// some node with the right name.
TEST_F(LayoutTest, BuildsEachKindWithItsProperties) {
    Node* screen = LayoutLoader::createNode("layout/screen.csb");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getName(), "screen");
    EXPECT_EQ(screen->getContentSize(), Size(640, 960));

    auto* bg = dynamic_cast<Sprite*>(screen->getChildByName("bg"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getContentSize(), Size(200, 100)); // the picture's size
    EXPECT_EQ(bg->getAnchorPoint(), Vec2(0.5f, 0.5f));

    auto* close = dynamic_cast<ui::Button*>(screen->getChildByName("btn_close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getTag(), 7);
    EXPECT_EQ(close->getLocalZOrder(), 5);
    EXPECT_EQ(close->getCallbackName(), "onClose");
    // The callback name is also reachable as the node's user data, and both routes must give the
    // same text.
    EXPECT_EQ(LayoutNodeData::userDataOf(close), "onClose");
    EXPECT_EQ(close->getContentSize(), Size(80, 40));
    EXPECT_TRUE(close->isTouchEnabled());

    auto* title = dynamic_cast<ui::Text*>(screen->getChildByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Hello");
    EXPECT_EQ(title->getOpacity(), 0);

    // The nested layout: its root takes the entry's name and place, and keeps its own children.
    Node* badge = screen->getChildByName("badge");
    ASSERT_NE(badge, nullptr);
    // The position comes from the entry in the outer layout, while the star below comes from the
    // nested file.
    EXPECT_EQ(badge->getPosition(), Vec2(100, 800));
    EXPECT_EQ(badge->getContentSize(), Size(64, 64));
    EXPECT_NE(dynamic_cast<Sprite*>(badge->getChildByName("star")), nullptr);
}

TEST_F(LayoutTest, MissingPictureIsLoggedOnceAndTheNodesAreStillBuilt) {
    Node* screen = LayoutLoader::createNode("layout/screen.csb");
    ASSERT_NE(screen, nullptr);
    // Two entries name the same missing picture: one line for the file, with the layout's name.
    EXPECT_EQ(linesWith({"missing asset", "layout/nothere.png", "layout/screen.csb"}), 1);
    // The check above counts lines that name this picture and layout; this one counts every
    // missing-asset line, so together they show that no other asset was reported.
    EXPECT_EQ(linesWith({"missing asset"}), 1);
    auto* ghost = dynamic_cast<Sprite*>(screen->getChildByName("ghost"));
    ASSERT_NE(ghost, nullptr);
    // Without a texture there is no picture to take a size from, so the 50 by 50 below must come
    // from the layout entry.
    EXPECT_EQ(ghost->getTexture(), nullptr);
    EXPECT_EQ(ghost->getContentSize(), Size(50, 50)); // keeps its place in the layout
    EXPECT_EQ(ghost->getPosition(), Vec2(320, 300));
    EXPECT_NE(dynamic_cast<ui::ImageView*>(screen->getChildByName("ghost_icon")), nullptr);
}

/// A node entry with a chain of `levels` single children below it.
std::string nestedNodes(int levels) {
    // Opens all levels first, then adds the innermost node, then closes them. With levels = 1 the
    // result is {"kind": "Node", "children": [{"kind": "Node"}]}, so there is one node more than
    // levels.
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += R"({"kind": "Node", "children": [)";
    text += R"({"kind": "Node"})";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text;
}

TEST_F(LayoutTest, BadFilesGiveNullAndOneErrorLineWithThePathAndTheReason) {
    const std::string screen = readFixture("screen.csb");
    // A screen built from a damaged layout lacks its buttons: the line is an error, as for a picture.
    int errors = 0;
    // Counts only lines of Error priority that name the loader. The callback holds a reference to
    // the local errors, so the sink has to be removed before this function returns.
    const int sink = addLogSink([&](LogPriority priority, const std::string&, const std::string& line) {
        errors += priority == LogPriority::Error && line.find("LayoutLoader::") != std::string::npos;
    });
    // The label names the case in failure output and also forms the file name. The reason is a
    // piece of text that must appear in the single logged line.
    struct Case {
        const char* label;
        std::string file; // written to the scratch folder unless empty
        const char* reason;
    } cases[] = {
        {"missing", "", "no such file"},
        {"empty", " ", "empty"},
        {"another format", std::string("\x08\x00\x01\x02binary", 10), "not JSON text"},
        {"truncated", screen.substr(0, screen.size() / 2), "malformed JSON"},
        {"not a layout", R"({"format": "widgets", "version": 1, "widgetTree": {"kind": "Widget"}})",
         "not a layout file"},
        {"newer version", R"({"format": "layout", "version": 9, "root": {"kind": "Node"}})", "version 9"},
        {"no root", R"({"format": "layout", "version": 1})", "no \"root\""},
        {"unknown kind", R"({"format": "layout", "version": 1, "root": {"kind": "Teapot"}})", "\"Teapot\""},
        {"wrong field type",
         R"({"format": "layout", "version": 1, "root": {"kind": "Node", "children": [
             {"kind": "Sprite", "name": "a", "position": "middle"}]}})",
         "root/a: \"position\""},
        {"component without a file",
         R"({"format": "layout", "version": 1, "root": {"kind": "Node", "components": [{"type": "audio", "name": "x"}]}})",
         "sound \"file\""},
        // Tens of thousands of levels, which a builder that recursed without a limit would not survive.
        {"nested too deep", R"({"format": "layout", "version": 1, "root": )" + nestedNodes(30000) + "}",
         "is nested deeper than"},
    };
    // Each round starts with an empty log and a zero error count, so the exact counts below belong
    // to one file alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        driver.clearLog();
        std::string path = std::string("bad_") + c.label + ".csb";
        // Spaces become underscores, so "no root" gives bad_no_root.csb. The same name is used to
        // write the file, to load it and to find it in the log.
        for (char& ch : path)
            ch = ch == ' ' ? '_' : ch;
        // An empty text means that no file is written, which is how the missing case works. The
        // empty case therefore holds a single space, and the loader must report a file of blanks
        // as empty too.
        if (!c.file.empty())
            writeScratch(path, c.file);
        errors = 0;
        EXPECT_EQ(LayoutLoader::createNode(path), nullptr);
        // Together with the next check this means one line in total, and that this line carries
        // the function name, the path and the reason.
        EXPECT_EQ(driver.logLines().size(), 1u);
        EXPECT_EQ(linesWith({"LayoutLoader::createNode", path, c.reason}), 1);
        EXPECT_EQ(errors, 1);
    }
    // Its timeline is read from the same file, and fails the same way.
    errors = 0;
    // Uses the file written by the truncated case in the loop above, so it has to run after the
    // loop and depends on that label.
    EXPECT_EQ(LayoutLoader::createTimeline("bad_truncated.csb"), nullptr);
    EXPECT_EQ(errors, 1);
    removeLogSink(sink);
}

TEST_F(LayoutTest, ALayoutThatContainsItselfIsRefused) {
    // Returning at all is part of the check: following the reference without noticing the cycle
    // would not end.
    EXPECT_EQ(LayoutLoader::createNode("layout/self_nesting.csb"), nullptr);
    EXPECT_EQ(linesWith({"layout/self_nesting.csb", "may not contain itself"}), 1);
}

TEST_F(LayoutTest, ClickSoundComponentIsFoundByNameAndPlays) {
    Node* screen = LayoutLoader::createNode("layout/screen.csb");
    ASSERT_NE(screen, nullptr);
    Node* close = screen->getChildByName("btn_close");
    ASSERT_NE(close, nullptr);
    // The sound hangs on a node named after the button with "_Audio" added, and the component on
    // that node carries the same name. Here both are "btn_close_Audio".
    const std::string key = close->getName() + "_Audio";
    Node* holder = close->findByName(key);
    ASSERT_NE(holder, nullptr);
    auto* sound = dynamic_cast<AudioComponent*>(holder->getComponent(key));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getFile(), "sounds/layout_click.wav");
    EXPECT_FLOAT_EQ(sound->getVolume(), 0.5f);
    EXPECT_FALSE(sound->isLoop());
    // Loading the layout must not play the sound; it is heard only once playEffect is called.
    EXPECT_FALSE(driver.soundPlayed("sounds/layout_click.wav"));
    // A nonzero return value stands for a sound that was started.
    EXPECT_NE(sound->playEffect(), 0u);
    EXPECT_TRUE(driver.soundPlayed("sounds/layout_click.wav"));
    // Other widgets carry no sound node.
    EXPECT_EQ(screen->getChildByName("btn_home")->findByName("btn_home_Audio"), nullptr);
}

TEST_F(LayoutTest, MissingSoundIsReportedAndTheComponentStays) {
    // writeScratch returns the path to load, and the same path is expected in the log line as the
    // layout that asked for the sound.
    std::string path =
        writeScratch("quiet.csb", R"({"format": "layout", "version": 1, "root": {"kind": "Node",
        "components": [{"type": "audio", "name": "n_Audio", "file": "sounds/gone.mp3"}]}})");
    Node* node = LayoutLoader::createNode(path);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(linesWith({"missing asset", "sounds/gone.mp3", path}), 1);
    // The component must remain even though its file is gone, so code that looks it up by name
    // still finds it.
    ASSERT_NE(dynamic_cast<AudioComponent*>(node->getComponent("n_Audio")), nullptr);
}

TEST_F(LayoutTest, LayoutPassPutsCornerButtonsInTheVisibleCorners) {
    Director* director = Director::getInstance();
    // The design is 2:3. The first frame has the same shape, the second (9:16) is narrower and the
    // third (3:4) is wider, so the visible area is tested against both kinds of mismatch.
    const Size frames[] = {{640, 960}, {1080, 1920}, {1536, 2048}};
    constexpr float MARGIN = 10;
    for (Size frame : frames) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        director->setFrameSize(frame.width, frame.height);
        director->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
        // Read after the frame and design sizes are set, because both values depend on them.
        const Vec2 origin = director->getVisibleOrigin();
        const Size visible = director->getVisibleSize();
        Node* screen = LayoutLoader::createNode("layout/screen.csb");
        ASSERT_NE(screen, nullptr);
        // createNode alone gives the layout at its design size; this call fits it to the visible
        // area, so it has to come before the boxes are measured.
        LayoutLoader::fitToVisibleArea(screen);
        scene->addChild(screen);

        Rect close = screen->getChildByName("btn_close")->getBoundingBox();
        Rect home = screen->getChildByName("btn_home")->getBoundingBox();
        // Bounding boxes and positions are relative to the screen node, while the expected corners
        // are in world coordinates, so each point is converted before it is compared.
        auto world = [&](Vec2 p) { return screen->convertToWorldSpace(p); };
        EXPECT_TRUE(layout_test::near(world(Vec2(close.getMaxX(), close.getMaxY())),
                                      origin + Vec2(visible.width - MARGIN, visible.height - MARGIN)));
        // The origin of a box is its lower left corner, so the home button must sit 10 units in
        // from the lower left of the visible area, as the close button does at the upper right.
        EXPECT_TRUE(layout_test::near(world(home.origin), origin + Vec2(MARGIN, MARGIN)));
        // Percent positions follow the visible area too.
        EXPECT_TRUE(layout_test::near(world(screen->getChildByName("bg")->getPosition()),
                                      origin + Vec2(visible.width / 2, visible.height / 2)));
        // The scene outlives the round, so the screen is taken out before the next one is built.
        screen->removeFromParent();
    }
    // The director is shared between tests, so the frame and the design size are put back to 640
    // by 960.
    director->setFrameSize(640, 960);
    director->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
}

TEST_F(LayoutTest, WidgetReaderBuildsWidgetTreesOnly) {
    ui::Widget* panel = WidgetReader::createWidget("layout/widgets.json");
    ASSERT_NE(panel, nullptr);
    // The root must be a container widget, not merely some widget.
    EXPECT_NE(dynamic_cast<ui::Layout*>(panel), nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(300, 200));
    auto* ok = dynamic_cast<ui::Button*>(panel->getChildByName("ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getCallbackName(), "onOk");
    EXPECT_NE(dynamic_cast<ui::Text*>(panel->getChildByName("label")), nullptr);

    // Drops whatever the successful load logged, so the final count of two lines covers only the
    // two refused files.
    driver.clearLog();
    std::string sprite = writeScratch("sprite.json", R"({"format": "widgets", "version": 1,
        "widgetTree": {"kind": "Panel", "children": [{"kind": "Sprite", "name": "s"}]}})");
    // One child that is not a widget makes the whole tree fail; the reader does not skip it and
    // return the rest.
    EXPECT_EQ(WidgetReader::createWidget(sprite), nullptr);
    EXPECT_EQ(linesWith({"WidgetReader::createWidget", sprite, "not a widget"}), 1);
    // This file loads well through LayoutLoader, but it is a layout and not a widgets file, so
    // this reader must refuse it.
    EXPECT_EQ(WidgetReader::createWidget("layout/screen.csb"), nullptr);
    EXPECT_EQ(linesWith({"WidgetReader::createWidget", "layout/screen.csb", "not a widgets file"}), 1);
    EXPECT_EQ(driver.logLines().size(), 2u);
}

} // namespace

namespace {

TEST_F(LayoutTest, EffectNodesAreBuiltOrFallBackToPlainNodes) {
    // Three entries name effect files that are expected to load, and one names a particle file
    // that does not exist. One missing effect must not stop its siblings from being built.
    std::string path =
        writeScratch("effects.csb", R"({"format": "layout", "version": 1, "root": {"kind": "Node",
        "children": [
          {"kind": "ParticleSystem", "name": "sparkle", "file": "particles/embedded.plist", "blend": "additive"},
          {"kind": "ParticleSystem", "name": "gone", "file": "particles/none.plist", "position": [5, 6]},
          {"kind": "Armature", "name": "rig", "file": "skeleton/rig.armature.json", "armature": "rig",
           "animation": "swing"},
          {"kind": "SkeletonAnimation", "name": "spine", "file": "skeleton/rig.skeleton.json",
           "atlas": "skeleton/"}
        ]}})");
    Node* node = LayoutLoader::createNode(path);
    ASSERT_NE(node, nullptr);
    auto* sparkle = dynamic_cast<ParticleSystem*>(node->getChildByName("sparkle"));
    ASSERT_NE(sparkle, nullptr);
    // The word "additive" in the entry has to arrive as the matching blend function.
    EXPECT_EQ(sparkle->getBlendFunc(), BlendFunc::additive());
    Node* gone = node->getChildByName("gone");
    ASSERT_NE(gone, nullptr);
    // The entry falls back to a node that is not a particle system. It keeps its name and its
    // position (5, 6), so code that looks it up still finds it in place.
    EXPECT_EQ(dynamic_cast<ParticleSystem*>(gone), nullptr);
    EXPECT_EQ(gone->getPosition(), Vec2(5, 6));
    EXPECT_EQ(linesWith({"missing asset", "particles/none.plist", path}), 1);
    auto* rig = dynamic_cast<Armature*>(node->getChildByName("rig"));
    ASSERT_NE(rig, nullptr);
    // The animation named in the entry is already current after loading, without a separate call
    // to play it.
    EXPECT_EQ(rig->getAnimation()->getCurrentMovementID(), "swing");
    EXPECT_NE(dynamic_cast<SkeletonAnimation*>(node->getChildByName("spine")), nullptr);
}

} // namespace
