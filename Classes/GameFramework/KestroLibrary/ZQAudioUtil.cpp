#include "GameFramework/KestroLibrary/ZQAudioUtil.h"

#include "GameFramework/KestroLibrary/utils/FileUtility.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"

#include <algorithm>
#include <cstdlib>

const char* KEY_ALL_AUDIO = "AllAudio";
const char* KEY_VOICE_AUDIO = "VoiceAudio";
const char* KEY_BG_MUSIC = "BgMusic";
const char* KEY_EFFECT_MUSIC = "EffectMusic";
const char* KEY_BG_VOLUME = "BgVolume";
const char* KEY_EFFECT_VOLUME = "EffectVolume";

ZQAudioUtil* g_audioUtil = nullptr;

namespace {

constexpr const char* VOICE_TIMER_KEY = "BRNAudio";
constexpr const char* SWITCH_CLICK_SOUND = "sounds/ui/bt_common.mp3";
// A screen's music plays at half volume.
constexpr float SCREEN_MUSIC_VOLUME = 0.5f;
// After this many update calls the voice channel is freed on every call.
constexpr float VOICE_RELEASE_FRAMES = 240;
constexpr const char* SOUND_FOLDERS[] = {"sounds/ui", "sounds/voice", "sounds/tool"};

float clampVolume(float v) {
    return v < 0 ? 0.0f : v >= 1 ? 1.0f : v;
}

} // namespace

ZQAudioUtil* ZQAudioUtil::getInstance() {
    if (!g_audioUtil) {
        g_audioUtil = new ZQAudioUtil(); // lives as long as the process
        g_audioUtil->loadAudioConfig();
    }
    return g_audioUtil;
}

ZQAudioUtil::ZQAudioUtil() : _audio(engine::AudioEngine::getInstance()) {}

ZQAudioUtil::~ZQAudioUtil() {
    // The voice-line timer calls this object: it goes with it.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void ZQAudioUtil::playBackGroundMusic(const std::string& file) {
    const bool changed = file != _currentMusic;
    if (changed)
        _currentMusic = file;
    if (!_allAudio || !_bgMusic)
        return;
    if (_currentMusic.empty()) {
        _audio.stopBackgroundMusic();
        return;
    }
    if (changed) {
        _audio.stopBackgroundMusic();
        _audio.playBackgroundMusic(_currentMusic, true);
    }
    setBgMusicVolume(SCREEN_MUSIC_VOLUME);
}

void ZQAudioUtil::stopBackGroundMusic() {
    _audio.stopBackgroundMusic();
}

void ZQAudioUtil::pauseBackgroundMusic() {
    _audio.pauseBackgroundMusic();
}

void ZQAudioUtil::resumeBackgroundMusic() {
    if (_allAudio && _bgMusic)
        _audio.resumeBackgroundMusic();
}

void ZQAudioUtil::preloadBackgroundMusic(const char* file) {
    if (file)
        _audio.preloadBackgroundMusic(file);
}

unsigned int ZQAudioUtil::playEffect(const char* file, bool loop) {
    if (!_allAudio || !_effectMusic || !file)
        return NO_EFFECT;
    return _audio.playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

unsigned int ZQAudioUtil::playEffectWithStop(const char* file, bool loop, unsigned int stopId) {
    if (!_allAudio || !_effectMusic)
        return NO_EFFECT;
    _audio.stopEffect(stopId);
    return playEffect(file, loop);
}

unsigned int ZQAudioUtil::playRandomEffect(std::vector<std::string> files) {
    if (files.empty()) {
        engine::log("ZQAudioUtil::playRandomEffect() failed! empty list");
        return NO_EFFECT;
    }
    const int index = int(lrand48() % long(files.size()));
    engine::log("================>index:%d", index);
    return playEffect(files[size_t(index)].c_str(), false);
}

void ZQAudioUtil::playModelEffect(const std::string& file, float seconds) {
    if (!_voiceMark.empty()) {
        engine::log("model effect is playing.");
        return;
    }
    _voiceMark = file;
    // A blank entry of a voice table holds the channel in silence.
    if (file.find_first_not_of(' ') != std::string::npos)
        playEffect(file.c_str(), false);
    engine::Director* director = engine::Director::getInstance();
    director->getScheduler()->schedule([this](float) { _voiceMark.clear(); }, this, 0, 0, seconds,
                                       director->isPaused(), VOICE_TIMER_KEY);
}

void ZQAudioUtil::stopEffectBySoundId(unsigned int id) {
    _audio.stopEffect(id);
}

void ZQAudioUtil::stopEffectByPath(const std::string& /*path*/) {}

void ZQAudioUtil::stopAllEffect() {
    _audio.stopAllEffects();
}

// Preloads decode on the sound device's own thread, so that a screen that preloads its sounds as it is
// built, or a tool as it is set up, does not decode them in its frame.
void ZQAudioUtil::preloadEffect(const char* file) {
    if (file)
        _audio.preloadEffectInBackground(file);
}

void ZQAudioUtil::preloadAllEffects() {
    for (const char* folder : SOUND_FOLDERS)
        for (const std::string& file : FileUtility::getSoundFileName(folder))
            _audio.preloadEffectInBackground(file);
}

void ZQAudioUtil::switchAllAudio() {
    getInstance()->playEffect(SWITCH_CLICK_SOUND, false);
    _allAudio = !_allAudio;
    if (_allAudio) {
        _audio.playBackgroundMusic(_currentMusic, true);
    } else {
        _audio.stopBackgroundMusic();
        _audio.stopAllEffects();
    }
    saveAudioConfig();
}

void ZQAudioUtil::switchAllAudioByVoice() {
    _voiceAudio = !_voiceAudio;
    if (_voiceAudio) {
        _audio.setBackgroundMusicVolume(_bgVolume);
        _audio.setEffectsVolume(1.0f);
    } else {
        _audio.setBackgroundMusicVolume(0);
        _audio.setEffectsVolume(0);
    }
    saveAudioConfig();
}

void ZQAudioUtil::openBgMusic() {
    _bgMusic = true;
    // A channel that was off at launch sits at volume 0; switched on, it gets its stored volume back
    // (unless the voice switch keeps everything silent).
    if (_voiceAudio)
        _audio.setBackgroundMusicVolume(_bgVolume);
    saveAudioConfig();
    if (!_currentMusic.empty())
        _audio.playBackgroundMusic(_currentMusic, true);
}

void ZQAudioUtil::closeBgMusic() {
    _audio.stopBackgroundMusic();
    _bgMusic = false;
    saveAudioConfig();
}

void ZQAudioUtil::openAllEffect() {
    _effectMusic = true;
    if (_voiceAudio)
        _audio.setEffectsVolume(_effectVolume);
    saveAudioConfig();
}

void ZQAudioUtil::closeAllEffect() {
    _audio.stopAllEffects();
    _effectMusic = false;
    saveAudioConfig();
}

void ZQAudioUtil::openAllAudio() {
    _allAudio = true;
    saveAudioConfig();
    openBgMusic();
    openAllEffect();
}

void ZQAudioUtil::closeAllAudio() {
    closeBgMusic();
    closeAllEffect();
    _allAudio = false;
    saveAudioConfig();
}

// While the voice switch mutes the game, a new volume is stored for when it is unmuted but not heard: a
// screen's music request or the settings slider must not bring the sound back.
void ZQAudioUtil::setBgMusicVolume(float volume) {
    if (!_bgMusic)
        return;
    _bgVolume = clampVolume(volume);
    if (_voiceAudio)
        _audio.setBackgroundMusicVolume(_bgVolume);
}

void ZQAudioUtil::setEffectMusicVolume(float volume) {
    if (!_effectMusic)
        return;
    _effectVolume = clampVolume(volume);
    if (_voiceAudio)
        _audio.setEffectsVolume(_effectVolume);
}

void ZQAudioUtil::loadAudioConfig() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    _allAudio = store.getBoolForKey(KEY_ALL_AUDIO, true);
    _voiceAudio = store.getBoolForKey(KEY_VOICE_AUDIO, true);
    _bgMusic = store.getBoolForKey(KEY_BG_MUSIC, true);
    _effectMusic = store.getBoolForKey(KEY_EFFECT_MUSIC, true);
    _bgVolume = store.getFloatForKey(KEY_BG_VOLUME, 1.0f);
    _effectVolume = store.getFloatForKey(KEY_EFFECT_VOLUME, 1.0f);
    // A channel's own switch silences it at start, and a game saved muted starts muted.
    _audio.setBackgroundMusicVolume(_bgMusic && _voiceAudio ? _bgVolume : 0.0f);
    _audio.setEffectsVolume(_effectMusic && _voiceAudio ? _effectVolume : 0.0f);
}

void ZQAudioUtil::saveAudioConfig() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setBoolForKey(KEY_ALL_AUDIO, _allAudio);
    store.setBoolForKey(KEY_VOICE_AUDIO, _voiceAudio);
    store.setBoolForKey(KEY_BG_MUSIC, _bgMusic);
    store.setBoolForKey(KEY_EFFECT_MUSIC, _effectMusic);
    store.setFloatForKey(KEY_BG_VOLUME, _bgVolume);
    store.setFloatForKey(KEY_EFFECT_VOLUME, _effectVolume);
    store.flush();
}

void ZQAudioUtil::exitStopAndSaveConfig() {
    _audio.stopAllEffects();
    _audio.stopBackgroundMusic();
    saveAudioConfig();
}

void ZQAudioUtil::update(float /*dt*/) {
    _frameCount += 1;
    if (_frameCount >= VOICE_RELEASE_FRAMES)
        _voiceMark.clear();
}
