#pragma once
/// A particle emitter: a node that emits, moves and fades textured quads as its configuration says, and
/// draws the live ones as one batch. Made from a property list (key set in docs/assets.md) or by hand.
/// While it runs in a scene it simulates in update(); its random numbers come from a generator of its own,
/// seeded from the engine's random seed and a count of the systems made since the seed last changed, so a
/// seed replays the same particles. The system retains its texture.
#include "engine/particles/particle_config.h"
#include "engine/scene/node.h"

#include <random>
#include <string>
#include <vector>

namespace engine {

class Texture2D;
struct Vertex;

class ParticleSystem : public Node {
public:
    /// Reads the file through the search paths; null with one log line naming the file and the cause.
    static ParticleSystem* create(const std::string& plistFile);
    /// An emitter with the default configuration for the given number of particles, set up by hand.
    static ParticleSystem* createWithTotalParticles(int numberOfParticles);
    /// `folder` is where a texture file name is looked up first (with a trailing '/', or empty).
    static ParticleSystem* createWithConfig(const ParticleConfig& config, const std::string& folder = "");

    ParticleSystem();
    ~ParticleSystem() override;
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config, const std::string& folder);

    /// Starts emitting again from the beginning and drops the particles alive now.
    void resetSystem();
    /// Stops emitting; live particles run out their life.
    void stopSystem();
    /// True while emitting.
    bool isActive() const { return _active; }
    /// True when the system emits no more and every particle has died.
    bool isFinished() const { return !_active && _particles.empty(); }
    /// Removes the system from its parent once it is finished.
    void setAutoRemoveOnFinish(bool on) { _autoRemoveOnFinish = on; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    size_t getParticleCount() const { return _particles.size(); }

    const ParticleConfig& getConfig() const { return _config; }
    /// Seconds of emission counted from the last reset; -1 forever. A duration already passed stops the
    /// system at its next update.
    void setDuration(float seconds) { _config.duration = seconds < 0 ? -1 : seconds; }
    float getDuration() const { return _config.duration; }
    void setEmissionRate(float perSecond) { _config.emissionRate = perSecond > 0 ? perSecond : 0; }
    float getEmissionRate() const { return _config.emissionRate; }
    /// Fewer than are alive drops the newest ones.
    void setTotalParticles(int n);
    int getTotalParticles() const { return _config.maxParticles; }
    void setPositionType(ParticlePositionType t) { _config.positionType = t; }
    ParticlePositionType getPositionType() const { return _config.positionType; }
    void setEmitterMode(ParticleEmitterMode m) { _config.mode = m; }
    ParticleEmitterMode getEmitterMode() const { return _config.mode; }
    void setLife(float s) { _config.life = s > 0 ? s : 0; }
    void setLifeVar(float s) { _config.lifeVariance = s > 0 ? s : 0; }
    void setStartSize(float s) { _config.startSize = s > 0 ? s : 0; }
    void setStartSizeVar(float s) { _config.startSizeVariance = s > 0 ? s : 0; }
    void setEndSize(float s) { _config.endSize = s > 0 ? s : 0; }
    void setEndSizeVar(float s) { _config.endSizeVariance = s > 0 ? s : 0; }
    void setStartColor(const Color4F& c) { _config.startColor = c; }
    void setStartColorVar(const Color4F& c) { _config.startColorVariance = c; }
    void setEndColor(const Color4F& c) { _config.endColor = c; }
    void setEndColorVar(const Color4F& c) { _config.endColorVariance = c; }
    void setAngle(float degrees) { _config.angle = degrees; }
    void setAngleVar(float degrees) { _config.angleVariance = degrees; }
    void setSpeed(float s) { _config.speed = s; }
    void setSpeedVar(float s) { _config.speedVariance = s; }
    void setGravity(const Vec2& g) { _config.gravity = g; }
    void setRadialAccel(float a) { _config.radialAcceleration = a; }
    void setTangentialAccel(float a) { _config.tangentialAcceleration = a; }
    void setStartSpin(float degrees) { _config.startSpin = degrees; }
    void setEndSpin(float degrees) { _config.endSpin = degrees; }
    void setStartRadius(float r) { _config.startRadius = r; }
    void setEndRadius(float r) { _config.endRadius = r; }
    void setRotatePerSecond(float degrees) { _config.rotatePerSecond = degrees; }
    void setSourcePosition(const Vec2& p) { _config.sourcePosition = p; }
    void setPosVar(const Vec2& v) { _config.positionVariance = v; }
    void setBlendFunc(BlendFunc b) { _config.blend = b; }
    BlendFunc getBlendFunc() const { return _config.blend; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }

    /// Advances the simulation by dt seconds: emits, moves, ages and removes particles.
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    void onEnter() override;
    void onExit() override;
    std::string getDescription() const override;

private:
    struct Particle {
        Vec2 pos;    // offset from origin, in the space the position type names
        Vec2 origin; // where the emitter was at emission (free: world, relative: parent, grouped: zero)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0; // degrees clockwise
        float timeToLive = 0;
        // gravity mode
        Vec2 velocity;
        float radialAcceleration = 0, tangentialAcceleration = 0;
        // radial mode
        Vec2 spawnOffset; // the position variance, kept apart from the circling
        float angle = 0, degreesPerSecond = 0, radius = 0,
              deltaRadius = 0; // angle in radians, counter-clockwise
    };

    /// Uniform in [-1, 1].
    float spread();
    float vary(float value, float variance) { return value + variance * spread(); }
    Vec2 emitterOrigin() const;
    void emitParticle();
    void advance(Particle& p, float dt) const;
    /// The transform from the particles' space to node space.
    AffineTransform particleToNode() const;
    static Texture2D* defaultTexture();

    ParticleConfig _config;
    std::string _sourceFile; // names the file in log lines
    RefPtr<Texture2D> _texture;
    std::vector<Particle> _particles;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    float _elapsed = 0;
    float _emitCounter = 0;
    std::mt19937 _random;
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
};

} // namespace engine
