// Pictures over the size budget are refused from their header, through every way the game
// loads one (a plain picture, a frame sheet's texture, a particle file's embedded texture, an
// armature's sheet, a background load), with a log line naming the file and the same answer
// as a missing file; the pictures embedded in particle files share one pixel budget.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "DeflateBytes.h"
#include "HeadlessFixture.h"
#include "engine/core/Base64.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/ParticleSystem.h"
#include "engine/render/ImageHeader.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Writes pictures at, over and under the size limits and checks that the loaders accept or refuse
// them, with the log as evidence of why. Oversized files are reached directly, through sheets
// built by sheetNaming, or packed into a particle file by writeEffectEmbedding; refusedNaming then
// reads the log. The shared texture cache, armature data and log outlive a single load, so they
// are cleared where a leftover could alter a later result. kOver is the smallest side that must be
// refused.
constexpr int kOver = static_cast<int>(kMaxImageSide) + 1;

// Describes a single unrotated 4 x 4 frame at the origin; the texture name goes into the XML
// unescaped, so it must not contain markup characters.
std::string sheetNaming(const std::string& texture) {
    return "<plist><dict><key>frames</key><dict><key>a.png</key><dict><key>frame</key>"
           "<string>{{0,0},{4,4}}</string><key>offset</key><string>{0,0}</string>"
           "<key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict>"
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>" +
           texture + "</string></dict></dict></plist>";
}

class PictureBudgetTest : public enginetest::HeadlessTest {
  protected:
    void TearDown() override {
        ArmatureDataManager::shared().removeAll();
        HeadlessTest::TearDown();
    }

    std::string fileBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // A particle file whose only texture is the given PNG, gzip'd and in base64.
    void writeEffectEmbedding(const std::string& name, const std::string& png) {
        std::string effect = fileBytes(testsupport::assetDir() / "effect/star2.plist");
        const std::string from = "<key>textureImageData</key>";
        size_t at = effect.find(from);
        ASSERT_NE(at, std::string::npos);
        // The span from the key up to, not including, the closing tag is replaced, so the new
        // string reuses that tag.
        size_t end = effect.find("</string>", at);
        effect.replace(at, end - at, from + "<string>" + base64Encode(deflateBytes(png, 15 + 16)));
        at = effect.find("<string>particle_");
        ASSERT_NE(at, std::string::npos);
        // 17 is 8 characters of opening tag plus 9 of "particle_"; the new name is meant to match
        // no file, leaving the embedded picture as the one source.
        effect.replace(at, 17, "<string>absent_");
        writeOverlayFile(name, effect);
    }

    // The match starts at the name, so a directory before it does not matter, and the closing
    // bracket pins its end. Exactly one refusal and no decode error show that size was the reason.
    bool refusedNaming(const std::string& name, const std::string& size) const {
        return logCount(name + "] refused: " + size + " pixels is over the") == 1 &&
               logCount("cannot be decoded") == 0;
    }
};

TEST_F(PictureBudgetTest, OversizedPictureIsRefusedByEveryLoader) {
    struct Path {
        const char* loader;
        std::string picture;  // how the refusal log line ends the file's name
        std::function<bool()> loads;
    };
    const Path paths[] = {
        {"plain picture", "big.png", [] { return Sprite::create("big.png") != nullptr; }},
        {"frame sheet", "big.png",
         [this] {
             writeOverlayFile("sheet/big.plist", sheetNaming("big.png"));
             return SpriteFrameCache::instance().addSpriteFramesWithFile("sheet/big.plist");
         }},
        {"armature sheet", "big.png",
         [this] {
             writeOverlayFile("fox/parts.plist", sheetNaming("big.png"));
             return ArmatureDataManager::shared().addArmatureFileInfo("big.png", "fox/parts.plist",
                                                                      "bb.ExportJson");
         }},
        {"embedded particle texture", "embedded/big.plist#textureImageData",
         [this] {
             writeEffectEmbedding("embedded/big.plist",
                                  fileBytes(overlay.path() / "sheet/big.png"));
             return ParticleSystem::create("embedded/big.plist") != nullptr;
         }},
        {"background load", "big.png",
         [] {
             // Starts as true so that a callback that never comes counts as a failure.
             bool loaded = true;
             TextureCache::instance().addImageAsync("big.png",
                                                    [&](Ref<Texture> t) { loaded = t != nullptr; });
             // At most 2000 rounds: each steps a frame and then sleeps 1 ms to give the background
             // load time to finish.
             for (int i = 0; i < 2000 && TextureCache::instance().pendingAsyncCount() > 0; ++i) {
                 step();
                 std::this_thread::sleep_for(std::chrono::milliseconds(1));
             }
             return loaded;
         }},
    };
    // Each side is tested alone, so a long thin picture with few pixels must be refused too.
    for (const auto& [w, h] : {std::pair{kOver, 4}, std::pair{4, kOver}}) {
        const std::string size = std::to_string(w) + " x " + std::to_string(h);
        for (const Path& path : paths) {
            // A cached texture could satisfy a later loader without reading the file, and old log
            // lines would push the refusal count past one.
            TextureCache::instance().removeAllTextures();
            logLines.clear();
            writeOverlayPng("big.png", w, h, {{{0, 0, w, h}, {255, 0, 0, 255}}});
            writeOverlayPng("sheet/big.png", w, h, {{{0, 0, w, h}, {255, 0, 0, 255}}});
            writeOverlayPng("fox/big.png", w, h, {{{0, 0, w, h}, {255, 0, 0, 255}}});
            EXPECT_FALSE(path.loads()) << path.loader << " " << size;
            EXPECT_TRUE(refusedNaming(path.picture, size)) << path.loader << " " << size;
        }
    }
}

TEST_F(PictureBudgetTest, PictureAtTheBudgetLoads) {
    const int side = static_cast<int>(kMaxImageSide);
    // The limit is inclusive: a side of exactly kMaxImageSide passes.
    writeOverlayPng("edge.png", side, 2, {{{0, 0, side, 2}, {0, 255, 0, 255}}});
    Ref<Sprite> sprite = Sprite::create("edge.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), side);
    EXPECT_EQ(logCount("refused"), 0);
}

TEST_F(PictureBudgetTest, PictureWhoseHeaderIsNotPngOrJpegIsNotDecoded) {
    // The .png extension does not decide the format; the leading bytes do, and these match neither
    // accepted kind.
    writeOverlayFile("fake.png", "BM" + std::string(200, '\0'));
    EXPECT_FALSE(Sprite::create("fake.png"));
    EXPECT_EQ(logCount("texture: [fake.png] cannot be decoded: not a PNG or JPEG picture"), 1);
}

// Each within the side budget, together over what particle pictures may hold.
TEST_F(PictureBudgetTest, EmbeddedParticleTexturesShareOnePixelBudget) {
    // 2048 x 1100 is 2,252,800 pixels and two of them make 4,505,600, so the test needs a shared
    // budget that holds one but not both.
    writeOverlayPng("half.png", 2048, 1100, {{{0, 0, 2048, 1100}, {0, 0, 255, 255}}});
    const std::string png = fileBytes(overlay.path() / "half.png");
    writeEffectEmbedding("embedded/one.plist", png);
    writeEffectEmbedding("embedded/two.plist", png);

    Ref<ParticleSystem> one = ParticleSystem::create("embedded/one.plist");
    ASSERT_TRUE(one);
    EXPECT_FALSE(ParticleSystem::create("embedded/two.plist"));
    EXPECT_EQ(logCount("embedded/two.plist#textureImageData] refused: embedded pictures"
                       " would hold over"),
              1);

    // Once the first is let go, its pixels are free for the second.
    one = nullptr;
    TextureCache::instance().removeAllTextures();
    // The same file was refused a moment ago, so a refusal must not be remembered.
    EXPECT_TRUE(ParticleSystem::create("embedded/two.plist"));
}

}  // namespace
