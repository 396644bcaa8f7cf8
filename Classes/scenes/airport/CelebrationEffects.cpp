/*
 * Creates particle emitters from plist files, hangs them on a parent node under fixed names and
 * finds them by those names to shut them down. startByName turns a name into one effect: hearts
 * come from a repeating timer on an owner node, the other three from a single call.
 * removeParticles therefore needs the parent and the timer owner that the start received. The
 * class keeps no state of its own.
 */
#include "scenes/airport/CelebrationEffects.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "engine/actions/actions.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"

#include <cstring>

using engine::Vec2;

namespace {
// Hearts and stars at 250 draw over balloons and fireworks at 49 when they share a parent.
constexpr int FRONT_Z = 250;
constexpr int BETWEEN_Z = 49;
constexpr float HEART_INTERVAL = 0.1f;
constexpr float HEART_HALF_TIME = 3.0f;
/// The heart outline: from the top notch down the left half to the tip, and back up the right half.
const Vec2 HEART_TOP(326.49f, 702.05f);
const Vec2 HEART_TIP(326.49f, 239.5f);
// The end point comes first in a BezierConfig, then the two control points. The start is wherever
// the emitter stands, so this half needs it at HEART_TOP and RIGHT_HALF needs it at HEART_TIP.
const engine::BezierConfig LEFT_HALF{HEART_TIP, Vec2(95.27f, 910.19f), Vec2(-135.95f, 432.23f)};
const engine::BezierConfig RIGHT_HALF{HEART_TOP, Vec2(807, 424.52f), Vec2(532.42f, 910.19f)};
constexpr float FIRST_FIREWORK_TIME = 0.5f;
constexpr float SECOND_FIREWORK_TIME = 0.25f;
constexpr float VOICE_SECONDS = 4.0f;
const char* const VOICES[] = {"sounds/voice/man_look_fantastic.mp3", "sounds/voice/man_so_lovely.mp3",
                              "sounds/voice/woman_date_wonderful.mp3",
                              "sounds/voice/woman_look_handsome.mp3"};

// Null when there is no parent or the file gives no emitter, so a caller that goes on to use the
// emitter must test the result.
engine::ParticleSystem* addEmitter(engine::Node* parent, const char* file, const char* name, Vec2 at, int z) {
    if (!parent)
        return nullptr;
    engine::ParticleSystem* emitter = engine::ParticleSystem::create(file);
    if (!emitter)
        return nullptr;
    emitter->setName(name);
    emitter->setAutoRemoveOnFinish(true);
    emitter->setPosition(at);
    parent->addChild(emitter, z);
    return emitter;
}
} // namespace

void CelebrationEffects::addParticlesHeart(engine::Node* parent) {
    engine::ParticleSystem* heart = addEmitter(parent, "particle/par_heart.plist", HEART, HEART_TOP, FRONT_Z);
    if (heart)
        heart->runAction(engine::Sequence::create(engine::BezierTo::create(HEART_HALF_TIME, LEFT_HALF),
                                                  engine::BezierTo::create(HEART_HALF_TIME, RIGHT_HALF),
                                                  engine::RemoveSelf::create()));
}

// A heart flies for two halves of 3 s, so with one every 0.1 s the parent can carry about 60
// emitters at once.
void CelebrationEffects::startHeartTimer(engine::Node* owner, engine::Node* parent) {
    if (!owner || !parent)
        return;
    // The parent is the owner or one of its descendants, so it lives as long as the timer does.
    owner->schedule([parent](float) { addParticlesHeart(parent); }, HEART_INTERVAL, HEART_TIMER);
}

void CelebrationEffects::stopHeartTimer(engine::Node* owner) {
    if (owner)
        owner->unschedule(HEART_TIMER);
}

void CelebrationEffects::addParticlesStar(engine::Node* parent) {
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    addEmitter(parent, "particle/par_star.plist", STAR, Vec2(screen.width / 2, screen.height / 2), FRONT_Z);
}

void CelebrationEffects::addParticlesBollon(engine::Node* parent) {
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    // The emitter sits 50 points below the bottom edge, so balloons come into view from off
    // screen.
    addEmitter(parent, "particle/par_bollon.plist", BOLLON, Vec2(screen.width / 2, -50), BETWEEN_Z);
}

void CelebrationEffects::addParticlesFireworks(engine::Node* parent) {
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    GameHelper* helper = GameHelper::getInstance();
    // Each pass draws its own offsets: up to 200 to either side of the middle and 100 to 200 below
    // the top edge.
    for (float duration : {FIRST_FIREWORK_TIME, SECOND_FIREWORK_TIME}) {
        const float a = helper->randomF(-200, 200, 2);
        const float b = helper->randomF(100, 200, 2);
        if (engine::ParticleSystem* firework =
                addEmitter(parent, "particle/par_firework.plist", FIREWORK,
                           Vec2(screen.width / 2 + a, screen.height - b), BETWEEN_Z))
            firework->setDuration(duration);
    }
}

void CelebrationEffects::removeParticles(engine::Node* parent, engine::Node* timerOwner) {
    if (parent) {
        // The cast gives null both for a missing child and for a child of another type.
        if (auto* star = dynamic_cast<engine::ParticleSystem*>(parent->getChildByName(STAR))) {
            star->setEmissionRate(0);
            star->setDuration(0);
        }
        if (auto* bollon = dynamic_cast<engine::ParticleSystem*>(parent->getChildByName(BOLLON)))
            bollon->setEmissionRate(0);
        if (auto* firework = dynamic_cast<engine::ParticleSystem*>(parent->getChildByName(FIREWORK)))
            firework->setEmissionRate(0);
    }
    // Outside the parent check, so the timer stops even when there is no parent.
    stopHeartTimer(timerOwner);
}

void CelebrationEffects::playRandomVoice() {
    // The bounds are the first and last index of VOICES and must change together with the table.
    ZQAudioUtil::getInstance()->playModelEffect(VOICES[GameHelper::getInstance()->randomI(0, 3)],
                                                VOICE_SECONDS);
}

void CelebrationEffects::startByName(const char* name, engine::Node* parent, engine::Node* timerOwner) {
    // The name must not be null, since strcmp reads it. Text other than these four names starts
    // nothing.
    if (std::strcmp(name, "1") == 0)
        startHeartTimer(timerOwner, parent);
    else if (std::strcmp(name, "2") == 0)
        addParticlesStar(parent);
    else if (std::strcmp(name, "3") == 0)
        addParticlesBollon(parent);
    else if (std::strcmp(name, "4") == 0)
        addParticlesFireworks(parent);
}
