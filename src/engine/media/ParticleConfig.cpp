// Particle files: the particle-designer key set read into a ParticleConfig.
#include "engine/media/ParticleConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Base64.h"
#include "engine/core/Inflate.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"

namespace engine {
namespace {

// A single effect never needs more; a hostile file must not make us allocate millions.
constexpr int kMaxParticlesCap = 10000;
// Limit handed to inflateBytes for the unpacked picture, since a short packed string can expand to
// a far larger one.
constexpr std::size_t kMaxEmbeddedImageBytes = 8 * 1024 * 1024;
// The view finds its length by the terminating zero, which works because none of the signature
// bytes is zero.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// Typed lookups that write into fields already holding their defaults, so an absent key needs no
// handling by the caller. It keeps a reference to the dictionary and a view of the name; both must
// outlive it.
class Reader {
  public:
    Reader(const PlistValue& root, std::string_view name) : root_(root), name_(name) {}

    // Keeps `target` when the key is absent, or (with a log line) when its number is not finite
    // or too large to be meant.
    void read(std::string_view key, float& target) const {
        const PlistValue* value = root_.find(key);
        if (!value) return;
        // The check is made on the double, before narrowing, because a value such as 1e300 does
        // not fit in a float.
        const double number = value->asDouble();
        if (std::isfinite(number) && std::fabs(number) < 1e9) {
            target = static_cast<float>(number);
            return;
        }
        // A string_view need not end in a zero, so each one is printed with an explicit length.
        log("particles: [%.*s] %.*s %g is not a usable number; %g is kept",
            static_cast<int>(name_.size()), name_.data(), static_cast<int>(key.size()), key.data(),
            number, static_cast<double>(target));
    }
    // No range check happens here; readParticleConfig limits maxParticles itself after reading it.
    void read(std::string_view key, int& target) const {
        if (const PlistValue* value = root_.find(key)) target = value->asInt();
    }
    // The key "speed" also reads "speedVariance"; either one may be absent without affecting the
    // other.
    void readPair(std::string_view key, float& value, float& variance) const {
        read(key, value);
        read(std::string(key) + "Variance", variance);
    }
    // The channel name goes last, so the prefix "startColorVariance" reads "startColorVarianceRed"
    // and so on.
    void readColor(std::string_view prefix, ParticleColor& color) const {
        read(std::string(prefix) + "Red", color.r);
        read(std::string(prefix) + "Green", color.g);
        read(std::string(prefix) + "Blue", color.b);
        read(std::string(prefix) + "Alpha", color.a);
    }

  private:
    const PlistValue& root_;
    std::string_view name_;
};

void readMotion(const Reader& in, ParticleConfig& c) {
    int mode = 0;
    in.read("emitterType", mode);
    // Any value other than 1, including an absent key, selects gravity mode.
    c.mode = mode == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    in.read("gravityx", c.gravity.x);
    in.read("gravityy", c.gravity.y);
    in.readPair("speed", c.speed, c.speedVar);
    // The designer writes these variances under shortened names; the long form is read too.
    in.readPair("radialAcceleration", c.radialAccel, c.radialAccelVar);
    // This read comes after the long form "radialAccelerationVariance", so the short key wins when
    // a file has both, and the long one survives when the short one is absent.
    in.read("radialAccelVariance", c.radialAccelVar);
    in.readPair("tangentialAcceleration", c.tangentialAccel, c.tangentialAccelVar);
    in.read("tangentialAccelVariance", c.tangentialAccelVar);
    in.readPair("maxRadius", c.maxRadius, c.maxRadiusVar);
    in.readPair("minRadius", c.minRadius, c.minRadiusVar);
    in.readPair("rotatePerSecond", c.rotatePerSecond, c.rotatePerSecondVar);
}

void readLooks(const Reader& in, ParticleConfig& c) {
    in.readPair("startParticleSize", c.startSize, c.startSizeVar);
    // A finish size of -1 is stored as it is; the emitter takes it to mean that the birth size is
    // kept.
    in.readPair("finishParticleSize", c.endSize, c.endSizeVar);
    in.readPair("rotationStart", c.startSpin, c.startSpinVar);
    in.readPair("rotationEnd", c.endSpin, c.endSpinVar);
    in.readColor("startColor", c.startColor);
    in.readColor("startColorVariance", c.startColorVar);
    in.readColor("finishColor", c.endColor);
    in.readColor("finishColorVariance", c.endColorVar);
    in.read("blendFuncSource", c.blendSource);
    in.read("blendFuncDestination", c.blendDestination);
}

// The embedded texture is base64 of a gzip'd (or zlib'd) PNG; a plain PNG is taken as it is.
bool readEmbeddedImage(const PlistValue& root, ParticleConfig& c, std::string_view name) {
    const PlistValue* value = root.find("textureImageData");
    // An absent or empty image counts as success, so effects that only name a picture file still
    // load. False is kept for data that is present but does not decode.
    if (!value) return true;
    const std::string text = value->asString();
    if (text.empty()) return true;
    // A Data value is used as bytes directly, while other types are treated as base64 text.
    std::optional<std::string> packed =
        value->type() == PlistType::Data ? std::optional<std::string>(text) : base64Decode(text);
    std::string png;
    if (packed && packed->starts_with(kPngSignature)) {
        png = std::move(*packed);
    } else if (packed) {
        // A failed inflate becomes an empty string, and a failed base64 decode leaves png empty
        // too, so both end in the signature check below with its single log line.
        png = inflateBytes(*packed, kMaxEmbeddedImageBytes).value_or(std::string());
    }
    if (!png.starts_with(kPngSignature)) {
        log("particles: [%.*s] textureImageData is not a packed PNG", static_cast<int>(name.size()),
            name.data());
        return false;
    }
    c.embeddedImage = std::move(png);
    return true;
}

}  // namespace

float ParticleConfig::emissionRate() const {
    // A vanishing lifespan must not make the rate infinite and poison the emission credit.
    constexpr float kMaxRate = 1e9f;
    // 100 particles over 2 seconds give 50 per second; 10000 over a millionth of a second would
    // give 1e10 and is cut to 1e9. An infinite rate would make the credit infinity minus infinity,
    // which is NaN and would stay NaN.
    return life > 0 ? std::min(static_cast<float>(maxParticles) / life, kMaxRate) : 0.0f;
}

std::optional<ParticleConfig> readParticleConfig(const PlistValue& root, std::string_view name) {
    if (!root.isDict()) {
        log("particles: [%.*s] the root is not a dictionary", static_cast<int>(name.size()),
            name.data());
        return std::nullopt;
    }
    ParticleConfig c;
    const Reader in(root, name);
    in.read("maxParticles", c.maxParticles);
    if (c.maxParticles < 0 || c.maxParticles > kMaxParticlesCap) {
        // 25000 becomes 10000 and -5 becomes 0. The field is overwritten only after the log line
        // has printed the file's own number.
        const int used = std::clamp(c.maxParticles, 0, kMaxParticlesCap);
        log("particles: [%.*s] maxParticles %d is outside 0..%d; %d are used",
            static_cast<int>(name.size()), name.data(), c.maxParticles, kMaxParticlesCap, used);
        c.maxParticles = used;
    }
    in.read("duration", c.duration);
    in.readPair("particleLifespan", c.life, c.lifeVar);
    // The negative value is only reported, not changed; emissionRate() then returns 0, so no
    // particles are born.
    if (c.life < 0) {
        log("particles: [%.*s] particleLifespan %g is negative; its particles live no time",
            static_cast<int>(name.size()), name.data(), static_cast<double>(c.life));
    }
    in.readPair("angle", c.angle, c.angleVar);
    in.read("sourcePositionVariancex", c.sourcePositionVar.x);
    in.read("sourcePositionVariancey", c.sourcePositionVar.y);
    readMotion(in, c);
    readLooks(in, c);
    if (const PlistValue* file = root.find("textureFileName")) c.textureFile = file->asString();
    // An image that is present but does not decode rejects the whole config, even when
    // textureFileName names a picture.
    if (!readEmbeddedImage(root, c, name)) return std::nullopt;
    return c;
}

std::optional<ParticleConfig> parseParticleConfig(std::string_view bytes, std::string_view name) {
    std::string error;
    std::optional<PlistValue> root = parsePlist(bytes, &error);
    if (!root) {
        log("particles: [%.*s] %s", static_cast<int>(name.size()), name.data(), error.c_str());
        return std::nullopt;
    }
    return readParticleConfig(*root, name);
}

}  // namespace engine
