#pragma once
/// The parameters of a particle emitter, and their reading from a property-list dict (the key set is in
/// docs/assets.md, "Particles (.plist)"). Plain values; the particle system owns its copy.
///
/// Units: seconds, points, degrees. Emission angles and the radial rotation run counter-clockwise from +x
/// (90 is straight up); spins are clockwise, like a node's rotation. Colours are straight (not
/// premultiplied) RGBA in 0..1. A variance v spreads a value evenly over [value - v, value + v].
#include "engine/core/types.h"
#include "engine/core/value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class ParticleEmitterMode { Gravity, Radial };

/// Where live particles stay when the emitter moves: Free leaves them in the world where they were emitted,
/// Relative moves them with the emitter's parent but not with the emitter, Grouped moves them with the
/// emitter.
enum class ParticlePositionType { Free, Relative, Grouped };

struct ParticleConfig {
    /// More would not fit the renderer's batches in reasonable time; files asking for more are refused.
    static constexpr int MAX_PARTICLES = 10000;

    ParticleEmitterMode mode = ParticleEmitterMode::Gravity;
    int maxParticles = 100;
    float duration = -1;      // seconds of emission; -1 emits until stopped
    float emissionRate = 100; // particles per second
    float life = 1, lifeVariance = 0;
    float startSize = 16, startSizeVariance = 0;
    float endSize = 16, endSizeVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 1}, endColorVariance{0, 0, 0, 0};
    float angle = 90, angleVariance = 0;
    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;
    Vec2 sourcePosition;   // the emission centre in the emitter's space
    Vec2 positionVariance; // half the width and height of the emission box
    ParticlePositionType positionType = ParticlePositionType::Free;
    BlendFunc blend = BlendFunc::premultiplied();

    // Gravity mode
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radial mode
    float startRadius = 0, startRadiusVariance = 0;
    float endRadius = 0, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    /// The picture: a file name (relative to the property list's folder, else through the search paths) or
    /// encoded PNG/JPEG bytes. With neither, the system draws a soft round dot.
    std::string textureFile;
    std::vector<uint8_t> textureData;
};

/// Fills config from a dict. Keys that are absent keep their defaults (an absent end value takes the
/// start value); unknown keys are ignored. False with the reason when a key holds a value of the wrong kind
/// or out of range.
bool readParticleConfig(const ValueMap& dict, ParticleConfig& config, std::string& reason);

} // namespace engine
