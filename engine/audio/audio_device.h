#pragma once
/// The sound output behind AudioEngine: an open mixer with decoded effects on numbered channels and one
/// music stream. The device owns every decoded sound it loaded and frees them when it closes. Only its
/// source sees the mixer library. Engine thread only; effects asked for ahead are decoded on a thread of
/// the device's own.
#include <memory>
#include <string>

namespace engine {

class AudioDevice {
public:
    /// Opens the default output (SDL_AUDIODRIVER chooses the driver); null with a log line when none opens.
    static std::unique_ptr<AudioDevice> open();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Decodes an effect once and keeps it; false with a log line when the file cannot be decoded. An
    /// effect asked for ahead is taken from the decoding thread when it is decoded there; if not yet, it
    /// is decoded here at once, never waited for.
    bool loadEffect(const std::string& fullPath);
    /// Has an effect that is not loaded decoded on the device's thread, for a later load or play to take
    /// without decoding it then (a first play otherwise decodes in the touch that starts it).
    void decodeEffectAhead(const std::string& fullPath);
    /// Stops the channels that play the effect and frees it.
    void unloadEffect(const std::string& fullPath);
    /// Plays a loaded (or loadable) effect on a free channel; the channel, or -1 with a log line.
    /// volume is 0..1; pan is -1 (left) .. 1 (right).
    int playEffect(const std::string& fullPath, bool loop, float volume, float pan);
    /// True while the channel plays or is paused.
    bool isChannelBusy(int channel) const;
    bool isChannelPaused(int channel) const;
    void stopChannel(int channel);
    void pauseChannel(int channel);
    void resumeChannel(int channel);
    void setChannelVolume(int channel, float volume);
    void stopAllChannels();
    void pauseAllChannels();
    void resumeAllChannels();

    bool loadMusic(const std::string& fullPath);
    bool playMusic(const std::string& fullPath, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    /// True while the music plays, paused or not.
    bool isMusicActive() const;
    bool isMusicPaused() const;
    void setMusicVolume(float volume);

private:
    struct Impl;
    explicit AudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
