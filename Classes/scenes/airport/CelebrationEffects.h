#pragma once
/// The four celebration effects of the airport's photo set (a trail of hearts along a heart outline,
/// stars, rising balloons, two fireworks), their clearing and the praise voice. Each effect is added to
/// a parent node by name; the heart trail runs on a timer that belongs to an owner node, so the timer dies
/// with that owner and refers to nothing else: whoever clears the effects stops it. Emitters remove
/// themselves when finished. Static operations only; engine thread only.
namespace engine {
class Node;
}

class CelebrationEffects {
public:
    CelebrationEffects() = delete;

    static constexpr const char* HEART = "par_heart";
    static constexpr const char* STAR = "par_star";
    static constexpr const char* BOLLON = "par_bollon";
    static constexpr const char* FIREWORK = "par_firework";
    /// The key of the heart timer on its owner.
    static constexpr const char* HEART_TIMER = "addParticlesHeart";

    /// One heart emitter sent round the heart outline (6 s), at z-order 250 in the parent.
    static void addParticlesHeart(engine::Node* parent);
    /// A new heart every 0.1 s, on the owner's timer; restarting replaces the running timer.
    static void startHeartTimer(engine::Node* owner, engine::Node* parent);
    static void stopHeartTimer(engine::Node* owner);
    static void addParticlesStar(engine::Node* parent);
    static void addParticlesBollon(engine::Node* parent);
    static void addParticlesFireworks(engine::Node* parent);
    /// Stops the first star, balloon and firework emitter of the parent and the owner's heart timer.
    static void removeParticles(engine::Node* parent, engine::Node* timerOwner);
    /// One of the four praise lines, one line at a time.
    static void playRandomVoice();
    /// Starts the effect that a bubble or celebration button name stands for ("1" to "4").
    static void startByName(const char* name, engine::Node* parent, engine::Node* timerOwner);
};
