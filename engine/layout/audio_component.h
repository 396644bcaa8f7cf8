#pragma once
/// A sound attached to a node by a layout: a sound file, a loop flag and a volume. Screens find it by name
/// (a widget's click sound is the component named "<widget>_Audio" on the node of that name) and play it
/// through the engine's audio. The node retains the component; the component keeps the id of the effect
/// it last started so that a looping sound can be stopped.
#include "engine/scene/component.h"

#include <string>

namespace engine {

class AudioComponent : public Component {
public:
    static AudioComponent* create(const std::string& name, const std::string& file, bool loop = false,
                                  float volume = 1.0f);

    const std::string& getFile() const { return _file; }
    void setFile(const std::string& file) { _file = file; }
    bool isLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    /// 0..1; values outside are clamped.
    float getVolume() const { return _volume; }
    void setVolume(float volume);

    /// Starts the sound once (or looping); the effect id, 0 when it did not start (no file, or missing).
    unsigned playEffect();
    /// Stops the effect this component last started.
    void stopEffect();

private:
    std::string _file;
    bool _loop = false;
    float _volume = 1.0f;
    unsigned _effectId = 0;
};

} // namespace engine
