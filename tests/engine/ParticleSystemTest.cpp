// Particle effect nodes: loading generated effects and their textures (named or embedded),
// emission over stepped frames, self-removal of finite effects, how each position type
// follows a moving emitter, and additive drawing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "HeadlessFixture.h"
#include "engine/core/Plist.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/LayerColor.h"

using namespace engine;

namespace {

// Runs particle effect nodes inside a headless scene: the tests make an effect from a file or a
// hand-built config, and most add it to the scene and step frames before checking particle counts,
// parent links, world positions or a drawn pixel. still gives motionless particles, so a change of
// position comes from moving nodes. Files written to the overlay let tests load an altered effect
// without touching the asset.
class ParticleSystemTest : public enginetest::HeadlessTest {
  protected:
    static std::string readAsset(const std::string& name) {
        std::ifstream in(testsupport::assetDir() / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Particles that stand still where they are born and live long.
    static ParticleConfig still(int maxParticles, float life) {
        ParticleConfig c;
        c.maxParticles = maxParticles;
        c.life = life;
        c.angle = 0;
        c.speed = 0;
        c.startSize = 8;
        return c;
    }
};

TEST_F(ParticleSystemTest, GeneratedEffectLoadsWithItsNamedTexture) {
    Ref<ParticleSystem> stars = ParticleSystem::create("star2.plist");
    ASSERT_TRUE(stars);
    ASSERT_TRUE(stars->getTexture());
    EXPECT_EQ(stars->getTexture()->getName(), "particle_star.png");
    // The expected numbers are read from the same file, so regenerating the effect does not break
    // the test.
    std::optional<PlistValue> root =
        readPlistFile((testsupport::assetDir() / "effect/star2.plist"));
    ASSERT_TRUE(root);
    EXPECT_EQ(stars->getEmitter().config().maxParticles, root->find("maxParticles")->asInt());
    EXPECT_FLOAT_EQ(stars->getEmitter().config().life, root->find("particleLifespan")->asFloat());
}

TEST_F(ParticleSystemTest, EmbeddedTextureIsUsedWhenTheNamedOneIsMissing) {
    for (const char* name : {"star2.plist", "nutExploding.plist"}) {
        std::string text = readAsset(std::string("effect/") + name);
        std::string named = "<string>particle_";
        size_t at = text.find(named);
        ASSERT_NE(at, std::string::npos) << name;
        // Only the prefix changes, so a name such as particle_star.png becomes absent_star.png,
        // which is meant to match no file; the embedded image stays.
        text.replace(at, named.size(), "<string>absent_");
        writeOverlayFile(std::string("embedded/") + name, text);

        Ref<ParticleSystem> effect = ParticleSystem::create(std::string("embedded/") + name);
        ASSERT_TRUE(effect) << name;
        ASSERT_TRUE(effect->getTexture()) << name;
        EXPECT_NE(effect->getTexture()->getName().find("#textureImageData"), std::string::npos);
        EXPECT_GT(effect->getTexture()->getPixelsWide(), 0);
        EXPECT_EQ(logCount("absent_"), 0) << "a usable embedded image needs no complaint";
    }
}

TEST_F(ParticleSystemTest, MissingFileOrTextureGivesNoEffect) {
    EXPECT_FALSE(ParticleSystem::create("nothing.plist"));
    EXPECT_EQ(logCount("nothing.plist"), 1);
    writeOverlayFile("bare.plist",
                     "<plist><dict><key>maxParticles</key><integer>4</integer>"
                     "<key>textureFileName</key><string>gone.png</string></dict></plist>");
    EXPECT_FALSE(ParticleSystem::create("bare.plist"));
    EXPECT_EQ(logCount("gone.png"), 1);
}

TEST_F(ParticleSystemTest, EmitsRateTimesTimeOverSteppedFrames) {
    // 30 particles living 3 s: 10 per second.
    Ref<ParticleSystem> effect = ParticleSystem::createWithConfig(still(30, 3), nullptr);
    scene->addChild(effect);
    step(enginetest::kFrame, 60);
    EXPECT_EQ(effect->getParticleCount(), 10);
    step(enginetest::kFrame, 30);
    EXPECT_EQ(effect->getParticleCount(), 15);
    // Births of 10 per second and lives of 3 s balance at 30 alive, however long it runs.
    step(enginetest::kFrame, 600);
    EXPECT_EQ(effect->getParticleCount(), 30) << "capped by maxParticles";
}

TEST_F(ParticleSystemTest, FiniteEffectRemovesItselfWhenDone) {
    Ref<ParticleSystem> effect = ParticleSystem::create("nutExploding.plist");
    ASSERT_TRUE(effect);
    const ParticleConfig& c = effect->getEmitter().config();
    // An endless effect would never finish, and the loop below would run to its limit.
    ASSERT_GT(c.duration, 0);
    effect->setAutoRemoveOnFinish(true);
    scene->addChild(effect);
    step();
    step();
    EXPECT_GT(effect->getParticleCount(), 0);
    int frames = 0;
    // The Ref held here keeps the node alive after it leaves the scene, so getParent can still be
    // asked. The frame limit ends the loop if removal never happens.
    while (effect->getParent() && frames < 6000) {
        step();
        ++frames;
    }
    EXPECT_EQ(effect->getParent(), nullptr);
    // Emission ends after duration, and the last particle lives at most life + lifeVar longer; 0.1
    // s is slack for whole frames.
    EXPECT_LE(frames * enginetest::kFrame, c.duration + c.life + c.lifeVar + 0.1f);
}

TEST_F(ParticleSystemTest, StoppedEffectWithoutAutoRemoveStaysAndResetStartsOver) {
    Ref<ParticleSystem> effect = ParticleSystem::createWithConfig(still(10, 0.5f), nullptr);
    scene->addChild(effect);
    step(enginetest::kFrame, 30);
    effect->stopSystem();
    // Sixty frames outlast the 0.5 s life of the last particle born before the stop.
    step(enginetest::kFrame, 60);
    EXPECT_EQ(effect->getParticleCount(), 0);
    EXPECT_FALSE(effect->isActive());
    EXPECT_EQ(effect->getParent(), scene.get());
    effect->resetSystem();
    step(enginetest::kFrame, 6);
    EXPECT_GT(effect->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PositionTypesFollowTheirEmitterAsDocumented) {
    struct Case {
        ParticlePositionType type;
        Vec2 expected;  // world position of the first particle after the moves
    };
    // Emitter at (360, 640) inside a holder; then the holder moves by (100, 0) and the emitter
    // itself by (0, 50).
    const Case cases[] = {{ParticlePositionType::Free, {360, 640}},
                          {ParticlePositionType::Relative, {460, 640}},
                          {ParticlePositionType::Grouped, {460, 690}}};
    // Free stays at its birthplace (360, 640); Relative takes the holder's move and becomes 360 +
    // 100 = 460; Grouped also takes the emitter's own, 640 + 50 = 690.
    for (const Case& c : cases) {
        Ref<Node> holder = Node::create();
        scene->addChild(holder);
        Ref<ParticleSystem> effect = ParticleSystem::createWithConfig(still(10, 10), nullptr);
        effect->setPositionType(c.type);
        effect->setPosition(360, 640);
        holder->addChild(effect);
        // The rate is 10 / 10 = 1 per second, so 61 frames go just past the first birth while the
        // emitter is still in place.
        step(enginetest::kFrame, 61);
        ASSERT_GE(effect->getParticleCount(), 1);
        holder->setPosition(100, 0);
        effect->setPosition(360, 690);
        step();
        const Particle& first = effect->getEmitter().particles().front();
        // drawPosition gives the place relative to the emitter, which convertToWorldSpace turns
        // into the world position being compared.
        ParticleVec local = effect->getEmitter().drawPosition(first);
        Vec2 world = effect->convertToWorldSpace({local.x, local.y});
        EXPECT_NEAR(world.x, c.expected.x, 0.01) << static_cast<int>(c.type);
        EXPECT_NEAR(world.y, c.expected.y, 0.01) << static_cast<int>(c.type);
        holder->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, AdditiveEffectAddsToWhatIsBelow) {
    scene->addChild(LayerColor::create({200, 0, 0, 255}));
    ParticleConfig c = still(600, 10);  // one particle in the first frame
    c.startSize = 60;
    // Equal start and end colours keep the tint constant over life, and opaque blue on white
    // texels gives pure blue.
    c.startColor = c.endColor = {0, 0, 1, 1};
    Ref<Texture> texture = Texture::create(Image(4, 4, {255, 255, 255, 255}), "white");
    for (int destination : {1, 771}) {  // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
        c.blendDestination = destination;
        Ref<ParticleSystem> effect = ParticleSystem::createWithConfig(c, texture);
        effect->setPosition(360, 640);
        scene->addChild(effect);
        step(enginetest::kFrame, 2);
        SDL_Color drawn = pixelAt(360, 640);
        EXPECT_EQ(drawn.b, 255) << destination;
        // Over red 200, factor 1 keeps all of it, while 771 scales it by 1 - 1 = 0 because the
        // particle is opaque.
        EXPECT_EQ(drawn.r, destination == 1 ? 200 : 0) << destination;
        // Left in place, this effect would lie under the next one and change the pixel.
        effect->removeFromParent();
    }
}

}  // namespace
