/*
 * Builds the town as a wide horizontal scroll view holding tiles, a skeleton, lights and invisible
 * hot spots, over a background that follows at half speed, with the button bar and currency
 * counter in the UI layer. A touch on a hot spot opens that building's scene unless it moved like
 * a drag. The prompts are chained by notifications and saved settings: closing the daily bonus
 * starts the phone call, and the end of the call brings the pointing hand. A bar or counter that
 * fails to load stays null, and the methods that need it check for that.
 */
#include "scenes/map/MapScene.h"

#include "Component/controller/SceneEnter.h"
#include "GameFramework/FrameworkExpanded/GridView/CorrectUIScrollView.h"
#include "GameFramework/GameCommon.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/EngineThread.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/ZQMGManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/notification_center.h"
#include "engine/input/touch.h"
#include "engine/io/settings_store.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "scenes/common/ButtonSparkle.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/common/VirtualCurrencyLayer.h"
#include "scenes/economy/AdsRewardLayer.h"
#include "scenes/economy/DailyBoundsLayer.h"
#include "scenes/economy/GotCSBLayer.h"
#include "scenes/map/CallLayer.h"
#include "scenes/map/MessageLayer.h"
#include "scenes/map/RatingGuideLayer.h"
#include "scenes/map/SettingLayer.h"

#include <climits>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr const char* BAR_LAYOUT = "res/map_btn_ui.csb";
constexpr const char* LIGHT_LAYOUT = "res/click_light.csb";
constexpr const char* HAND_LAYOUT = "res/click.csb";
constexpr const char* BACK_TILE = "bg/map/0.png";
constexpr const char* FRONT_TILE = "bg/map/%d.png";
constexpr const char* TOWN_SKELETON = "animations/map/skeleton.json";
constexpr const char* TOWN_ATLAS = "animations/map/skeleton.atlas";
constexpr const char* TAP_PARTICLE = "particle/back_spa_done.plist";
constexpr const char* TAP_SOUND = "sounds/ui/the stars flash.mp3";
constexpr const char* MUSIC = "sounds/bgm/Rumba Flamenco.mp3";
constexpr const char* GIFT_ICON = "res/assets_ld/public/gift/gift_star.png";
constexpr const char* GUIDANCE_PICTURE = "content/public/guidance.png";
constexpr const char* GUIDANCE_NAME = "guidance";

constexpr const char* DAILY_FINISH = "daliy_bounds_finish";
constexpr const char* DAILY_CLOSE = "daliy_bounds_close";
// Both a notification name and a settings key: CallLayer saves it as a flag and posts it, so the
// two uses must keep the same text.
constexpr const char* FINISH_DIALOG = "finishDialog";
constexpr const char* MOVE_CHOOSE_AGE = "move_choose_age";
constexpr const char* LAST_DAY_KEY = "key_last_get_day";
constexpr const char* HAND_KEY = "clickMapSpaPrompt";

constexpr int BACK_TILES = 4;
constexpr int FRONT_TILES = 7;

std::string frontTilePath(int i) {
    char file[32];
    // For 3 this gives "bg/map/3.png". Even the longest int leaves the text well within the 32
    // bytes.
    std::snprintf(file, sizeof file, FRONT_TILE, i);
    return file;
}
constexpr float FRONT_TILE_WIDTH = 768;
constexpr float PARALLAX = 0.5f;
constexpr int BAR_Z = 101;
constexpr int COUNTER_Z = 200;
constexpr int LIGHT_Z = 100;
// Above the lights (100) and the tiles and skeleton, which are added without a z. These three
// share the scroll view, while BAR_Z and COUNTER_Z order the UI layer.
constexpr int HOT_SPOT_Z = 300;
constexpr int TAP_PARTICLE_Z = 51;
constexpr float HAND_SCALE = 0.6f;
/// A move step (points) beyond which a touch on a building is a drag.
constexpr float DRAG_STEP = 5;
/// The pan at the first entry: from the right end to 5 per cent of the range, in seconds.
constexpr float PAN_PERCENT = 5;
constexpr float PAN_SECONDS = 2.0f;
constexpr float GUIDANCE_INSET = 10;
constexpr int SECONDS_PER_DAY = 86400;
const engine::Vec2 HAND_POSITION(550, 330);

struct Building {
    engine::Vec2 corner;
    engine::Size size;
    engine::Vec2 light;
};
/// The six buildings in content coordinates: spa, make-up, girl's room, boy's room, kitchen, airport.
const std::array<Building, MapScene::BUILDING_COUNT> BUILDINGS = {{
    {{100, 250}, {900, 800}, {550, 330}},
    {{1120, 250}, {620, 800}, {1450, 420}},
    {{1850, 250}, {600, 800}, {2180, 310}},
    {{2850, 250}, {500, 800}, {3140, 310}},
    {{3600, 250}, {900, 800}, {3875, 380}},
    {{4650, 250}, {650, 800}, {4810, 310}},
}};

engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

/// Today as a day number: the local broken-down time taken back to seconds, divided by a day.
int todayNumber() {
    std::time_t now = std::time_t(GameHelper::getInstance()->currentTimeMillis() / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    return int(std::mktime(&local) / SECONDS_PER_DAY);
}

} // namespace

engine::Scene* MapScene::createScene() {
    return engine::Scene::createWith(create());
}

MapScene* MapScene::create() {
    auto* layer = new MapScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// The observers capture a raw this, so one that outlived the layer would call into freed memory.
// This also covers a layer destroyed without ever reaching onExit.
MapScene::~MapScene() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

bool MapScene::init() {
    if (!initWithCSBFile(""))
        return false;
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    centre.addObserver(this, DAILY_FINISH, [this](engine::Ref* o) { daliyBoundsFinishNotification(o); });
    centre.addObserver(this, DAILY_CLOSE, [this](engine::Ref* o) { daliyBoundsCloseNotification(o); });
    centre.addObserver(this, FINISH_DIALOG, [this](engine::Ref* o) { callCloseNotification(o); });
    centre.addObserver(this, IntegralWallRewardNotificationKey,
                       [this](engine::Ref* o) { onIntegralWallReward(o); });
    centre.addObserver(this, MOVE_CHOOSE_AGE, [this](engine::Ref* o) { moveScrollNotification(o); });
    // The order matters: addListener puts its hot spots into the scroll view made here, and
    // addGuidanceToNode looks for its button in the bar made by initUi.
    initScrollView();
    initUi();
    addListener();
    addGuidanceToNode();
    return true;
}

void MapScene::initScrollView() {
    engine::Director* director = engine::Director::getInstance();
    scrollView = CorrectUIScrollView::create();
    scrollView->setContentSize(engine::Size(director->getVisibleSize().width, CONTENT_HEIGHT));
    scrollView->setInnerContainerSize(engine::Size(CONTENT_WIDTH, CONTENT_HEIGHT));
    scrollView->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    scrollView->setScrollBarEnabled(false);
    scrollView->setAnchorPoint(engine::Vec2(0, 0));
    // From the visible area's left edge, so that the town fills frames wider or narrower than the design.
    scrollView->setPosition(engine::Vec2(director->getVisibleOrigin().x, 0));
    addToContentLayer(scrollView, 0, 0);
    // The town starts at its right end, from where the first entry pans left in
    // onEnterTransitionDidFinish.
    scrollView->jumpToRight();
    // The town's large tiles decode side by side, not one after another.
    std::vector<std::string> tiles{BACK_TILE};
    for (int i = 1; i <= FRONT_TILES; ++i)
        tiles.push_back(frontTilePath(i));
    // Must come before the tile sprites are created, so that they find their pictures already in
    // the cache.
    engine::TextureCache::getInstance().addImages(tiles);
    initBackGround();
    initFrontGround();
    initMapSpine();
    showEachModulePrompt();
}

// Repeats one picture side by side. The layer lies outside the scroll view and would stand still
// during a drag without update, which is scheduled here even when the picture is missing.
void MapScene::initBackGround() {
    backgroundLayer = engine::Layer::create();
    backgroundLayer->setContentSize(engine::Size(CONTENT_WIDTH, CONTENT_HEIGHT));
    addToBgLayer(backgroundLayer, 0, 0);
    for (int i = 0; i < BACK_TILES; ++i) {
        engine::Sprite* tile = engine::Sprite::create(BACK_TILE);
        if (!tile)
            break;
        tile->setAnchorPoint(engine::Vec2(0, 0));
        tile->setPosition(float(i) * tile->getContentSize().width, 0);
        backgroundLayer->addChild(tile);
    }
    scheduleUpdate();
}

void MapScene::update(float) {
    const float x = scrollView->getInnerContainerPosition().x;
    // Adds half of the container's movement since the last frame: when the container goes from
    // -1000 to -1100, the background moves 50 to the left. lastInnerX must be renewed afterwards,
    // or the same movement would be added again.
    backgroundLayer->setPosition(backgroundLayer->getPositionX() + (x - lastInnerX) * PARALLAX, 0);
    lastInnerX = x;
}

void MapScene::initFrontGround() {
    for (int i = 1; i <= FRONT_TILES; ++i) {
        if (engine::Sprite* tile = engine::Sprite::create(frontTilePath(i))) {
            tile->setAnchorPoint(engine::Vec2(0, 0));
            // The place comes from the tile's number and not from a running width, so a tile that
            // fails to load leaves a gap of 768 points and the others stay aligned with the
            // buildings.
            tile->setPosition(float(i - 1) * FRONT_TILE_WIDTH, 0);
            scrollView->addChild(tile);
        }
    }
}

void MapScene::initMapSpine() {
    mapSpine = engine::SkeletonAnimation::createWithJsonFile(TOWN_SKELETON, TOWN_ATLAS, 1.0f);
    // mapSpine stays null and the map goes on without the animation.
    if (!mapSpine)
        return;
    mapSpine->setPosition(CONTENT_WIDTH / 2, CONTENT_HEIGHT / 2);
    scrollView->addChild(mapSpine);
    mapSpine->addAnimation(0, "animation", true, 0);
}

void MapScene::showEachModulePrompt() {
    for (const Building& building : BUILDINGS)
        if (engine::Node* light =
                GameHelper::getInstance()->loadRunCSBAction(LIGHT_LAYOUT, "standby", true, nullptr)) {
            light->setPosition(building.light);
            scrollView->addChild(light, LIGHT_Z);
        }
}

// The bar and the counter are created independently, so the counter still appears when the bar's
// layout fails. The two optional buttons are then shown or hidden by what ZQMGManager reports as
// available.
void MapScene::initUi() {
    buttonLayer = UIButtonLayer::create(BAR_LAYOUT, true);
    if (buttonLayer) {
        buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
        buttonLayer->setDelegate(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { uiClick(sender, type); });
        buttonLayer->playUIAction("default", false);
        addToUILayer(buttonLayer, BAR_Z);
    }
    currencyLayer = VirtualCurrencyLayer::create();
    if (currencyLayer)
        addToUILayer(currencyLayer, COUNTER_Z);
    if (!buttonLayer)
        return;
    engine::Node* bar = buttonLayer->getRootNode();
    auto* game = findViewByName<engine::ui::Button>(bar, "btn_game");
    auto* freeGifts = findViewByName<engine::ui::Button>(bar, "btn_freegifts");
    if (freeGifts) {
        addCircuitSparkle(freeGifts);
        freeGifts->setVisible(ZQMGManager::getInstance()->hasIntegralWall());
    } else {
        engine::log("MapScene::initUi: %s has no btn_freegifts", BAR_LAYOUT);
    }
    if (game)
        game->setVisible(ZQMGManager::getInstance()->hasMoreGame());
    else
        engine::log("MapScene::initUi: %s has no btn_game", BAR_LAYOUT);
}

void MapScene::addListener() {
    for (int row = 0; row < BUILDING_COUNT; ++row) {
        const Building& building = BUILDINGS[size_t(row)];
        // Alpha 0 makes the spot invisible; it only gives the touch handler an area. The first one
        // covers x from 100 to 1000 and y from 250 to 1050 of the town.
        engine::ColorLayer* spot = engine::ColorLayer::create(engine::Color4B(255, 255, 255, 0),
                                                              building.size.width, building.size.height);
        spot->setPosition(building.corner);
        // The tag carries the row number: listenerCallback and tapBuilding subtract
        // FIRST_BUILDING_TAG to get it back. BUILDING_SCENES must therefore keep the same order as
        // BUILDINGS.
        scrollView->addChild(spot, HOT_SPOT_Z, FIRST_BUILDING_TAG + row);
        // Not swallowed: the scroll view still drags the town.
        GameHelper::getInstance()->addNodeEvent(
            spot, [this](GameHelper::_EventParams params) { listenerCallback(params); }, false);
    }
}

// Tells a tap from a drag with one flag shared by the six spots: a new touch clears it, a large
// move sets it, and an end inside the spot counts as a tap only while it is clear.
void MapScene::listenerCallback(GameHelper::_EventParams params) {
    if (params.isTouchBegan()) {
        isTouchMoved = false;
        return;
    }
    if (params.isTouchMoved()) {
        if (!isTouchMoved && params.touch) {
            const engine::Vec2 step = params.touch->getDelta();
            // Looks at the single step, not at the distance from the start. After steps of 3 and 6
            // points the flag is set, and the check above keeps a later small step from clearing
            // it.
            isTouchMoved = std::fabs(step.x) > DRAG_STEP || std::fabs(step.y) > DRAG_STEP;
        }
        return;
    }
    auto* spot = params.getRef<engine::Node>();
    if (isTouchMoved || !spot || !params.isTouchEndedInSide())
        return;
    const int index = spot->getTag() - FIRST_BUILDING_TAG;
    // Keeps a foreign tag from indexing outside BUILDING_SCENES, since tapBuilding does not check
    // its tag.
    if (index < 0 || index >= BUILDING_COUNT)
        return;
    tapBuilding(spot->getTag(), params.touch ? params.touch->getLocation() : engine::Vec2());
}

// Needs a tag from FIRST_BUILDING_TAG up to BUILDING_COUNT - 1 above it.
void MapScene::tapBuilding(int tag, engine::Vec2 touchLocation) {
    if (engine::ParticleSystem* stars = engine::ParticleSystem::create(TAP_PARTICLE)) {
        // The stars go into the content layer and not into the scroll view, so they stay under the
        // finger's position even if the town still moves.
        stars->setPosition(getContentLayer()->convertToNodeSpace(touchLocation));
        addToContentLayer(stars, TAP_PARTICLE_Z);
    }
    ZQAudioUtil::getInstance()->playEffect(TAP_SOUND, false);
    removeClickPrompt();
    SceneEnter::getInstance()->enterScene(
        SceneEnter::SceneType(BUILDING_SCENES[size_t(tag - FIRST_BUILDING_TAG)]), SceneEnter::kAdsDefault);
    // After the first tap on any building showClickPrompt finds false here and the hand does not
    // come back; the flush writes this out at once.
    settings().setBoolForKey(HAND_KEY, false);
    settings().flush();
    // Makes the next finished entry to the map offer the daily bonus, through getPopDailyBounds in
    // onEnterTransitionDidFinish.
    GameData::getInstance()->setPopDailyBounds(true);
}

// Buttons are told apart by their node names in the bar's layout, so renaming one there silently
// disconnects it. Press, move and cancel events are ignored.
void MapScene::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    const std::string& name = node->getName();
    if (name == "btn_daliy")
        DailyBoundsLayer::showInNode(this, DailyBoundsLayer::kShowAlways, nullptr);
    else if (name == "btn_game")
        ZQMGManager::getInstance()->showMoreGame();
    else if (name == "btn_setting")
        SettingLayer::showInNode(this, [](std::string&) {});
    else if (name == "btn_call")
        MessageLayer::showMessageLayer(this);
    // "btn_freegifts" does nothing on the map.
}

void MapScene::daliyBoundsFinishNotification(engine::Ref*) {
    // The marker goes only if today's number is already saved under LAST_DAY_KEY when the
    // notification arrives; otherwise isShowGuidance is still true and the marker stays.
    if (isShowGuidance() || !buttonLayer)
        return;
    if (auto* daily = findViewByName<engine::Node>(buttonLayer->getRootNode(), "btn_daliy"))
        if (engine::Node* marker = daily->getChildByName(GUIDANCE_NAME))
            marker->removeFromParent();
}

// On a day when the bonus is still open the call waits for this moment; showCall itself decides
// whether the call is still due.
void MapScene::daliyBoundsCloseNotification(engine::Ref*) {
    showCall();
}

// The call has saved its flag by now, so later entries show the hand directly from
// onEnterTransitionDidFinish.
void MapScene::callCloseNotification(engine::Ref*) {
    showClickPrompt();
}

void MapScene::onIntegralWallReward(engine::Ref*) {
    GotCSBLayer::showGotCSBLayer(this, kGiftTypeCoin, GIFT_ICON,
                                 GameData::getInstance()->getIntegralWallRewardNumber(), false, nullptr);
}

bool MapScene::isShowGuidance() const {
    const int lastDay = settings().getIntegerForKey(LAST_DAY_KEY, 0);
    // True while today's bonus has not been taken. With today at 20001, a saved 20000 gives true
    // and a saved 20001 gives false; 0, the default when nothing is saved, gives true.
    return !(lastDay == todayNumber() && lastDay != 0);
}

void MapScene::addGuidanceToNode() {
    if (!isShowGuidance() || !buttonLayer)
        return;
    auto* daily = findViewByName<engine::Node>(buttonLayer->getRootNode(), "btn_daliy");
    if (!daily)
        return;
    if (engine::Sprite* marker = engine::Sprite::create(GUIDANCE_PICTURE)) {
        // On the corner towards the middle of the screen: the button sits in the bottom-right corner,
        // where a marker on its outer corner would be cut off by the frame's edge.
        const engine::Size size = daily->getContentSize();
        // In the button's own coordinates, with y pointing up: on a button 120 by 100 the marker's
        // centre is at (10, 90), near the top-left corner.
        marker->setPosition(GUIDANCE_INSET, size.height - GUIDANCE_INSET);
        // daliyBoundsFinishNotification finds the marker again by this name.
        marker->setName(GUIDANCE_NAME);
        daily->addChild(marker);
    }
}

// Tests isLive and not mere presence, because a finished CallLayer stays among the counter's
// children as an empty layer and would otherwise count as a running intro.
void MapScene::showCall() {
    if (settings().getBoolForKey(FINISH_DIALOG, false) || !currencyLayer)
        return;
    // One intro at a time: the age question and the daily bonus may both ask for it.
    for (engine::Node* child : currencyLayer->getChildren())
        if (auto* call = dynamic_cast<CallLayer*>(child); call && call->isLive())
            return;
    CallLayer::showCallLayer(currencyLayer);
}

void MapScene::showClickPrompt() {
    // A hand already on the map is kept, so calling this from both the entry and the call's end
    // adds only one. A missing key counts as true: no building has been tapped yet.
    if (clickPrompt || !settings().getBoolForKey(HAND_KEY, true))
        return;
    clickPrompt = GameHelper::getInstance()->loadCSB(HAND_LAYOUT);
    if (!clickPrompt)
        return;
    clickPromptTimeline = GameHelper::getInstance()->getActionTimeLine(HAND_LAYOUT, clickPrompt);
    clickPrompt->setPosition(HAND_POSITION);
    clickPrompt->setScale(HAND_SCALE);
    // As a child of the scroll view the hand moves with the town and keeps pointing at the first
    // building, whose light has the same position. INT_MAX draws it over the hot spots.
    scrollView->addChild(clickPrompt, INT_MAX);
    // Without a timeline the hand is still shown, only motionless.
    if (clickPromptTimeline)
        clickPromptTimeline->play("click", true);
}

void MapScene::removeClickPrompt() {
    if (!clickPrompt)
        return;
    clickPrompt->removeFromParent();
    // Both pointers are cleared together with the node: a stale clickPrompt would block
    // showClickPrompt and be removed a second time here.
    clickPrompt = nullptr;
    clickPromptTimeline = nullptr;
}

void MapScene::onEnter() {
    StudioLayer::onEnter();
}

void MapScene::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    // The bar's entrance and the pan across the town run once per MapScene object; the steps below
    // run at every finished entry.
    if (isFirstEnter) {
        isFirstEnter = false;
        if (buttonLayer)
            buttonLayer->playEnterAction();
        scrollView->scrollToPercentHorizontal(PAN_PERCENT, PAN_SECONDS, true);
    }
    if (buttonLayer && ZQAdsManager::getInstance()->isAdsVersionPack() &&
        TBXManager::getInstance()->getSwitchState("freestore"))
        AdsRewardUILayer::showInNode(buttonLayer);
    countSex();
    countAge();
    if (GameData::getInstance()->getPopDailyBounds())
        DailyBoundsLayer::showInNode(this, DailyBoundsLayer::kShowWhenOpen, nullptr);
    // With the bonus already taken today there may be no closing notification to wait for, so the
    // call is asked for directly. showCall refuses a second one while the first is live.
    if (!isShowGuidance())
        showCall();
    // The hand first comes at the end of the phone call; from then on it is back at every entry until the
    // child has tapped the first building.
    if (settings().getBoolForKey(FINISH_DIALOG, false))
        showClickPrompt();
    // After the whole entering sequence, on the next pass of the engine thread.
    engine::RefPtr<engine::Node> bar(buttonLayer);
    performInEngineThread([bar] {
        // The reference keeps the bar alive until this runs, but the map may have been left in the
        // meantime; a bar without a parent gets no rating guide. A bar that never loaded is null
        // and is skipped too.
        if (bar && bar->getParent())
            RatingGuideLayer::showInNode(bar.get(), 0);
    });
    ZQAudioUtil::getInstance()->playBackGroundMusic(MUSIC);
}

void MapScene::onExit() {
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    for (const char* name :
         {IntegralWallRewardNotificationKey, DAILY_FINISH, DAILY_CLOSE, FINISH_DIALOG, MOVE_CHOOSE_AGE})
        centre.removeObserver(this, name);
    StudioLayer::onExit();
}

// Leaves for the home scene through SceneEnter, as a building tap does for its own, but without
// touching HAND_KEY or the daily bonus flag.
bool MapScene::onBackKeyDown() {
    SceneEnter::getInstance()->enterScene(SceneEnter::kHomeScene, SceneEnter::kAdsDefault);
    return true;
}
