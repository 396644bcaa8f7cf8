// The map's pop-ups and the home screen: the phone call's dialogue and its single finish, the messages'
// voice buttons, the settings' volume and rating reward, the rate-us timing, the age wheel's snap, and
// screens whose layout is missing.
#include "home_fixture.h"

#include "GameFramework/FrameworkExpanded/GridView/CorrectUIScrollView.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/clock.h"
#include "engine/input/notification_center.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "scenes/economy/GotCSBLayer.h"
#include "scenes/home/HomeScene.h"
#include "scenes/map/CallLayer.h"
#include "scenes/map/ChooseAgeLayer.h"
#include "scenes/map/MessageLayer.h"
#include "scenes/map/RatingGuideLayer.h"
#include "scenes/map/SettingLayer.h"

#include <cmath>

namespace home_test {
namespace {

using engine::Vec2;

// The audio object and the rating state are static and outlive a test, so whatever a case mutes,
// turns down or closes has to be put back before the next one starts.
class PopupTest : public HomeFixture {
protected:
    void TearDown() override {
        ZQAudioUtil* audio = ZQAudioUtil::getInstance();
        // switchAllAudioByVoice flips the switch both ways, and a test below uses the same call to
        // mute, so an unguarded call here would silence a game that is already audible.
        if (!audio->getAudioState())
            audio->switchAllAudioByVoice();
        if (!audio->getBgMusicState())
            audio->openBgMusic();
        if (!audio->getEffectState())
            audio->openAllEffect();
        // The slider test leaves the music at 0.5 and the effects at 0.4; both go back to full.
        audio->setBgMusicVolume(1);
        audio->setEffectMusicVolume(1);
        RatingGuideLayer::resetRun();
        HomeFixture::TearDown();
    }
    std::string subtitle() {
        auto* text = dynamic_cast<engine::ui::Text*>(find("Text"));
        return text ? text->getString() : "<none>";
    }
    // A node that doesn't exist counts as not shown, so only a true answer proves that the name is
    // in the layout.
    bool shown(const char* name) {
        engine::Node* node = find(name);
        return node && node->isVisible();
    }
};

TEST_F(PopupTest, ThePhoneCallPlaysItsLinesAndFinishesOnce) {
    CallLayer* call = CallLayer::showCallLayer(find(""));
    ASSERT_NE(call, nullptr);
    driver->advance(0.6f);
    EXPECT_TRUE(played("sounds/ui/ring.mp3"));
    EXPECT_FALSE(shown("dialog_box"));

    // One button both answers and hangs up, so this pointer serves the whole call.
    engine::Node* answer = find("btn_answer");
    tapNode(answer);
    EXPECT_TRUE(call->isAnswered());
    driver->advance(1.1f);
    EXPECT_TRUE(shown("dialog_box"));
    EXPECT_EQ(subtitle(), "嗨，丽莎，你的工作怎么样？你明天有空吗？");
    EXPECT_TRUE(shown("chris"));
    EXPECT_FALSE(shown("lisa_3"));
    // With the 1.1 s above this makes 2.1 s since the answer, just past that limit.
    driver->advance(1.0f); // the panel listens from 2 s on

    const Vec2 panel(320, 900);
    for (int line = 2; line <= 6; ++line) {
        driver->advance(2.1f); // past the input lock of the previous tap
        driver->tap(panel);
        EXPECT_EQ(call->getLineNumber(), line);
    }
    EXPECT_EQ(subtitle(), "好哒，明天见！");
    EXPECT_TRUE(played("sounds/voice/woman_6.mp3"));
    EXPECT_TRUE(call->isDialogueFinished());

    driver->advance(2.1f); // the press of line 6 still locked the screen
    tapNode(answer);       // hang up
    EXPECT_TRUE(call->isAsideShown());
    EXPECT_EQ(subtitle(), "嗯，我需要以不同的方式打扮，给他一个惊喜！");
    // Hanging up has reset isAnswered, so this tap could pass for a fresh answer; the line number
    // staying at 6 shows that the dialogue didn't restart.
    tapNode(answer); // a second tap must not start the dialogue again
    EXPECT_FALSE(call->isAnswered());
    EXPECT_EQ(call->getLineNumber(), 6);

    // The posts are counted because the stored flag can't show a duplicate: it reads true after
    // one finish or after two.
    int posted = 0;
    engine::NotificationCenter::getInstance().addObserver(this, "finishDialog",
                                                          [&](engine::Ref*) { ++posted; });
    engine::ui::Button* done = call->getDoneButton();
    ASSERT_NE(done, nullptr);
    // The point is taken before the first tap. That tap takes the layout away, so the second one
    // must not ask the button where it is.
    const Vec2 at = centreOf(done);
    driver->tap(at);
    driver->tap(at);
    engine::NotificationCenter::getInstance().removeObserver(this, "finishDialog");
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(store().getBoolForKey("finishDialog", false));
    EXPECT_EQ(call->getRootNode(), nullptr) << "the layout goes after the press";
    EXPECT_FALSE(call->isLive());
}

TEST_F(PopupTest, AMessageButtonSpeaksItsLineAndOthersAreIgnored) {
    MessageLayer* messages = MessageLayer::showMessageLayer(find(""));
    ASSERT_NE(messages, nullptr);
    driver->advance(0.5f);
    auto* fourth = dynamic_cast<engine::ui::Button*>(find("btn_play_4"));
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(MessageLayer::messageNumberOf("btn_play_4"), 4);
    // Zero means "not a message button". The names try a missing number, 0 and 7 just outside the
    // range, two digits, and a valid number behind the wrong prefix.
    for (const char* name : {"btn_play", "btn_play_0", "btn_play_7", "btn_play_12", "btn_back_1", "Panel_1"})
        EXPECT_EQ(MessageLayer::messageNumberOf(name), 0) << name;

    driver->clearSounds();
    messages->playTextMessageVoice(fourth);
    EXPECT_TRUE(played("sounds/voice/woman_4.mp3"));
    EXPECT_EQ(messages->getCurrentButton(), fourth);
    // A button of another name does nothing (it once indexed the voice table with garbage).
    engine::RefPtr<engine::ui::Button> stray(engine::ui::Button::create("res/assets_ld/map/btn_play.png"));
    // The stray button was never added to the scene, so it can't be tapped; its click is handed
    // straight to the handler.
    stray->setName("btn_play_99");
    messages->onBtnClick(stray.get(), engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(messages->getCurrentButton(), fourth);

    // A play, then the close: no timer may reach the play buttons once the layout is gone.
    auto* first = dynamic_cast<engine::ui::Button*>(find("btn_play_1"));
    ASSERT_NE(first, nullptr);
    messages->playTextMessageVoice(first);
    messages->close();
    // No frame runs between the close and this call, so what is tested is the closing state itself
    // and not a layout that has already gone.
    messages->playTextMessageVoice(first); // ignored while closing
    driver->advance(6.0f);
    // The layer is asked after its layout has gone, so it must outlive the layout and clear its
    // root pointer.
    EXPECT_EQ(messages->getRootNode(), nullptr);
    EXPECT_EQ(find("btn_play_1"), nullptr);
}

TEST_F(PopupTest, TheSettingsSliderSetsHalfTheMusicAndAllTheEffects) {
    SettingLayer* panel = SettingLayer::showInNode(find(""), [](std::string&) {});
    ASSERT_NE(panel, nullptr);
    driver->advance(0.5f);
    EXPECT_TRUE(played("sounds/ui/bt_pop.mp3"));
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    // Full slider: the effects get 100 / 100 = 1.0 and the music half of that, 0.5.
    panel->onVolumeChanged(100);
    EXPECT_FLOAT_EQ(audio->getBgVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio->getEffectVolume(), 1.0f);

    tapNode(find("btn_music")); // music off: the slider now moves the effects only
    EXPECT_FALSE(audio->getBgMusicState());
    panel->onVolumeChanged(40);
    // With the music on, 40 would have set it to 0.2; the old 0.5 shows that the slider left it
    // alone, while the effects took 40 / 100 = 0.4.
    EXPECT_FLOAT_EQ(audio->getBgVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio->getEffectVolume(), 0.4f);
    tapNode(find("btn_music"));
    EXPECT_TRUE(audio->getBgMusicState());

    // Forgets the earlier sounds, so the one checked next can only come from the close button.
    driver->clearSounds();
    tapNode(find("btn_close"));
    EXPECT_TRUE(played("sounds/ui/bt_common.mp3"));
    driver->advance(0.5f);
    EXPECT_TRUE(all<SettingLayer>().empty());

    // The rating result pays even with the panel gone.
    SettingLayer::showRatingReward();
    driver->step(2);
    // The default is true, so this passes only if the reward has really written false; a key that
    // was never stored would fail.
    EXPECT_FALSE(store().getBoolForKey("KEY_RATED_FLAG", true));
    // An assertion, since front() on an empty list is undefined.
    ASSERT_EQ(all<GotCSBLayer>().size(), size_t(1));
    EXPECT_EQ(all<GotCSBLayer>().front()->getCount(), 50);
}

TEST_F(PopupTest, TheRatePromptWaitsOneFullDay) {
    const int64_t now = engine::Clock::nowMilliseconds();
    // One day is 24 * 60 * 60 * 1000 = 86,400,000 ms. The limit itself already counts as a full
    // day, and one millisecond less does not.
    struct Case {
        int64_t sinceFirstLaunch;
        bool offered;
    } cases[] = {{0, false}, {86'399'999, false}, {86'400'000, true}, {86'400'001, true}};
    for (const Case& c : cases) {
        // The first launch is kept as text holding milliseconds, so a launch that long ago is now
        // minus the wait.
        store().setStringForKey("first install game time key", std::to_string(now - c.sinceFirstLaunch));
        EXPECT_EQ(RatingGuideLayer::isShowRateCountTime(), c.offered) << c.sinceFirstLaunch;
    }
    // Unreadable text must mean "not yet". Read as 0 it would put the first launch at the start of
    // the clock, and the prompt would be offered at once.
    store().setStringForKey("first install game time key", "not a number");
    EXPECT_FALSE(RatingGuideLayer::isShowRateCountTime());
    // Without the platform's rating entry the prompt never shows, whatever the time.
    store().setStringForKey("first install game time key", std::to_string(now - 2 * 86'400'000LL));
    EXPECT_EQ(RatingGuideLayer::showInNode(find(""), 0), nullptr);
}

TEST_F(PopupTest, ARatingResultPaysAndClosesOnlyALivePrompt) {
    // The result arrives with no prompt at all.
    RatingGuideLayer::showRatingReward();
    driver->step(2);
    EXPECT_FALSE(store().getBoolForKey("KEY_RATED_FLAG", true));
    EXPECT_EQ(all<GotCSBLayer>().size(), size_t(1));

    // And while one is up: it goes after "out".
    RatingGuideLayer* prompt = RatingGuideLayer::create(nullptr, 0);
    ASSERT_NE(prompt, nullptr);
    // The prompt is created and added by hand because showInNode returns null here, as the
    // previous test shows.
    find("")->addChild(prompt, 100);
    prompt->showRatingGuideLayer();
    driver->advance(0.5f);
    EXPECT_EQ(RatingGuideLayer::getLivePrompt(), prompt);
    RatingGuideLayer::showRatingReward();
    // Leaves time for the closing animation. The static live pointer must be cleared along with
    // the layer, or the next rating result would reach a freed prompt.
    driver->advance(0.6f);
    EXPECT_TRUE(all<RatingGuideLayer>().empty());
    EXPECT_EQ(RatingGuideLayer::getLivePrompt(), nullptr);

    // The close button keeps it away for the rest of the run.
    run(engine::Scene::create());
    // The new scene is empty, so the reward layers opened above are gone and "btn_close" can only
    // be this prompt's.
    prompt = RatingGuideLayer::create(nullptr, 0);
    find("")->addChild(prompt, 100);
    driver->advance(0.5f);
    tapNode(find("btn_close"));
    EXPECT_TRUE(RatingGuideLayer::isClosedThisRun());
}

TEST_F(PopupTest, TheAgeWheelCentresTheNearestNumber) {
    engine::Layer* holder = engine::Layer::create();
    find("")->addChild(holder);
    ChooseAgeLayer* wheel = ChooseAgeLayer::create();
    // Half the wheel's width to the left of 320 puts its middle at x = 320, the point where the
    // chosen number has to stop.
    wheel->setPosition(320 - ChooseAgeLayer::WHEEL_WIDTH / 2, 400);
    holder->addChild(wheel);
    int reported = 0;
    wheel->ageCallback = [&](int age) { reported = age; };
    driver->advance(1.5f);
    EXPECT_EQ(wheel->getCurrentItem(), nullptr) << "nothing is centred before the first drag";
    driver->advance(1.0f);

    const Vec2 centre(320, 400 + ChooseAgeLayer::WHEEL_HEIGHT / 2);
    driver->drag(centre, centre + Vec2(-37, 0), 8);
    driver->step(2);
    engine::Label* chosen = wheel->getCurrentItem();
    ASSERT_NE(chosen, nullptr);
    // Local coordinates start at the label's left edge, so half its width is its middle whatever
    // its anchor; the conversion also takes in the scale of 1.3.
    const Vec2 at = chosen->convertToWorldSpace(Vec2(chosen->getContentSize().width / 2, 0));
    EXPECT_NEAR(at.x, 320, 0.5f);
    EXPECT_FLOAT_EQ(chosen->getScale(), 1.3f);

    // Dragged far to the right the row wraps: 50 comes in front of 1.
    driver->drag(centre, centre + Vec2(700, 0), 70);
    driver->step(2);
    EXPECT_NE(wheel->getFirstItem()->getTag(), 1);

    // Far away from every number the snap still centres the nearest one.
    engine::Label* leftmost = wheel->getFirstItem();
    // The first item is remembered before this jump, because moving the row can wrap it and change
    // which item comes first.
    wheel->getScrollView()->setInnerContainerPosition(Vec2(-100'000, 0));
    driver->step(2);
    chosen = wheel->getCurrentItem();
    EXPECT_EQ(chosen, leftmost);
    ASSERT_NE(chosen, nullptr);

    // The tag is the age to be reported. It is read now because the touch below removes the wheel,
    // and its labels with it.
    const int tag = chosen->getTag();
    // The sender is null, so the handler must work from the centred item alone.
    wheel->touchEvent(nullptr, engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(reported, tag);
    EXPECT_TRUE(played("sounds/ui/magic.mp3"));
    EXPECT_TRUE(holder->getChildren().empty());
}

TEST_F(PopupTest, TheHomeScreenSpeaksTheTitleOnlyAfterTheSplashAndMutesByItsBox) {
    store().setBoolForKey("firstInHome", true);
    run(HomeScene::createScene());
    driver->advance(0.5f);
    EXPECT_TRUE(played("sounds/voice/title.mp3"));
    // The flag is set by hand, so the silent visit doesn't depend on who clears it in the game.
    store().setBoolForKey("firstInHome", false);
    driver->clearSounds();
    run(HomeScene::createScene());
    driver->advance(0.5f);
    EXPECT_FALSE(played("sounds/voice/title.mp3"));

    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    auto* box = dynamic_cast<engine::ui::CheckBox*>(find("e_btn_music"));
    ASSERT_NE(box, nullptr);
    // The box toggles, so starting from muted would turn every check below around. A selected box
    // means muted.
    ASSERT_TRUE(audio->getAudioState());
    tapNode(box);
    EXPECT_FALSE(audio->getAudioState());
    EXPECT_TRUE(box->isSelected());
    tapNode(box);
    EXPECT_TRUE(audio->getAudioState());
    EXPECT_FALSE(box->isSelected());

    tapNode(find("btn_play"));
    EXPECT_EQ(requestedScene(), 2);
}

TEST_F(PopupTest, TheHomeScreensMuteBoxOpensShowingTheSavedSwitch) {
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    ASSERT_TRUE(audio->getAudioState());
    // Muted before the screen exists, so the box has to read the saved state while it is built and
    // can't rely on a tap.
    audio->switchAllAudioByVoice(); // muted on an earlier visit, or before a restart
    run(HomeScene::createScene());
    driver->advance(0.5f);
    auto* box = dynamic_cast<engine::ui::CheckBox*>(find("e_btn_music"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSelected()) << "the box shows sound on while the game is muted";
    // Asks the engine and not ZQAudioUtil: the saved switch could still say muted while a new
    // music request had raised the real volume.
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicVolume(), 0.0f)
        << "the home screen's music request brought the sound back";

    tapNode(box);
    EXPECT_TRUE(audio->getAudioState());
    EXPECT_FALSE(box->isSelected());
    // A second visit with the sound on rules out a box that simply opens selected. It is looked up
    // again because the old one belonged to the replaced scene.
    run(HomeScene::createScene());
    driver->advance(0.5f);
    box = dynamic_cast<engine::ui::CheckBox*>(find("e_btn_music"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isSelected());
}

TEST_F(PopupTest, WithoutTheirLayoutsThePopupsAreNotBuiltAndHomeStillOpens) {
    engine::FileUtils::getInstance().setDefaultResourceRootPath(folder.string() + "/");
    // Paths that were already resolved are cached, so without this the layouts could still be
    // found under the old root.
    engine::FileUtils::getInstance().purgeCachedEntries();
    engine::Node* parent = find("");
    EXPECT_EQ(CallLayer::showCallLayer(parent), nullptr);
    EXPECT_EQ(MessageLayer::showMessageLayer(parent), nullptr);
    EXPECT_EQ(SettingLayer::showInNode(parent, nullptr), nullptr);
    EXPECT_EQ(CallLayer::showCallLayer(nullptr), nullptr);
    engine::Scene* home = HomeScene::createScene();
    run(home);
    driver->advance(0.5f);
    EXPECT_EQ(find("btn_play"), nullptr);
    // Even without its layout the home scene must hold something and not be an empty screen.
    EXPECT_FALSE(home->getChildren().empty());
}

} // namespace
} // namespace home_test
