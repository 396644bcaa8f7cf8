// The make-up table played by touch: painting where a tool is dragged, paying once at 30 cells, page
// turns and the remover, coin locks, and the finish that hands the painted face on.
#include "makeup_fixture.h"

#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "Component/smearnode/SmearBone.h"
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/image.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using engine::Vec2;

namespace makeup_test {
namespace {

using game_test::faceCell;

/// The number of painted pixels (alpha above 0) on the canvas of a bone; 0 when it shows none.
long paintedPixels(engine::Armature* model, const std::string& boneName) {
    const std::vector<uint8_t> alphas = game_test::canvasAlphas(model, boneName);
    // Even the faintest pixel counts, so soft brush edges are included; the tests therefore
    // compare with loose bounds and not with exact numbers.
    return std::count_if(alphas.begin(), alphas.end(), [](uint8_t alpha) { return alpha > 0; });
}

} // namespace

TEST_F(MakeUpFixture, FoundationPaysOnceAtTheThirtiethCellAndChangesTheFace) {
    startScene();
    shot("page1_before");
    Tool* puff = scene->getToolPages()->getTool(1, 2);
    ASSERT_NE(puff, nullptr);
    ASSERT_TRUE(puff->getPrecentEnable());
    driver->capture();
    // The colour of one cheek point before any paint; the same point is read again after the
    // release, from a fresh capture.
    const engine::Color4B before = driver->pixelAtDesign(Vec2(200, 480));
    pickUp(puff, faceCell(0, 0));
    int visited = 0;
    // The puff runs to and fro: row 0 goes from column 0 to 9, row 1 from 9 back to 0, so each
    // move ends in a neighbouring cell and never sweeps across the face. Four rows give at most 40
    // moves, so the loop ends even if the count stops rising before 31.
    for (int row = 0; row < 4 && visited < 31; ++row)
        for (int col = 0; col < 10 && visited < 31; ++col) {
            moveResponseTo(puff, faceCell(row % 2 ? 9 - col : col, row));
            visited = puff->getPrecentCount();
            if (visited < 30) {
                EXPECT_EQ(GameData::getInstance()->getModuleTotalCoin(), 0) << "paid at " << visited;
            }
        }
    const int paid = GameData::getInstance()->getModuleTotalCoin();
    // The payment may be 2 or 3 coins, so the amount is kept and later compared with itself.
    EXPECT_GE(paid, 2);
    EXPECT_LE(paid, 3);
    EXPECT_FALSE(puff->getPrecentEnable());
    // Rows 5 and 6 lie outside the four rows visited above, so these are new cells and would count
    // if the tool could still pay.
    moveResponseTo(puff, faceCell(5, 5));
    moveResponseTo(puff, faceCell(6, 6));
    EXPECT_EQ(GameData::getInstance()->getModuleTotalCoin(), paid) << "a tool pays once";
    release();
    // The second tool of page 1 gives face number 2, and the picture checked below carries the
    // same number.
    EXPECT_EQ(GameData::getInstance()->getModeId(), 2);
    auto* face = dynamic_cast<engine::Sprite*>(scene->getModel()->getBone("h_model")->getDisplayRenderNode());
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face->getTexture()->getPath().find("content/makeup/model/2.png"), std::string::npos)
        << "the face takes the second skin tone";
    EXPECT_GT(paintedPixels(scene->getModel(), "foundation_1"), 1000);
    driver->capture();
    const engine::Color4B after = driver->pixelAtDesign(Vec2(200, 480));
    EXPECT_NE(before, after) << "the cheek shows the new tone";
    shot("page1_after");
}

TEST_F(MakeUpFixture, CoinLockedBrowPencilTakesTwoTapsAndThirtyCoins) {
    // addCoin takes a difference, so this sets the balance to exactly 50 whatever it was: a
    // balance of 120 would get -70.
    TBXManager::getInstance()->addCoin(50 - TBXManager::getInstance()->getTotalCoin());
    startScene();
    nextPage();
    shot("page2");
    nextPage();
    ASSERT_EQ(page(), 3);
    Tool* pencil = scene->getToolPages()->getTool(3, 2);
    ASSERT_NE(pencil, nullptr);
    ASSERT_NE(pencil->getChildByTag(MakeUpScene::BADGE_COIN), nullptr);
    shot("page3_locked");
    // The first tap only asks: the 50 coins and the badge both stay. The second one pays 30,
    // leaving 20, and takes the badge off.
    driver->tap(toolCentre(pencil));
    driver->step(3);
    EXPECT_EQ(TBXManager::getInstance()->getTotalCoin(), 50);
    EXPECT_NE(pencil->getChildByTag(MakeUpScene::BADGE_COIN), nullptr);
    driver->tap(toolCentre(pencil));
    driver->step(3);
    EXPECT_EQ(TBXManager::getInstance()->getTotalCoin(), 20);
    EXPECT_EQ(pencil->getChildByTag(MakeUpScene::BADGE_COIN), nullptr);
    // Now it draws the brows.
    pickUp(pencil, Vec2(250, 700));
    // Twelve points 15 apart, from x = 230 to x = 395, draw one level stroke across the brows.
    for (int i = 0; i < 12; ++i)
        moveResponseTo(pencil, Vec2(230 + i * 15, 690));
    release();
    EXPECT_GT(paintedPixels(scene->getModel(), "brow_1"), 100);
    shot("page3_after");
}

TEST_F(MakeUpFixture, ShadowGoesOnTheLidsAndTheRemoverTakesItOff) {
    startScene();
    for (int i = 0; i < 4; ++i)
        nextPage();
    ASSERT_EQ(page(), 5);
    Tool* palette = scene->getToolPages()->getTool(5, 1);
    ASSERT_NE(palette, nullptr);
    engine::Bone* lid = scene->getModel()->getBone("eye_shadow_1");
    ASSERT_NE(lid, nullptr);
    // The left lid lies 80 points left of the bone's centre in the face's space.
    const Vec2 onLid = scene->getModel()->convertToWorldSpace(lid->getPositionInArmature() + Vec2(-80, 0));
    pickUp(palette, onLid);
    // Two rows of five points around the lid: x runs from -12 to 12 in steps of 6, y is -3 and
    // then 3. The integer division i / 5 picks the row, so it must happen before the cast to
    // float.
    for (int i = 0; i < 10; ++i)
        moveResponseTo(palette, onLid + Vec2(float(i % 5) * 6 - 12, float(i / 5) * 6 - 3));
    release();
    const long painted = paintedPixels(scene->getModel(), "eye_shadow_1");
    EXPECT_GT(painted, 100);
    shot("page5_after");
    Tool* remover = scene->getRemoverTool();
    ASSERT_NE(remover, nullptr);
    ASSERT_TRUE(scene->getRemoverTable()->isVisible());
    pickUp(remover, onLid);
    // Four rows of five points, from -16 to 16 across and -12 to 12 up, so the remover covers a
    // wider patch than the palette painted.
    for (int i = 0; i < 20; ++i)
        moveResponseTo(remover, onLid + Vec2(float(i % 5) * 8 - 16, float(i / 5) * 8 - 12));
    release();
    // Less paint than before is enough here; the lid need not be bare, since paint may remain at
    // the edges.
    EXPECT_LT(paintedPixels(scene->getModel(), "eye_shadow_1"), painted);
}

TEST_F(MakeUpFixture, OnlyTheFaceToolsOfPageOneChooseTheFaceAndItsNumber) {
    startScene();
    // One tool to finish, with the face number and the face picture expected afterwards. Both
    // tools of later pages stand at position 1, so a number wrongly taken from the position would
    // show up as 1 instead of the 2 set beforehand.
    struct Case {
        int page, position;
        int modeIdAfter;
        const char* face;
    };
    // Each case starts from face number 2; a tool of a later page pays without touching it.
    for (const Case& c :
         {Case{1, 3, 3, "content/makeup/model/3.png"}, Case{5, 1, 2, "content/makeup/model/2.png"},
          Case{8, 1, 2, "content/makeup/model/2.png"}}) {
        SCOPED_TRACE(testing::Message() << "tool " << c.position << " of page " << c.page);
        // Number and picture are both put back, because the first case leaves them at 3 and the
        // next ones expect an untouched 2.
        GameData::getInstance()->setModeId(2);
        scene->changeBoneSkin("h_model", "content/makeup/model/2.png");
        Tool* tool = scene->getToolPages()->getTool(c.page, c.position);
        ASSERT_NE(tool, nullptr);
        // The callback turns this flag off, so a tool can serve in one case only; a repeated page
        // and position would fail here.
        ASSERT_TRUE(tool->getPrecentEnable());
        // Calling the callback directly skips the drag and the page turns, so the tool's page need
        // not be the one in view.
        scene->toolPrecentCallback(tool, 0.3f);
        EXPECT_FALSE(tool->getPrecentEnable());
        EXPECT_EQ(GameData::getInstance()->getModeId(), c.modeIdAfter);
        auto* face =
            dynamic_cast<engine::Sprite*>(scene->getModel()->getBone("h_model")->getDisplayRenderNode());
        ASSERT_NE(face, nullptr);
        EXPECT_NE(face->getTexture()->getPath().find(c.face), std::string::npos)
            << face->getTexture()->getPath();
    }
}

TEST_F(MakeUpFixture, RemoverPaintsThePlainBrowsBackOnPageThree) {
    startScene();
    nextPage();
    nextPage();
    ASSERT_EQ(page(), 3);
    engine::Bone* brow = scene->getModel()->getBone("brow_1");
    auto* canvas = dynamic_cast<SmearBone*>(brow->getDisplayRenderNode());
    ASSERT_NE(canvas, nullptr) << "the brows start painted";
    // The brows begin with paint on them, so the canvas is emptied first; whatever is counted at
    // the end must then come from the remover.
    canvas->clearSelf();
    ASSERT_EQ(paintedPixels(scene->getModel(), "brow_1"), 0);
    Tool* remover = scene->getRemoverTool();
    ASSERT_TRUE(scene->getRemoverTable()->isVisible());
    const Vec2 onBrow = scene->getModel()->convertToWorldSpace(brow->getPositionInArmature());
    pickUp(remover, onBrow);
    // Two rows of ten points follow the brow: x from -60 to 48 in steps of 12, y at -4 and then 4.
    for (int i = 0; i < 20; ++i)
        moveResponseTo(remover, onBrow + Vec2(float(i % 10) * 12 - 60, float(i / 10) * 8 - 4));
    release();
    EXPECT_GT(paintedPixels(scene->getModel(), "brow_1"), 100) << "on page 3 the remover paints";
}

TEST_F(MakeUpFixture, LastPageFinishesWithTheRewardAndHandsThePaintedFaceOn) {
    startScene();
    // The screen opens on page 1, so ten turns lead to page 11.
    for (int i = 0; i < 10; ++i)
        nextPage();
    ASSERT_EQ(page(), 11);
    EXPECT_NEAR(scene->getModel()->getScale(), 0.72f, 0.01f);
    shot("page11");
    nextPage();
    ASSERT_EQ(page(), 12);
    EXPECT_NE(buttonCentre("btn_done"), Vec2(0, 0));
    shot("page12");
    // Finishing takes three taps: the done button opens a preview, the preview's next button
    // brings up the reward, and the reward's get button hands the face on. The pauses let each
    // stage settle before the next button is looked up.
    driver->tap(buttonCentre("btn_done"));
    driver->advance(2.0f);
    const Vec2 finishAt = buttonCentre("btn_next");
    ASSERT_NE(finishAt, Vec2(0, 0)) << "the preview's next button finishes";
    driver->tap(finishAt);
    driver->advance(2.0f);
    shot("reward");
    // Cleared just before the reward is taken, so the sprite found afterwards can only have been
    // set from here on.
    GameData::getInstance()->setMakeUpSprite(nullptr);
    // Take the reward: the pop-up's get button.
    engine::Node* get = nullptr;
    // The pop-up is searched for among the direct children of the running scene and below them.
    // With several matches the last one wins; with none, get stays null and the check below stops
    // the test.
    for (engine::Node* n : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (engine::Node* found = n->findByName("btn_get"))
            get = found;
    ASSERT_NE(get, nullptr);
    const engine::Size size = get->getContentSize();
    driver->tap(get->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    driver->advance(2.0f);
    engine::Sprite* face = GameData::getInstance()->getMakeUpSprite();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(int(face->getContentSize().width), 512);
    EXPECT_EQ(int(face->getContentSize().height), 512);
    // The saved picture holds the kept paint (the brows start painted), not an empty square.
    engine::RefPtr<engine::Image> saved = engine::adopt(new engine::Image());
    // The folder is the writable path given to the engine in SetUp, so the file read here was
    // written during this test.
    ASSERT_TRUE(saved->initWithFile((folder / "make_render.png").string()));
    long painted = 0;
    for (int i = 0; i < saved->getWidth() * saved->getHeight(); ++i)
        painted += saved->getData()[size_t(i) * 4 + 3] > 0;
    EXPECT_GT(painted, 500);
}

} // namespace makeup_test

namespace makeup_test {

// The scene is created but never run, so its enter and exit steps do not happen; its listeners
// have to go away with the object itself.
TEST_F(MakeUpFixture, SceneThatNeverEnteredLeavesNoListenerBehind) {
    {
        // The inner block ends the test's own reference, and the two frames after it let the
        // engine let go of what it still holds before the events are sent.
        engine::RefPtr<engine::Scene> unused(MakeUpScene::createScene());
        ASSERT_NE(unused, nullptr);
    }
    driver->step(2);
    LogicData data;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ToolEvents::LOGIC_DONE, &data);
    ZQRewardManager::getInstance()->exitRewardAD("", 0, false, RewardCode_Rewarded);
    driver->step(2); // a listener left behind would reach a freed scene here
    // There is no value to check: the test passes by getting here without a crash.
    SUCCEED();
}

} // namespace makeup_test

namespace makeup_test {

// Plays the item grids of page 11 with a known purse. toAccessories must come first, then
// openGridOf, and only then tapItem, which needs a grid in view to turn an index into a place on
// the screen.
class MakeUpGridTest : public MakeUpFixture {
protected:
    void toAccessories() {
        TBXManager::getInstance()->addCoin(50 - TBXManager::getInstance()->getTotalCoin());
        startScene();
        for (int i = 0; i < 10; ++i)
            nextPage();
        ASSERT_EQ(page(), 11);
    }
    // Positions count from 1 and must name a tool that page 11 has, since the result is used
    // without a null check.
    void openGridOf(int position) {
        driver->tap(toolCentre(scene->getToolPages()->getTool(11, position)));
        driver->advance(1.0f);
    }
    void tapItem(long index) {
        // The panel shows three cells at a time: later ones are scrolled into view first.
        if (index > 3)
            scene->getGridView()->scrollToRightAndBottom(0, false);
        else
            scene->getGridView()->scrollToLeftAndTop(0, false);
        // The item's position is read only after these frames, so that it reflects the scrolled
        // panel.
        driver->step(2);
        driver->tap(scene->getAdapter()->getItemWorldPos(index));
        driver->step(3);
    }
};

TEST_F(MakeUpGridTest, FirstEarringsChoicePaysOnceAndPutsThemOn) {
    toAccessories();
    openGridOf(1);
    ASSERT_TRUE(scene->getGridView()->isVisible());
    ASSERT_EQ(scene->getAdapter()->getType(), "earrings");
    shot("grid_earrings");
    tapItem(1);
    const int paid = GameData::getInstance()->getModuleTotalCoin();
    EXPECT_GE(paid, 2);
    EXPECT_LE(paid, 3);
    EXPECT_NE(scene->getModel()->getBone("earrings_1")->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(GameData::getInstance()->getIndexByType("earrings"), 1);
    // A second choice still changes the stored index from 1 to 2, so wearing an item and being
    // paid for it are separate.
    tapItem(2);
    EXPECT_EQ(GameData::getInstance()->getModuleTotalCoin(), paid) << "only the first choice pays";
    EXPECT_EQ(GameData::getInstance()->getIndexByType("earrings"), 2);
}

TEST_F(MakeUpGridTest, AVideoUnlocksOnlyTheItemThisVisitAskedFor) {
    TBXManager* items = TBXManager::getInstance();
    toAccessories();
    openGridOf(2);
    ASSERT_EQ(scene->getAdapter()->getType(), "necklace");
    // isFree returns 0 for an open item and the kind of lock otherwise, so the checks below tell a
    // video lock from an unlocked item.
    ASSERT_EQ(items->isFree("necklace", 3), TBXManager::kTypeRewardedVideo);
    // The manager names the last reward asked for, here or on another screen: this visit never asked.
    scene->onRewardAdsPlayed("reward", 1, false, "necklace", 3, 0);
    EXPECT_EQ(items->isFree("necklace", 3), TBXManager::kTypeRewardedVideo);
    scene->askVideoFor("necklace", 3);
    scene->onRewardAdsPlayed("reward", 1, false, "bow", 10, 0); // another screen's video
    // The other screen's answer neither unlocks the bow nor uses up the request for necklace 3,
    // which the next call still completes.
    EXPECT_EQ(items->isFree("bow", 10), TBXManager::kTypeRewardedVideo);
    scene->onRewardAdsPlayed("reward", 1, false, "necklace", 3, 0);
    EXPECT_EQ(items->isFree("necklace", 3), 0);
    EXPECT_EQ(GameData::getInstance()->getIndexByType("necklace"), 3) << "its category shows: put on";
}

TEST_F(MakeUpGridTest, PageTurnDuringTheGridSwapKeepsTheNewCategory) {
    toAccessories();
    openGridOf(1);
    ASSERT_TRUE(scene->getGridView()->isVisible());
    // Tapping the necklace tool slides the open grid out and back in to swap it; the page turns meanwhile.
    driver->tap(toolCentre(scene->getToolPages()->getTool(11, 2)));
    // The adapter already has the new category while the grid is still sliding. No time is
    // advanced before the page turn, so the turn falls into the middle of the swap.
    ASSERT_EQ(scene->getAdapter()->getType(), "necklace");
    nextPage();
    ASSERT_EQ(page(), 12);
    EXPECT_EQ(scene->getAdapter()->getType(), "necklace") << "the late swap found no tool and did nothing";
    EXPECT_FALSE(scene->getGridView()->isVisible());
}

TEST_F(MakeUpGridTest, EveryFirstTapOnACoinItemShowsItsHint) {
    toAccessories();
    openGridOf(1); // earrings: item 4 costs 25
    // Counts the hints on the running scene by tag, so an old hint still on its way out is
    // included; that is why the second first tap makes the count 2.
    auto hints = [] {
        constexpr int CONFIRM_TEXT_TAG = 10001; // the counter's price hint on the running scene
        int count = 0;
        for (engine::Node* n : engine::Director::getInstance()->getRunningScene()->getChildren())
            count += n->getTag() == CONFIRM_TEXT_TAG;
        return count;
    };
    const int coins = TBXManager::getInstance()->getTotalCoin();
    tapItem(4);
    EXPECT_EQ(hints(), 1);
    tapItem(1); // another item in between: the next tap on item 4 is a first tap again
    tapItem(4);
    EXPECT_EQ(hints(), 2) << "the new first tap shows its own hint while the old one still drifts";
    // At least as many, not exactly as many: the tap on item 1 puts on the first earrings, whose
    // reward coins may land in the meantime.
    EXPECT_GE(TBXManager::getInstance()->getTotalCoin(), coins) << "nothing is bought";
}

TEST_F(MakeUpGridTest, CoinItemNeedsTwoTapsInItsOwnCategory) {
    toAccessories();
    openGridOf(2); // necklaces: item 4 is free
    ASSERT_EQ(scene->getAdapter()->getType(), "necklace");
    // The same number, 4, is tapped in both categories on purpose. If the first tap were
    // remembered by index alone, the earrings' first tap would pass for a second one and spend 25
    // coins.
    tapItem(4);
    driver->advance(2.0f); // the first necklace's coins land
    openGridOf(1);         // earrings: item 4 costs 25
    ASSERT_EQ(scene->getAdapter()->getType(), "earrings");
    // Read after the necklace's reward has landed, so that later differences come from the
    // earrings alone.
    const int coins = TBXManager::getInstance()->getTotalCoin();
    tapItem(4);
    EXPECT_EQ(TBXManager::getInstance()->getTotalCoin(), coins)
        << "a tap in another category is no second tap";
    tapItem(4);
    EXPECT_EQ(TBXManager::getInstance()->getTotalCoin(), coins - 25);
    EXPECT_EQ(GameData::getInstance()->getIndexByType("earrings"), 4)
        << "bought and put on with the same tap";
}

} // namespace makeup_test
