/*
 * Runs the cooking story as a chain of numbered skeleton animations, each link started from the
 * end of the one before or from a touch. Odd numbers mostly play once and show an action, while
 * the even number after each loops as a pause in which the child must do something. The kitchen's
 * complete listener feeds onSpineAnimationEnd, which picks the next loop and brings in either an
 * ingredient or the spoon hint. The touch handlers then move on to the next odd number. _step ties
 * it together: it selects the ingredient picture, the waiting loop and the pouring animation, so
 * it must change before the animation that depends on it is started.
 */
#include "scenes/chocolate/ChocolateMakeScene.h"

#include "Component/controller/SceneEnter.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAnalysis.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"
#include "depends/component/data/GameData.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/layout/layout_loader.h"
#include "engine/layout/timeline.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_bone.h"
#include "engine/skeleton/slot.h"
#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"
#include "scenes/chocolate/ChocolateDiyScene.h"
#include "scenes/chocolate/DragSprite.h"
#include "scenes/common/ButtonSparkle.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

using engine::Vec2;

namespace {
constexpr const char* BACKGROUND = "content/chocolate_make/bg.png";
constexpr const char* KITCHEN_JSON = "animations/chocolate_make_spine/skeleton.json";
constexpr const char* KITCHEN_ATLAS = "animations/chocolate_make_spine/skeleton.atlas";
// Filled with twice the step, so the pictures used are the even numbers 2 to 12, the same numbers
// as the loops that play while they wait to be dragged.
constexpr const char* INGREDIENT = "content/chocolate_make/%d.png";
constexpr const char* STOVE_BONE = "LD/ranqizao";
constexpr const char* SPOON_BONE = "LD/spoon1";
constexpr const char* PLAN_LAYOUT = "res/plan.csb";
constexpr const char* LOADING_BAR = "LoadingBar_1";
constexpr const char* CLICK_LAYOUT = "res/click.csb";
constexpr const char* BUTTON_BAR = "res/btn_ui.csb";
constexpr const char* LEAD_LINE = "sounds/voice/chocolate_leadline.mp3";
constexpr const char* MUSIC = "sounds/bgm/Rumba Flamenco.mp3";
constexpr const char* SOUND_BOWL = "sounds/tool/bowl_into_water.mp3";
constexpr const char* SOUND_SQUEEZE = "sounds/tool/eyeball_use.mp3";
constexpr const char* SOUND_MILK = "sounds/tool/milking.mp3";
constexpr const char* SOUND_POUR = "sounds/tool/pouring_water.mp3";
constexpr const char* SOUND_STIR = "sounds/tool/ointment_use.mp3";
constexpr const char* ANALYTICS = "ChocolateMake";
constexpr int TOP_Z = INT_MAX;
constexpr int KITCHEN_Z = 50;
constexpr int COUNTER_Z = 100;
constexpr float SLIDE_SECONDS = 0.5f;
constexpr float INGREDIENT_RAISE = 300;
// One crossfade phase covers 360 units of progress at STIR_STEP 3, which is 120 moves, so 120 of
// these add up to a full change of alpha from 0 to 1.
constexpr float STIR_FADE = 1.0f / 120.0f;

/// The timed sounds of one pouring step: a looping or one-shot sound from `start`, all effects stopped at
/// `stop` (seconds from the drop).
struct PourSound {
    // Matched against the number onToolRespond has just started, so only odd numbers from 3 to 11
    // can ever be found.
    int animation;
    const char* file;
    bool loop;
    float start;
    float stop;
};
// Animation 3 has no row because onToolRespond plays its single sound directly. Keep stop at or
// after start, since their difference becomes a delay.
constexpr PourSound POUR_SOUNDS[] = {
    {5, SOUND_SQUEEZE, true, 0.8f, 1.6f},
    {7, SOUND_SQUEEZE, true, 0.0f, 3.0f},
    {9, SOUND_SQUEEZE, true, 1.0f, 1.5f},
    {11, SOUND_POUR, false, 1.0f, 3.0f},
};

std::string numberName(int n) {
    return std::to_string(n);
}

} // namespace

engine::Scene* ChocolateMakeScene::createScene() {
    return engine::Scene::createWith(create());
}

ChocolateMakeScene* ChocolateMakeScene::create() {
    return engine::initAutoreleased(new ChocolateMakeScene());
}

bool ChocolateMakeScene::init() {
    if (!CFLayer::init())
        return false;
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    // Loaded up front so that the first use of an effect in the middle of an animation does not
    // have to wait for its file.
    for (const char* sound : {LEAD_LINE, SOUND_BOWL, SOUND_SQUEEZE, SOUND_MILK, SOUND_POUR, SOUND_STIR})
        audio->preloadEffect(sound);
    setBackground(BACKGROUND);
    initUi();
    initSpine();
    return true;
}

void ChocolateMakeScene::initUi() {
    _buttonLayer = UIButtonLayer::create(BUTTON_BAR, false);
    if (_buttonLayer) {
        _buttonLayer->setDelegate(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { uiClick(sender, type); });
        _buttonLayer->playUIAction("default", false);
        addToUILayer(_buttonLayer, 0);
        if (auto* next = findViewByName<engine::ui::Button>(_buttonLayer->getRootNode(), "btn_next")) {
            // Stays hidden until animation 23 has ended; onSpineAnimationEnd is what shows it
            // again.
            next->setVisible(false);
            addCircuitSparkle(next);
        }
    }
    _currencyLayer = VirtualCurrencyLayer::create();
    if (_currencyLayer)
        addToUILayer(_currencyLayer, COUNTER_Z);
}

void ChocolateMakeScene::initSpine() {
    _kitchen = engine::SkeletonAnimation::createWithJsonFile(KITCHEN_JSON, KITCHEN_ATLAS, 1.0f);
    if (!_kitchen)
        return;
    _kitchen->setScale(1.0f);
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    _kitchen->setPosition(gameFramework::CFVec2(screen.width / 2, screen.height / 2, false, false));
    _kitchen->setBlendFunc(engine::BlendFunc::premultiplied());
    // This starts the whole chain: when "1" ends, the listener below brings in the first
    // ingredient and loops "2".
    _kitchen->setAnimation(TRACK_ONCE, "1", false);
    _kitchen->setCompleteListener([this](engine::TrackEntry* entry, int loops) {
        // The number is taken from the entry itself before the handler runs, because the handler
        // clears the tracks and starts other animations. It is reset to 0 afterwards so that a
        // call from outside the listener falls back to asking the track.
        _endedNumber = std::atoi(entry->getAnimationName().c_str());
        onSpineAnimationEnd(entry->getTrackIndex(), loops);
        _endedNumber = 0;
    });
    addToContentLayer(_kitchen, KITCHEN_Z);
}

// Skeleton bones keep their world coordinates relative to the skeleton, so they still have to go
// through the kitchen node to match touch and layer positions. An unknown bone gives the kitchen's
// own origin, and a missing kitchen gives (0, 0).
Vec2 ChocolateMakeScene::boneWorldPosition(const std::string& name) const {
    if (!_kitchen)
        return Vec2();
    engine::SkeletonBone* bone = _kitchen->findBone(name);
    if (!bone)
        return _kitchen->convertToWorldSpace(Vec2());
    return _kitchen->convertToWorldSpace(Vec2(bone->getWorldX(), bone->getWorldY()));
}

int ChocolateMakeScene::animationNumber(int track) const {
    engine::TrackEntry* entry = _kitchen ? _kitchen->getCurrent(track) : nullptr;
    return entry ? std::atoi(entry->getAnimationName().c_str()) : 0;
}

// Clears every track first, so the waiting loop cannot run on beside the new animation and report
// further ends. Needs a loaded kitchen, as does playLoop.
void ChocolateMakeScene::playOnce(int number) {
    _kitchen->clearTracks();
    _kitchen->setAnimation(TRACK_ONCE, numberName(number), false);
}

void ChocolateMakeScene::playLoop(int number) {
    _kitchen->clearTracks();
    _kitchen->setAnimation(TRACK_LOOP, numberName(number), true);
}

void ChocolateMakeScene::toolEnter() {
    // Step 7 is reached when the stirring is done. The end of animation 14 still calls this
    // method, and this test keeps a seventh utensil from appearing.
    if (_step >= 7)
        return;
    const Vec2 stove = boneWorldPosition(STOVE_BONE);
    char file[64];
    std::snprintf(file, sizeof file, INGREDIENT, 2 * _step);
    DragSprite* tool = DragSprite::create(file);
    if (!tool)
        return;
    const float w = gameFramework::SCREEN_SIZE.width;
    const engine::Size size = tool->getContentSize();
    // The utensil's centre rests 300 points plus half its height above the stove: with the stove
    // at 200 and a picture 100 tall, y is 550.
    const float y = stove.y + INGREDIENT_RAISE + size.height / 2;
    tool->setPosition(w + size.width, y);
    // Touch stays off during the slide, so a drag cannot compete with the move action. The resting
    // place is recorded only at the end, when the position is the middle of the screen and no
    // longer the starting point beyond the right edge.
    tool->setTouchEnable(false);
    tool->runAction(engine::Sequence::create(engine::MoveTo::create(SLIDE_SECONDS, Vec2(w / 2, y)),
                                             engine::CallFunc::create([tool] {
                                                 tool->setTouchEnable(true);
                                                 tool->setOriginalPosition(tool->getPosition());
                                             })));
    // Steps 1 to 5 are dropped once on a 100 by 100 square around the stove. Step 6 is the
    // stirring utensil, which reports its moves instead and gets a square of 300 by 300.
    if (_step <= 5) {
        tool->setResponseRect(engine::Rect(stove.x - 50, stove.y - 50, 100, 100));
        tool->setResponseCallback([this](engine::Ref* sender) { onToolRespond(sender); });
    } else {
        // Set for the stirring step only and cleared again in onExit.
        GameData::getInstance()->setChocolateMakeToolMixMusic(true);
        addLoadingbarCsb();
        tool->setResponseRect(engine::Rect(stove.x - 150, stove.y - 150, 300, 300));
        tool->setMoveCallback([this](engine::Ref* sender, Vec2 location) { onToolMoved(sender, location); });
    }
    tool->setName("chocolate_tool");
    addToContentLayer(tool, TOP_Z);
}

void ChocolateMakeScene::onToolRespond(engine::Ref* sender) {
    if (auto* node = dynamic_cast<engine::Node*>(sender))
        node->removeFromParent();
    // The step rises first, so the first ingredient takes it from 1 to 2 and starts animation 2 *
    // 2 - 1 = 3. When that ends, the same step yields picture 4 and loop 4.
    ++_step;
    const int number = 2 * _step - 1;
    engine::log("animation======>>>>>>>>%s", numberName(number).c_str());
    playOnce(number);
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    audio->stopAllEffect();
    if (number == 3) {
        audio->playEffect(SOUND_BOWL, false);
        return;
    }
    for (const PourSound& pour : POUR_SOUNDS) {
        if (pour.animation != number)
            continue;
        // Copied to locals because the callback runs after this method has returned; the pointer
        // refers to a string constant and stays valid.
        const char* fileName = pour.file;
        const bool loop = pour.loop;
        // The second delay counts from the start of the sound: for animation 9 the loop begins
        // after 1.0 second and is stopped 0.5 seconds later, at 1.5. The id of a loop is kept so
        // that onExit can end it if the screen is left in between.
        engine::Action* sounds = engine::Sequence::create(
            engine::DelayTime::create(pour.start), engine::CallFunc::create([this, fileName, loop] {
                const unsigned id = ZQAudioUtil::getInstance()->playEffect(fileName, loop);
                if (loop)
                    _loopIds.push_back(id);
            }),
            engine::DelayTime::create(pour.stop - pour.start),
            engine::CallFunc::create([] { ZQAudioUtil::getInstance()->stopAllEffect(); }));
        sounds->setTag(POUR_SOUND_TAG);
        runAction(sounds);
    }
}

void ChocolateMakeScene::onToolMoved(engine::Ref* sender, Vec2 /*location*/) {
    if (!_kitchen)
        return;
    const int p = _stirProgress;
    // True for the first move only, since each call adds to the progress. Clearing the tracks ends
    // waiting loop 12, and the end of "13" triggers nothing because its track is not one that
    // onSpineAnimationEnd handles.
    if (p == 0) {
        _kitchen->clearTracks();
        _kitchen->setAnimation(TRACK_STIR, "13", false);
    }
    engine::SkeletonBone* bone1 = _kitchen->findBone("LD/stir1");
    engine::SkeletonBone* bone7 = _kitchen->findBone("LD/stir7");
    engine::SkeletonBone* bone8 = _kitchen->findBone("LD/stir8");
    engine::Slot* slot1 = _kitchen->findSlot("LD/stir1");
    engine::Slot* slot2 = _kitchen->findSlot("LD/stir2");
    engine::Slot* slot3 = _kitchen->findSlot("LD/stir3");
    auto turn = [](engine::SkeletonBone* bone) {
        if (bone)
            bone->setRotation(bone->getRotation() + STIR_STEP);
    };
    auto fade = [](engine::Slot* slot, float by) {
        if (slot)
            slot->setAlpha(slot->getAlpha() + by);
    };
    // The stirring runs in five phases of 360, or 120 moves each, in which a turning bone gains
    // 360 in rotation. In the second phase slot 1 fades into slot 2, and in the fourth slot 2
    // fades into slot 3. The bones of both pictures turn during a crossfade, so the motion does
    // not halt while they change over.
    if (p < 360) {
        turn(bone1);
    } else if (p < 720) {
        turn(bone1);
        turn(bone7);
        fade(slot1, -STIR_FADE);
        fade(slot2, STIR_FADE);
    } else if (p < 1080) {
        turn(bone7);
    } else if (p < 1440) {
        turn(bone7);
        turn(bone8);
        fade(slot2, -STIR_FADE);
        fade(slot3, STIR_FADE);
    } else if (p < STIR_DONE) {
        turn(bone8);
    } else {
        ZQAudioUtil::getInstance()->stopAllEffect();
        // Progress gains 3 per move, so 600 moves reach 1800 and the next one arrives here.
        // Raising the step to 7 before animation 14 starts is what makes its end loop 2 * 7 = 14
        // without offering another utensil.
        ++_step;
        if (auto* node = dynamic_cast<engine::Node*>(sender))
            node->removeFromParent();
        playOnce(14);
        removeLoadingbarCsb();
    }
    _stirProgress = p + STIR_STEP;
    // The rotations above change only the bones' local values; this carries them through to the
    // world transforms.
    _kitchen->updateWorldTransform();
    if (_stirProgress < STIR_DONE && _loadingBarNode) {
        if (auto* bar = findViewByName<engine::ui::LoadingBar>(_loadingBarNode, LOADING_BAR))
            bar->setPercent(float(_stirProgress) / STIR_DONE * 100.0f);
    }
}

void ChocolateMakeScene::addLoadingbarCsb() {
    GameHelper* helper = GameHelper::getInstance();
    _loadingBarNode = helper->loadCSB(PLAN_LAYOUT, "");
    // Without the layout the stirring still works: onToolMoved checks the node before it touches
    // the bar.
    if (!_loadingBarNode)
        return;
    // Laid out on the visible area, the bar hangs below the corner buttons on every screen shape.
    engine::LayoutLoader::fitToVisibleArea(_loadingBarNode);
    _loadingBarTimeline = helper->getActionTimeLine(PLAN_LAYOUT, _loadingBarNode);
    addChild(_loadingBarNode, TOP_Z);
    if (engine::Timeline* timeline = _loadingBarTimeline) {
        timeline->setLastFrameCallFunc([timeline] { timeline->clearLastFrameCallFunc(); });
        timeline->play("in", false);
    }
    if (auto* bar = findViewByName<engine::ui::LoadingBar>(_loadingBarNode, LOADING_BAR))
        bar->setPercent(0);
}

void ChocolateMakeScene::removeLoadingbarCsb() {
    // Only the closing animation is played. The node stays a child of this layer, so the borrowed
    // pointers remain valid.
    if (_loadingBarNode && _loadingBarTimeline)
        _loadingBarTimeline->play("out", false);
}

void ChocolateMakeScene::onSpineAnimationEnd(int trackIndex, int /*loopCount*/) {
    if (!_kitchen)
        return;
    if (trackIndex == TRACK_ONCE) {
        const int n = _endedNumber ? _endedNumber : animationNumber(TRACK_ONCE);
        int next = 0;
        // Covers the ingredients and the end of the stirring. After animation 5 the step is 3, so
        // picture 6 slides in over loop 6.
        if (n <= 14) {
            next = 2 * _step;
            toolEnter();
        } else {
            // From here on each odd animation is followed by the even loop after it: 15 leads to
            // 16, and taps then lead through 17, 19, 21 and 23. The tap listener is added only at
            // 15, so earlier touches on the spoon do nothing.
            if (n == 15) {
                _spoonListener = GameHelper::getInstance()->addNodeEvent(
                    _kitchen, [this](GameHelper::_EventParams params) { onSpoonClicked(params); }, true);
            }
            _spoonBusy = false;
            next = n + 1;
            showSpoonTip();
        }
        playLoop(next);
        // The last tap's animation has ended and loop 24 remains as the closing picture. The
        // listener and the hint are let go and their fields set to null, because these pointers
        // are only borrowed and must not outlive what they point to.
        if (n == 23) {
            if (_spoonListener)
                engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_spoonListener);
            _spoonListener = nullptr;
            if (_spoonTipNode)
                _spoonTipNode->removeFromParent();
            _spoonTipNode = nullptr;
            _spoonTipTimeline = nullptr;
            if (_buttonLayer)
                _buttonLayer->setButtonVisable("btn_next", true);
        }
    } else if (trackIndex == TRACK_LOOP) {
        // A loop reports an end after each pass, and only 14 is acted on: after one pass it gives
        // way to 15. The other loops wait for the child.
        if ((_endedNumber ? _endedNumber : animationNumber(TRACK_LOOP)) == 14)
            playOnce(15);
    }
}

void ChocolateMakeScene::onSpoonClicked(GameHelper::_EventParams params) {
    // The busy flag holds from a tap until its animation ends. Without it a second tap would find
    // the loop track empty, read number 0 and start the story again at animation 1.
    if (!params.isTouchEnded() || _spoonBusy || !params.touch)
        return;
    const Vec2 spoon = boneWorldPosition(SPOON_BONE);
    if (!engine::Rect(spoon.x - 150, spoon.y - 45, 300, 90).containsPoint(params.touch->getLocation()))
        return;
    _spoonBusy = true;
    if (_spoonTipNode)
        _spoonTipNode->setVisible(false);
    // The loop's number is read before playOnce clears the tracks, so a tap during loop 16 starts
    // 17.
    playOnce(animationNumber(TRACK_LOOP) + 1);
    ZQAudioUtil::getInstance()->playEffect(SOUND_MILK, false);
    // Pouring follows the first sound after 2 seconds, and all effects stop at 3. The sequence
    // shares the pouring tag, so onExit cancels it too.
    engine::Action* sounds = engine::Sequence::create(
        engine::DelayTime::create(2.0f),
        engine::CallFunc::create([] { ZQAudioUtil::getInstance()->playEffect(SOUND_POUR, false); }),
        engine::DelayTime::create(1.0f),
        engine::CallFunc::create([] { ZQAudioUtil::getInstance()->stopAllEffect(); }));
    sounds->setTag(POUR_SOUND_TAG);
    runAction(sounds);
}

void ChocolateMakeScene::showSpoonTip() {
    // The hint is built once, placed where the spoon is at that moment, and afterwards only hidden
    // by a tap and shown again when the tap's animation ends.
    if (_spoonTipNode) {
        _spoonTipNode->setVisible(true);
        return;
    }
    GameHelper* helper = GameHelper::getInstance();
    _spoonTipNode = helper->loadCSB(CLICK_LAYOUT, "");
    if (!_spoonTipNode)
        return;
    _spoonTipTimeline = helper->getActionTimeLine(CLICK_LAYOUT, _spoonTipNode);
    _spoonTipNode->setPosition(boneWorldPosition(SPOON_BONE));
    addChild(_spoonTipNode, TOP_Z);
    if (_spoonTipTimeline)
        _spoonTipTimeline->play("click", true);
}

void ChocolateMakeScene::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The button reports every touch phase; acting on the release alone gives one scene change per
    // press.
    if (!node || type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    const std::string& name = node->getName();
    if (name == "btn_map") {
        SceneEnter::getInstance()->enterScene(SceneEnter::kMapScene, SceneEnter::kAdsDefault);
    } else if (name == "btn_next") {
        ZQRewardManager::getInstance()->clearDelegates();
        // Straight on to decorating, without the loading layer or a transition.
        engine::Director::getInstance()->replaceScene(ChocolateDiyScene::createScene());
    }
}

void ChocolateMakeScene::onEnter() {
    StudioLayer::onEnter();
    ZQAnalysis::getInstance()->beginEvent(ANALYTICS);
}

// The spoken line and the music wait for the end of the transition, so they do not start while the
// previous screen is still fading or sliding away.
void ChocolateMakeScene::onEnterTransitionDidFinish() {
    engine::Node::onEnterTransitionDidFinish();
    if (_buttonLayer)
        _buttonLayer->playEnterAction();
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    audio->playEffect(LEAD_LINE, false);
    audio->playBackGroundMusic(MUSIC);
}

void ChocolateMakeScene::onExit() {
    GameData::getInstance()->setChocolateMakeToolMixMusic(false);
    // The screen's own looping sounds (the pouring and the stirring) end with it; a timed pouring step
    // still pending would otherwise start its loop again over the next screen.
    stopAllActionsByTag(POUR_SOUND_TAG);
    // Stopped one by one, so effects that do not belong to this list are left alone. Ids stay
    // listed even after a timed stop has already silenced their loops.
    for (unsigned id : _loopIds)
        ZQAudioUtil::getInstance()->stopEffectBySoundId(id);
    _loopIds.clear();
    ZQAnalysis::getInstance()->endEvent(ANALYTICS);
    StudioLayer::onExit();
}

// Leads to the map like the map button, and additionally asks for a full-screen advertisement.
bool ChocolateMakeScene::onBackKeyDown() {
    SceneEnter::getInstance()->enterScene(SceneEnter::kMapScene, SceneEnter::kAdsDefault);
    ZQAdsManager::getInstance()->showFullAds("main");
    return true;
}
