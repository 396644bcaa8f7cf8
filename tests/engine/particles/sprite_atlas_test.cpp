// Sprite-frame atlases: frames come out upright, turned frames are turned back and trimmed frames keep
// their place inside the original picture; a bad atlas adds nothing.
#include "engine/io/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace engine;
using testing_support::EngineDriver;

namespace {

// Loads small atlases from a temporary directory and judges them by drawn pixels, cached frames
// and log lines. The fixture paints atlas.png in flat colour blocks; a test writes a plist beside
// it and loads that through the shared SpriteFrameCache. As the cache is a singleton, it is
// emptied before and after each test, or frames from one test could answer lookups in the next.
const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255),
    BLACK(0, 0, 0, 255);

// A file that cannot be opened gives an empty string here, with no error of its own.
std::string fixtureText(const std::string& name) {
    std::ifstream in(engine_test::testData("particles/" + name));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.glReady());
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/atlas_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = std::string(pattern) + "/";
        writeAtlasPicture(dir + "atlas.png");
        SpriteFrameCache::getInstance().removeSpriteFrames();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        driver.step();
    }
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        FileUtils::getInstance().removeDirectory(dir);
    }

    std::string write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the caller gets the path.
        std::ofstream(dir + name) << text;
        return dir + name;
    }

    // The 64 x 32 picture that atlas.plist describes.
    static void writeAtlasPicture(const std::string& path) {
        RefPtr<Image> image = adopt(new Image());
        image->initEmpty(64, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                // Texels outside the four blocks stay transparent, such as columns 24-31, so a
                // frame cut from the wrong place shows up as a wrong colour.
                Color4B c(0, 0, 0, 0);
                if (x < 16 && y < 16)
                    c = RED;
                else if (x >= 16 && x < 20 && y < 16)
                    c = GREEN;
                else if (x >= 20 && x < 24 && y < 16)
                    c = BLUE;
                else if (x >= 32 && x < 40 && y < 8)
                    c = WHITE;
                image->setPixel(x, y, c);
            }
        ASSERT_TRUE(image->saveToFile(path));
    }

    // Returns null when no sprite could be made. ASSERT macros need a void function, so this only
    // records the failure and callers must check the pointer before using it.
    Sprite* place(const std::string& frame, Vec2 at) {
        Sprite* s = Sprite::createWithSpriteFrameName(frame);
        EXPECT_NE(s, nullptr) << frame;
        if (s) {
            s->setPosition(at);
            scene->addChild(s);
        }
        return s;
    }

    // Outlives TearDown, which runs before the fixture's members are destroyed and still uses
    // engine singletons.
    EngineDriver driver;
    Scene* scene = nullptr;
    // Ends in a slash, since file names are appended to it directly.
    std::string dir;
};

TEST_F(SpriteAtlasTest, FramesDrawUprightTurnedBackAndInTheirUntrimmedPlace) {
    std::string atlas = write("atlas.plist", fixtureText("atlas.plist"));
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas));
    EXPECT_TRUE(SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(atlas));

    Sprite* plain = place("plain.png", {100, 100});
    Sprite* turned = place("turned.png", {300, 300});
    Sprite* trimmed = place("trimmed.png", {500, 500});
    ASSERT_TRUE(plain && turned && trimmed);
    EXPECT_EQ(turned->getContentSize(), Size(16, 8));
    EXPECT_EQ(trimmed->getContentSize(), Size(32, 32));

    driver.capture();
    // Sprites are centred on their position and y grows upwards: 16 x 16 at (100, 100) spans 92 to
    // 108, so (94, 106) is inside near the top left and (110, 100) is just outside.
    EXPECT_EQ(driver.pixelAtDesign({94, 106}), RED);
    EXPECT_EQ(driver.pixelAtDesign({110, 100}), BLACK);
    // Green is the left half of the block as stored and must become the top half, which also
    // catches a turn in the wrong direction.
    EXPECT_EQ(driver.pixelAtDesign({294, 302}), GREEN); // the picture's top half
    EXPECT_EQ(driver.pixelAtDesign({306, 298}), BLUE);
    EXPECT_EQ(driver.pixelAtDesign({300, 306}), BLACK); // 8 high, not 16
    // The 8-wide white patch spans x 500 to 508. Were its offset lost, it would span 496 to 504,
    // and both this check and the next would fail.
    EXPECT_EQ(driver.pixelAtDesign({506, 502}), WHITE); // 4 right of the centre
    EXPECT_EQ(driver.pixelAtDesign({498, 500}), BLACK);
}

TEST_F(SpriteAtlasTest, LoadingAgainKeepsTheFramesItHas) {
    std::string atlas = write("atlas.plist", fixtureText("atlas.plist"));
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas));
    SpriteFrame* before = SpriteFrameCache::getInstance().getSpriteFrameByName("plain.png");
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas));
    // Compares addresses, so an equal frame in a new object does not count as kept.
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("plain.png"), before);
}

struct BadAtlasCase {
    const char* name;
    std::string frames; // the <dict> of frames
    // When empty, the texture key is left out of the plist altogether.
    std::string texture;
    const char* reason;
};

TEST_F(SpriteAtlasTest, BadAtlasesAddNoFrameAndLogOnce) {
    // Valid and listed first in every case, so a loader that added frames before meeting the bad
    // entry would leave ok.png behind.
    const std::string good = "<key>ok.png</key><dict><key>rect</key><string>{{0,0},{16,16}}</string></dict>";
    const BadAtlasCase cases[] = {
        {"outside the texture",
         good + "<key>far.png</key><dict><key>rect</key><string>{{60,0},{8,8}}</string></dict>", "atlas.png",
         "frame \"far.png\" lies outside the texture"},
        {"no rect", good + "<key>norect.png</key><dict/>", "atlas.png", "has no rect"},
        {"bad rect", good + "<key>r.png</key><dict><key>rect</key><string>{0,0,8,8}</string></dict>",
         "atlas.png", "has no rect"},
        {"rotated as text",
         good + "<key>r.png</key><dict><key>rect</key><string>{{0,0},{8,8}}</string><key>rotated</key>"
                "<string>yes</string></dict>",
         "atlas.png", "rotated is not"},
        {"original smaller than frame",
         good + "<key>r.png</key><dict><key>rect</key><string>{{0,0},{8,8}}</string><key>originalSize</key>"
                "<string>{4,4}</string></dict>",
         "atlas.png", "originalSize"},
        {"missing texture", good, "gone.png", "texture \"gone.png\" not found"},
        {"no texture name", good, "", "no texture file name"},
    };
    for (const BadAtlasCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "<?xml version=\"1.0\"?><plist><dict>" +
                           (c.texture.empty() ? "" : "<key>texture</key><string>" + c.texture + "</string>") +
                           "<key>frames</key><dict>" + c.frames + "</dict></dict></plist>";
        // The index comes from the element's address, so c must stay a reference. Names run from
        // bad0.plist to bad6.plist, which ties each log line to its own case.
        std::string path = write(std::string("bad") + std::to_string(&c - cases) + ".plist", text);
        driver.clearLog();
        EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(path));
        EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("ok.png"), nullptr);
        EXPECT_FALSE(SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(path));
        // Counted after the lookups above, so they must not log either. It is an ASSERT because
        // back() on an empty log is undefined.
        ASSERT_EQ(driver.logLines().size(), 1u);
        EXPECT_NE(driver.logLines().back().find(path), std::string::npos) << driver.logLines().back();
        EXPECT_NE(driver.logLines().back().find(c.reason), std::string::npos) << driver.logLines().back();
    }
}

} // namespace
