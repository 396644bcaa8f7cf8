/*
 * Drives the one shared AudioEngine through effects, music, background decoding and suspension,
 * and checks ids, playing state, log lines and the record of played sounds. The SDL_AUDIODRIVER
 * variable decides whether a test runs without a device or on SDL's dummy one. The device opens on
 * first use, so a test picks its driver before the first play or preload, and calls end() before
 * switching to another.
 */
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "tests/support/tone_wav.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

using engine::AudioEngine;
using Played = engine::AudioEngine::PlayedSound;

namespace {

using testing_support::toneWav;

// Gives each test a temporary resource folder and a captured log. The engine is a singleton that
// outlives the fixture, so SetUp also resets the device, the played record and both volumes.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into its argument, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/audio_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        std::filesystem::create_directories(dir + "/sounds/ui");
        std::ofstream(dir + "/sounds/ui/click.wav", std::ios::binary) << toneWav(300);
        std::ofstream(dir + "/sounds/ui/other.wav", std::ios::binary) << toneWav(300);
        // This file exists but cannot be decoded, which separates decoding failures from missing
        // files.
        std::ofstream(dir + "/sounds/ui/broken.mp3", std::ios::binary) << "not a sound at all";
        engine::FileUtils::getInstance().setDefaultResourceRootPath(dir);
        engine::FileUtils::getInstance().setSearchPaths({});
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        sink = engine::addLogSink(
            [this](engine::LogPriority, const std::string&, const std::string& m) { lines.push_back(m); });
        audio.end();
        audio.clearPlayedLog();
        audio.setEffectsVolume(1.0f);
        audio.setBackgroundMusicVolume(1.0f);
    }
    void TearDown() override {
        audio.end();
        engine::removeLogSink(sink);
        unsetenv("SDL_AUDIODRIVER");
        std::filesystem::remove_all(dir);
    }
    // The variable is read when the device opens; setting it while a device is open changes
    // nothing until end() and the next use.
    void useDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    /// Plays `path` as looping music and takes it through pause, resume and stop.
    void expectMusicPausesResumesAndStops(const std::string& path) {
        // Used with and without a device, since the music state must read the same in both cases.
        EXPECT_TRUE(audio.playBackgroundMusic(path, true));
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        audio.pauseBackgroundMusic();
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        audio.resumeBackgroundMusic();
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        audio.stopBackgroundMusic();
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    }

    AudioEngine& audio = AudioEngine::getInstance();
    std::string dir;
    std::vector<std::string> lines;
    int sink = 0;
};

TEST_F(AudioEngineTest, WithoutADeviceIdsAndStateAreKept) {
    // SDL knows no driver of this name, so the device cannot open and the engine has to keep its
    // state without a mixer.
    useDriver("no-such-driver");
    const unsigned a = audio.playEffect("sounds/ui/click.wav");
    EXPECT_FALSE(audio.hasDevice());
    const unsigned b = audio.playEffect("sounds/ui/click.wav", true, 1.0f, -0.5f, 0.5f);
    const unsigned c = audio.playEffect("sounds/ui/other.wav", true);
    // A set drops duplicates, so size 3 means three different ids; 0 is kept for failure.
    EXPECT_EQ(std::set<unsigned>({a, b, c}).size(), 3u);
    EXPECT_EQ(std::set<unsigned>({a, b, c}).count(0), 0u);

    EXPECT_FALSE(audio.isEffectPlaying(a)) << "a silent one-shot is over at once";
    EXPECT_TRUE(audio.isEffectPlaying(b));
    // With no mixer to end a looping effect, it counts as playing until it is stopped.
    audio.stopEffect(b);
    EXPECT_FALSE(audio.isEffectPlaying(b));
    EXPECT_TRUE(audio.isEffectPlaying(c));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(c));

    expectMusicPausesResumesAndStops("sounds/ui/other.wav");
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "resume does not restart stopped music";

    // Both volumes are held within 0 to 1, and the getters return the limited value.
    audio.setBackgroundMusicVolume(1.5f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    audio.setEffectsVolume(-0.1f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    audio.setEffectsVolume(0.25f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.25f);

    // An entry holds the path, whether it was music, and whether it loops, in the order of the
    // play calls. Pausing, resuming and stopping add nothing.
    EXPECT_EQ(audio.playedLog(), (std::vector<Played>{{"sounds/ui/click.wav", false, false},
                                                      {"sounds/ui/click.wav", false, true},
                                                      {"sounds/ui/other.wav", false, true},
                                                      {"sounds/ui/other.wav", true, true}}));
    audio.clearPlayedLog();
    EXPECT_TRUE(audio.playedLog().empty());
}

TEST_F(AudioEngineTest, MissingFileGivesZeroAndALogLineAndIsNotRecorded) {
    // A missing file has to be reported the same way whether or not there is a device to play it
    // on.
    const char* drivers[] = {"no-such-driver", "dummy"};
    for (const char* driver : drivers) {
        SCOPED_TRACE(driver);
        audio.end();
        useDriver(driver);
        audio.preloadEffect("sounds/ui/click.wav"); // opens the device, which may log
        lines.clear();
        EXPECT_EQ(audio.playEffect("sounds/ui/missing.mp3"), 0u);
        EXPECT_EQ(audio.playEffect("sounds/ui"), 0u) << "a folder is no sound";
        EXPECT_FALSE(audio.playBackgroundMusic("sounds/missing.mp3", true));
        EXPECT_FALSE(audio.preloadEffect("sounds/ui/missing.mp3"));
        EXPECT_FALSE(audio.preloadEffectInBackground("sounds/ui/missing.mp3"));
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        // One line for each of the five failed calls above; asking whether music plays logs
        // nothing.
        EXPECT_EQ(lines.size(), 5u);
        EXPECT_TRUE(audio.playedLog().empty());
    }
}

TEST_F(AudioEngineTest, IdsNeverTakeTheMutedValue) {
    useDriver("no-such-driver");
    std::set<unsigned> ids;
    // A repeated id would leave the set with fewer than 100 members. The count of the played log
    // below also needs kPlayedLogSize to be at least 100, or the oldest entries would be gone.
    for (int i = 0; i < 100; ++i)
        ids.insert(audio.playEffect("sounds/ui/click.wav"));
    EXPECT_EQ(ids.size(), 100u);
    EXPECT_EQ(ids.count(0), 0u);
    EXPECT_EQ(ids.count(UINT_MAX), 0u);
    EXPECT_EQ(audio.playedLog().size(), 100u);
}

TEST_F(AudioEngineTest, PlayedLogKeepsOnlyTheMostRecent) {
    useDriver("no-such-driver");
    // Five more plays than the log holds, with alternating paths. For a size N the last play has
    // index N + 4. A log that kept the first N plays would end on index N - 1, which has the other
    // parity and so the other path.
    for (size_t i = 0; i < AudioEngine::kPlayedLogSize + 5; ++i)
        audio.playEffect(i % 2 ? "sounds/ui/click.wav" : "sounds/ui/other.wav");
    auto log = audio.playedLog();
    ASSERT_EQ(log.size(), AudioEngine::kPlayedLogSize);
    EXPECT_EQ(log.back().path,
              (AudioEngine::kPlayedLogSize + 4) % 2 ? "sounds/ui/click.wav" : "sounds/ui/other.wav");
}

// The dummy driver opens a real mixer that outputs nowhere, so decoding and channels are exercised.
TEST_F(AudioEngineTest, DummyDeviceDecodesAndTracksChannels) {
    useDriver("dummy");
    // The preload opens the device, so whatever that logs is cleared before the lines are counted.
    ASSERT_TRUE(audio.preloadEffect("sounds/ui/click.wav"));
    ASSERT_TRUE(audio.hasDevice());
    lines.clear();
    EXPECT_EQ(audio.playEffect("sounds/ui/broken.mp3"), 0u) << "undecodable data";
    EXPECT_EQ(lines.size(), 1u);

    const unsigned first = audio.playEffect("sounds/ui/click.wav", true, 1.0f, 0.7f, 0.8f);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(first));
    audio.stopEffect(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));

    const unsigned second = audio.playEffect("sounds/ui/other.wav", true); // likely on the freed channel
    ASSERT_NE(second, 0u);
    // The id of a stopped effect stays with the caller. If it were just a channel number, these
    // two calls would stop or pause the second sound.
    audio.stopEffect(first);
    audio.pauseEffect(first);
    EXPECT_TRUE(audio.isEffectPlaying(second)) << "a finished id must not reach a newer sound";
    audio.pauseAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(second)) << "a paused effect still holds its id";
    audio.resumeAllEffects();
    audio.setEffectsVolume(0.5f);
    // The effect is still looping here. Unloading has to end it, since the channel would otherwise
    // go on playing data that is gone.
    audio.unloadEffect("sounds/ui/other.wav");
    EXPECT_FALSE(audio.isEffectPlaying(second));

    expectMusicPausesResumesAndStops("sounds/ui/click.wav");
    EXPECT_FALSE(audio.playBackgroundMusic("sounds/ui/broken.mp3", true));

    // The broken effect and the broken music are absent: a sound is recorded when it starts, not
    // when it is asked for.
    EXPECT_EQ(audio.playedLog(), (std::vector<Played>{{"sounds/ui/click.wav", false, true},
                                                      {"sounds/ui/other.wav", false, true},
                                                      {"sounds/ui/click.wav", true, true}}));
}

// Effects asked for ahead are decoded on the device's thread and play as loaded ones: a failed decode
// says why when the effect is played, an effect let go of before its play is decoded again, and closing
// the device with decodes still queued frees what they made.
TEST_F(AudioEngineTest, EffectsDecodedAheadPlayAsLoadedOnesAndFailuresSayWhyWhenPlayed) {
    useDriver("dummy");
    ASSERT_TRUE(audio.preloadEffectInBackground("sounds/ui/click.wav"));
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_TRUE(audio.preloadEffectInBackground("sounds/ui/broken.mp3")) << "found; decoded later";
    EXPECT_TRUE(audio.preloadEffectInBackground("sounds/ui/click.wav")) << "asked again: one decode";
    lines.clear();
    // The decode may still be queued or running at this point; the play must return a usable id
    // all the same.
    const unsigned click = audio.playEffect("sounds/ui/click.wav", true);
    ASSERT_NE(click, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(click));
    EXPECT_EQ(audio.playEffect("sounds/ui/broken.mp3"), 0u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken.mp3"), std::string::npos);
    // SDL keeps its error text per thread. Read on the playing thread it could be empty, and the
    // message would end in the space before the reason, so the text has to be carried over from
    // the decoding thread.
    EXPECT_NE(lines[0].back(), ' ') << "the mixer's reason, from the decoding thread: " << lines[0];
    lines.clear();
    EXPECT_EQ(audio.playEffect("sounds/ui/broken.mp3"), 0u) << "a failure is not kept: tried again";
    EXPECT_EQ(lines.size(), 1u);

    // The unload may come before, during or after the decode. In each case the next play has to
    // load the effect afresh.
    audio.preloadEffectInBackground("sounds/ui/other.wav");
    audio.unloadEffect("sounds/ui/other.wav");
    const unsigned other = audio.playEffect("sounds/ui/other.wav", true);
    EXPECT_NE(other, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(other));

    // Both effects are loaded and looping; unloading them makes the next two requests real
    // decodes, so that end() has work to interrupt.
    audio.unloadEffect("sounds/ui/click.wav");
    audio.unloadEffect("sounds/ui/other.wav");
    audio.preloadEffectInBackground("sounds/ui/click.wav");
    audio.preloadEffectInBackground("sounds/ui/other.wav");
    audio.end(); // with decodes queued or under way (LeakSanitizer holds what they made to be freed)
    EXPECT_TRUE(audio.preloadEffectInBackground("sounds/ui/click.wav")) << "the device opens again";
    EXPECT_NE(audio.playEffect("sounds/ui/click.wav"), 0u);
}

// Going to the background holds every sound and coming back lets it go on, while the game's own pauses,
// stops and new sounds keep their meaning in between; with a device (dummy) and without.
TEST_F(AudioEngineTest, TheBackgroundHoldsWhatPlaysAndComingBackLetsItGoOn) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        audio.end();
        useDriver(driver);
        ASSERT_TRUE(audio.playBackgroundMusic("sounds/ui/click.wav", true));
        // One effect is left playing and one is paused by the game, so that the checks can tell
        // the engine's hold from the game's own pause.
        const unsigned playing = audio.playEffect("sounds/ui/click.wav", true);
        const unsigned pausedBefore = audio.playEffect("sounds/ui/other.wav", true);
        audio.pauseEffect(pausedBefore); // the game paused it itself
        ASSERT_TRUE(audio.isEffectPlaying(playing));
        ASSERT_FALSE(audio.isEffectPaused(playing));

        audio.suspend();
        // Suspending is a state, not a count: after two calls a single resume() is enough.
        audio.suspend(); // minimised, then hidden: one trip away
        EXPECT_TRUE(audio.isSuspended());
        // The two queries differ while suspended. Held music reads as not playing, but a held
        // effect still reads as playing and shows the hold through isEffectPaused.
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        EXPECT_TRUE(audio.isEffectPaused(playing));
        EXPECT_TRUE(audio.isEffectPlaying(playing)) << "held, not stopped";
        // A play in the background still succeeds and gives a real id; the sound begins held and
        // is let go by resume().
        const unsigned startedAway = audio.playEffect("sounds/ui/other.wav", true);
        ASSERT_NE(startedAway, 0u);
        EXPECT_TRUE(audio.isEffectPaused(startedAway)) << "a sound started in the background is not heard";

        audio.resume();
        EXPECT_FALSE(audio.isSuspended());
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        EXPECT_FALSE(audio.isEffectPaused(playing));
        EXPECT_FALSE(audio.isEffectPaused(startedAway));
        EXPECT_TRUE(audio.isEffectPaused(pausedBefore)) << "what the game paused waits for the game";
        audio.resumeAllEffects();
        EXPECT_FALSE(audio.isEffectPaused(pausedBefore));

        // Away, the game pauses the music (for a video) and stops one effect: both stay so.
        audio.suspend();
        // The music is already held at this point, so the pause changes nothing audible. It has to
        // be remembered as the game's own, or resume() would start the music again.
        audio.pauseBackgroundMusic();
        audio.stopEffect(playing);
        audio.resume();
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        EXPECT_FALSE(audio.isEffectPlaying(playing));
        EXPECT_TRUE(audio.isEffectPlaying(startedAway));
        audio.resumeBackgroundMusic();
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());

        // Music switched off away stays off; music started away plays on return.
        audio.suspend();
        // Unlike the pause above, a stop leaves nothing to come back to.
        audio.stopBackgroundMusic();
        audio.resume();
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        audio.suspend();
        // True means the music was accepted, not that it is heard: the next check finds it not
        // playing until resume().
        ASSERT_TRUE(audio.playBackgroundMusic("sounds/ui/other.wav", true));
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        audio.resume();
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        // Ends the looping sounds of this pass, including the effects paused and started along the
        // way, before the next driver is tried.
        audio.stopBackgroundMusic();
        audio.stopAllEffects();
    }
}

} // namespace
