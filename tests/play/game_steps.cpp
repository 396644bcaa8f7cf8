// The play-through's steps in the games: the spa and the make-up table page by page, the two dressing
// rooms (buying a coin item in the girl's), the chocolate kitchen and the decorating, and the airport with
// its photo saved to the album. Each game is left the way a child leaves it: by its finishing button,
// taking the reward.
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/FrameworkExpanded/GridView/IAPAdapter.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/render/image.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_bone.h"
#include "engine/skeleton/slot.h"
#include "scenes/airport/AirPortScene.h"
#include "scenes/airport/ChooseLayer.h"
#include "scenes/airport/PraiseSprite.h"
#include "scenes/chocolate/ChocolateDiyScene.h"
#include "scenes/chocolate/ChocolateMakeScene.h"
#include "scenes/chocolate/DragSprite.h"
#include "scenes/common/GuideLayer.h"
#include "scenes/common/PhotoPreviewLayer.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/dressup/DressManScene.h"
#include "scenes/dressup/DressUpScene.h"
#include "scenes/makeup/MakeUpScene.h"
#include "scenes/map/MapScene.h"
#include "scenes/map/RatingGuideLayer.h"
#include "scenes/spa/SpaScene.h"
#include "tests/Classes/common/tool_tray.h"
#include "tests/play/play_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using engine::Vec2;

namespace play {

namespace {

constexpr float SWITCH_SECONDS = 6.0f;
/// The spa's page of eye masks, which go onto the eyes instead of being rubbed over the face.
constexpr int SPA_EYE_MASK_PAGE = 8;
/// The height of the make-up girl's face on the screen, in design points.
constexpr float MAKE_UP_FACE_Y = 640;
/// The top that the girl's room sells for coins, and the child buys.
constexpr long BOUGHT_TOP = 3;

Vec2 visibleCentre() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    return director->getVisibleOrigin() + Vec2(size.width / 2, size.height / 2);
}

/// The bar's finish: done opens the preview, whose next button opens the reward; taking it leads on.
template <class Next> void finishThroughTheBar(Player& player, engine::Node* bar, const char* game) {
    ASSERT_NE(bar, nullptr) << game << ": the button bar";
    auto barButton = [&](const char* name) {
        engine::Node* button = nullptr;
        player.waitFor([&] { return (button = player.findShown(name, bar)) != nullptr; }, 3.0f);
        return button;
    };
    ASSERT_TRUE(player.tap(barButton("btn_done"))) << game << ": the bar's done button";
    player.advance(1.0f);
    ASSERT_TRUE(player.tap(barButton("btn_next"))) << game << ": the preview's next button";
    player.advance(1.5f);
    takeOpenRewards(player);
    ASSERT_TRUE(player.waitFor([&] { return screen<Next>(player) != nullptr; }, SWITCH_SECONDS))
        << game << ": its finish leads to the next game";
    player.advance(1.5f); // the entrance
}

// ---- the tool trays: spa, make-up, decorating ---------------------------------------------------------

using game_test::toolCentre;

bool locked(Tool* tool) {
    return tool->getChildByTag(MakeUpScene::BADGE_PLAIN) || tool->getChildByTag(MakeUpScene::BADGE_VIDEO) ||
           tool->getChildByTag(MakeUpScene::BADGE_COIN);
}

/// The first tool of the page that no lock badge covers, or null.
Tool* firstFreeTool(ToolPageControl* pages, int page) {
    Tool* tool = nullptr;
    for (int i = 1; (tool = pages->getTool(page, i)) && locked(tool); ++i) {
    }
    return tool;
}

/// Holds a picked-up tool: moves the finger so that the tool's tip lands on the target.
class ToolInHand {
public:
    /// Picks the tool up from the tray and carries it to `to`.
    ToolInHand(Player& player, Tool* tool, Vec2 to) : _player(player), _tool(tool) {
        testing_support::EngineDriver& driver = player.driver();
        _finger = toolCentre(tool);
        driver.touchDown(0, _finger);
        driver.step();
        const Vec2 start = _finger;
        for (int i = 1; i <= 10; ++i) {
            _finger = start + (to - start) * (float(i) / 10);
            driver.touchMove(0, _finger);
            driver.step();
        }
        player.advance(0.5f); // the tool glides under the finger
    }
    void tipTo(Vec2 target) {
        _finger = target - (_tool->getReponsePos() - _finger);
        _player.driver().touchMove(0, _finger);
        _player.driver().step();
    }
    /// Rubs the tip back and forth over a grid of points around the centre.
    void rub(Vec2 centre, int rows, int columns, float step) {
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < columns; ++k) {
                const int c = r % 2 == 0 ? k : columns - 1 - k;
                tipTo(centre + Vec2((float(c) - float(columns - 1) / 2) * step,
                                    (float(rows - 1) / 2 - float(r)) * step));
            }
    }
    void putDown() {
        _player.driver().touchUp(0, _finger);
        _player.advance(0.6f);
    }

private:
    Player& _player;
    Tool* _tool;
    Vec2 _finger;
};

/// Taps the bar's next button and waits for the tray to turn from the page to the next.
void turnPage(Player& player, engine::Node* bar, ToolPageControl* pages, int page) {
    ASSERT_TRUE(player.tap(player.findShown("btn_next", bar))) << "page " << page << " has a next button";
    player.advance(0.8f);
    ASSERT_EQ(pages->getCurPageIndex(), page + 1) << "page " << page << " turns";
}

using game_test::boneWorld;

} // namespace

void spa(Player& player) {
    SpaScene* spa = screen<SpaScene>(player);
    ASSERT_NE(spa, nullptr);
    ToolPageControl* pages = spa->getToolPages();
    ASSERT_NE(pages, nullptr);
    player.advance(1.0f);
    for (int page = 1; page <= SpaScene::PAGE_COUNT; ++page) {
        ASSERT_EQ(pages->getCurPageIndex(), page);
        if (Tool* tool = firstFreeTool(pages, page)) {
            if (page == SPA_EYE_MASK_PAGE) {
                // An eye mask goes onto an eye.
                ToolInHand hand(player, tool, toolCentre(tool) + Vec2(0, 150));
                hand.tipTo(boneWorld(spa->getModel(), "eye_mask1_1"));
                hand.tipTo(boneWorld(spa->getModel(), "eye_mask1_1") + Vec2(2, 2));
                hand.putDown();
            } else {
                const Vec2 face = boneWorld(spa->getModel(), "facial_dullness");
                ToolInHand hand(player, tool, face);
                hand.rub(face, 5, 5, 55);
                hand.putDown();
            }
        }
        if (page < SpaScene::PAGE_COUNT)
            PLAY_ASSERT(turnPage(player, spa->getButtonBar(), pages, page));
    }
    // The last page's done button pays the reward and leads to the make-up table.
    ASSERT_TRUE(player.tap(player.findShown("btn_done", spa->getButtonBar()))) << "the spa's done button";
    player.advance(1.5f);
    takeOpenRewards(player);
    ASSERT_TRUE(player.waitFor([&] { return screen<MakeUpScene>(player) != nullptr; }, SWITCH_SECONDS))
        << "the spa leads to the make-up table";
    player.advance(1.5f);
}

void makeUp(Player& player) {
    MakeUpScene* table = screen<MakeUpScene>(player);
    ASSERT_NE(table, nullptr);
    ToolPageControl* pages = table->getToolPages();
    ASSERT_NE(pages, nullptr);
    player.advance(1.0f);
    const engine::Director* director = engine::Director::getInstance();
    const Vec2 face(director->getVisibleOrigin().x + director->getVisibleSize().width / 2, MAKE_UP_FACE_Y);
    for (int page = 1; page <= MakeUpScene::PAGE_COUNT; ++page) {
        ASSERT_EQ(pages->getCurPageIndex(), page);
        if (Tool* tool = firstFreeTool(pages, page)) {
            ToolInHand hand(player, tool, face);
            hand.rub(face, 4, 4, 30);
            hand.putDown();
        }
        if (page < MakeUpScene::PAGE_COUNT)
            PLAY_ASSERT(turnPage(player, table->getButtonBar(), pages, page));
    }
    EXPECT_GT(GameData::getInstance()->getModuleTotalCoin(), 0) << "the tools pay";
    finishThroughTheBar<DressUpScene>(player, table->getButtonBar(), "make-up");
    EXPECT_NE(GameData::getInstance()->getMakeUpSprite(), nullptr) << "the painted face is handed on";
}

void decorating(Player& player) {
    ChocolateDiyScene* diy = screen<ChocolateDiyScene>(player);
    ASSERT_NE(diy, nullptr);
    ToolPageControl* pages = diy->getToolPages();
    ASSERT_NE(pages, nullptr);
    engine::Node* bar = diy->getButtonLayer();
    player.advance(1.0f);
    // A tool of the tray opens its grid; a tap on a cell chooses.
    auto choose = [&](int page, int place, long cell) {
        Tool* tool = pages->getTool(page, place);
        ASSERT_TRUE(tool && player.tap(tool->getNormalSprite())) << "page " << page << " tool " << place;
        player.advance(0.8f);
        player.tap(diy->getAdapter()->getItemWorldPos(cell));
        player.advance(0.3f);
    };
    PLAY_ASSERT(choose(1, 1, 2)); // a shape
    PLAY_ASSERT(turnPage(player, bar, pages, 1));
    PLAY_ASSERT(choose(2, 1, 3)); // a chocolate colour, smeared in
    {
        const Vec2 centre = boneWorld(diy->getModel(), "chocolate_shape_2");
        ToolInHand bag(player, pages->getTool(2, 1), centre);
        bag.rub(centre, 5, 5, 40);
        bag.putDown();
    }
    PLAY_ASSERT(turnPage(player, bar, pages, 2));
    PLAY_ASSERT(choose(3, 1, 1)); // a pattern
    PLAY_ASSERT(choose(3, 2, 2)); // a sticker
    player.advance(2.0f);
    PLAY_ASSERT(turnPage(player, bar, pages, 3));
    PLAY_ASSERT(choose(4, 1, 2)); // into the box, with a wrapping paper
    EXPECT_TRUE(diy->isBoxShown()) << "the chocolate goes into its box";
    player.advance(1.5f);
    PLAY_ASSERT(turnPage(player, bar, pages, 4));
    PLAY_ASSERT(choose(5, 1, 3)); // a ribbon
    const engine::Rect bounds = diy->getBox()->getBoundingBox();
    player.tap(diy->getBox()->getParent()->convertToWorldSpace(Vec2(bounds.getMidX(), bounds.getMidY())));
    player.advance(1.2f);
    PLAY_ASSERT(turnPage(player, bar, pages, 5)); // the box closes the rest of the way by itself
    player.advance(4.0f);
    finishThroughTheBar<AirPortScene>(player, bar, "decorating");
}

// ---- the dressing rooms ------------------------------------------------------------------------------

namespace {

void chooseTab(Player& player, const char* tab) {
    ASSERT_TRUE(player.tap(tab)) << "tab " << tab;
    player.advance(1.0f);
}

void tapItem(Player& player, DressRoom* room, long index) {
    ASSERT_NE(room->getAdapter(), nullptr);
    engine::Node* cell = room->getAdapter()->getItem(index - 1);
    ASSERT_TRUE(player.tap(cell)) << room->getCurrentType() << " item " << index;
    player.driver().step(2);
}

/// Whether the grid cell (1-based) shows a coin price badge.
bool showsPrice(DressRoom* room, long index) {
    engine::Node* cell = room->getAdapter() ? room->getAdapter()->getItem(index - 1) : nullptr;
    return cell && cell->getChildByTag(IAPAdapter::TAG_COIN);
}

} // namespace

void girlsRoom(Player& player, std::vector<std::string>& bought) {
    DressUpScene* room = screen<DressUpScene>(player);
    ASSERT_NE(room, nullptr);
    TBXManager* items = TBXManager::getInstance();
    chooseTab(player, "dress");
    tapItem(player, room, 1);
    // A coin item: the first tap shows the price, the second buys it.
    chooseTab(player, "top");
    ASSERT_EQ(items->isFree("top", BOUGHT_TOP), TBXManager::kTypeCoins) << "the third top is for sale";
    EXPECT_TRUE(showsPrice(room, BOUGHT_TOP)) << "its cell shows the price";
    const int price = -items->getVGC("top", BOUGHT_TOP);
    const int coins = items->getTotalCoin();
    ASSERT_GE(coins, price) << "the make-up earned enough for the third top";
    tapItem(player, room, BOUGHT_TOP);
    EXPECT_EQ(items->getTotalCoin(), coins) << "the first tap only shows the price";
    tapItem(player, room, BOUGHT_TOP);
    player.advance(1.0f);
    ASSERT_EQ(items->isFree("top", BOUGHT_TOP), 0) << "the second tap buys it";
    EXPECT_FALSE(showsPrice(room, BOUGHT_TOP)) << "its cell loses the price";
    // The first try of an item pays a coin.
    EXPECT_GE(items->getTotalCoin(), coins - price);
    EXPECT_LE(items->getTotalCoin(), coins - price + 1);
    bought.push_back(items->findCSVItem("top", BOUGHT_TOP)->getID());
    finishThroughTheBar<DressManScene>(player, room->getButtonLayer(), "girl's room");
}

void girlsRoomAgain(Player& player) {
    DressUpScene* room = screen<DressUpScene>(player);
    ASSERT_NE(room, nullptr);
    // The room opens on the tops.
    ASSERT_EQ(room->getCurrentType(), "top");
    player.advance(1.0f);
    EXPECT_FALSE(showsPrice(room, BOUGHT_TOP)) << "the bought top shows no price";
    EXPECT_EQ(TBXManager::getInstance()->isFree("top", BOUGHT_TOP), 0);
    const int coins = TBXManager::getInstance()->getTotalCoin();
    PLAY_ASSERT(tapItem(player, room, BOUGHT_TOP));
    player.advance(1.0f);
    EXPECT_FLOAT_EQ(room->getSpineModel()->findSlot("top_1")->getAlpha(), 1.0f) << "she wears it";
    EXPECT_LE(TBXManager::getInstance()->getTotalCoin(), coins + 1) << "for free (a first try pays a coin)";
    EXPECT_GE(TBXManager::getInstance()->getTotalCoin(), coins);
}

void boysRoom(Player& player) {
    DressManScene* room = screen<DressManScene>(player);
    ASSERT_NE(room, nullptr);
    chooseTab(player, "boy_coat");
    tapItem(player, room, 1);
    EXPECT_NE(room->getArmatureModel()->getBone("boy_coat_1")->getDisplayRenderNode(), nullptr)
        << "the coat goes on";
    finishThroughTheBar<ChocolateMakeScene>(player, room->getButtonLayer(), "boy's room");
}

// ---- the chocolate kitchen ---------------------------------------------------------------------------

namespace {

Vec2 boneAt(ChocolateMakeScene* kitchen, const char* name) {
    engine::SkeletonAnimation* skeleton = kitchen->getKitchen();
    engine::SkeletonBone* bone = skeleton ? skeleton->findBone(name) : nullptr;
    return bone ? skeleton->convertToWorldSpace(Vec2(bone->getWorldX(), bone->getWorldY())) : Vec2();
}

/// The next ingredient once it has slid in; null when none comes.
DragSprite* waitForIngredient(Player& player) {
    DragSprite* tool = nullptr;
    player.waitFor(
        [&] {
            tool = dynamic_cast<DragSprite*>(player.find("chocolate_tool"));
            return tool && tool->getNumberOfRunningActions() == 0;
        },
        10.0f);
    return tool && tool->getNumberOfRunningActions() == 0 ? tool : nullptr;
}

} // namespace

void cooking(Player& player) {
    ChocolateMakeScene* kitchen = screen<ChocolateMakeScene>(player);
    ASSERT_NE(kitchen, nullptr);
    ASSERT_NE(kitchen->getKitchen(), nullptr);
    const Vec2 stove = boneAt(kitchen, "LD/ranqizao");
    for (int drop = 1; drop <= 5; ++drop) {
        DragSprite* ingredient = waitForIngredient(player);
        ASSERT_NE(ingredient, nullptr) << "ingredient " << drop;
        player.drag(Player::centreOf(ingredient), stove, 10);
    }
    DragSprite* whisk = waitForIngredient(player);
    ASSERT_NE(whisk, nullptr) << "the whisk";
    testing_support::EngineDriver& driver = player.driver();
    driver.touchDown(0, Player::centreOf(whisk));
    driver.step();
    driver.touchMove(0, stove);
    for (int move = 0; move < 640; ++move) {
        driver.touchMove(0, stove + Vec2(move % 2 ? 6.0f : -6.0f, 0));
        if (move % 4 == 0)
            driver.step();
    }
    driver.touchUp(0, stove);
    ASSERT_TRUE(player.waitFor(
        [&] { return kitchen->getSpoonTipNode() && Player::isShown(kitchen->getSpoonTipNode()); }, 6.0f))
        << "the stirring is done and the ladle waits";
    for (int tap = 0; tap < 4; ++tap) {
        player.tap(boneAt(kitchen, "LD/spoon1"));
        player.advance(2.0f);
    }
    // The moulds are filled: the next button goes straight on to decorating.
    ASSERT_TRUE(player.tapUntil(
        "btn_next", [&] { return screen<ChocolateDiyScene>(player) != nullptr; }, 4.0f))
        << "the kitchen's next button leads to decorating";
    player.advance(1.5f); // the entrance
}

// ---- the airport -------------------------------------------------------------------------------------

namespace {

ChooseLayer* pickerOf(AirPortScene* airport) {
    return testing_support::firstChildOfType<ChooseLayer>(airport->getUILayer());
}

/// PNG files under the folder, with their paths.
std::set<std::filesystem::path> picturesIn(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> found;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".png")
            found.insert(it->path());
    return found;
}

/// A real picture: the frame's size and many colours, not one flat fill.
void expectRealPhoto(const std::filesystem::path& file) {
    engine::RefPtr<engine::Image> photo = engine::adopt(new engine::Image());
    ASSERT_TRUE(photo->initWithFile(file.string())) << file << " is a picture";
    EXPECT_EQ(photo->getWidth(), Player::FRAME_WIDTH);
    EXPECT_EQ(photo->getHeight(), Player::FRAME_HEIGHT);
    std::set<uint32_t> colours;
    for (int y = 0; y < photo->getHeight(); y += 7)
        for (int x = 0; x < photo->getWidth(); x += 7) {
            const engine::Color4B c = photo->getPixel(x, y);
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 200u) << file << " shows the scene";
}

} // namespace

void airport(Player& player, const std::filesystem::path& dataDir) {
    AirPortScene* airport = screen<AirPortScene>(player);
    ASSERT_NE(airport, nullptr);
    player.advance(1.5f); // the picker's spin
    ChooseLayer* picker = pickerOf(airport);
    ASSERT_NE(picker, nullptr) << "the destination picker";
    const int coins = TBXManager::getInstance()->getTotalCoin();
    ASSERT_GE(coins, 10) << "the games earned the fare";
    // The beach, the one destination open at level 1, costs ten coins: turn the carousel to it.
    engine::Node* go = picker->getCard(3)->getChildByTag(3);
    ASSERT_NE(go, nullptr);
    const Vec2 middle = visibleCentre();
    const float quarter = engine::Director::getInstance()->getVisibleSize().width / 4;
    const float row = engine::Director::getInstance()->getVisibleOrigin().y + 300;
    for (int i = 0; i < 6 && std::fabs(Player::centreOf(go).x - middle.x) > quarter; ++i) {
        const float dx = Player::centreOf(go).x > middle.x ? -200.0f : 200.0f;
        player.drag(Vec2(middle.x, row), Vec2(middle.x + dx, row), 12);
        player.advance(1.5f);
    }
    // The question "where shall we go?" covers the screen until a tap sends it away.
    ASSERT_TRUE(player.tapUntil(
        "scene_tip", [&] { return player.find("scene_tip") == nullptr; }, 3.0f))
        << "the question goes on a tap";
    ASSERT_TRUE(player.tap(go));
    ASSERT_TRUE(player.waitFor([&] { return pickerOf(airport) == nullptr; }, 2.0f)) << "the beach is paid";
    EXPECT_EQ(TBXManager::getInstance()->getTotalCoin(), coins - 10);
    player.advance(3.0f); // the couple walks in
    ASSERT_NE(airport->getPhotographLayout(), nullptr);

    // The photo, saved to the album.
    const std::filesystem::path album = dataDir / "Pictures";
    const std::set<std::filesystem::path> before = picturesIn(album);
    // The first time, a guide dims the screen around one praise bubble: the child taps that bubble.
    if (player.waitFor([&] { return player.first<GuideLayer>() != nullptr; }, 2.0f)) {
        PraiseSprite* bubble = player.first<PraiseSprite>();
        ASSERT_TRUE(bubble && player.tap(bubble)) << "the guide shows a praise bubble";
        ASSERT_TRUE(player.waitFor([&] { return player.first<GuideLayer>() == nullptr; }, 3.0f))
            << "a tap on the bubble ends the guide";
        player.advance(1.0f);
    }
    ASSERT_TRUE(player.tapUntil(
        "btn_photos", [&] { return player.first<PhotoPreviewLayer>() != nullptr; }, 5.0f))
        << "the camera button opens the photo preview";
    PhotoPreviewLayer* preview = player.first<PhotoPreviewLayer>();
    player.advance(1.0f);
    ASSERT_TRUE(player.tap(player.findShown("btn_save", preview)));
    player.advance(0.5f);
    std::set<std::filesystem::path> after = picturesIn(album);
    for (const auto& file : before)
        after.erase(file);
    ASSERT_EQ(after.size(), 1u) << "one photo is saved under " << album;
    expectRealPhoto(*after.begin());
    // A tap on the photo closes the preview.
    ASSERT_TRUE(player.tap(player.findShown("photo", preview)));
    ASSERT_TRUE(player.waitFor([&] { return player.first<PhotoPreviewLayer>() == nullptr; }, 3.0f));
    // The first closed photo may ask for a rating: not now.
    if (player.waitFor([&] { return player.first<RatingGuideLayer>() != nullptr; }, 1.5f)) {
        ASSERT_TRUE(player.tapUntil(
            "btn_close", [&] { return player.first<RatingGuideLayer>() == nullptr; }, 4.0f))
            << "the rate-us prompt closes";
    }

    ASSERT_TRUE(player.tap(player.waitForShown("btn_next", 2.0f))) << "the airport's finish";
    player.advance(1.5f);
    takeOpenRewards(player);
    ASSERT_TRUE(player.waitFor([&] { return screen<MapScene>(player) != nullptr; }, SWITCH_SECONDS))
        << "the airport leads back to the map";
}

void gameToMap(Player& player) {
    ASSERT_TRUE(player.tap(player.waitForShown("btn_map", 2.0f))) << "the map button";
    ASSERT_TRUE(player.waitFor([&] { return screen<MapScene>(player) != nullptr; }, SWITCH_SECONDS))
        << "the map button leads to the map";
}

} // namespace play
