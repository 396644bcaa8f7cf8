/*
 * Fills a ParticleConfig from a property-list dict, key by key, and reports the first value that
 * has the wrong kind or range. A DictReader wraps the dict and the caller's reason string, and
 * that string doubles as the error state: while it is empty all is well, and once it is set, later
 * reads through the DictReader leave their targets alone. This lets readParticleConfig run
 * straight through without testing each step. The order of its reads matters, since several
 * defaults come from values read just before.
 */
#include "engine/particles/particle_config.h"

#include "engine/io/plist.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// GL blend factors a file may name: ZERO, ONE, SRC_COLOR .. ONE_MINUS_DST_COLOR.
bool isBlendFactor(int64_t f) {
    // Takes 0x0308, SRC_ALPHA_SATURATE, as well. For example 770 (0x0302, SRC_ALPHA) passes, and 2
    // does not.
    return f == 0 || f == 1 || (f >= 0x0300 && f <= 0x0308);
}

class DictReader {
public:
    DictReader(const ValueMap& dict, std::string& reason) : _dict(dict), _reason(reason) {}

    // An empty reason means success, so the string must be empty when the reader is made;
    // readParticleConfig clears it first.
    bool ok() const { return _reason.empty(); }
    bool has(const char* key) const { return _dict.count(key) != 0; }

    /// A <real> or <integer> no smaller than min; absent keeps the value.
    void number(const char* key, float& out, float min = -1e30f) {
        const Value& v = valueForKey(_dict, key);
        if (v.isNull() || !ok())
            return;
        // The conversion comes before the type check, but its result is used only when the value
        // is a number. The finite test also catches a number too large for a float.
        float f = v.asFloat();
        if (!v.isNumber() || !std::isfinite(f))
            fail(key, "is not a <real> or <integer>");
        else if (f < min)
            fail(key, "is below " + trimmed(min));
        else
            out = f;
    }

    /// "{x,y}"
    void point(const char* key, Vec2& out) {
        // Parsed into a local array, because numbers() may have written some of the values when it
        // fails; out changes only when both are good.
        float p[2];
        if (numbers(key, p, 2, "{x,y}"))
            out = {p[0], p[1]};
    }

    /// "{r,g,b,a}", each in 0..1
    void color(const char* key, Color4F& out) {
        float c[4];
        if (!numbers(key, c, 4, "{r,g,b,a}"))
            return;
        // All four channels are checked before out is assigned, so one bad channel leaves the
        // whole colour unchanged.
        for (float x : c)
            if (x < 0 || x > 1) {
                fail(key, "has a channel outside 0..1");
                return;
            }
        out = {c[0], c[1], c[2], c[3]};
    }

    // Null stands for an absent key, a wrong type or an earlier error; ok() tells the first from
    // the others. The pointer goes into the dict.
    const Value* string(const char* key) {
        const Value& v = valueForKey(_dict, key);
        if (v.isNull() || !ok())
            return nullptr;
        if (v.getType() != Value::Type::String) {
            fail(key, "is not a <string>");
            return nullptr;
        }
        return &v;
    }

    // Keeps the first error; later ones are dropped.
    void fail(const char* key, const std::string& what) {
        if (ok())
            _reason = std::string(key) + " " + what;
    }

private:
    static std::string trimmed(float f) {
        char buf[32];
        // %g prints -1 as "-1", where std::to_string would give "-1.000000".
        std::snprintf(buf, sizeof buf, "%g", f);
        return buf;
    }

    bool numbers(const char* key, float* out, int n, const char* form) {
        const Value* v = string(key);
        if (!v)
            return false;
        const std::string& s = v->asString();
        const char* p = s.c_str();
        auto skipBlank = [&] {
            while (*p == ' ' || *p == '\t')
                ++p;
        };
        skipBlank();
        bool good = *p++ == '{';
        for (int i = 0; good && i < n; ++i) {
            char* end = nullptr;
            out[i] = std::strtof(p, &end);
            good = end != p && std::isfinite(out[i]);
            p = end;
            skipBlank();
            // Each number must be followed by a comma, or by the brace after the last one. For
            // "{0.5, 1}" with n = 2, strtof reads 0.5, a comma is expected, strtof skips the blank
            // and reads 1, and then the brace is expected.
            good = good && *p++ == (i + 1 < n ? ',' : '}');
        }
        skipBlank();
        if (!good || *p != '\0') {
            fail(key, std::string("is not of the form ") + form);
            return false;
        }
        return true;
    }

    const ValueMap& _dict;
    std::string& _reason;
};

// A pair of GL factors is read after the name and overrides it when both forms are present. The
// factors must come as a pair: one without the other is an error.
void readBlend(DictReader& r, const ValueMap& dict, BlendFunc& blend) {
    if (const Value* name = r.string("blend")) {
        if (name->asString() == "normal")
            blend = BlendFunc::premultiplied();
        else if (name->asString() == "additive")
            blend = {1, 1}; // ONE, ONE: colours are premultiplied, so alpha still fades a particle out
        else
            r.fail("blend", "is neither \"normal\" nor \"additive\"");
    }
    const Value& src = valueForKey(dict, "blendSource");
    const Value& dst = valueForKey(dict, "blendDestination");
    if (src.isNull() && dst.isNull())
        return;
    if (src.getType() != Value::Type::Integer || dst.getType() != Value::Type::Integer ||
        !isBlendFactor(src.asInt64()) || !isBlendFactor(dst.asInt64())) {
        r.fail("blendSource", "and blendDestination must both be GL blend factors as <integer>");
        return;
    }
    blend = {uint32_t(src.asInt64()), uint32_t(dst.asInt64())};
}

void readTexture(DictReader& r, const ValueMap& dict, ParticleConfig& c) {
    if (const Value* file = r.string("texture"))
        c.textureFile = file->asString();
    // The bytes may come as <data> or as base64 text, and both end up in textureData. A "texture"
    // name may stand beside them; both are then kept.
    const Value& data = valueForKey(dict, "textureData");
    if (data.getType() == Value::Type::Data)
        c.textureData = data.asData();
    else if (data.getType() == Value::Type::String) {
        if (!decodeBase64(data.asString(), c.textureData))
            r.fail("textureData", "is not base64");
    } else if (!data.isNull())
        r.fail("textureData", "is neither <data> nor a base64 <string>");
}

} // namespace

bool readParticleConfig(const ValueMap& dict, ParticleConfig& c, std::string& reason) {
    reason.clear();
    DictReader r(dict, reason);
    if (const Value* mode = r.string("emitter")) {
        if (mode->asString() == "gravity")
            c.mode = ParticleEmitterMode::Gravity;
        else if (mode->asString() == "radial")
            c.mode = ParticleEmitterMode::Radial;
        else
            r.fail("emitter", "is neither \"gravity\" nor \"radial\"");
    }
    // The one key that must be present. The range is tested on the 64-bit value, before it is
    // narrowed to int.
    const Value& max = valueForKey(dict, "maxParticles");
    if (max.getType() != Value::Type::Integer)
        r.fail("maxParticles", "is missing or not an <integer>");
    else if (max.asInt64() < 1 || max.asInt64() > ParticleConfig::MAX_PARTICLES)
        r.fail("maxParticles", "is outside 1.." + std::to_string(ParticleConfig::MAX_PARTICLES));
    else
        c.maxParticles = max.asInt();

    r.number("duration", c.duration, -1);
    // Folds the values between -1 and 0 into the one mark for endless emission, so -0.5 becomes
    // -1. Anything below -1 has already been refused.
    if (c.duration < 0)
        c.duration = -1;
    r.number("life", c.life, 0);
    r.number("lifeVariance", c.lifeVariance, 0);
    // The default rate fills the system in one lifetime: 200 particles living 4 seconds give 50
    // per second. It needs maxParticles and life to be read already, and a life of 0 must not be
    // divided by.
    c.emissionRate = c.life > 0 ? c.maxParticles / c.life : float(c.maxParticles);
    r.number("emissionRate", c.emissionRate, 0);

    r.number("startSize", c.startSize, 0);
    r.number("startSizeVariance", c.startSizeVariance, 0);
    // Copied between the two reads so that an absent end size follows the file's start size;
    // placed any earlier it would copy the default of 16. The end colour, spin and radius work the
    // same way, while the variances are not carried over.
    c.endSize = c.startSize;
    r.number("endSize", c.endSize, 0);
    r.number("endSizeVariance", c.endSizeVariance, 0);

    r.color("startColor", c.startColor);
    r.color("startColorVariance", c.startColorVariance);
    c.endColor = c.startColor;
    r.color("endColor", c.endColor);
    r.color("endColorVariance", c.endColorVariance);

    r.number("angle", c.angle);
    r.number("angleVariance", c.angleVariance, 0);
    r.number("startSpin", c.startSpin);
    r.number("startSpinVariance", c.startSpinVariance, 0);
    c.endSpin = c.startSpin;
    r.number("endSpin", c.endSpin);
    r.number("endSpinVariance", c.endSpinVariance, 0);
    r.point("sourcePosition", c.sourcePosition);
    r.point("positionVariance", c.positionVariance);
    if (const Value* type = r.string("positionType")) {
        const std::string& t = type->asString();
        if (t == "free")
            c.positionType = ParticlePositionType::Free;
        else if (t == "relative")
            c.positionType = ParticlePositionType::Relative;
        else if (t == "grouped")
            c.positionType = ParticlePositionType::Grouped;
        else
            r.fail("positionType", "is not \"free\", \"relative\" or \"grouped\"");
    }
    readBlend(r, dict, c.blend);

    // The settings of both modes are read and checked whatever the emitter is, so a bad
    // "startRadius" fails a gravity file too.
    r.number("speed", c.speed);
    r.number("speedVariance", c.speedVariance, 0);
    r.point("gravity", c.gravity);
    r.number("radialAcceleration", c.radialAcceleration);
    r.number("radialAccelerationVariance", c.radialAccelerationVariance, 0);
    r.number("tangentialAcceleration", c.tangentialAcceleration);
    r.number("tangentialAccelerationVariance", c.tangentialAccelerationVariance, 0);

    r.number("startRadius", c.startRadius, 0);
    r.number("startRadiusVariance", c.startRadiusVariance, 0);
    c.endRadius = c.startRadius;
    r.number("endRadius", c.endRadius, 0);
    r.number("endRadiusVariance", c.endRadiusVariance, 0);
    r.number("rotatePerSecond", c.rotatePerSecond);
    r.number("rotatePerSecondVariance", c.rotatePerSecondVariance, 0);

    readTexture(r, dict, c);
    // On false, c holds whatever was read before the error and should not be used.
    return r.ok();
}

} // namespace engine
