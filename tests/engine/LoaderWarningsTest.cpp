// Values a loader clamps, skips or ignores are each told in one log line naming the file: a
// frame sheet of an unknown format, a frame outside its real texture, a huge particle count,
// a negative lifespan, a number too large to be meant; the generated files raise none of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HeadlessFixture.h"
#include "engine/media/ParticleConfig.h"

using namespace engine;

namespace {

// One fragment per kind of warning, used by warnings() to total them. A loader warning whose text
// holds none of these goes uncounted, so a new kind needs its fragment here, and a fragment must
// not also match another kind's line, or that line counts twice.
const char* const kWarnings[] = {"is not 2 or 3", "lies outside", "is outside 0..", "is negative",
                                 "is not a usable number"};

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The generated star effect with one key's value replaced.
std::string starWith(const std::string& key, const std::string& value) {
    std::string text = readText(testsupport::assetDir() / "effect/star2.plist");
    const std::string tag = "<key>" + key + "</key>";
    size_t at = text.find(tag);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and this
    // function returns a string.
    EXPECT_NE(at, std::string::npos) << key;
    // The cut runs from the value's opening tag through the end of its closing tag, so for speed a
    // whole element like <real>90</real> goes and the replacement must bring its own tags. The
    // value has to be a plain element with a separate closing tag.
    size_t open = text.find('<', at + tag.size());
    size_t close = text.find('>', text.find("</", open));
    text.replace(open, close + 1 - open, value);
    return text;
}

class LoaderWarningsTest : public enginetest::HeadlessTest {
  protected:
    int warnings() const {
        int n = 0;
        for (const char* w : kWarnings) n += logCount(w);
        return n;
    }
};

TEST_F(LoaderWarningsTest, EachQuietFixIsOneLogLineNamingTheFile) {
    struct Case {
        const char* what;
        std::function<void()> load;
        std::string line;
    };
    // A sheet of one frame on a 12 x 8 texture; the sheet declares no size.
    auto sheet = [&](const std::string& meta, const std::string& rect) {
        const std::string frame =
            "<key>a.png</key><dict><key>frame</key><string>" + rect + "</string></dict>";
        writeOverlayPng("s/tex.png", 12, 8, {});
        writeOverlayFile("s/s.plist", "<plist><dict><key>frames</key><dict>" + frame +
                                          "</dict><key>metadata</key><dict>" + meta +
                                          "<key>textureFileName</key><string>tex.png</string>"
                                          "</dict></dict></plist>");
        // The cache is one shared instance and the cases reuse the same sheet name with different
        // contents, so frames of an earlier case are dropped before loading.
        SpriteFrameCache::instance().removeAll();
        SpriteFrameCache::instance().addSpriteFramesWithFile("s/s.plist");
    };
    auto effect = [](const std::string& key, const std::string& value) {
        // Captures by copy: the returned function runs in the loop below, after this call's
        // parameters are gone.
        return [=] { parseParticleConfig(starWith(key, value), "star.plist"); };
    };
    // Each input breaks a single rule. The format 99 sheet keeps its frame inside the 12 x 8
    // texture, while the other frame spans x 8 to 16 and passes the width of 12 with no format
    // declared.
    const Case cases[] = {
        {"sheet format 99",
         [&] { sheet("<key>format</key><integer>99</integer>", "{{0,0},{8,8}}"); },
         "frames: [s/s.plist] format 99 is not 2 or 3"},
        {"frame past the real texture", [&] { sheet("", "{{8,0},{8,8}}"); },
         "frames: [s/s.plist] frame \"a.png\" lies outside its 12 x 8 texture; skipped"},
        {"a billion particles", effect("maxParticles", "<integer>1000000000</integer>"),
         "particles: [star.plist] maxParticles 1000000000 is outside 0..10000; 10000 are used"},
        {"negative particle count", effect("maxParticles", "<integer>-5</integer>"),
         "particles: [star.plist] maxParticles -5 is outside 0..10000; 0 are used"},
        {"negative lifespan", effect("particleLifespan", "<real>-2</real>"),
         "particles: [star.plist] particleLifespan -2 is negative"},
        {"a speed too large to be meant", effect("speed", "<real>1e30</real>"),
         "particles: [star.plist] speed 1e+30 is not a usable number"},
    };
    for (const Case& c : cases) {
        // Counts are taken per case, so lines from the previous one must go first.
        logLines.clear();
        c.load();
        EXPECT_EQ(logCount(c.line), 1) << c.what;
        // The check above finds the full text once; this total also catches a second warning of
        // another kind.
        EXPECT_EQ(warnings(), 1) << c.what << ": exactly one line";
    }
}

TEST_F(LoaderWarningsTest, GeneratedSheetsAndEffectsRaiseNone) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(testsupport::assetDir())) {
        if (entry.path().extension() != ".plist") continue;
        const std::string text = readText(entry.path());
        const std::string name = entry.path().filename().string();
        // Plists are sorted by content, not by folder or name; one with neither key is passed over
        // and not counted.
        if (text.find("<key>frames</key>") != std::string::npos) {
            ++files;
            const std::string relative =
                std::filesystem::relative(entry.path(), testsupport::assetDir()).string();
            EXPECT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(relative)) << name;
        } else if (text.find("<key>maxParticles</key>") != std::string::npos) {
            ++files;
            EXPECT_TRUE(parseParticleConfig(text, name)) << name;
        }
    }
    // Without this, an empty or misplaced asset folder would pass, as no file loaded means no
    // warning.
    EXPECT_GT(files, 10);
    EXPECT_EQ(warnings(), 0);
}

}  // namespace
