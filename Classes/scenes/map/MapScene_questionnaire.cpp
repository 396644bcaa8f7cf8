// The first-run questions on the town map: boy or girl, then age on the number wheel. Only the fact that a
// question was answered is saved (at the tap, not when its animation ends); the answers go to analytics.
#include "scenes/map/MapScene.h"

#include "GameFramework/KestroLibrary/ZQAnalysis.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "engine/layout/layout_loader.h"
#include "engine/ui/button.h"
#include "scenes/map/ChooseAgeLayer.h"

#include <memory>
#include <string>

namespace {

constexpr const char* GENDER_LAYOUT = "res/question_1.csb";
constexpr const char* AGE_LAYOUT = "res/question_2.csb";
// Both flags are read with a default of false, so a fresh install counts as unanswered. SEX_KEY
// also opens the way to the age question: countAge does nothing until it is true.
constexpr const char* SEX_KEY = "count_sex_finish";
constexpr const char* AGE_KEY = "count_age_finish";
constexpr const char* SOUND_POP = "sounds/ui/bt_pop.mp3";
constexpr const char* SOUND_COMMON = "sounds/ui/bt_common.mp3";
constexpr int QUESTION_Z = 200;
constexpr int WHEEL_Z = 100;

engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

// The flush follows at once, so the answer does not wait for some later save and the question is
// not asked again if the app is closed right after the tap.
void saveAnswered(const char* key) {
    settings().setBoolForKey(key, true);
    settings().flush();
}

// Accepts null because the callers pass the results of name lookups, and a layout may lack a part.
void setShown(engine::Node* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

/// Plays "out" once and removes the question's root at its last frame (at once without the animation).
void playOutThen(engine::Timeline* timeline, std::function<void()> then) {
    if (!timeline || !timeline->hasAnimation("out")) {
        then();
        return;
    }
    timeline->play("out", false);
    timeline->setLastFrameCallFunc([timeline, then] {
        timeline->clearLastFrameCallFunc();
        then();
    });
}

/// A question's layout over the visible area, with its timeline playing "in"; null when it does not load.
engine::Node* loadQuestion(const char* file, engine::Timeline*& timeline) {
    GameHelper* helper = GameHelper::getInstance();
    engine::Node* root = helper->loadCSB(file);
    // Cleared before the load result is checked, so a caller never keeps an old timeline when null
    // is returned. A root can also come back with a null timeline; playOutThen handles that case.
    timeline = nullptr;
    if (!root)
        return nullptr;
    engine::LayoutLoader::fitToVisibleArea(root);
    timeline = helper->getActionTimeLine(file, root);
    if (timeline)
        timeline->play("in", false);
    return root;
}

} // namespace

// Shows the gender question unless it was answered before. The two pictures only move the marks
// and reveal the next button; the answer is taken when that button is released, and the same
// release starts countAge.
void MapScene::countSex() {
    if (settings().getBoolForKey(SEX_KEY, false))
        return;
    ZQAudioUtil::getInstance()->playEffect(SOUND_POP, false);
    engine::Timeline* timeline = nullptr;
    engine::Node* root = loadQuestion(GENDER_LAYOUT, timeline);
    if (!root)
        return;
    addToUILayer(root, QUESTION_Z);
    auto* next = findViewByName<engine::ui::Button>(root, "next");
    auto* girl = findViewByName<engine::Node>(root, "girl_17");
    auto* boy = findViewByName<engine::Node>(root, "boy_16");
    auto* girlMark = findViewByName<engine::Node>(root, "point_2");
    auto* boyMark = findViewByName<engine::Node>(root, "point_1");
    // Nothing is chosen at the start. The next button appears with the first choice, so the
    // question cannot be finished without one.
    setShown(next, false);
    setShown(girlMark, false);
    setShown(boyMark, false);

    GameHelper* helper = GameHelper::getInstance();
    // The visible mark is the only record of the choice: no variable holds it, and the next
    // button's listener reads it back from the marks. A tap on the other picture passes the marks
    // in the opposite order, so one mark at most is shown.
    auto choose = [next](engine::Node* shownMark, engine::Node* hiddenMark) {
        setShown(next, true);
        setShown(shownMark, true);
        setShown(hiddenMark, false);
        ZQAudioUtil::getInstance()->playEffect(SOUND_COMMON, false);
    };
    if (girl)
        helper->addNodeEvent(
            girl,
            [choose, girlMark, boyMark](GameHelper::_EventParams p) {
                if (p.isTouchEndedInSide())
                    choose(girlMark, boyMark);
            },
            true);
    if (boy)
        helper->addNodeEvent(
            boy,
            [choose, girlMark, boyMark](GameHelper::_EventParams p) {
                if (p.isTouchEndedInSide())
                    choose(boyMark, girlMark);
            },
            true);
    if (!next)
        return;
    // From here the button no longer answers to "next"; the pointer found above stays valid, but a
    // new lookup has to use "btn_sex".
    next->setName("btn_sex");
    // The button stays touchable while the question goes out; only its first release counts.
    auto answered = std::make_shared<bool>(false);
    next->addTouchEventListener([this, root, timeline, girlMark, boyMark,
                                 answered](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED || *answered)
            return;
        *answered = true;
        ZQAudioUtil::getInstance()->playEffect(SOUND_COMMON, false);
        // Must come before countAge below, which returns at once while this flag is false.
        saveAnswered(SEX_KEY);
        playOutThen(timeline, [root] { root->removeFromParent(); });
        if (girlMark && girlMark->isVisible())
            ZQAnalysis::getInstance()->sendEvent("GirlSex", "GirlSex");
        else if (boyMark && boyMark->isVisible())
            ZQAnalysis::getInstance()->sendEvent("BoySex", "BoySex");
        countAge();
    });
}

// Runs only between the two answers: gender saved, age not yet. The ageQuestion field is the third
// guard and keeps a second call from stacking another question over the one on screen.
void MapScene::countAge() {
    if (!settings().getBoolForKey(SEX_KEY, false) || settings().getBoolForKey(AGE_KEY, false) || ageQuestion)
        return;
    ZQAudioUtil::getInstance()->playEffect(SOUND_POP, false);
    engine::Timeline* timeline = nullptr;
    ageQuestion = loadQuestion(AGE_LAYOUT, timeline);
    if (!ageQuestion)
        return;
    addToUILayer(ageQuestion, QUESTION_Z);

    ChooseAgeLayer* wheel = ChooseAgeLayer::create();
    if (auto* panel = findViewByName<engine::Node>(ageQuestion, "k"))
        panel->addChild(wheel, WHEEL_Z);
    else
        engine::log("MapScene::countAge: %s has no panel k; the wheel is not shown", AGE_LAYOUT);
    // Receives the age from the wheel as a number and passes it on as text, 7 as "7". The age
    // itself is not written to the settings.
    wheel->ageCallback = [](int age) {
        engine::log("age=======>%d", age);
        ZQAnalysis::getInstance()->sendEvent("Age", std::to_string(age));
    };
    auto* ok = findViewByName<engine::ui::Button>(ageQuestion, "ok");
    if (!ok)
        return;
    // Hidden until moveScrollNotification reveals it, so the age cannot be confirmed before that
    // notification arrives. The new name is the one that method searches for; change both
    // together.
    ok->setVisible(false);
    ok->setName("btn_age");
    // The reference held by the listener keeps the wheel alive as long as the button can call it,
    // also when panel "k" is missing and no parent owns the wheel.
    engine::RefPtr<ChooseAgeLayer> keepWheel(wheel);
    ok->addTouchEventListener(
        [this, timeline, keepWheel](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            auto* button = dynamic_cast<engine::ui::Button*>(sender);
            if (type != engine::ui::Widget::TouchEventType::ENDED || !button || !button->isTouchEnabled())
                return;
            // Switching touch off makes the check above reject a later release, so the answer is
            // taken once even while "out" is still playing.
            button->setTouchEnabled(false);
            // The release is handed on to the wheel, which knows the chosen age; this listener
            // never reads it.
            keepWheel->touchEvent(button, type);
            ZQAudioUtil::getInstance()->playEffect(SOUND_COMMON, false);
            saveAnswered(AGE_KEY);
            playOutThen(timeline, [this] {
                if (!ageQuestion)
                    return;
                // The field is reset along with the node, because countAge and
                // moveScrollNotification both take a non-null ageQuestion as a question on screen.
                // The phone-call offer comes last, when the question has left the town.
                ageQuestion->removeFromParent();
                ageQuestion = nullptr;
                showCall();
            });
        });
}

// Reveals the OK button of the age question. Without a question it does nothing, and once the
// button is visible further notifications change nothing.
void MapScene::moveScrollNotification(engine::Ref*) {
    if (!ageQuestion)
        return;
    if (auto* ok = findViewByName<engine::ui::Button>(ageQuestion, "btn_age"); ok && !ok->isVisible())
        ok->setVisible(true);
}
