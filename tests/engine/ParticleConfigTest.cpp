// Particle files: the full key set, defaults, and an embedded gzip'd PNG texture.
#include "engine/media/ParticleConfig.h"

#include <gtest/gtest.h>

#include <map>

#include "DeflateBytes.h"
#include "engine/core/Base64.h"

namespace {

// Builds small property lists in memory and checks what parseParticleConfig makes of them: keys
// landing in their own fields, defaults and caps for absent or extreme numbers, and an embedded
// texture unpacked from base64 and gzip or zlib. particleFile writes the map as real elements and
// appends `extra` unescaped inside the same dict, which is how integer and string keys get in. A
// parse gives either a config or nothing, so the tests assert on the result before reading its
// fields.
std::string particleFile(const std::map<std::string, std::string>& reals,
                         const std::string& extra = "") {
    std::string doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD "
        "PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : reals)
        doc += "<key>" + key + "</key><real>" + value + "</real>\n";
    return doc + extra + "</dict></plist>\n";
}

TEST(ParticleConfig, ReadsTheFullKeySet) {
    // Every key gets a distinct value so a crossed wire shows.
    const std::map<std::string, std::string> keys = {{"maxParticles", "120"},
                                                     {"duration", "2.5"},
                                                     {"particleLifespan", "1.5"},
                                                     {"particleLifespanVariance", "0.25"},
                                                     {"angle", "45"},
                                                     {"angleVariance", "10"},
                                                     {"speed", "200"},
                                                     {"speedVariance", "20"},
                                                     {"gravityx", "3"},
                                                     {"gravityy", "-98"},
                                                     {"radialAcceleration", "4"},
                                                     {"radialAccelVariance", "5"},
                                                     {"tangentialAcceleration", "6"},
                                                     {"tangentialAccelVariance", "7"},
                                                     {"emitterType", "1"},
                                                     {"maxRadius", "80"},
                                                     {"maxRadiusVariance", "8"},
                                                     {"minRadius", "9"},
                                                     {"minRadiusVariance", "1.5"},
                                                     {"rotatePerSecond", "90"},
                                                     {"rotatePerSecondVariance", "11"},
                                                     {"sourcePositionVariancex", "12"},
                                                     {"sourcePositionVariancey", "13"},
                                                     {"startParticleSize", "32"},
                                                     {"startParticleSizeVariance", "14"},
                                                     {"finishParticleSize", "2"},
                                                     {"finishParticleSizeVariance", "15"},
                                                     {"rotationStart", "16"},
                                                     {"rotationStartVariance", "17"},
                                                     {"rotationEnd", "18"},
                                                     {"rotationEndVariance", "19"},
                                                     {"startColorRed", "0.1"},
                                                     {"startColorGreen", "0.2"},
                                                     {"startColorBlue", "0.3"},
                                                     {"startColorAlpha", "0.4"},
                                                     {"startColorVarianceRed", "0.05"},
                                                     {"startColorVarianceGreen", "0.06"},
                                                     {"startColorVarianceBlue", "0.07"},
                                                     {"startColorVarianceAlpha", "0.08"},
                                                     {"finishColorRed", "0.5"},
                                                     {"finishColorGreen", "0.6"},
                                                     {"finishColorBlue", "0.7"},
                                                     {"finishColorAlpha", "0.8"},
                                                     {"finishColorVarianceRed", "0.09"},
                                                     {"finishColorVarianceGreen", "0.11"},
                                                     {"finishColorVarianceBlue", "0.12"},
                                                     {"finishColorVarianceAlpha", "0.13"}};
    // These three keys need integer or string elements, which the map of reals cannot express.
    const std::string extra =
        "<key>blendFuncSource</key><integer>770</integer>"
        "<key>blendFuncDestination</key><integer>1</integer>"
        "<key>textureFileName</key><string>fire.png</string>";
    const auto c = engine::parseParticleConfig(particleFile(keys, extra), "fire.plist");
    ASSERT_TRUE(c);
    // Counts arrive as real elements too, so the integer fields must accept "120" from a real.
    EXPECT_EQ(c->maxParticles, 120);
    EXPECT_FLOAT_EQ(c->duration, 2.5f);
    // Names in the file and in the config differ: particleLifespan fills life, and the start and
    // finish particle sizes fill startSize and endSize.
    EXPECT_FLOAT_EQ(c->life, 1.5f);
    EXPECT_FLOAT_EQ(c->lifeVar, 0.25f);
    EXPECT_FLOAT_EQ(c->angle, 45);
    EXPECT_FLOAT_EQ(c->angleVar, 10);
    EXPECT_FLOAT_EQ(c->speed, 200);
    EXPECT_FLOAT_EQ(c->speedVar, 20);
    EXPECT_FLOAT_EQ(c->gravity.x, 3);
    EXPECT_FLOAT_EQ(c->gravity.y, -98);
    EXPECT_FLOAT_EQ(c->radialAccel, 4);
    EXPECT_FLOAT_EQ(c->radialAccelVar, 5);
    EXPECT_FLOAT_EQ(c->tangentialAccel, 6);
    EXPECT_FLOAT_EQ(c->tangentialAccelVar, 7);
    // emitterType is written as the real 1, which selects Radius; Gravity is what a file without
    // the key gets.
    EXPECT_EQ(c->mode, engine::EmitterMode::Radius);
    EXPECT_FLOAT_EQ(c->maxRadius, 80);
    EXPECT_FLOAT_EQ(c->maxRadiusVar, 8);
    EXPECT_FLOAT_EQ(c->minRadius, 9);
    EXPECT_FLOAT_EQ(c->minRadiusVar, 1.5f);
    EXPECT_FLOAT_EQ(c->rotatePerSecond, 90);
    EXPECT_FLOAT_EQ(c->rotatePerSecondVar, 11);
    EXPECT_FLOAT_EQ(c->sourcePositionVar.x, 12);
    EXPECT_FLOAT_EQ(c->sourcePositionVar.y, 13);
    EXPECT_FLOAT_EQ(c->startSize, 32);
    EXPECT_FLOAT_EQ(c->startSizeVar, 14);
    EXPECT_FLOAT_EQ(c->endSize, 2);
    EXPECT_FLOAT_EQ(c->endSizeVar, 15);
    EXPECT_FLOAT_EQ(c->startSpin, 16);
    EXPECT_FLOAT_EQ(c->startSpinVar, 17);
    EXPECT_FLOAT_EQ(c->endSpin, 18);
    EXPECT_FLOAT_EQ(c->endSpinVar, 19);
    // Colour components are fractions and stay unscaled: 0.1 in the file is 0.1f here, with no
    // conversion to 0..255.
    EXPECT_FLOAT_EQ(c->startColor.r, 0.1f);
    EXPECT_FLOAT_EQ(c->startColor.g, 0.2f);
    EXPECT_FLOAT_EQ(c->startColor.b, 0.3f);
    EXPECT_FLOAT_EQ(c->startColor.a, 0.4f);
    EXPECT_FLOAT_EQ(c->startColorVar.r, 0.05f);
    EXPECT_FLOAT_EQ(c->startColorVar.g, 0.06f);
    EXPECT_FLOAT_EQ(c->startColorVar.b, 0.07f);
    EXPECT_FLOAT_EQ(c->startColorVar.a, 0.08f);
    EXPECT_FLOAT_EQ(c->endColor.r, 0.5f);
    EXPECT_FLOAT_EQ(c->endColor.g, 0.6f);
    EXPECT_FLOAT_EQ(c->endColor.b, 0.7f);
    EXPECT_FLOAT_EQ(c->endColor.a, 0.8f);
    EXPECT_FLOAT_EQ(c->endColorVar.r, 0.09f);
    EXPECT_FLOAT_EQ(c->endColorVar.g, 0.11f);
    EXPECT_FLOAT_EQ(c->endColorVar.b, 0.12f);
    EXPECT_FLOAT_EQ(c->endColorVar.a, 0.13f);
    EXPECT_EQ(c->blendSource, 770);
    EXPECT_EQ(c->blendDestination, 1);
    EXPECT_EQ(c->textureFile, "fire.png");
    // No textureImageData key was given, so the name is the sole source of a texture.
    EXPECT_TRUE(c->embeddedImage.empty());
    // The rate is maxParticles / life = 120 / 1.5 = 80 per second; the lifespan variance of 0.25
    // does not enter.
    EXPECT_FLOAT_EQ(c->emissionRate(), 80);
}

TEST(ParticleConfig, MissingAndUnreadableKeysKeepDefaults) {
    const auto c = engine::parseParticleConfig(
        particleFile({{"maxParticles", "1e12"}, {"speed", "1e300"}}), "bare.plist");
    ASSERT_TRUE(c);
    // 1e12 also exceeds a 32-bit int, so the limit has to be applied before narrowing to the
    // integer field.
    EXPECT_EQ(c->maxParticles, 10000);  // capped
    // 1e300 is far beyond the largest float, about 3.4e38, so the value is dropped and the default
    // stays.
    EXPECT_FLOAT_EQ(c->speed, 0);       // not representable as a sane float
    // The keys checked from here on are absent from the file; -1 is what duration holds when none
    // is given.
    EXPECT_FLOAT_EQ(c->duration, -1);
    EXPECT_FLOAT_EQ(c->endSize, -1);
    EXPECT_EQ(c->mode, engine::EmitterMode::Gravity);
    EXPECT_FLOAT_EQ(c->startColor.a, 1);
    engine::ParticleConfig lifeless;
    // A zero life would make maxParticles / life a division by zero; the rate is 0 instead.
    lifeless.life = 0;
    EXPECT_FLOAT_EQ(lifeless.emissionRate(), 0);
}

// The PNG signature, then an IHDR-shaped tail: enough for the loader, which only inflates.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10", 24);

TEST(ParticleConfig, EmbeddedTextureRoundTripsThroughGzipAndZlib) {
    // 31 selects the gzip wrapper and 15 the zlib one, so the parser has to cope with either
    // without being told which.
    for (int windowBits : {15 + 16, 15}) {
        const std::string encoded = engine::base64Encode(deflateBytes(kPng, windowBits));
        // The designer breaks the base64 into lines.
        std::string wrapped;
        // Twenty characters a line, with a newline after the last piece too; decoding must skip
        // these breaks.
        for (std::size_t i = 0; i < encoded.size(); i += 20)
            wrapped += encoded.substr(i, 20) + "\n";
        // With no reals at all, the texture key alone must make a valid file.
        const auto c = engine::parseParticleConfig(
            particleFile({}, "<key>textureImageData</key><string>" + wrapped + "</string>"),
            "star2.plist");
        ASSERT_TRUE(c);
        // Compares the inflated bytes, all 24 of them: the explicit length in kPng keeps the zero
        // bytes inside the string.
        EXPECT_EQ(c->embeddedImage, kPng);
    }
}

TEST(ParticleConfig, RefusesAnEmbeddedTextureThatIsNotAPackedPng) {
    // The first entry unpacks but has no PNG signature, the second is not base64, and the third
    // decodes to bytes that are not compressed. The std::string around the literal gives the
    // braced list one element type, which the loop needs.
    for (const std::string& data :
         {engine::base64Encode(deflateBytes("GIF89a....", 31)), std::string("@@not base64@@"),
          engine::base64Encode("plain bytes")}) {
        // A bad texture refuses the whole file, not just the picture; the data is printed to show
        // which entry got through.
        EXPECT_FALSE(engine::parseParticleConfig(
            particleFile({}, "<key>textureImageData</key><string>" + data + "</string>"),
            "bad.plist"))
            << data;
    }
}

}  // namespace
