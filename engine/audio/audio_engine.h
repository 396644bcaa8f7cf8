#pragma once
/// The game's sound: one music track and any number of effects, each effect known by an id. Paths go
/// through FileUtils. Without a sound device every call keeps the same state and hands out the same ids,
/// only nothing is heard; there a sound that does not loop counts as finished as soon as it started.
/// The engine keeps a short record of what was played, for tests. Effect pitch is accepted but not
/// applied. While the app is in the background (suspend to resume) nothing is heard: what plays is held
/// and goes on when the app comes back, and the game's own calls keep their meaning meanwhile. Engine
/// thread only; the record may be read from any thread.
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioDevice;

class AudioEngine {
public:
    static AudioEngine& getInstance();
    ~AudioEngine();

    /// One started sound, as the record keeps it: the path as the caller gave it.
    struct PlayedSound {
        std::string path;
        bool isMusic = false;
        bool loop = false;
        bool operator==(const PlayedSound&) const = default;
    };

    // Music. Starting a track replaces the one that plays.
    bool preloadBackgroundMusic(const std::string& path);
    bool playBackgroundMusic(const std::string& path, bool loop);
    /// Stops the music; its decoded data stays for the next play.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// True while music plays and is not paused (nor held in the background).
    bool isBackgroundMusicPlaying();
    /// 0..1; values outside are clamped.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }

    // Effects. An id is never 0 (the failure result) nor all bits set.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    /// Stopping, pausing or resuming an id that has finished does nothing.
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    /// True while the effect sounds or is paused, by the game or in the background.
    bool isEffectPlaying(unsigned id);
    /// True while the effect is paused, by the game or in the background.
    bool isEffectPaused(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    /// 0..1, multiplied by each effect's gain; values outside are clamped.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }
    bool preloadEffect(const std::string& path);
    /// Like preloadEffect, but the effect is decoded on the sound device's own thread: the call returns at
    /// once, and the effect's first play takes it decoded (or decodes it then, if the thread has not yet).
    /// False, with preloadEffect's log line, only when the file is missing; a file that cannot be decoded
    /// gives its log line when it is played.
    bool preloadEffectInBackground(const std::string& path);
    /// Stops the effect wherever it plays and frees its data.
    void unloadEffect(const std::string& path);

    /// The app goes to the background: the music and every effect that sounds are paused. Sounds the game
    /// starts meanwhile start held; what it pauses or stops meanwhile stays paused or stopped.
    void suspend();
    /// The app comes back: what the background held plays on. Sounds that the game itself paused, before
    /// or meanwhile, stay paused until it resumes them.
    void resume();
    bool isSuspended() const { return _suspended; }

    /// Whether sounds are heard: false until first use and when no device opened.
    bool hasDevice() const { return _device != nullptr; }
    /// Closes the device and forgets all state but the volumes and the record; the next call opens the
    /// device again. The host calls it before it shuts SDL down.
    void end();

    /// The most recent sounds started (oldest first), at most kPlayedLogSize of them.
    std::vector<PlayedSound> playedLog() const;
    void clearPlayedLog();
    static constexpr size_t kPlayedLogSize = 256;

private:
    AudioEngine();
    struct Effect {
        std::string fullPath;
        int channel = -1; // -1 without a device
        float gain = 1.0f;
        bool paused = false; // by the game (not by the background)
    };
    void start();
    std::string resolve(const std::string& path, const char* function) const;
    unsigned nextId();
    /// The effect with the id while it still sounds (or is paused), else null.
    Effect* liveEffect(unsigned id);
    void forgetFinishedEffects();
    void record(const std::string& path, bool isMusic, bool loop);

    /// Playing and Paused as the game sees them: in the background Playing music is held at the device.
    enum class MusicState { Stopped, Playing, Paused };
    /// The music's state after noticing a track that came to its end.
    MusicState musicState();

    std::unique_ptr<AudioDevice> _device;
    bool _started = false;
    bool _suspended = false;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    MusicState _musicState = MusicState::Stopped;
    unsigned _lastId = 0;
    std::map<unsigned, Effect> _effects;
    /// Which effect id last started on each device channel, so that a stale id never stops a newer sound.
    std::map<int, unsigned> _channelOwners;

    mutable std::mutex _logMutex;
    std::deque<PlayedSound> _playedLog;
};

} // namespace engine
