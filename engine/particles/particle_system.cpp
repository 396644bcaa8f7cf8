/*
 * Emits, moves and draws the particles of one emitter node. The create functions load a config and
 * a texture and end in resetSystem, which starts emission; while the node is entered, update()
 * ages the live particles, removes dead ones and then emits new ones, and draw() turns what is
 * left into textured quads. Each particle keeps the origin it was emitted at, in a space chosen by
 * the position type. emitterOrigin and particleToNode share that choice and have to agree on it.
 */
#include "engine/particles/particle_system.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/io/plist.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// One drawTriangles call holds at most this many particles (four vertices each, 16-bit indices).
constexpr size_t PARTICLES_PER_BATCH = 16000;
constexpr int DOT_SIZE = 32;
constexpr const char* DOT_TEXTURE_KEY = "engine:particle-dot";

// Systems made since the seed last changed: the second stream of every system's generator.
struct SeedCounter {
    bool seen = false;
    uint32_t seed = 0;
    uint32_t count = 0;
};

// Numbers the systems 0, 1, 2 under one seed and starts again at 0 when the seed changes. Systems
// made under the same seed thus get different generators, while setting a new seed and creating
// them in the same order gives each its former generator back.
std::seed_seq::result_type nextSystemIndex(uint32_t seed) {
    static SeedCounter counter;
    if (!counter.seen || counter.seed != seed) {
        counter = {true, seed, 0};
    }
    return counter.count++;
}

float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

Color4F clampColor(Color4F c) {
    return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)};
}

// Keeps the slash, so "fx/fire.plist" gives "fx/" and a file name can be appended directly. A path
// without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    if (p->initWithFile(plistFile)) {
        p->autorelease();
        return p;
    }
    // The object has not been given to the autorelease pool yet, so it is deleted directly.
    delete p;
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int n) {
    ParticleConfig config;
    config.maxParticles = std::clamp(n, 1, ParticleConfig::MAX_PARTICLES);
    // The rate has to follow the clamped count. Life is 1 second by default, so 50 particles are
    // emitted at 50 per second. With no picture in the config, the soft dot is used.
    config.emissionRate = float(config.maxParticles) / config.life;
    return createWithConfig(config);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, const std::string& folder) {
    auto* p = new ParticleSystem();
    if (p->initWithConfig(config, folder)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

ParticleSystem::ParticleSystem() {
    uint32_t seed = Clock::randomSeed();
    std::seed_seq seq{seed, nextSystemIndex(seed)};
    _random.seed(seq);
}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    Value root = readPropertyListFile(plistFile);
    if (root.isNull())
        return false; // the reader logged the cause
    auto fail = [&](const std::string& reason) {
        logPrint(LogPriority::Error, "engine", "ParticleSystem::create: %s: %s", plistFile.c_str(),
                 reason.c_str());
        return false;
    };
    if (root.getType() != Value::Type::Map)
        return fail("the root is not a <dict>");
    ParticleConfig config;
    std::string reason;
    if (!readParticleConfig(root.asMap(), config, reason))
        return fail(reason);
    // Taken from the resolved path, so that a picture beside the property list is found even when
    // the list itself came through a search path.
    std::string folder = folderOf(FileUtils::getInstance().fullPathForFilename(plistFile));
    // Looks for the picture before loading it, so that a missing one is reported with this
    // property list's name. Embedded bytes win over the file name, so the check is skipped when
    // there are any.
    if (!config.textureFile.empty() && config.textureData.empty()) {
        FileUtils& files = FileUtils::getInstance();
        if (!files.isFileExist(folder + config.textureFile) && !files.isFileExist(config.textureFile))
            return fail("texture \"" + config.textureFile + "\" not found");
    }
    // Must be set before initWithConfig, which uses it to name the source of embedded picture
    // data.
    _sourceFile = plistFile;
    return initWithConfig(config, folder); // a picture that does not decode was logged by the decoder
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, const std::string& folder) {
    _config = config;
    // A config may also be built in code, without the range checks of readParticleConfig.
    _config.maxParticles = std::clamp(_config.maxParticles, 1, ParticleConfig::MAX_PARTICLES);
    _particles.reserve(size_t(_config.maxParticles));
    Texture2D* texture = nullptr;
    TextureCache& cache = TextureCache::getInstance();
    if (!_config.textureData.empty()) {
        // Systems made from the same bytes share one texture.
        std::string key = "engine:particle-data:" + folder + _config.textureFile + ":" +
                          std::to_string(std::hash<std::string>()(
                              std::string(_config.textureData.begin(), _config.textureData.end())));
        texture = cache.getTextureForKey(key);
        // Decoding is needed only the first time. If it fails, texture stays null and the whole
        // init fails below.
        if (!texture) {
            RefPtr<Image> image = adopt(new Image());
            std::string origin =
                (_sourceFile.empty() ? std::string("particle system") : _sourceFile) + " textureData";
            if (image->initWithEncodedData(_config.textureData.data(), _config.textureData.size(), origin))
                texture = cache.addImage(image.get(), key);
        }
    } else if (!_config.textureFile.empty()) {
        std::string beside = folder + _config.textureFile;
        // A file in the given folder comes first; otherwise the bare name is left to the cache. An
        // empty folder skips the test, since both names would be the same.
        bool besideExists = !folder.empty() && FileUtils::getInstance().isFileExist(beside);
        texture = cache.addImage(besideExists ? beside : _config.textureFile);
    } else {
        texture = defaultTexture();
    }
    if (!texture)
        return false;
    _texture = texture;
    _config.textureData.clear(); // the texture holds the picture now
    _config.textureData.shrink_to_fit();
    // Starts emission at once, so a new system needs no separate start call.
    resetSystem();
    return true;
}

Texture2D* ParticleSystem::defaultTexture() {
    TextureCache& cache = TextureCache::getInstance();
    if (Texture2D* t = cache.getTextureForKey(DOT_TEXTURE_KEY))
        return t;
    // A white dot whose alpha falls smoothly from the centre to the rim, premultiplied.
    std::vector<uint8_t> px(size_t(DOT_SIZE) * DOT_SIZE * 4);
    const float r = DOT_SIZE / 2.0f;
    for (int y = 0; y < DOT_SIZE; ++y)
        for (int x = 0; x < DOT_SIZE; ++x) {
            // Measures from the pixel's centre, hence the 0.5, as a share of the radius: 0 in the
            // middle, 1 at the rim, more in the corners, where clamp01 makes the alpha 0.
            float d = Vec2(x + 0.5f - r, y + 0.5f - r).length() / r;
            float a = clamp01(1 - d);
            // Smoothstep, which flattens the fall-off at both ends. Pixel (16, 16) has d = 0.044
            // and a = 0.956, which becomes 0.994 and is stored as 254.
            a = a * a * (3 - 2 * a);
            uint8_t v = uint8_t(a * 255 + 0.5f);
            uint8_t* p = &px[(size_t(y) * DOT_SIZE + x) * 4];
            p[0] = p[1] = p[2] = p[3] = v;
        }
    RefPtr<Image> image = adopt(new Image());
    if (!image->initWithRawData(px.data(), DOT_SIZE, DOT_SIZE, true))
        return nullptr;
    return cache.addImage(image.get(), DOT_TEXTURE_KEY);
}

// Null is ignored, so a system that was set up keeps a texture to draw with.
void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture)
        _texture = texture;
}

// Lowering the limit drops the surplus particles at the end of the list at once. The emission rate
// is not adjusted.
void ParticleSystem::setTotalParticles(int n) {
    _config.maxParticles = std::clamp(n, 1, ParticleConfig::MAX_PARTICLES);
    if (_particles.size() > size_t(_config.maxParticles))
        _particles.resize(size_t(_config.maxParticles));
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

// Ends emission only: live particles stay and play out their lives in update(). resetSystem starts
// again, but from an empty list.
void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _config.duration;
    _emitCounter = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Leaving stops the updates but keeps the particles, so they stand still and carry on when the
// node enters again.
void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

float ParticleSystem::spread() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(_random);
}

// Gives the emission centre in world space for Free, in the parent's space for Relative and in the
// node's own space for Grouped. It is taken once per particle, so later moves of the emitter do
// not change it.
Vec2 ParticleSystem::emitterOrigin() const {
    switch (_config.positionType) {
    case ParticlePositionType::Free:
        return getNodeToWorldTransform().apply(_config.sourcePosition);
    case ParticlePositionType::Relative:
        return getNodeToParentTransform().apply(_config.sourcePosition);
    case ParticlePositionType::Grouped:
        break;
    }
    return _config.sourcePosition;
}

// Leads from the space used by emitterOrigin back to the node's. For Free, a particle emitted at
// world x = 100 by an unrotated, unscaled emitter that has since moved to 150 maps to -50 in the
// node and so still shows at 100.
AffineTransform ParticleSystem::particleToNode() const {
    switch (_config.positionType) {
    case ParticlePositionType::Free:
        return getWorldToNodeTransform();
    case ParticlePositionType::Relative:
        return getParentToNodeTransform();
    case ParticlePositionType::Grouped:
        break;
    }
    return AffineTransform::identity();
}

void ParticleSystem::emitParticle() {
    const ParticleConfig& c = _config;
    Particle p;
    p.timeToLive = vary(c.life, c.lifeVariance);
    // A variance larger than the life can give such a value. Returning here also keeps the
    // divisions by t below from dividing by zero; update() still counts the emission as spent.
    if (p.timeToLive <= 0)
        return;
    p.origin = emitterOrigin();
    Vec2 offset(c.positionVariance.x * spread(), c.positionVariance.y * spread());
    auto varyColor = [&](Color4F base, Color4F v) {
        // The declarators are evaluated one after another, so vary runs for r, g, b, a in that
        // order. As arguments of a function call, their order would be up to the compiler.
        float r = vary(base.r, v.r), g = vary(base.g, v.g), b = vary(base.b, v.b), a = vary(base.a, v.a);
        return clampColor({r, g, b, a});
    };
    p.color = varyColor(c.startColor, c.startColorVariance);
    Color4F end = varyColor(c.endColor, c.endColorVariance);
    float t = p.timeToLive;
    p.deltaColor = {(end.r - p.color.r) / t, (end.g - p.color.g) / t, (end.b - p.color.b) / t,
                    (end.a - p.color.a) / t};
    p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    // The deltas are changes per second that reach the end value as life runs out: from size 16 to
    // 4 over 2 seconds gives -6. The end size is clamped before the subtraction, so the particle
    // heads for 0 and not below.
    p.deltaSize = (std::max(0.0f, vary(c.endSize, c.endSizeVariance)) - p.size) / t;
    p.rotation = vary(c.startSpin, c.startSpinVariance);
    p.deltaRotation = (vary(c.endSpin, c.endSpinVariance) - p.rotation) / t;
    float angle = degreesToRadians(vary(c.angle, c.angleVariance));
    if (c.mode == ParticleEmitterMode::Gravity) {
        p.pos = offset;
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * vary(c.speed, c.speedVariance);
        p.radialAcceleration = vary(c.radialAcceleration, c.radialAccelerationVariance);
        p.tangentialAcceleration = vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);
    } else {
        p.spawnOffset = offset;
        p.radius = std::max(0.0f, vary(c.startRadius, c.startRadiusVariance));
        p.deltaRadius = (std::max(0.0f, vary(c.endRadius, c.endRadiusVariance)) - p.radius) / t;
        p.angle = angle;
        // Holds radians per second despite its name, to match p.angle, which is in radians too.
        p.degreesPerSecond = degreesToRadians(vary(c.rotatePerSecond, c.rotatePerSecondVariance));
        p.pos = p.spawnOffset + Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    _particles.push_back(p);
}

// Moves one particle on by dt. Positions are relative to p.origin and use the axes of its space,
// so with Free or Relative the emitter's own rotation and scale do not bend the paths.
void ParticleSystem::advance(Particle& p, float dt) const {
    if (_config.mode == ParticleEmitterMode::Gravity) {
        // Radial acceleration points away from the emission point; tangential is a quarter turn
        // counter-clockwise from it.
        Vec2 radial = p.pos.normalized();
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = _config.gravity + radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
        // Velocity is updated first and the new one moves the particle: from rest, with an
        // acceleration of -100 and dt = 0.1, velocity becomes -10 and the position changes by -1.
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius = std::max(0.0f, p.radius + p.deltaRadius * dt);
        p.pos = p.spawnOffset + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color = clampColor({p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt});
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    p.timeToLive -= dt;
}

void ParticleSystem::update(float dt) {
    // A dt of 0 is let through. Negative ones must not be, as the clamp of emitTime below needs 0
    // <= dt.
    if (dt < 0 || !std::isfinite(dt))
        return;
    // i moves on only past a survivor. After a removal the former last particle sits at i and
    // still has to be advanced in this frame.
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        advance(p, dt);
        if (p.timeToLive > 0) {
            ++i;
            continue;
        }
        p = _particles.back(); // the drawing order among particles is not kept
        _particles.pop_back();
    }
    if (_active) {
        // Only the part of this frame that lies inside the duration emits.
        float emitTime = dt;
        // With a duration of 1, 0.95 elapsed and dt = 0.1, only 0.05 seconds emit: 5 particles at
        // 100 per second. A duration of 0 therefore emits nothing.
        if (_config.duration >= 0)
            emitTime = std::clamp(_config.duration - _elapsed, 0.0f, dt);
        const size_t max = size_t(_config.maxParticles);
        if (_particles.size() < max && _config.emissionRate > 0) {
            // Carries fractions from frame to frame. At 40 per second and 60 frames per second
            // each frame adds 0.667: the first emits nothing, the second reaches 1.333, emits one
            // and keeps 0.333. New particles are first advanced in the next update.
            _emitCounter += emitTime * _config.emissionRate;
            while (_emitCounter >= 1 && _particles.size() < max) {
                emitParticle();
                _emitCounter -= 1;
            }
            // A full system does not save up emissions for a burst once particles die.
            _emitCounter = std::min(_emitCounter, 1.0f);
        }
        _elapsed += dt;
        if (_config.duration >= 0 && _elapsed >= _config.duration)
            stopSystem();
    }
    if (_autoRemoveOnFinish && isFinished() && _parent) {
        // Removing drops the parent's reference; the pool keeps this alive to the end of the frame.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
    if (_particles.empty() || !_texture || _displayedOpacity == 0)
        return;
    // Maps from the particles' space to the node and on to the target. For Grouped the inner step
    // is the identity.
    const AffineTransform toTarget = transform * particleToNode();
    const bool premultiply = _texture->hasPremultipliedAlpha();
    const float opacity = _displayedOpacity / 255.0f;
    const Color3B tint = _displayedColor;
    size_t done = 0;
    // The list is capped at MAX_PARTICLES, 10000, so with batches of 16000 one round is enough;
    // more rounds would come with a higher cap.
    while (done < _particles.size()) {
        size_t n = std::min(PARTICLES_PER_BATCH, _particles.size() - done);
        // The two buffers are members that keep their capacity from frame to frame. Indices start
        // at 0 in each batch, so both have to be emptied together.
        _vertices.clear();
        _indices.clear();
        for (size_t i = 0; i < n; ++i) {
            const Particle& p = _particles[done + i];
            // The centre goes through the particles' space; the quad's corners are laid out in node space so
            // that the node's own scale and rotation apply to them.
            Vec2 centre = toTarget.apply(p.origin + p.pos);
            float h = p.size / 2;
            float rad = -degreesToRadians(p.rotation); // clockwise
            Vec2 right = transform.applyToVector(Vec2(h, 0).rotated(rad));
            Vec2 up = transform.applyToVector(Vec2(0, h).rotated(rad));
            float a = p.color.a * opacity;
            // A premultiplied texture needs the vertex colour multiplied by alpha too. With red
            // 0.5, tint 200 and alpha 0.5, red becomes 50 and alpha 128; without premultiplication
            // red stays 100.
            float k = premultiply ? a : 1.0f;
            Color4B color(uint8_t(p.color.r * tint.r * k + 0.5f), uint8_t(p.color.g * tint.g * k + 0.5f),
                          uint8_t(p.color.b * tint.b * k + 0.5f), uint8_t(a * 255 + 0.5f));
            // The largest index in a full batch is 15999 * 4 + 3 = 63999, which fits 16 bits.
            uint16_t base = uint16_t(_vertices.size());
            // Corners go top left, bottom left, top right, bottom right, with texture row 0 at the
            // top.
            _vertices.push_back({centre - right + up, {0, 0}, color});
            _vertices.push_back({centre - right - up, {0, 1}, color});
            _vertices.push_back({centre + right + up, {1, 0}, color});
            _vertices.push_back({centre + right - up, {1, 1}, color});
            // Two triangles sharing the diagonal from corner 1 to corner 2, both wound the same
            // way.
            const uint16_t quad[6] = {0, 1, 2, 3, 2, 1};
            for (uint16_t q : quad)
                _indices.push_back(uint16_t(base + q));
        }
        renderer.drawTriangles(_vertices.data(), _vertices.size(), _indices.data(), _indices.size(),
                               _texture.get(), getProgramState(), _config.blend);
        done += n;
    }
}

std::string ParticleSystem::getDescription() const {
    char buf[80];
    // Counts the live particles, not the limit.
    std::snprintf(buf, sizeof buf, "<ParticleSystem | Tag = %d, Particles = %zu>", _tag, _particles.size());
    return buf;
}

} // namespace engine
