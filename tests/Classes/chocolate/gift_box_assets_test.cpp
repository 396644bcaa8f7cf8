// The gift box of the decorating screen as the pack ships it: the slots and steps the screen drives, each
// step changing what the box shows and holding its whole pose by itself, every paper and ribbon dressing
// the box visibly, the box standing on the desk on every screen shape, and every file the screen loads by a
// fixed name being in the pack. With BOXART_SHOTS naming a folder, the tests also save what they looked at.
#include "chocolate_fixture.h"

#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/spine/SpineUtils.h"
#include "engine/io/file_utils.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_bone.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/slot.h"
#include "tests/Classes/common/launch_steps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace chocolate_test {
namespace {

using engine::Vec2;

constexpr const char* BOX_FILE = "animations/chocolate_spine/skeleton.json";
constexpr const char* BOX_ATLAS = "animations/chocolate_spine/skeleton.atlas";
constexpr const char* RIBBON_SLOT = "LD/ribbon/1";
constexpr const char* CHOCOLATE_SLOT = "LD/3";
// The item table offers papers 2 to 6 (paper 1 is the box's own) and ribbons 1 to 6.
constexpr int PAPERS = 6;
constexpr int RIBBONS = 6;
// Where the decorating screen puts the box: half the screen across, 300 points below its middle.
constexpr float BOX_DROP = 300;
// The desk under the tool tray reaches this high above the bottom of the screen (its picture is 380 tall
// with its top edge 40 below the picture's top).
constexpr float DESK_TOP = 340;

std::string paperSlot(int k) {
    return "LD/Wrapping paper/1_" + std::to_string(k);
}

std::string paperPicture(int paper, int part) {
    return "content/chocolate/Wrapping paper/" + std::to_string(paper) + "_" + std::to_string(part) + ".png";
}

std::string ribbonPicture(int ribbon) {
    return "content/chocolate/ribbon/" + std::to_string(ribbon) + ".png";
}

/// The share of pixels that differ clearly between two frames of the same size.
double changedShare(const engine::Image& a, const engine::Image& b) {
    const int n = a.getWidth() * a.getHeight();
    const uint8_t* p = a.getData();
    const uint8_t* q = b.getData();
    int changed = 0;
    for (int i = 0; i < n; ++i) {
        int most = 0;
        for (int c = 0; c < 3; ++c)
            most = std::max(most, std::abs(int(p[i * 4 + c]) - int(q[i * 4 + c])));
        changed += most > 24;
    }
    return double(changed) / n;
}

class GiftBoxTest : public ChocolateFixture {
protected:
    void SetUp() override {
        ChocolateFixture::SetUp();
        game_test::useLaunchDesignSize();
        const engine::Size screen = gameFramework::SCREEN_SIZE;
        auto* bg = engine::Sprite::create("bg/bg_chocolate.jpg");
        ASSERT_NE(bg, nullptr);
        const engine::Size bgSize = bg->getContentSize();
        bg->setScale(std::max(screen.width / bgSize.width, screen.height / bgSize.height));
        bg->setPosition(Vec2(screen.width / 2, screen.height / 2));
        running()->addChild(bg, -1);
        box = engine::SkeletonAnimation::createWithJsonFile(BOX_FILE, BOX_ATLAS, 1.0f);
        ASSERT_NE(box, nullptr);
        box->setPosition(Vec2(screen.width / 2, screen.height / 2 - BOX_DROP));
        running()->addChild(box, 50);
        auto* desk = engine::Sprite::create("content/public/table.png");
        ASSERT_NE(desk, nullptr);
        desk->setAnchorPoint(Vec2(0.5f, 0));
        desk->setPosition(Vec2(screen.width / 2, 0));
        running()->addChild(desk, 50);
        dressIn(1);
    }

    /// What the screen does for a paper: the second piece gets the lining, the others the paper.
    void dressIn(int paper) {
        for (int k = 1; k <= 5; ++k)
            SpineUtils::changeDisplay(box, paperSlot(k), paperPicture(paper, k == 2 ? 2 : 1));
    }
    void showRibbon(int ribbon) {
        engine::Slot* slot = box->findSlot(RIBBON_SLOT);
        ASSERT_NE(slot, nullptr);
        engine::Color4F colour = slot->getColor();
        colour.a = 1;
        slot->setColor(colour);
        SpineUtils::changeDisplay(box, RIBBON_SLOT, ribbonPicture(ribbon));
    }
    float duration(const std::string& name) const {
        const engine::SkeletonAnimationData* data = box->getSkeleton()->getData()->findAnimation(name);
        return data ? data->duration : 0;
    }
    /// Plays a step the way a tap does (alone, on the track of its number) and lets it finish.
    void play(const std::string& name, int track) {
        box->clearTracks();
        ASSERT_NE(box->setAnimation(track, name, false), nullptr) << name;
        driver->advance(duration(name) + 0.1f);
    }
    engine::RefPtr<engine::Image> shot(const std::string& name) {
        engine::RefPtr<engine::Image> image = driver->capture();
        if (const char* dir = std::getenv("BOXART_SHOTS"))
            image->saveToFile(std::string(dir) + "/" + name + "_" + std::to_string(frameWidth) + "x" +
                              std::to_string(frameHeight) + ".png");
        return image;
    }
    void closeFully() {
        play("1", 1);
        for (int n = 3; n <= 6; ++n)
            play(std::to_string(n), n);
    }

    engine::SkeletonAnimation* box = nullptr;
};

TEST_F(GiftBoxTest, HasTheSlotsAndStepsTheScreenDrives) {
    std::vector<std::string> slots = {CHOCOLATE_SLOT, RIBBON_SLOT};
    for (int k = 1; k <= 5; ++k)
        slots.push_back(paperSlot(k));
    // A picture can only be put into a slot that shows an attachment, before and after every step.
    for (const char* step : {"", "1", "3", "4", "5", "6"}) {
        if (*step)
            play(step, std::atoi(step));
        for (const std::string& name : slots) {
            engine::Slot* slot = box->findSlot(name);
            ASSERT_NE(slot, nullptr) << name;
            EXPECT_NE(slot->getAttachment(), nullptr) << name << " after step '" << step << "'";
        }
    }
    for (const char* step : {"1", "3", "4", "5", "6"})
        EXPECT_GT(duration(step), 0.3f) << step;
    // The closing taps come one second apart: a step longer than that would be cut off by the next.
    for (const char* step : {"3", "4", "5", "6"})
        EXPECT_LE(duration(step), 1.0f) << step;
}

TEST_F(GiftBoxTest, EveryStepChangesWhatTheBoxShows) {
    showRibbon(2);
    box->setAnimation(1, "1", false);
    driver->advance(0.2f);
    engine::RefPtr<engine::Image> falling = shot("box_step_1_falling");
    driver->advance(duration("1"));
    engine::RefPtr<engine::Image> previous = shot("box_step_1");
    EXPECT_GT(changedShare(*falling, *previous), 0.01) << "the chocolate drops into the box";
    for (int n = 3; n <= 6; ++n) {
        const std::string step = std::to_string(n);
        box->clearTracks();
        box->setAnimation(n, step, false);
        driver->advance(duration(step) / 2);
        shot("box_step_" + step + "_half");
        driver->advance(duration(step) / 2 + 0.1f);
        engine::RefPtr<engine::Image> now = shot("box_step_" + step);
        EXPECT_GT(changedShare(*previous, *now), 0.01) << "step " << step;
        previous = now;
    }
}

TEST_F(GiftBoxTest, EachStepHoldsTheWholePoseWhateverPlayedBefore) {
    showRibbon(1);
    play("1", 1);
    engine::RefPtr<engine::Image> open = shot("box_open");
    closeFully();
    // Taking the chocolate out and putting it back leaves the closing tracks as they were.
    box->setAnimation(1, "1", false);
    driver->advance(duration("1") + 0.1f);
    EXPECT_LT(changedShare(*open, *driver->capture()), 0.002) << "boxing again opens the box again";

    // The screen closes the rest by itself from any step: "5" straight after "1" ends as after "3", "4".
    play("1", 1);
    play("3", 3);
    play("4", 4);
    play("5", 5);
    engine::RefPtr<engine::Image> inOrder = driver->capture();
    play("1", 1);
    play("5", 5);
    EXPECT_LT(changedShare(*inOrder, *driver->capture()), 0.002);
}

TEST_F(GiftBoxTest, EveryPaperAndRibbonDressesTheBoxDifferently) {
    play("1", 1);
    std::vector<engine::RefPtr<engine::Image>> open, closed;
    for (int paper = 1; paper <= PAPERS; ++paper) {
        dressIn(paper);
        open.push_back(shot("paper_" + std::to_string(paper) + "_open"));
    }
    play("6", 6);
    for (int paper = 1; paper <= PAPERS; ++paper) {
        dressIn(paper);
        showRibbon(paper);
        closed.push_back(shot("paper_" + std::to_string(paper) + "_ribbon_" + std::to_string(paper)));
    }
    for (int a = 0; a < PAPERS; ++a)
        for (int b = a + 1; b < PAPERS; ++b) {
            EXPECT_GT(changedShare(*open[a], *open[b]), 0.02) << "papers " << a + 1 << " and " << b + 1;
            EXPECT_GT(changedShare(*closed[a], *closed[b]), 0.02) << "papers " << a + 1 << " and " << b + 1;
        }

    dressIn(1);
    std::vector<engine::RefPtr<engine::Image>> ribbons;
    for (int ribbon = 1; ribbon <= RIBBONS; ++ribbon) {
        showRibbon(ribbon);
        ribbons.push_back(shot("ribbon_" + std::to_string(ribbon)));
    }
    for (int a = 0; a < RIBBONS; ++a)
        for (int b = a + 1; b < RIBBONS; ++b)
            EXPECT_GT(changedShare(*ribbons[a], *ribbons[b]), 0.004)
                << "ribbons " << a + 1 << " and " << b + 1;
}

TEST_F(GiftBoxTest, PapersAndRibbonsFitTheBoxsPieces) {
    // The paper pieces are meshes that show their pictures at one pixel per point, so every paper has the
    // size of the first; a ribbon is stretched over its quad, so every ribbon has its proportions.
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    engine::Texture2D* first = cache.addImage(paperPicture(1, 1));
    engine::Texture2D* firstRibbon = cache.addImage(ribbonPicture(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(firstRibbon, nullptr);
    for (int paper = 1; paper <= PAPERS; ++paper)
        for (int part = 1; part <= 2; ++part) {
            engine::Texture2D* picture = cache.addImage(paperPicture(paper, part));
            ASSERT_NE(picture, nullptr) << paperPicture(paper, part);
            EXPECT_EQ(picture->getContentSize().width, first->getContentSize().width);
            EXPECT_EQ(picture->getContentSize().height, first->getContentSize().height);
        }
    const engine::Size r = firstRibbon->getContentSize();
    for (int ribbon = 1; ribbon <= RIBBONS; ++ribbon) {
        engine::Texture2D* picture = cache.addImage(ribbonPicture(ribbon));
        ASSERT_NE(picture, nullptr) << ribbonPicture(ribbon);
        const engine::Size s = picture->getContentSize();
        EXPECT_NEAR(s.width / s.height, r.width / r.height, 0.01) << ribbonPicture(ribbon);
    }
}

TEST_F(GiftBoxTest, EveryFileTheDecoratingScreenNamesIsInThePack) {
    std::vector<std::string> files = {BOX_FILE,
                                      BOX_ATLAS,
                                      "animations/chocolate_vanto/DIYgift VANTO.ExportJson",
                                      "bg/bg_chocolate.jpg",
                                      "content/public/table.png",
                                      "content/public/pages_d.png",
                                      "content/public/pages_s.png",
                                      "content/public/make_nail_popup_bg2.png",
                                      "content/public/make_nail_popup_bg1.png",
                                      "content/public/table_sub.png",
                                      "content/public/icon_select.png",
                                      "content/public/lock.png",
                                      "content/public/lock_getfree.png",
                                      "res/assets_ld/public/currency/gold.png",
                                      "res/assets_ld/public/button/btn_next.png",
                                      "res/assets_ld/public/button/btn_done.png",
                                      "assets_ld/public/photos/photos_logo.png",
                                      "fonts/shishangzhongheijianti.ttf",
                                      "particle/unlock.plist",
                                      "particle/choose deco.plist",
                                      "sounds/ui/video_unlock.mp3",
                                      "sounds/ui/bt_common.mp3",
                                      "sounds/got.mp3",
                                      "res/assets_ld/public/gift/gift_star.png",
                                      "content/chocolate/lip_b.png",
                                      "content/chocolate/cotton_d.png",
                                      "content/chocolate/cotton_s.png",
                                      "content/brush/solid_brush_48.png",
                                      "sounds/tool/cotton_use.mp3",
                                      "sounds/tool/select1.mp3",
                                      "sounds/tool/drop.mp3",
                                      "res/click.csb",
                                      "res/btn_ui.csb"};
    for (int paper = 1; paper <= PAPERS; ++paper) {
        files.push_back(paperPicture(paper, 1));
        files.push_back(paperPicture(paper, 2));
    }
    for (int item = 1; item < PAPERS; ++item)
        files.push_back("content/chocolate/Wrapping paper/icon/" + std::to_string(item) + ".png");
    for (int ribbon = 1; ribbon <= RIBBONS; ++ribbon) {
        files.push_back(ribbonPicture(ribbon));
        files.push_back("content/chocolate/ribbon/icon/" + std::to_string(ribbon) + ".png");
    }
    engine::FileUtils& pack = engine::FileUtils::getInstance();
    for (const std::string& file : files)
        EXPECT_TRUE(pack.isFileExist(pack.fullPathForFilename(file))) << file;
    // The bursts are read when they are shown; a malformed one would show nothing.
    for (const char* burst : {"particle/unlock.plist", "particle/choose deco.plist"}) {
        engine::RefPtr<engine::ParticleSystem> particles(engine::ParticleSystem::create(burst));
        EXPECT_NE(particles.get(), nullptr) << burst;
    }
}

/// The box on the desk of the decorating screen at each frame size the game supports.
class GiftBoxPlacementTest : public GiftBoxTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        frameWidth = GetParam().first;
        frameHeight = GetParam().second;
        GiftBoxTest::SetUp();
    }
};

TEST_P(GiftBoxPlacementTest, StandsOnTheDeskInsideTheFrame) {
    showRibbon(3);
    engine::Director* director = engine::Director::getInstance();
    const engine::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    for (const char* step : {"1", "6"}) {
        play(step, std::atoi(step));
        shot(std::string("placement_step_") + step);
        const engine::Rect bounds = box->getBoundingBox();
        EXPECT_GE(bounds.getMinX(), visible.getMinX()) << step;
        EXPECT_LE(bounds.getMaxX(), visible.getMaxX()) << step;
        EXPECT_LE(bounds.getMaxY(), visible.getMaxY()) << step;
        // The desk is drawn over the box, so the box stands behind the desk's back edge, not below it.
        engine::SkeletonBone* foot = box->findBone("LD/box");
        ASSERT_NE(foot, nullptr);
        EXPECT_GE(box->convertToWorldSpace(Vec2(foot->getWorldX(), foot->getWorldY())).y, DESK_TOP - 1)
            << step;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, GiftBoxPlacementTest,
                         ::testing::Values(std::make_pair(640, 960), std::make_pair(1080, 1920),
                                           std::make_pair(1536, 2048)));

} // namespace
} // namespace chocolate_test
