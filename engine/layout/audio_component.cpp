/*
 * Fills a sound component from a layout's values and plays its file through the shared
 * AudioEngine, keeping the id of the newest effect for stopEffect.
 */
#include "engine/layout/audio_component.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

AudioComponent* AudioComponent::create(const std::string& name, const std::string& file, bool loop,
                                       float volume) {
    auto* c = new AudioComponent();
    c->setName(name);
    c->_file = file;
    c->_loop = loop;
    c->setVolume(volume);
    c->autorelease();
    return c;
}

void AudioComponent::setVolume(float volume) {
    // Brings 1.5 down to 1 and -0.2 up to 0; an effect already started keeps the volume passed at
    // its start.
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

unsigned AudioComponent::playEffect() {
    if (_file.empty()) {
        log("AudioComponent::playEffect: component \"%s\" has no sound file", getName().c_str());
        return 0;
    }
    constexpr float NORMAL_PITCH = 1.0f, CENTRE_PAN = 0.0f;
    _effectId = AudioEngine::getInstance().playEffect(_file, _loop, NORMAL_PITCH, CENTRE_PAN, _volume);
    return _effectId;
}

void AudioComponent::stopEffect() {
    // Id 0 means nothing was started; clearing the id afterwards makes a second stop do nothing.
    if (_effectId != 0)
        AudioEngine::getInstance().stopEffect(_effectId);
    _effectId = 0;
}

} // namespace engine
