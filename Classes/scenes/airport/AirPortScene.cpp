/*
 * Runs the airport photo session from the hall to the return to the map. Initialisation places the
 * bar, the counter and the couple; once the transition ends, the question and the destination
 * picker appear. The chosen card leads to onPlaceChosen, which charges the price, swaps the
 * background, walks the couple in and loads the photo controls. From there uiClick handles the
 * buttons of both the bar and the photo set by their names, while a named timer sends out praise
 * bubbles. The bubble counter lives in GameData, outside the scene, so it is reset when the stream
 * ends and when the scene exits.
 */
#include "scenes/airport/AirPortScene.h"

#include "Component/controller/SceneEnter.h"
#include "Component/helper/GameHelper.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/NoBannerNode.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAnalysis.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/input/notification_center.h"
#include "engine/io/settings_store.h"
#include "engine/layout/layout_loader.h"
#include "engine/layout/timeline.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/slot.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "scenes/airport/CelebrationEffects.h"
#include "scenes/airport/ChooseLayer.h"
#include "scenes/airport/PraiseSprite.h"
#include "scenes/common/GuideLayer.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/common/VirtualCurrencyLayer.h"
#include "scenes/dressup/DressedBoy.h"
#include "scenes/economy/GotCSBLayer.h"
#include "scenes/map/RatingGuideLayer.h"

#include <cstdio>

using engine::Vec2;

bool AirPortScene::isFirstPhotoClose = true;

namespace {
constexpr const char* CLICK_GUIDE = "click_guide";
constexpr const char* CLOSE_PHOTO = "close_airport_photo";
constexpr const char* HALL = "bg/airport/airport_default.jpg";
constexpr const char* BUTTON_BAR = "res/btn_ui.csb";
constexpr const char* LOGO = "assets_ld/public/photos/photos_logo.png";
constexpr const char* PHOTO_SET = "res/photograph.csb";
constexpr const char* QUESTION = "res/scene.csb";
constexpr const char* FONT = "fonts/shishangzhongheijianti.ttf";
constexpr const char* QUESTION_TEXT = "我们去哪个地方约会呢？";
// Filled with a number from 1 to 4 in showRandomBtn.
constexpr const char* BUBBLE_PICTURE = "res/assets_ld/show/btn_particle%d.png";
constexpr const char* GUIDE_HOLE = "content/public/shade.png";
constexpr const char* REWARD_ICON = "res/assets_ld/public/gift/gift_star.png";
constexpr const char* MUSIC = "sounds/bgm/Rumba.mp3";
constexpr const char* CAMERA_SOUND = "sounds/ui/bt_camera.mp3";
constexpr const char* CELEBRATION_SOUND = "sounds/ui/effect sound1.mp3";
// Orders the bubbles among the direct children of the scene, whereas the other orders below apply
// inside the UI layer; 300 here is therefore not comparable with the 400 of the counter.
constexpr int BUBBLE_Z = 300;
constexpr int PHOTO_SET_Z = 0;
constexpr int PICKER_Z = 100;
constexpr int BAR_Z = 101;
constexpr int COUNTER_Z = 400;
constexpr int QUESTION_Z = 500;
// Shared by the girl and the boy, so that both arrive at the same moment although their distances
// differ.
constexpr float WALK_TIME = 2.0f;
// Pause between the closing callback of the reward layer and the change of scene.
constexpr float LEAVE_DELAY = 1.0f;
/// A stream of bubbles ends when the counter reaches this.
constexpr int STREAM_END = 20;
/// The slots that the default girl does not show at the airport.
const char* const HIDDEN_SLOTS[] = {"earrings_1", "headwear_1", "bracelet_1", "bracelet_2", "shoes_1",
                                    "shoes_2",    "coat_1",     "coat_2",     "coat_3",     "coat_4",
                                    "coat_5",     "coat_6",     "coat_7",     "bottoms_2",  "bottoms_3",
                                    "dress_1",    "dress_2",    "dress_3",    "dress_4"};

void toMap() {
    SceneEnter::getInstance()->enterScene(SceneEnter::kMapScene, SceneEnter::kAdsDefault);
}

// Drops the boy's armature data from the shared manager. The map button, the reward's end and the
// back key all call it just before toMap.
void removeBoyData() {
    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(AirPortScene::ARMATURE_FILE);
}
} // namespace

engine::Scene* AirPortScene::createScene() {
    return engine::Scene::createWith(create());
}

// The layer joins the autorelease pool only after init succeeds; a failed one is deleted directly,
// so the caller gets either a usable layer or null.
AirPortScene* AirPortScene::create() {
    auto* layer = new AirPortScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// Both observers capture this, so they must be gone before the object is.
AirPortScene::~AirPortScene() {
    engine::NotificationCenter::getInstance().removeObserver(this, CLICK_GUIDE);
    engine::NotificationCenter::getInstance().removeObserver(this, CLOSE_PHOTO);
}

Vec2 AirPortScene::design(float x, float y) const {
    return gameFramework::CFVec2(x, y, false, false);
}

// The base initialiser comes first, since the background and the layers filled below depend on it;
// if it fails, no observer has been registered yet.
bool AirPortScene::init() {
    if (!StudioLayer::initWithCSBFile(""))
        return false;
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    centre.addObserver(this, CLICK_GUIDE,
                       [this](engine::Ref* object) { afterClickParBtneNotification(object); });
    centre.addObserver(this, CLOSE_PHOTO,
                       [this](engine::Ref* object) { closePhotoFrameNotification(object); });
    setBackground(HALL);
    initUi();
    initGirlModel();
    initBoyModel();
    addChild(NoBannerNode::create());
    return true;
}

void AirPortScene::initUi() {
    buttonLayer = UIButtonLayer::create(BUTTON_BAR, true);
    if (buttonLayer) {
        // Only the background and content layers are handed over for capturing; the bar, the
        // counter and the photo buttons sit in the UI layer.
        buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
        buttonLayer->setDelegate(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { uiClick(sender, type); });
        buttonLayer->setLogo(engine::Sprite::create(LOGO));
        buttonLayer->playUIAction("default", false);
        addToUILayer(buttonLayer, BAR_Z);
        // Hidden until a destination is chosen; initPhotographCSB then shows it under the name
        // btn_next.
        if (auto* done = findViewByName<engine::ui::Button>(buttonLayer->getRootNode(), "btn_done"))
            done->setVisible(false);
    }
    currencyLayer = VirtualCurrencyLayer::create();
    if (currencyLayer)
        addToUILayer(currencyLayer, COUNTER_Z);
}

// Sets the slots to alpha 0 on a freshly loaded skeleton only; a girl who comes dressed from
// GameData keeps what she wears. Slots the skeleton lacks are skipped.
void AirPortScene::replaceGirlModel(engine::SkeletonAnimation* girl) {
    for (const char* name : HIDDEN_SLOTS)
        if (engine::Slot* slot = girl->getSkeleton()->findSlot(name))
            slot->setAlpha(0);
}

// Prefers the dressed girl kept by GameData and falls back to the default skeleton. If neither is
// available girlModel stays null, which onPlaceChosen allows for.
void AirPortScene::initGirlModel() {
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    GameData* data = GameData::getInstance();
    engine::SkeletonAnimation* girl = data->getDressModel();
    if (!girl) {
        girl = engine::SkeletonAnimation::createWithJsonFile(SKELETON_JSON, SKELETON_ATLAS, 1.0f);
        if (!girl) {
            engine::log("AirPortScene::initGirlModel: no skeleton %s", SKELETON_JSON);
            return;
        }
        replaceGirlModel(girl);
    }
    girlModel = girl;
    girl->setScale(1.0f);
    // The skin is named by the mode id in decimal, so id 3 selects skin "3". The longest int takes
    // 11 characters plus the terminator, which fits into 16.
    char skin[16];
    std::snprintf(skin, sizeof skin, "%d", data->getModeId());
    girl->setSkin(skin);
    girl->setPosition(design(screen.width / 2 - 600, screen.height / 2 - 520));
    girl->setBlendFunc(engine::BlendFunc::premultiplied());
    // Holds the girl while she changes parents: leaving the old parent could otherwise release the
    // last reference before the content layer takes her.
    engine::RefPtr<engine::SkeletonAnimation> keep(girl);
    if (girl->getParent())
        girl->removeFromParent();
    addToContentLayer(girl, 50);
    girl->addAnimation(0, "animation", true, 0);
}

// The boy starts 500 to the right of the middle, the girl 600 to the left of it; onPlaceChosen
// later moves them to 30 right and 110 left.
void AirPortScene::initBoyModel() {
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    boyModel = DressedBoy::placeOn(*this, design(screen.width / 2 + 500, screen.height / 2 - 30),
                                   "AirPortScene::initBoyModel");
}

// The analytics event opened here is closed in onExit, and the module's coin total is set to 0 at
// both ends, so coins of one visit do not count towards the next module.
void AirPortScene::onEnter() {
    StudioLayer::onEnter();
    ZQAnalysis::getInstance()->beginEvent("Airport");
    GameData::getInstance()->setModuleTotalCoin(0);
}

void AirPortScene::onEnterTransitionDidFinish() {
    engine::Node::onEnterTransitionDidFinish();
    // The flag covers only the bar's entrance animation; the question and the picker below are
    // created whenever this method runs.
    if (isFirstEnter) {
        isFirstEnter = false;
        if (buttonLayer)
            buttonLayer->playEnterAction();
    }
    showChoosePlaceTip();
    if (ChooseLayer* picker = ChooseLayer::create()) {
        addToUILayer(picker, PICKER_Z);
        // The picker also reports a position and a float, which are not needed here.
        picker->chooseCallback = [this](int card, int price, Vec2, float) { onPlaceChosen(card, price); };
    }
}

// Shows the question above the rest of the UI until it is tapped. The tap plays "out" and the
// panel leaves the tree at the last frame; a panel without a timeline is removed straight away.
void AirPortScene::showChoosePlaceTip() {
    GameHelper* helper = GameHelper::getInstance();
    engine::Node* panel = helper->loadCSB(QUESTION);
    if (!panel)
        return;
    // Laid out on the visible area, so that the question keeps below the bar's buttons on any screen.
    engine::LayoutLoader::fitToVisibleArea(panel);
    engine::Timeline* timeline = helper->getActionTimeLine(QUESTION, panel);
    if (timeline)
        timeline->play("in", false);
    addToUILayer(panel, QUESTION_Z);
    if (auto* text = helper->findViewByName<engine::ui::Text>(panel, "Text")) {
        text->setFontName(FONT);
        text->setString(QUESTION_TEXT);
    }
    helper->addNodeEvent(
        panel,
        [panel, timeline](GameHelper::_EventParams params) {
            // A finger that slides off before lifting does not dismiss the question.
            if (!params.isTouchEndedInSide())
                return;
            if (!timeline) {
                panel->removeFromParent();
                return;
            }
            timeline->play("out", false);
            timeline->setLastFrameCallFunc([panel, timeline] {
                timeline->setLastFrameCallFunc(nullptr);
                panel->removeFromParent();
            });
        },
        true);
}

// Brings the scene from the hall to the photo session. The photo set is loaded before the bubbles
// start, and a missing girl, boy or counter just skips its own step.
void AirPortScene::onPlaceChosen(int card, int price) {
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    // The price is passed negated: a card costing 50 adds -50 coins.
    if (currencyLayer)
        currencyLayer->addVirtualCoinWithAction(-price, Vec2(screen.width / 2, screen.height / 2), nullptr,
                                                false);
    char background[64];
    // Card 3 gives "bg/airport/bg_photo3.jpg". Even the longest int needs only 35 bytes with the
    // terminator.
    std::snprintf(background, sizeof background, "bg/airport/bg_photo%d.jpg", card);
    setBackground(background);
    // The height stays the same, so this is a purely horizontal walk: the girl covers 490 units to
    // the right (from -600 to -110) and the boy 470 to the left (from +500 to +30).
    if (girlModel)
        girlModel->runAction(
            engine::MoveTo::create(WALK_TIME, design(screen.width / 2 - 110, screen.height / 2 - 520)));
    if (boyModel)
        boyModel->runAction(
            engine::MoveTo::create(WALK_TIME, design(screen.width / 2 + 30, screen.height / 2 - 30)));
    initPhotographCSB();
    // A key that was never stored reads as true, so the first session gets the guided bubble.
    // showClickBtnPrompt stores false, and later sessions go straight to the stream.
    if (!engine::SettingsStore::getInstance().getBoolForKey(FIRST_BUBBLE_KEY, true))
        startBubbleStream();
    else
        showClickBtnPrompt();
    ZQAudioUtil::getInstance()->playBackGroundMusic(MUSIC);
}

// Loads the camera and effect buttons and turns the bar's done button into the way out. If the
// layout is missing the method ends early, and the done button stays hidden too.
void AirPortScene::initPhotographCSB() {
    GameHelper* helper = GameHelper::getInstance();
    photographLayout = helper->loadCSB(PHOTO_SET);
    if (!photographLayout) {
        engine::log("AirPortScene::initPhotographCSB: no layout %s", PHOTO_SET);
        return;
    }
    photographTimeline = helper->getActionTimeLine(PHOTO_SET, photographLayout);
    addToUILayer(photographLayout, PHOTO_SET_Z);
    if (photographTimeline) {
        photographTimeline->play("in", false);
        // A local copy lets the callback capture the timeline alone and not the scene.
        engine::Timeline* timeline = photographTimeline;
        photographTimeline->setLastFrameCallFunc([timeline] { timeline->setLastFrameCallFunc(nullptr); });
    }
    auto click = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        uiClick(sender, type);
    };
    findViewByName<engine::ui::Button>(photographLayout, "btn_photos", click);
    // The effect buttons receive their click handler now but stay hidden until
    // showCelebrationButtons, which follows a photo or a press of btn_next.
    for (int i = 1; i <= 4; ++i)
        if (auto* button = findViewByName<engine::ui::Button>(photographLayout,
                                                              "btn_particle" + std::to_string(i), click))
            button->setVisible(false);
    if (buttonLayer)
        if (auto* done = findViewByName<engine::ui::Button>(buttonLayer->getRootNode(), "btn_done")) {
            done->setVisible(true);
            // uiClick decides by name, so the new name is what leads to the reward branch; under
            // the old one the press would fall through to the celebration branch.
            done->setName("btn_next");
        }
}

void AirPortScene::showCelebrationButtons() {
    if (!photographLayout)
        return;
    for (int i = 1; i <= 4; ++i)
        if (auto* button =
                findViewByName<engine::ui::Button>(photographLayout, "btn_particle" + std::to_string(i)))
            button->setVisible(true);
}

// One handler for the bar and the photo set, dispatching on the node name once the touch has
// ended. Names it does not list go to the last branch, so a new button needs a case of its own to
// avoid the effect clearing, the sound and the voice.
void AirPortScene::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    const std::string name = node->getName();
    GameHelper* helper = GameHelper::getInstance();
    if (name == "btn_map") {
        removeBoyData();
        toMap();
    } else if (name == "btn_photos") {
        if (buttonLayer)
            buttonLayer->showPhotoFrame();
        // The coins and hearts are given for the first photo of this scene object; further photos
        // still open the frame and play the camera sound.
        if (isFirstPhoto) {
            isFirstPhoto = false;
            if (currencyLayer) {
                currencyLayer->popCoinWithAction(helper->randomI(1, 2));
                currencyLayer->popHeartWithAction(helper->randomI(1, 3));
            }
        }
        // From the first photo on, the effect buttons take the place of the bubbles.
        stopBubbleStream();
        showCelebrationButtons();
        ZQAudioUtil::getInstance()->playEffect(CAMERA_SOUND, false);
    } else if (name == "btn_next") {
        ZQRewardManager::getInstance()->clearDelegates();
        // Leaving waits for the reward layer's callback and then for LEAVE_DELAY. The final step
        // captures nothing, so it needs no scene members.
        GotCSBLayer::showGotCSBLayer(this, kGiftTypeCoin, REWARD_ICON, helper->randomI(5, 10), true, [this] {
            runAction(
                engine::Sequence::create(engine::DelayTime::create(LEAVE_DELAY), engine::CallFunc::create([] {
                                             removeBoyData();
                                             toMap();
                                         })));
        });
        stopBubbleStream();
        showCelebrationButtons();
    } else {
        // Clears the previous effect first, so that effects from repeated presses do not pile up.
        removeParticles();
        // The prefix "btn_particle" is 12 characters long, so substr(12) turns "btn_particle3"
        // into "3", the name under which the effect is started.
        if (name.rfind("btn_particle", 0) == 0)
            CelebrationEffects::startByName(name.substr(12).c_str(), getContentLayer(), this);
        ZQAudioUtil::getInstance()->playEffect(CELEBRATION_SOUND, false);
        playRandomVoice();
    }
}

// The timer is registered under BUBBLE_TIMER; stopping and querying must use the same key to find
// it.
void AirPortScene::startBubbleStream() {
    schedule([this](float elapsed) { showRandomBtn(elapsed); }, BUBBLE_INTERVAL, BUBBLE_TIMER);
}

void AirPortScene::stopBubbleStream() {
    unschedule(BUBBLE_TIMER);
}

// Asks the scheduler itself, so there is no separate flag that could disagree with the timer.
bool AirPortScene::isBubbleStreamRunning() const {
    return engine::Director::getInstance()->getScheduler()->isScheduled(BUBBLE_TIMER, this);
}

// Sends out one bubble per tick. The number picks both picture and name: 3 gives
// "res/assets_ld/show/btn_particle3.png" and "3". A picture that cannot be created skips the tick
// and leaves the counter and the timer untouched.
void AirPortScene::showRandomBtn(float /*elapsed*/) {
    const int n = GameHelper::getInstance()->randomI(1, 4);
    char picture[64];
    std::snprintf(picture, sizeof picture, BUBBLE_PICTURE, n);
    PraiseSprite* bubble = PraiseSprite::create(picture, std::to_string(n), 0, false);
    if (!bubble)
        return;
    GameData* data = GameData::getInstance();
    // A counter of 19 still shows the bubble; at 20 the stream stops. This scene only reads and
    // resets the counter, it does not raise it.
    if (data->getParBtnNum() < STREAM_END) {
        addChild(bubble, BUBBLE_Z);
        return;
    }
    stopBubbleStream();
    // Back to 0, so that a stream started later does not end on its first tick.
    data->setParBtnNum(0);
    // Never shown: its show animation and touch listener go with it now.
    bubble->discard();
}

// Shows a single guided bubble in place of the stream, which starts once CLICK_GUIDE is posted.
void AirPortScene::showClickBtnPrompt() {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    // Stored and flushed before anything is shown, so the guide is not repeated in a later session
    // even if the game closes while it is open.
    settings.setBoolForKey(FIRST_BUBBLE_KEY, false);
    settings.flush();
    PraiseSprite* bubble = PraiseSprite::create("res/assets_ld/show/btn_particle4.png", "4", 0, true);
    if (!bubble)
        return;
    addChild(bubble, BUBBLE_Z);
    // The bubble is a direct child of this scene, so its position is in the scene's space; going
    // through world space gives the matching point in the UI layer, where the hole in the mask
    // must lie.
    const Vec2 at = getUILayer()->convertToNodeSpace(convertToWorldSpace(bubble->getPosition()));
    engine::Sprite* hole = engine::Sprite::create(GUIDE_HOLE);
    if (!hole)
        return;
    hole->setPosition(at);
    hole->setScale(0.6f);
    GuideLayer::showGuideWithMaskNodeWithTipWords(this, hole, {}, 1.0f, 0.0f);
}

void AirPortScene::afterClickParBtneNotification(engine::Ref* /*object*/) {
    startBubbleStream();
}

// The flag is static, so the rating guide is considered at the first closing of a run and not once
// per scene.
void AirPortScene::closePhotoFrameNotification(engine::Ref* /*object*/) {
    if (!isFirstPhotoClose)
        return;
    isFirstPhotoClose = false;
    UIButtonLayer* bar = buttonLayer;
    engine::RefPtr<UIButtonLayer> keep(bar);
    // Deferred to the engine thread's queue, so the scene may have changed by the time it runs.
    // The reference keeps the bar alive until then, and the parent test skips a bar that has left
    // the tree.
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread([keep] {
        if (TBXManager::getInstance()->showRatingntrance() && keep->getParent())
            RatingGuideLayer::showInNode(keep.get(), 0);
    });
}

void AirPortScene::addParticlesHeart(float /*elapsed*/) {
    CelebrationEffects::addParticlesHeart(getContentLayer());
}

void AirPortScene::addParticlesStar() {
    CelebrationEffects::addParticlesStar(getContentLayer());
}

void AirPortScene::addParticlesBollon() {
    CelebrationEffects::addParticlesBollon(getContentLayer());
}

void AirPortScene::addParticlesFireworks() {
    CelebrationEffects::addParticlesFireworks(getContentLayer());
}

// Takes the same content layer and scene that uiClick passes to startByName, so it addresses the
// effects started there.
void AirPortScene::removeParticles() {
    CelebrationEffects::removeParticles(getContentLayer(), this);
}

void AirPortScene::playRandomVoice() {
    CelebrationEffects::playRandomVoice();
}

// Resetting the bubble counter here keeps an interrupted stream from shortening the next one: a
// count left at 12 would otherwise carry over to the next visit.
void AirPortScene::onExit() {
    GameData::getInstance()->setModuleTotalCoin(0);
    GameData::getInstance()->setParBtnNum(0);
    ZQAnalysis::getInstance()->endEvent("Airport");
    StudioLayer::onExit();
}

// Leaves the way btn_map does, without a reward, and additionally asks for a full-screen ad after
// the change of scene has been requested.
bool AirPortScene::onBackKeyDown() {
    removeBoyData();
    toMap();
    ZQAdsManager::getInstance()->showFullAds("main");
    return true;
}
