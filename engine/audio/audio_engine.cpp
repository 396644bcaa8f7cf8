/*
 * Plays music and sound effects by path, keeping the game's view of them (music state, effect ids,
 * volumes, pause flags) apart from the device that makes the sound. Play and preload calls open
 * the device on first use and resolve the path before handing it over; when no device opens, the
 * same calls still keep state and report success for files that exist. Finished sounds are noticed
 * lazily: state is checked against the device when it is asked for, so effect entries go through
 * liveEffect() before their channels are used. While suspended, pause and resume calls change only
 * the recorded state, which resume() later applies to the device.
 */
#include "engine/audio/audio_engine.h"

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"

#include <algorithm>
#include <climits>

namespace engine {
namespace {

const char* const TAG = "engine";

/// The game reads an id with all bits set as "muted", so the engine never hands it out.
constexpr unsigned kReservedId = UINT_MAX;

float clampUnit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine* instance = new AudioEngine; // never destroyed; the host calls end() at shut-down
    return *instance;
}

AudioEngine::AudioEngine() = default;
AudioEngine::~AudioEngine() = default;

// The flag is set before opening, so a failed open is not tried again on each sound; only end()
// allows another attempt. A music volume set earlier is applied here, since the new device has not
// heard of it.
void AudioEngine::start() {
    if (_started)
        return;
    _started = true;
    _device = AudioDevice::open();
    if (_device)
        _device->setMusicVolume(_musicVolume);
}

// Volumes, the last id and the played log survive, so a later start() goes on with the same
// settings and does not begin numbering again at 1.
void AudioEngine::end() {
    _device.reset();
    _started = false;
    _suspended = false;
    _musicState = MusicState::Stopped;
    _effects.clear();
    _channelOwners.clear();
}

// An empty result means failure, already logged under the caller's name. Directories are refused
// because a path lookup can succeed on one.
std::string AudioEngine::resolve(const std::string& path, const char* function) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty() || FileUtils::getInstance().isDirectoryExist(full)) {
        logPrint(LogPriority::Error, TAG, "AudioEngine::%s: no sound file %s", function, path.c_str());
        return "";
    }
    return full;
}

void AudioEngine::record(const std::string& path, bool isMusic, bool loop) {
    std::lock_guard<std::mutex> lock(_logMutex);
    _playedLog.push_back({path, isMusic, loop});
    if (_playedLog.size() > kPlayedLogSize)
        _playedLog.pop_front();
}

std::vector<AudioEngine::PlayedSound> AudioEngine::playedLog() const {
    std::lock_guard<std::mutex> lock(_logMutex);
    return {_playedLog.begin(), _playedLog.end()};
}

void AudioEngine::clearPlayedLog() {
    std::lock_guard<std::mutex> lock(_logMutex);
    _playedLog.clear();
}

// Music

bool AudioEngine::preloadBackgroundMusic(const std::string& path) {
    start();
    std::string full = resolve(path, "preloadBackgroundMusic");
    if (full.empty())
        return false;
    return !_device || _device->loadMusic(full);
}

// A failure leaves the recorded music state as it was and adds nothing to the played log.
bool AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    start();
    std::string full = resolve(path, "playBackgroundMusic");
    if (full.empty())
        return false;
    if (_device && !_device->playMusic(full, loop))
        return false;
    if (_device && _suspended)
        _device->pauseMusic(); // goes on when the app comes back
    // Silently, a track that does not loop has nothing to wait for.
    _musicState = _device || loop ? MusicState::Playing : MusicState::Stopped;
    record(path, true, loop);
    return true;
}

void AudioEngine::stopBackgroundMusic() {
    if (_device)
        _device->stopMusic();
    _musicState = MusicState::Stopped;
}

// In the background the device holds the music whatever the game's state, so only the state changes there.
void AudioEngine::pauseBackgroundMusic() {
    if (musicState() != MusicState::Playing)
        return;
    if (_device && !_suspended)
        _device->pauseMusic();
    _musicState = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    if (musicState() != MusicState::Paused)
        return;
    if (_device && !_suspended)
        _device->resumeMusic();
    _musicState = MusicState::Playing;
}

// A track's end is discovered only here, so code that depends on the state calls this instead of
// reading the field. A paused track still counts as active on the device and stays Paused.
AudioEngine::MusicState AudioEngine::musicState() {
    if (_musicState != MusicState::Stopped && _device && !_device->isMusicActive())
        _musicState = MusicState::Stopped; // the track came to its end
    return _musicState;
}

bool AudioEngine::isBackgroundMusicPlaying() {
    return musicState() == MusicState::Playing && !_suspended;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = clampUnit(volume);
    if (_device)
        _device->setMusicVolume(_musicVolume);
}

// Effects

unsigned AudioEngine::nextId() {
    // Zero is skipped because playEffect() returns it for failure. Near the top of the range,
    // UINT_MAX - 1 is followed by 1: the reserved id and the wrapped 0 are both passed over.
    do {
        ++_lastId;
    } while (_lastId == 0 || _lastId == kReservedId);
    return _lastId;
}

// Channels are reused, so a busy channel alone does not prove that this effect still sounds. If
// effect 5 ended on channel 3 and effect 9 now plays there, the owner is 9 and entry 5 is erased.
// The returned pointer is valid only until the entry is erased.
AudioEngine::Effect* AudioEngine::liveEffect(unsigned id) {
    auto it = _effects.find(id);
    if (it == _effects.end())
        return nullptr;
    Effect& e = it->second;
    if (_device && (_channelOwners[e.channel] != id || !_device->isChannelBusy(e.channel))) {
        _effects.erase(it);
        return nullptr;
    }
    return &e;
}

void AudioEngine::forgetFinishedEffects() {
    // The ids are copied first because liveEffect() erases entries, which would invalidate an
    // iterator walking the map.
    std::vector<unsigned> ids;
    for (const auto& [id, effect] : _effects)
        ids.push_back(id);
    for (unsigned id : ids)
        liveEffect(id);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    (void)pitch; // the mixer has no pitch control
    start();
    std::string full = resolve(path, "playEffect");
    if (full.empty())
        return 0;
    forgetFinishedEffects();
    // Gain has no upper limit here; the device clamps the product. With volume 0.5 and gain 3 the
    // channel gets 1.5, played as 1.0, and lowering the volume to 0.2 later gives 0.6.
    float effectGain = std::max(gain, 0.0f);
    int channel = -1;
    if (_device) {
        channel = _device->playEffect(full, loop, _effectsVolume * effectGain, pan);
        if (channel < 0)
            return 0;
        if (_suspended)
            _device->pauseChannel(channel); // goes on when the app comes back
    }
    unsigned id = nextId();
    if (_device)
        _channelOwners[channel] = id;
    // Silently, an effect that does not loop is over at once; only loops are kept to be stopped later.
    if (_device || loop)
        _effects[id] = Effect{full, channel, effectGain};
    record(path, false, loop);
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    if (Effect* e = liveEffect(id)) {
        if (_device)
            _device->stopChannel(e->channel);
        // Erased by id and last, since the pointer dies with the entry.
        _effects.erase(id);
    }
}

void AudioEngine::pauseEffect(unsigned id) {
    Effect* e = liveEffect(id);
    if (!e)
        return;
    // The flag records the game's own wish, so that resume() leaves this effect paused when the
    // app returns.
    e->paused = true;
    if (_device && !_suspended)
        _device->pauseChannel(e->channel);
}

// A paused effect counts as playing too, as its channel stays busy.
bool AudioEngine::isEffectPlaying(unsigned id) {
    return liveEffect(id) != nullptr;
}

bool AudioEngine::isEffectPaused(unsigned id) {
    Effect* e = liveEffect(id);
    if (!e)
        return false;
    return _device ? _device->isChannelPaused(e->channel) : e->paused || _suspended;
}

void AudioEngine::stopAllEffects() {
    if (_device)
        _device->stopAllChannels();
    _effects.clear();
}

void AudioEngine::pauseAllEffects() {
    forgetFinishedEffects();
    for (auto& [id, effect] : _effects)
        effect.paused = true;
    if (_device && !_suspended)
        _device->pauseAllChannels();
}

void AudioEngine::resumeAllEffects() {
    forgetFinishedEffects();
    for (auto& [id, effect] : _effects)
        effect.paused = false;
    if (_device && !_suspended)
        _device->resumeAllChannels();
}

// Background

void AudioEngine::suspend() {
    if (_suspended)
        return;
    _suspended = true;
    if (!_device)
        return;
    // Music the game paused itself keeps the state Paused, which is how resume() knows not to
    // start it.
    if (musicState() == MusicState::Playing)
        _device->pauseMusic();
    _device->pauseAllChannels();
}

void AudioEngine::resume() {
    if (!_suspended)
        return;
    _suspended = false;
    if (!_device)
        return;
    if (musicState() == MusicState::Playing)
        _device->resumeMusic();
    // Stale entries must go first: one without the paused flag could otherwise wake a channel that
    // now belongs to an effect the game paused.
    forgetFinishedEffects();
    for (const auto& [id, effect] : _effects)
        if (!effect.paused)
            _device->resumeChannel(effect.channel);
}

void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = clampUnit(volume);
    if (!_device)
        return;
    // Without this, a finished entry could put its gain on a newer effect using the same channel.
    forgetFinishedEffects();
    for (const auto& [id, effect] : _effects)
        _device->setChannelVolume(effect.channel, _effectsVolume * effect.gain);
}

bool AudioEngine::preloadEffect(const std::string& path) {
    start();
    std::string full = resolve(path, "preloadEffect");
    if (full.empty())
        return false;
    return !_device || _device->loadEffect(full);
}

bool AudioEngine::preloadEffectInBackground(const std::string& path) {
    start();
    std::string full = resolve(path, "preloadEffect");
    if (full.empty())
        return false;
    // Success means only that the file was found; a decoding error shows up when the effect is
    // loaded or played.
    if (_device)
        _device->decodeEffectAhead(full);
    return true;
}

void AudioEngine::unloadEffect(const std::string& path) {
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty())
        return;
    if (_device)
        _device->unloadEffect(full);
    // Several ids may share one path, and all of them end with it.
    std::erase_if(_effects, [&](const auto& entry) { return entry.second.fullPath == full; });
}

} // namespace engine
