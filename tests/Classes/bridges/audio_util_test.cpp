// The audio helper: switches, volumes, the remembered music and the voice channel, on the engine's audio
// engine without a sound device (it keeps its state and a record of what was started).
#include "bridge_test_files.h"

#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::AudioEngine;

// Tests the audio helper against the audio engine's state instead of real sound. Each test begins
// with restart(), which builds a helper from the settings store, and then compares the helper's
// switches and volumes, the engine's volumes and the record of started sounds. Helper and engine
// volumes are checked separately, because a muted channel is at 0 in the engine while the helper
// keeps its own setting. The voice channel is timed by engine frames, so it comes free only when a
// test runs them.
class AudioUtilTest : public testing::Test {
protected:
    void SetUp() override {
        // No sound device (an unknown driver): the engine then keeps its state and record of what started,
        // and these files need not be real sound.
        setenv("SDL_AUDIODRIVER", "no-device-in-tests", 1);
        for (const char* file : {"sounds/ui/bt_common.mp3", "m1.mp3", "m2.mp3", "fx.mp3", "voice.mp3"})
            folder.write(file, "not really sound");
        // Each test has its own settings file in a new folder, so switches and volumes saved by an
        // earlier test are not read back.
        engine::SettingsStore::getInstance().setFilePath(folder.path("data/settings.json"));
        // The audio engine is shared by the tests; music or log entries left from an earlier one
        // would spoil the counts.
        audio().stopBackgroundMusic();
        audio().clearPlayedLog();
    }
    // Runs before the member folder is destroyed, so the helper is gone while its files still
    // exist. The null makes the next getInstance() build a new helper.
    void TearDown() override {
        delete g_audioUtil;
        g_audioUtil = nullptr;
    }
    static AudioEngine& audio() { return AudioEngine::getInstance(); }
    /// A fresh helper, as at the next start, reading what the store holds.
    static ZQAudioUtil* restart() {
        delete g_audioUtil;
        g_audioUtil = nullptr;
        return ZQAudioUtil::getInstance();
    }
    // Counts entries that are music and have exactly this path; the same file started as an effect
    // does not count.
    static int musicStarts(const std::string& path) {
        int n = 0;
        for (const auto& played : audio().playedLog())
            n += played.isMusic && played.path == path;
        return n;
    }
    // Advances the engine in steps of 0.1 s without waiting. For 1.2 s that is about twelve
    // frames, enough to outlast a voice line of 1 s; rounding in the float sum can add one more.
    static void runFrames(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f)
            engine::Director::getInstance()->mainLoop(0.1f);
    }

    bridgetest::TempFolder folder;
};

TEST_F(AudioUtilTest, FirstStartHasEverythingOnAtFullVolume) {
    ZQAudioUtil* util = restart();
    EXPECT_TRUE(util->getAudioState());
    EXPECT_TRUE(util->getBgMusicState());
    EXPECT_TRUE(util->getEffectState());
    EXPECT_FLOAT_EQ(util->getBgVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
}

TEST_F(AudioUtilTest, SameMusicTwiceStartsOnceAndSetsHalfVolumeEachTime) {
    ZQAudioUtil* util = restart();
    util->playBackGroundMusic("m1.mp3");
    util->setBgMusicVolume(0.8f);
    util->playBackGroundMusic("m1.mp3");
    EXPECT_EQ(musicStarts("m1.mp3"), 1);
    // The second request leaves the running music alone but still sets the volume to 0.5,
    // replacing the 0.8 set in between.
    EXPECT_FLOAT_EQ(util->getBgVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.5f);
}

TEST_F(AudioUtilTest, MusicAskedForWhileAudioIsOffStartsWhenAudioIsSwitchedOn) {
    ZQAudioUtil* util = restart();
    util->switchAllAudio(); // off
    util->playBackGroundMusic("m2.mp3");
    // The request made while audio is off is only remembered; switching audio on turns it into one
    // looping start.
    EXPECT_EQ(musicStarts("m2.mp3"), 0);
    util->switchAllAudio(); // on
    EXPECT_EQ(musicStarts("m2.mp3"), 1);
    EXPECT_TRUE(audio().playedLog().back().loop);
    EXPECT_TRUE(restart()->getAudioState()); // saved
}

TEST_F(AudioUtilTest, EffectsAreGatedByTheAllAudioAndEffectSwitches) {
    ZQAudioUtil* util = restart();
    EXPECT_NE(util->playEffect("fx.mp3", false), ZQAudioUtil::NO_EFFECT);
    util->closeAllEffect();
    EXPECT_EQ(util->playEffect("fx.mp3", false), ZQAudioUtil::NO_EFFECT);
    util->openAllEffect();
    // Effects have just been opened again, so only the all-audio switch can cause the refusal
    // below.
    util->switchAllAudio();
    EXPECT_EQ(util->playEffect("fx.mp3", false), ZQAudioUtil::NO_EFFECT);
    EXPECT_EQ(util->playRandomEffect({}), ZQAudioUtil::NO_EFFECT);
}

TEST_F(AudioUtilTest, VoiceLineHoldsTheChannelForItsSecondsEvenWhenMuted) {
    ZQAudioUtil* util = restart();
    testing_support::LogCapture log;
    util->closeAllEffect();
    // With effects off nothing is started, yet the line takes the channel for its 1.0 s. The next
    // request, made with effects on, is therefore refused and logged, and the played log stays
    // empty.
    util->playModelEffect("voice.mp3", 1.0f);
    util->openAllEffect();
    util->playModelEffect("voice.mp3", 1.0f);
    const std::vector<std::string>& lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "model effect is playing."), lines.end());
    EXPECT_TRUE(audio().playedLog().empty());
    runFrames(1.2f);
    util->playModelEffect("voice.mp3", 1.0f);
    ASSERT_EQ(audio().playedLog().size(), 1u);
    EXPECT_EQ(audio().playedLog()[0].path, "voice.mp3");
    // Lets the second line's hold run out before TearDown deletes the helper.
    runFrames(1.2f);
}

TEST_F(AudioUtilTest, BlankVoiceLineIsSilentButHoldsTheChannel) {
    ZQAudioUtil* util = restart();
    testing_support::LogCapture log;
    util->playModelEffect(" ", 1.0f);
    util->playModelEffect("voice.mp3", 1.0f);
    const std::vector<std::string> lines = log.lines();
    EXPECT_TRUE(audio().playedLog().empty()) << "nothing is heard, and the next line waits";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "model effect is playing."), lines.end());
    // The busy message is expected in the log; a complaint about a missing file is not, since a
    // blank is accepted as a line without sound.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("no sound file"), std::string::npos) << "a blank names no file: " << line;
    runFrames(1.2f);
    util->playModelEffect("voice.mp3", 1.0f);
    ASSERT_EQ(audio().playedLog().size(), 1u);
    runFrames(1.2f);
}

TEST_F(AudioUtilTest, VolumesAreClampedAndIgnoredWhileTheirChannelIsOff) {
    ZQAudioUtil* util = restart();
    // The range is 0 to 1: 1.5 is cut to 1.0, and the -1 below is raised to 0.0.
    util->setBgMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(util->getBgVolume(), 1.0f);
    util->setEffectMusicVolume(-1);
    EXPECT_FLOAT_EQ(util->getEffectVolume(), 0.0f);
    util->closeBgMusic();
    // With music off the 0.3 is not stored for later either: the helper still holds the 1.0 from
    // the clamped call.
    util->setBgMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(util->getBgVolume(), 1.0f);
}

TEST_F(AudioUtilTest, VoiceSwitchMutesBothAndRestoresEffectsAtFullVolume) {
    ZQAudioUtil* util = restart();
    util->setEffectMusicVolume(0.4f);
    util->setBgMusicVolume(0.6f);
    util->switchAllAudioByVoice();
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.0f);
    // Music returns at its own 0.6, but effects return at 1.0 while the helper still reports 0.4.
    // The two differ until an effect volume is set again.
    util->switchAllAudioByVoice();
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(util->getEffectVolume(), 0.4f);
}

TEST_F(AudioUtilTest, AMutedGameStaysSilentThroughMusicRequestsTheSliderAndARestart) {
    ZQAudioUtil* util = restart();
    util->switchAllAudioByVoice(); // the home screen's mute box
    // The steps that follow are ones that set a volume or open a channel when the game is not
    // muted. Checking the switch and both engine volumes after them shows which one let sound
    // through.
    auto expectSilent = [&](const char* after) {
        EXPECT_FALSE(util->getAudioState()) << after;
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f) << after;
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.0f) << after;
    };
    util->playBackGroundMusic("m1.mp3"); // the next screen's music
    expectSilent("a screen's music request");
    util->setBgMusicVolume(0.8f * 0.5f); // the settings slider
    util->setEffectMusicVolume(0.8f);
    expectSilent("moving the slider");
    util->openBgMusic();
    util->openAllEffect();
    expectSilent("switching a channel on");
    // The new helper knows only what the store holds, so the mute has to be part of the saved
    // settings.
    util->saveAudioConfig();
    util = restart();
    expectSilent("a restart");
    util->playBackGroundMusic("m2.mp3");
    expectSilent("a screen's music request after the restart");

    // Unmuted, the sound comes back at what was set meanwhile (music: the screen's request).
    util->switchAllAudioByVoice();
    // The slider left music at 0.8 * 0.5 = 0.4, but the later request for m2.mp3 set 0.5, and that
    // is what returns. Effects come back at 1.0 and not at the slider's 0.8, which has to be set
    // again.
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
    util->setEffectMusicVolume(0.8f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.8f);
}

TEST_F(AudioUtilTest, ChannelOffAtStartGetsItsStoredVolumeWhenSwitchedOn) {
    ZQAudioUtil* util = restart();
    // Both volumes are set before the channels are closed, because a closed channel ignores a new
    // volume.
    util->setBgMusicVolume(0.7f);
    util->setEffectMusicVolume(0.6f);
    util->closeBgMusic();
    util->closeAllEffect();
    util = restart();
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.0f);
    // A request to a closed channel does not set the usual 0.5, so the stored 0.7 is still there
    // when music is opened.
    util->playBackGroundMusic("m1.mp3"); // remembered, not played
    util->openBgMusic();
    util->openAllEffect();
    EXPECT_EQ(musicStarts("m1.mp3"), 1);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.6f);
}

} // namespace
