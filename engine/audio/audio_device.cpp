#include "engine/audio/audio_device.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

const char* const TAG = "engine";
constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
/// Sample frames per mixing chunk: about 23 ms at 44.1 kHz, small enough for button clicks.
constexpr int kChunkFrames = 1024;
/// Effects that can sound at once.
constexpr int kMixingChannels = 32;
constexpr int kMaxPanning = 255;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};

} // namespace

using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

namespace {

/// What decoding an effect gave: the effect, or null and the mixer's reason.
struct Decoded {
    Chunk chunk;
    std::string error;
};

/// Reads an effect's file and converts it to the open mixer's format, on any thread; it touches no channel.
Decoded decodeEffect(const std::string& fullPath) {
    Decoded d;
    d.chunk.reset(Mix_LoadWAV(fullPath.c_str()));
    if (!d.chunk)
        d.error = Mix_GetError(); // the library keeps its error text per thread
    return d;
}

} // namespace

/// Decodes effects asked for ahead on a thread of its own.
class EffectDecoder {
public:
    ~EffectDecoder() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stopping = true;
        }
        _changed.notify_all();
        if (_thread.joinable())
            _thread.join();
    }

    /// Queues a path that is not queued, being decoded or decoded yet.
    void ask(const std::string& fullPath) {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_known.count(fullPath))
            return;
        _known.insert(fullPath);
        _queue.push_back(fullPath);
        if (!_thread.joinable())
            _thread = std::thread([this] { run(); });
        _changed.notify_all();
    }

    /// Takes what was decoded for the path: false when it was never asked for (or was taken already). A
    /// path still queued, or being decoded, is decoded by the caller at once (the thread's decode is then
    /// dropped when it ends): a play never waits for the thread, so it costs no more than a decode.
    bool take(const std::string& fullPath, Decoded& out) {
        std::unique_lock<std::mutex> lock(_mutex);
        if (!_known.count(fullPath))
            return false;
        if (auto done = _done.find(fullPath); done != _done.end()) {
            out = std::move(done->second);
            _done.erase(done);
            _known.erase(fullPath);
            return true;
        }
        dropLocked(fullPath);
        lock.unlock();
        out = decodeEffect(fullPath);
        return true;
    }

    /// Drops what was asked for the path: off the queue if it waits there, freed if it is decoded, left
    /// to be dropped if it is being decoded.
    void forget(const std::string& fullPath) {
        Decoded dropped; // freed after the lock is let go
        std::lock_guard<std::mutex> lock(_mutex);
        if (auto done = _done.find(fullPath); done != _done.end()) {
            dropped = std::move(done->second);
            _done.erase(done);
            _known.erase(fullPath);
            return;
        }
        dropLocked(fullPath);
    }

private:
    /// A path queued or being decoded is no longer asked for.
    void dropLocked(const std::string& fullPath) {
        if (auto queued = std::find(_queue.begin(), _queue.end(), fullPath); queued != _queue.end())
            _queue.erase(queued);
        else if (_current == fullPath)
            _currentDropped = true;
        _known.erase(fullPath);
    }

    void run() {
        std::unique_lock<std::mutex> lock(_mutex);
        for (;;) {
            _changed.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) {
                SDL_TLSCleanup(); // the library keeps its error text per thread, which it made here
                return;
            }
            _current = _queue.front();
            _currentDropped = false;
            _queue.pop_front();
            const std::string path = _current;
            lock.unlock();
            Decoded r = decodeEffect(path);
            lock.lock();
            if (!_currentDropped)
                _done[_current] = std::move(r);
            _current.clear();
            if (r.chunk) { // dropped: freed without the lock
                lock.unlock();
                r.chunk.reset();
                lock.lock();
            }
        }
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::string> _queue;
    std::unordered_set<std::string> _known; // queued, being decoded, or decoded and not taken
    std::unordered_map<std::string, Decoded> _done;
    std::string _current; // being decoded
    bool _currentDropped = false;
    std::thread _thread;
    bool _stopping = false;
};

struct AudioDevice::Impl {
    std::unordered_map<std::string, Chunk> effects;
    std::unordered_map<std::string, std::unique_ptr<Mix_Music, MusicDeleter>> music;
    std::unique_ptr<EffectDecoder> decoder = std::make_unique<EffectDecoder>();

    ~Impl() {
        decoder.reset(); // ends its thread, and frees what it decoded, while the mixer is still open
        // Silence first, so that the mixer thread no longer reads what is freed below.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        effects.clear();
        music.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

std::unique_ptr<AudioDevice> AudioDevice::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logPrint(LogPriority::Warn, TAG, "AudioDevice::open: no sound device (%s); sounds stay silent",
                 SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3); // mp3 is also decoded without the flag in builds with a built-in decoder
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
        logPrint(LogPriority::Warn, TAG,
                 "AudioDevice::open: the mixer does not open (%s); sounds stay silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMixingChannels);
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::make_unique<Impl>()));
}

AudioDevice::AudioDevice(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

AudioDevice::~AudioDevice() = default;

bool AudioDevice::loadEffect(const std::string& fullPath) {
    if (_impl->effects.count(fullPath))
        return true;
    Decoded r;
    if (!_impl->decoder->take(fullPath, r))
        r = decodeEffect(fullPath);
    if (!r.chunk) {
        logPrint(LogPriority::Error, TAG, "AudioDevice::loadEffect: cannot decode %s: %s", fullPath.c_str(),
                 r.error.c_str());
        return false;
    }
    _impl->effects.emplace(fullPath, std::move(r.chunk));
    return true;
}

void AudioDevice::decodeEffectAhead(const std::string& fullPath) {
    if (!_impl->effects.count(fullPath))
        _impl->decoder->ask(fullPath);
}

void AudioDevice::unloadEffect(const std::string& fullPath) {
    _impl->decoder->forget(fullPath);
    auto it = _impl->effects.find(fullPath);
    if (it == _impl->effects.end())
        return;
    for (int channel = 0; channel < kMixingChannels; ++channel) {
        if (Mix_GetChunk(channel) == it->second.get())
            Mix_HaltChannel(channel);
    }
    _impl->effects.erase(it);
}

int AudioDevice::playEffect(const std::string& fullPath, bool loop, float volume, float pan) {
    if (!loadEffect(fullPath))
        return -1;
    Mix_Chunk* chunk = _impl->effects[fullPath].get();
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        logPrint(LogPriority::Error, TAG, "AudioDevice::playEffect: cannot play %s: %s", fullPath.c_str(),
                 Mix_GetError());
        return -1;
    }
    Mix_Volume(channel, mixerVolume(volume));
    float p = std::clamp(pan, -1.0f, 1.0f);
    auto left = static_cast<Uint8>(std::lround(kMaxPanning * std::min(1.0f, 1.0f - p)));
    auto right = static_cast<Uint8>(std::lround(kMaxPanning * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right); // full on both sides removes the panning of an earlier effect
    return channel;
}

bool AudioDevice::isChannelBusy(int channel) const {
    return channel >= 0 && Mix_Playing(channel) != 0;
}

bool AudioDevice::isChannelPaused(int channel) const {
    return channel >= 0 && Mix_Paused(channel) != 0;
}

void AudioDevice::stopChannel(int channel) {
    Mix_HaltChannel(channel);
}
void AudioDevice::pauseChannel(int channel) {
    Mix_Pause(channel);
}
void AudioDevice::resumeChannel(int channel) {
    Mix_Resume(channel);
}
void AudioDevice::setChannelVolume(int channel, float volume) {
    Mix_Volume(channel, mixerVolume(volume));
}
void AudioDevice::stopAllChannels() {
    Mix_HaltChannel(-1);
}
void AudioDevice::pauseAllChannels() {
    Mix_Pause(-1);
}
void AudioDevice::resumeAllChannels() {
    Mix_Resume(-1);
}

bool AudioDevice::loadMusic(const std::string& fullPath) {
    if (_impl->music.count(fullPath))
        return true;
    Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
    if (!music) {
        logPrint(LogPriority::Error, TAG, "AudioDevice::loadMusic: cannot decode %s: %s", fullPath.c_str(),
                 Mix_GetError());
        return false;
    }
    _impl->music.emplace(fullPath, music);
    return true;
}

bool AudioDevice::playMusic(const std::string& fullPath, bool loop) {
    if (!loadMusic(fullPath))
        return false;
    if (Mix_PlayMusic(_impl->music[fullPath].get(), loop ? -1 : 0) != 0) {
        logPrint(LogPriority::Error, TAG, "AudioDevice::playMusic: cannot play %s: %s", fullPath.c_str(),
                 Mix_GetError());
        return false;
    }
    return true;
}

void AudioDevice::stopMusic() {
    Mix_HaltMusic();
}
void AudioDevice::pauseMusic() {
    Mix_PauseMusic();
}
void AudioDevice::resumeMusic() {
    Mix_ResumeMusic();
}
bool AudioDevice::isMusicActive() const {
    return Mix_PlayingMusic() != 0;
}
bool AudioDevice::isMusicPaused() const {
    return Mix_PausedMusic() != 0;
}
void AudioDevice::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

} // namespace engine
