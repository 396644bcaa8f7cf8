// The spa played by touch: foam that the shower rinses away, the hair going from messy to wet, dry and
// under the towel, the eye masks, payment at 30 cells (5 for the dark-circle cream), the coin lock, the
// finish that leads to the make-up table, and rows of the tool table that name what does not exist.
#include "spa_fixture.h"

#include "Component/controller/SceneEnter.h"
#include "Component/runtimeLibs/tool_core/OperateLogic.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/render/image.h"
#include "engine/scene/label.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "scenes/makeup/MakeUpScene.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <numeric>

using engine::Vec2;

namespace spa_test {
namespace {

using game_test::faceCell;

/// The sum of the alpha values on the canvas of a bone; -1 when it shows no canvas.
long canvasAlpha(engine::Armature* model, const std::string& boneName) {
    const std::vector<uint8_t> alphas = game_test::canvasAlphas(model, boneName);
    // The 0L makes the sum run in long. The -1 keeps a missing canvas apart from one that is wiped
    // completely, whose sum is 0.
    return alphas.empty() ? -1 : std::accumulate(alphas.begin(), alphas.end(), 0L);
}

// Adds up the differences of red, green and blue, from 0 to 765, and leaves alpha out. For example
// (200, 100, 90) and (180, 110, 90) are 20 + 10 + 0 = 30 apart.
int distance(engine::Color4B a, engine::Color4B b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Adds paced strokes to the fixture, whose rubFace moves from point to point without running the
// clock on in between. The parameterised suites below build on this class as well.
class SpaSceneTest : public SpaFixture {
protected:
    /// Moves the held tool slowly over the points, so that timed logics (rinse checks, erasing) run.
    void sweep(Tool* t, const std::vector<Vec2>& points) {
        // Each point gets 0.12 s of game time after the move, so a path of 25 points lasts at
        // least 3 s.
        for (const Vec2& p : points) {
            moveResponseTo(t, p);
            driver->advance(0.12f);
        }
    }
    // The same back-and-forth grid as rubFace, returned as points so that sweep can pace it. With
    // 5 rows, 5 columns and step 35 the offsets run from -70 to 70, top row first, and odd rows
    // run right to left so that the tool never jumps across the face.
    std::vector<Vec2> facePath(int rows, int columns, float step) const {
        std::vector<Vec2> path;
        const Vec2 middle = face();
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < columns; ++k) {
                const int c = r % 2 == 0 ? k : columns - 1 - k;
                path.push_back(middle +
                               Vec2((c - (columns - 1) / 2.0f) * step, ((rows - 1) / 2.0f - r) * step));
            }
        return path;
    }
};

TEST_F(SpaSceneTest, EveryToolsBrushAndPictureAreLoadedBeforeItsFirstUse) {
    startScene();
    const std::vector<std::string> paths = game_test::toolPictures(scene->getToolPages(), nullptr);
    // Guards the comparison below, which an empty list of pictures would pass without testing
    // anything.
    ASSERT_GT(paths.size(), 10u);
    EXPECT_EQ(game_test::missingAfterPurge(*driver, paths), std::vector<std::string>());
}

TEST_F(SpaSceneTest, FoamRinsesAwayAndTheDullFaceWashesClean) {
    startScene();
    nextPage();
    ASSERT_EQ(page(), 2);
    Tool* cleanser = tool(2, 1);
    Tool* shower = tool(2, 2);
    ASSERT_NE(cleanser, nullptr);
    ASSERT_NE(shower, nullptr);
    // Measured before any tool is used, as the later check compares the rinsed veil with this sum.
    // The floor of 1000000 equals about 3900 fully opaque pixels.
    const long dullBefore = canvasAlpha(scene->getModel(), "facial_dullness");
    ASSERT_GT(dullBefore, 1000000) << "the shower's canvas shows the whole dull veil";

    pickUp(cleanser, face());
    rubFace(cleanser, 5, 5, 35);
    release();
    // A reference to the logic's own list, not a copy, so it must not be relied on once the
    // rinsing starts. The bubble itself is held by a RefPtr, which lets its parent be checked
    // after it has been taken off the face.
    const auto& bubbles = cleanser->getLogic()->getLogicResults();
    ASSERT_GT(bubbles.size(), 5u) << "the cleanser foams on the face";
    engine::RefPtr<engine::Node> first = bubbles.front();
    // Worked out while the bubble still has a parent; after the rinse there is none to convert
    // from, yet the same spot is read again.
    const Vec2 at = first->getParent()->convertToWorldSpace(first->getPosition());
    // Pixels are read from the last captured frame, so every colour check needs a capture of its
    // own first.
    driver->capture();
    const engine::Color4B foamy = driver->pixelAtDesign(at);
    shot("foam_on");

    pickUp(shower, face());
    sweep(shower, facePath(5, 5, 35));
    shot("rinse_running"); // the water runs over the hair while the shower is held
    sweep(shower, facePath(5, 5, 35));
    release();
    driver->advance(0.5f);
    EXPECT_EQ(first->getParent(), nullptr) << "the bubble is rinsed away";
    EXPECT_TRUE(shower->getLogic()->getLogicResults().empty());
    driver->capture();
    EXPECT_GT(distance(foamy, driver->pixelAtDesign(at)), 60) << "the foam no longer shows there";
    // At least a fifth of the veil's alpha must go; the shower need not clear it completely.
    EXPECT_LT(canvasAlpha(scene->getModel(), "facial_dullness"), dullBefore * 0.8)
        << "the water wipes the dull veil";
    shot("foam_rinsed");
}

TEST_F(SpaSceneTest, HairGoesFromMessyToWetAndEndsUnderTheTowel) {
    startScene();
    // One fixed point for both the messy and the wet reading, so that the two colours can be
    // compared.
    const Vec2 hair = boneWorld("mess_hair_1") + Vec2(-200, 60); // a lock beside the face
    driver->capture();
    const engine::Color4B messy = driver->pixelAtDesign(hair);
    EXPECT_TRUE(scene->isBoneShow("mess_hair_1"));
    EXPECT_FALSE(scene->isBoneShow("wet_hair_1"));
    Tool* shampoo = tool(1, 1);
    // Picked up and carried to the face in short steps.
    finger = toolCentre(shampoo);
    driver->touchDown(0, finger);
    driver->step();
    const Vec2 to = face();
    // Rounding down and adding one keeps every step under 12 points and gives at least one step:
    // 120 points make 11 steps of about 10.9. A single long jump would count as the quick stroke
    // and wet the hair too early.
    const int steps = int((to - finger).length() / 12) + 1;
    const Vec2 from = finger;
    for (int i = 1; i <= steps; ++i) {
        finger = from + (to - from) * (float(i) / float(steps));
        driver->touchMove(0, finger);
        driver->step();
    }
    driver->advance(0.5f);
    // The shared finger position is moved along with each touch, so the next stroke starts where
    // this one ended. About 14 points in one step still counts as slow, while the 60 points below
    // do not.
    finger += Vec2(10, 10); // slow moves leave the hair as it is
    driver->touchMove(0, finger);
    driver->step();
    driver->advance(0.8f);
    EXPECT_TRUE(scene->isBoneShow("mess_hair_1"));
    finger += Vec2(60, 0); // one quick stroke splashes it wet
    driver->touchMove(0, finger);
    driver->step();
    driver->advance(0.8f);
    release();
    EXPECT_FALSE(scene->isBoneShow("mess_hair_1"));
    EXPECT_TRUE(scene->isBoneShow("wet_hair_1"));
    driver->capture();
    const engine::Color4B wet = driver->pixelAtDesign(hair);
    EXPECT_GT(distance(messy, wet), 30) << "wet hair is darker";
    EXPECT_LT(wet.r + wet.g + wet.b, messy.r + messy.g + messy.b);

    goToPage(3);
    Tool* drier = tool(3, 1);
    // The drier is held above the face for half a second without any rubbing, and that alone must
    // change the hair.
    pickUp(drier, face() + Vec2(0, 150));
    driver->advance(0.5f);
    release();
    EXPECT_TRUE(scene->isBoneShow("dry_hair_1")) << "the drier leaves the dry look";
    EXPECT_FALSE(scene->isBoneShow("wet_hair_1"));
    shot("hair_dry");
    nextPage();
    driver->advance(1.0f);
    EXPECT_TRUE(scene->isBoneShow("towel_on_hair")) << "leaving the drier's page forward wraps the towel";
    EXPECT_FALSE(scene->isBoneShow("dry_hair_1"));
    driver->capture();
    const engine::Color4B towel = driver->pixelAtDesign(boneWorld("towel_on_hair"));
    EXPECT_GT(towel.r, towel.b) << "the pink towel covers the crown";
    shot("hair_towel");
}

TEST_F(SpaSceneTest, EyeMasksCloseTheEyesAndGoBackToTheirPlatesOnAPageTurn) {
    startScene();
    goToPage(8);
    Tool* plate = tool(8, 1);
    ASSERT_NE(plate, nullptr);
    const Vec2 eye = boneWorld("eye_mask1_1");
    // Lifted 150 points clear of the plate first, then brought to the eye in separate moves.
    pickUp(plate, toolCentre(plate) + Vec2(0, 150));
    moveResponseTo(plate, eye);
    moveResponseTo(plate, eye + Vec2(2, 2));
    release();
    EXPECT_TRUE(scene->isBoneShow("eye_mask1_1"));
    EXPECT_TRUE(scene->isEyeMaskOn());
    EXPECT_TRUE(scene->isBoneShow("close_eye")) << "she shuts her eyes under the mask";
    shot("eye_mask_on");
    nextPage();
    driver->advance(1.0f);
    EXPECT_FALSE(scene->isBoneShow("eye_mask1_1"));
    EXPECT_FALSE(scene->isEyeMaskOn());
    EXPECT_FALSE(scene->isBoneShow("close_eye"));
    // Both masks are checked although one was laid. A mask that leaves its plate turns fully
    // transparent there, so visibility alone would not show that it is back.
    for (const char* name : {"LeftEyeMask", "RightEyeMask"}) {
        engine::Node* mask = plate->getChildByName(name);
        ASSERT_NE(mask, nullptr);
        EXPECT_TRUE(mask->isVisible() && mask->getOpacity() == 255) << name << " lies on its plate again";
    }
}

TEST_F(SpaSceneTest, TheNeedleTakesEverySpotAndTheEyeCreamTheDarkCircles) {
    startScene();
    goToPage(6);
    const Vec2 spot = boneWorld("pimple3");
    driver->capture();
    const engine::Color4B red = driver->pixelAtDesign(spot);
    EXPECT_GT(red.r, red.g + 40) << "a red spot on the cheek";
    Tool* needle = tool(6, 2);
    pickUp(needle, face());
    for (int n = 1; n <= 5; ++n) {
        const Vec2 at = boneWorld("pimple" + std::to_string(n));
        // Comes down on the spot from 30 points above, then moves one point further, so that the
        // needle both arrives at the spot and moves on it.
        moveResponseTo(needle, at + Vec2(0, 30));
        moveResponseTo(needle, at);
        moveResponseTo(needle, at + Vec2(1, 1));
    }
    release();
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(scene->isBoneShow("pimple" + std::to_string(n))) << "spot " << n;
    driver->capture();
    const engine::Color4B clear = driver->pixelAtDesign(spot);
    EXPECT_GT(distance(red, clear), 30) << "the cheek is clear";
    // The distance above would accept any other colour; a rise in green shows that the red gave
    // way to skin.
    EXPECT_GT(clear.g, red.g + 20) << "skin where the red spot was";

    goToPage(9);
    const long circles = canvasAlpha(scene->getModel(), "dark_circles");
    // Also rules out a missing canvas, which would pass the last check: -1 / 2 is 0, and -1 is
    // less than 0.
    ASSERT_GT(circles, 0);
    Tool* cream = tool(9, 1);
    pickUp(cream, boneWorld("dark_circles"));
    std::vector<Vec2> under;
    // Two passes of seven points, from 120 left of the middle to 120 right of it, about 1.7 s of
    // rubbing in all.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = -3; k <= 3; ++k)
            under.push_back(boneWorld("dark_circles") + Vec2(float(k) * 40, 0));
    sweep(cream, under);
    release();
    EXPECT_LT(canvasAlpha(scene->getModel(), "dark_circles"), circles / 2) << "the shadows fade";
    shot("spots_and_circles_gone");
}

// One tool and the count at which it must pay; page and position are what the fixture's tool()
// takes.
struct PayCase {
    int page, position;
    int payingCell; ///< the cell whose visit pays
};

class SpaProgressTest : public SpaSceneTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(SpaProgressTest, PaysTwoCoinsOnceAtItsCell) {
    const PayCase c = GetParam();
    startScene();
    goToPage(c.page);
    Tool* t = tool(c.page, c.position);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->getPrecentEnable());
    pickUp(t, faceCell(0, 0));
    int visited = 0;
    // Goes on until the count is three past the paying cell, to catch a second payment, or until
    // the 10 by 10 grid is used up.
    for (int row = 0; row < 10 && visited < c.payingCell + 3; ++row)
        for (int col = 0; col < 10 && visited < c.payingCell + 3; ++col) {
            // Odd rows run backward, so row 1 starts at column 9, right next to where row 0 ended,
            // and the stroke does not cross cells on its way back.
            moveResponseTo(t, faceCell(row % 2 ? 9 - col : col, row));
            // The tool's own count is used, not the number of moves, because a move need not add
            // exactly one cell.
            visited = t->getPrecentCount();
            if (visited < c.payingCell) {
                ASSERT_EQ(GameData::getInstance()->getModuleTotalCoin(), 0) << "paid at " << visited;
            } else {
                // The total is compared after every move, so both a late payment and a repeated
                // one stop the test at the cell where they happen.
                ASSERT_EQ(GameData::getInstance()->getModuleTotalCoin(), 2) << "at " << visited;
            }
        }
    release();
    EXPECT_FALSE(t->getPrecentEnable());
    EXPECT_EQ(GameData::getInstance()->getModuleTotalCoin(), 2) << "a tool pays once";
}

INSTANTIATE_TEST_SUITE_P(Tools, SpaProgressTest,
                         ::testing::Values(PayCase{1, 3, 30}, // the conditioner
                                           PayCase{9, 1, 5}), // the dark-circle cream
                         [](const auto& info) {
                             // The page is what tells the cases apart. gtest wants unique names,
                             // so a further tool needs a name of its own here.
                             return info.param.page == 9 ? "DarkCircle" : "Conditioner";
                         });

struct CoinCase {
    int coins;     ///< the saved total before the taps
    int left;      ///< the total after two taps on the mist
    bool unlocked; ///< whether the second tap bought it
};

class SpaCoinLockTest : public SpaSceneTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(SpaCoinLockTest, MistCostsThirtyCoinsOnTheSecondTap) {
    const CoinCase c = GetParam();
    TBXManager* items = TBXManager::getInstance();
    // Saved before the scene is built, so that the spa starts with this balance.
    engine::SettingsStore::getInstance().setIntegerForKey("data_key_coin", c.coins);
    startScene();
    goToPage(7);
    Tool* mist = tool(7, 3);
    ASSERT_NE(mist, nullptr);
    engine::Node* badge = mist->getChildByTag(SpaScene::BADGE_COIN);
    ASSERT_NE(badge, nullptr);
    auto* price = dynamic_cast<engine::Label*>(badge->getChildByName("coin_num"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getString(), "30");
    // Asked before any tap: while the lock is on, the scene refuses the tool.
    EXPECT_FALSE(scene->touchTool(mist));
    driver->tap(toolCentre(mist));
    driver->step(3);
    EXPECT_EQ(items->getTotalCoin(), c.coins) << "the first tap only shows the price";
    EXPECT_NE(mist->getChildByTag(SpaScene::BADGE_COIN), nullptr);
    shot("mist_hint");
    driver->tap(toolCentre(mist));
    driver->step(3);
    EXPECT_EQ(items->getTotalCoin(), c.left);
    // The badge is looked up again by its tag, because buying takes it off and the pointer from
    // above may then be stale.
    EXPECT_EQ(mist->getChildByTag(SpaScene::BADGE_COIN) == nullptr, c.unlocked);
    // isFree answers 0 once the item is unlocked and another value while it is locked.
    EXPECT_EQ(items->isFree("spa_mist", 0) == 0, c.unlocked) << "bought for good, or not at all";
    EXPECT_EQ(scene->touchTool(mist), c.unlocked);
}

// 40 coins cover the price of 30 and leave 10; 20 do not, so they stay untouched.
INSTANTIATE_TEST_SUITE_P(
    Coins, SpaCoinLockTest,
    ::testing::Values(CoinCase{40, 10, true}, CoinCase{20, 20, false},
                      // a total this low must not wrap round when the price is added
                      CoinCase{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), false}),
    [](const auto& info) {
        return info.param.unlocked ? "Enough" : info.param.coins < 0 ? "Smallest" : "TooFew";
    });

TEST_F(SpaSceneTest, ToolWithoutLoopSoundPlaysNothingWhileUsed) {
    startScene();
    goToPage(3);
    Tool* towel = tool(3, 2);
    // The test rests on this row of the tool table having no loop sound; should the table give it
    // one, the check fails here and not with a misleading result below.
    ASSERT_TRUE(towel->getToolBean()->soundLoop.empty());
    // Turning the pages may have logged and played things already; clearing both leaves what the
    // towel itself causes.
    driver->clearLog();
    driver->clearSounds();
    useOnFace(towel, 2, 2, 40);
    for (const auto& sound : driver->playedSounds())
        EXPECT_FALSE(sound.path.empty());
    EXPECT_FALSE(driver->logContains("no sound file"));
}

TEST_F(SpaSceneTest, TheSceneSwitcherBuildsTheSpaForItsSceneType) {
    engine::RefPtr<engine::Scene> made(SceneEnter::createSceneByType(SceneEnter::kSpaScene));
    ASSERT_NE(made, nullptr) << "the map's spa building leads here";
    ASSERT_FALSE(made->getChildren().empty());
    // The switcher returns a scene that holds the spa as its first child, so the type is checked
    // on the child.
    EXPECT_NE(dynamic_cast<SpaScene*>(made->getChildren().front()), nullptr);
}

TEST_F(SpaSceneTest, LastPageFinishesWithCoinsAndLeadsToTheMakeUpTable) {
    startScene();
    goToPage(SpaScene::PAGE_COUNT);
    ASSERT_EQ(buttonCentre("btn_next"), Vec2(0, 0));
    // The balance is taken before the done button, as the reward is checked as a difference and
    // the saved total need not start at 0.
    const int before = TBXManager::getInstance()->getTotalCoin();
    driver->tap(buttonCentre("btn_done"));
    driver->advance(2.0f);
    shot("reward");
    engine::Node* get = nullptr;
    // The reward pop-up hangs on the running scene beside the spa, so every child's subtree is
    // searched for its button.
    for (engine::Node* n : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (engine::Node* found = n->findByName("btn_get"))
            get = found;
    ASSERT_NE(get, nullptr);
    const engine::Size size = get->getContentSize();
    driver->tap(get->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    // Leaves time for the coins to be paid and the next scene to take over, both of which are
    // checked below.
    driver->advance(6.0f);
    const int paid = TBXManager::getInstance()->getTotalCoin() - before;
    EXPECT_GE(paid, 5);
    EXPECT_LE(paid, 10);
    // Fetched anew, since the running scene has been replaced by now.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    bool makeUp = false;
    for (engine::Node* n : running->getChildren())
        makeUp = makeUp || dynamic_cast<MakeUpScene*>(n) != nullptr;
    EXPECT_TRUE(makeUp) << "the make-up table follows the spa";
    shot("after_spa");
}

TEST_F(SpaSceneTest, BadRowsAreLoggedAndTheRestOfTheTablePlays) {
    // A tool table in front of the pack's: a good row, then rows naming a missing picture, bone, effect
    // and logic.
    const std::filesystem::path front = folder / "front";
    std::filesystem::create_directories(front / "configs");
    std::ifstream in(std::string(std::getenv("GAME_ASSETS")) + "/" + SpaScene::TOOL_TABLE, std::ios::binary);
    std::string header, good;
    // The first line holds the column names and the second the tool row from which the bad ones
    // are made.
    std::getline(in, header);
    std::getline(in, good);
    // Returns a copy of the good row with the first match of a text swapped, leaving the row
    // itself as it was. The text must occur in it: otherwise find gives npos and replace throws
    // std::out_of_range, so a change to the pack's first tool row can break this test.
    auto variant = [&good](const std::string& from, const std::string& to) {
        std::string row = good;
        row.replace(row.find(from), from.size(), to);
        return row;
    };
    // Written under the same relative path as the pack's table, which is what lets it stand in for
    // that one. Row order sets the position: the missing effect is in the fourth row and is used
    // below as tool(1, 4).
    std::ofstream out(front / SpaScene::TOOL_TABLE, std::ios::binary);
    out << header << "\n"
        << good << "\n"
        << variant("content/spa/tools/shampoo_d.png", "content/spa/tools/nothing_d.png") << "\n"
        << variant("mess_hair_1", "no_such_bone") << "\n"
        << variant("Using_1", "Using_Nothing") << "\n"
        << variant("MyLogic_1", "Logic_Nothing") << "\n";
    // Flushes the rows to disk before the scene reads them.
    out.close();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The front folder comes first, so its table wins, while pictures and sounds are still found
    // in the pack's folders. Paths looked up earlier are purged next, before the scene starts, or
    // the pack's table could still be used.
    files.setSearchPaths({front.string() + "/", "ui/", "res/", "content/", "sounds/"});
    files.purgeCachedEntries();
    startScene();
    EXPECT_TRUE(driver->logContains("nothing_d.png"));
    EXPECT_TRUE(driver->logContains("names no bone \"no_such_bone\""));
    EXPECT_TRUE(driver->logContains("names an unknown logic \"Logic_Nothing\""));
    ASSERT_NE(tool(1, 1), nullptr);
    ASSERT_NE(tool(1, 3), nullptr) << "the rows after a bad picture still load";
    // The effect's name is looked for in the log after this tool has been used, unlike the
    // picture, bone and logic, which are reported as the scene loads.
    useOnFace(tool(1, 4), 2, 2, 40); // the row with the missing effect
    EXPECT_TRUE(driver->logContains("Using_Nothing"));
    useOnFace(tool(1, 1), 3, 3, 40);
    EXPECT_GT(tool(1, 1)->getLogic()->getLogicResults().size(), 0u) << "the good row still foams";
}

} // namespace
} // namespace spa_test
