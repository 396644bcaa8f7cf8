#pragma once
/// The game's one entry point for sound: wraps the engine's audio engine (one music track, any number of
/// effects) and adds the player's four switches and two volumes, kept in the saved settings, the name of
/// the current music, and voice lines that hold a voice channel one at a time so characters never talk
/// over each other. Engine thread only; the single instance lives until the process ends.
#include <string>
#include <vector>

namespace engine {
class AudioEngine;
}

extern const char* KEY_ALL_AUDIO;
extern const char* KEY_VOICE_AUDIO;
extern const char* KEY_BG_MUSIC;
extern const char* KEY_EFFECT_MUSIC;
extern const char* KEY_BG_VOLUME;
extern const char* KEY_EFFECT_VOLUME;

class ZQAudioUtil {
public:
    static ZQAudioUtil* getInstance();
    virtual ~ZQAudioUtil();

    /// The effect id returned when nothing was played.
    static constexpr unsigned int NO_EFFECT = static_cast<unsigned int>(-1);

    void playBackGroundMusic(const std::string& file);
    void stopBackGroundMusic();
    /// Whatever the switches.
    void pauseBackgroundMusic();
    /// Only while the all-audio and music switches are both on.
    void resumeBackgroundMusic();
    void preloadBackgroundMusic(const char* file);

    /// NO_EFFECT when the all-audio or effects switch is off.
    unsigned int playEffect(const char* file, bool loop);
    unsigned int playEffectWithStop(const char* file, bool loop, unsigned int stopId);
    /// One file of the list at random; NO_EFFECT for an empty list.
    unsigned int playRandomEffect(std::vector<std::string> files);
    /// A voice line that holds the voice channel for `seconds`; dropped while another holds it.
    void playModelEffect(const std::string& file, float seconds);
    void stopEffectBySoundId(unsigned int id);
    void stopEffectByPath(const std::string& path);
    void stopAllEffect();
    void preloadEffect(const char* file);
    void preloadAllEffects();

    void switchAllAudio();
    void switchAllAudioByVoice();
    /// The all-audio and voice switches are both on.
    bool getAudioState() const { return _allAudio && _voiceAudio; }
    bool getBgMusicState() const { return _bgMusic; }
    bool getEffectState() const { return _effectMusic; }
    float getBgVolume() const { return _bgVolume; }
    float getEffectVolume() const { return _effectVolume; }

    void openBgMusic();
    void closeBgMusic();
    void openAllEffect();
    void closeAllEffect();
    void openAllAudio();
    void closeAllAudio();
    /// Clamped to 0..1; nothing happens while the channel's switch is off. While muted by the voice switch
    /// the volume is kept for later and the engine stays silent.
    void setBgMusicVolume(float volume);
    void setEffectMusicVolume(float volume);

    void loadAudioConfig();
    void saveAudioConfig();
    void exitStopAndSaveConfig();
    /// Counts frames; from the 240th on it frees the voice channel on every call.
    void update(float dt);

private:
    ZQAudioUtil();

    float _frameCount = 0;
    std::string _voiceMark;
    bool _allAudio = true;
    bool _voiceAudio = true;
    bool _bgMusic = true;
    bool _effectMusic = true;
    std::string _currentMusic;
    float _bgVolume = 1.0f;
    float _effectVolume = 1.0f;
    engine::AudioEngine& _audio;
};

extern ZQAudioUtil* g_audioUtil;
