// Loading armature JSON: the fixture's structure, and every way a broken file is refused.
#include "engine/ArmatureFixture.h"
#include "engine/core/Log.h"
#include "engine/media/ArmatureData.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

namespace {

// Feeds armature JSON to the parser and checks both the resulting structure and the log output.
// Accepted input yields data whose bones, movements and tracks are inspected by index; refused
// input yields an empty result and one log line. LogCapture collects those lines by installing
// itself as the engine's log sink while it lives, so it must exist before the call being watched.
// Small builder functions assemble JSON around the part a test cares about, and the last test
// samples the easing curves that movements refer to by name.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // The sink keeps a pointer to this object, so the capture must stay where it was built and
        // not be copied or moved.
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // Unhooks the sink before the line list is destroyed. It resets to null and does not bring
    // back an earlier sink, so captures must not overlap.
    ~LogCapture() { engine::setLogSink(nullptr); }
};

TEST(ArmatureData, LoadsBonesAndMovementsOfTheFixture) {
    auto data = engine::parseArmatureData(armaturefixture::kJson, "fox.json");
    ASSERT_TRUE(data);
    const engine::ArmatureDef* fox = data->find("fox");
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(data->find("wolf"), nullptr);
    // An ASSERT, because the indexing below would read out of bounds if bones were missing.
    ASSERT_EQ(fox->bones.size(), 4u);
    // -1 marks a root; other parents are indexes into the same bone list.
    EXPECT_EQ(fox->bones[0].parent, -1);
    EXPECT_EQ(fox->bones[1].parent, 0);
    EXPECT_EQ(fox->bones[3].parent, fox->boneIndex("head"));
    EXPECT_EQ(fox->bones[1].frame, "head.png");
    EXPECT_FLOAT_EQ(fox->bones[1].anchorY, 0);
    EXPECT_FLOAT_EQ(fox->bones[2].rotation, 10);
    EXPECT_FLOAT_EQ(fox->bones[2].opacity, 200);
    EXPECT_FLOAT_EQ(fox->bones[0].scaleX, 1);  // left out: the default
    // z order, ties (head and ear at 2) kept in file order.
    EXPECT_EQ(fox->drawOrder, (std::vector<int>{2, 0, 1, 3}));

    ASSERT_EQ(fox->movements.size(), 2u);
    const engine::MovementDef& wave = fox->movements[1];
    EXPECT_EQ(fox->movementIndex("wave"), 1);
    EXPECT_FLOAT_EQ(wave.duration, 2);
    EXPECT_FALSE(wave.loop);
    EXPECT_EQ(wave.tween, engine::Tween::SineInOut);
    ASSERT_EQ(wave.tracks.size(), 4u);
    // A bone without key frames still gets an empty track, which keeps the tracks parallel to the
    // bones.
    EXPECT_TRUE(wave.tracks[0].empty());
    ASSERT_EQ(wave.tracks[1].size(), 3u);
    // A value left out of a key frame stays unset, unlike one left out of a bone, which takes a
    // default.
    EXPECT_FALSE(wave.tracks[1][2].x.has_value());
    EXPECT_FLOAT_EQ(*wave.tracks[1][2].opacity, 0);
    EXPECT_EQ(*wave.tracks[1][1].frame, "head_blink.png");
}

TEST(ArmatureData, UnknownTweenPlaysLinearAndSaysSo) {
    LogCapture log;
    auto data = engine::parseArmatureData(R"({"version": 1, "armatures": [{"name": "a",
        "bones": [{"name": "b"}],
        "movements": [{"name": "m", "duration": 1, "tween": "elasticWobble"}]}]})",
                                          "a.json");
    ASSERT_TRUE(data);
    // An unknown easing is the lenient case: the file still loads and only the curve is replaced,
    // whereas the broken files further down are refused outright.
    EXPECT_EQ(data->armatures[0].movements[0].tween, engine::Tween::Linear);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("armature: [a.json]"), std::string::npos);
    EXPECT_NE(log.lines[0].find("elasticWobble"), std::string::npos);
}

// Both arguments are list contents without their square brackets. Several comma-separated bones
// may be passed, despite the name.
std::string oneBoneArmature(const std::string& bones, const std::string& movements) {
    return R"({"version": 1, "armatures": [{"name": "a", "bones": [)" + bones +
           R"(], "movements": [)" + movements + "]}]}";
}

std::string manyBones(size_t count) {
    std::string bones;
    for (size_t i = 0; i < count; ++i) {
        // Numbered names keep the bones distinct, as a repeated name would be refused before the
        // count mattered. The comma goes before each entry but the first.
        bones += (i ? "," : "") + std::string(R"({"name": "b)") + std::to_string(i) + "\"}";
    }
    return oneBoneArmature(bones, "");
}

std::string manyKeyFrames(size_t count) {
    std::string keys;
    for (size_t i = 0; i < count; ++i) {
        // Times start at 0 and rise by 0.001, which the six decimals of to_string keep apart. Even
        // 1025 keys end at 1.024 s, well inside the 10 s duration, so only the number of keys can
        // be at fault.
        keys += (i ? "," : "") + std::string(R"({"t": )") + std::to_string(i * 0.001) + "}";
    }
    return oneBoneArmature(R"({"name": "b"})",
                           R"({"name": "m", "duration": 10, "tracks": {"b": [)" + keys + "]}}");
}

struct BrokenCase {
    const char* what;
    // A string rather than a literal because many of the inputs are assembled at run time.
    std::string json;
    const char* expected;  // a fragment of the log line
};

TEST(ArmatureData, RefusesBrokenFilesWithALogLine) {
    // The smallest valid bone, so that cases using it fail for the movement or duplicate they add.
    const std::string bone = R"({"name": "b"})";
    const std::vector<BrokenCase> cases = {
        {"not JSON", "{\"version\": 1, \"armatures\": [", "not valid JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"no version", R"({"armatures": []})", "missing \"version\""},
        {"future version", R"({"version": 2, "armatures": []})", "unsupported version 2"},
        {"no bones", R"({"version": 1, "armatures": [{"name": "a", "movements": []}]})",
         "missing \"bones\""},
        {"bone without name", oneBoneArmature("{}", ""), "missing \"name\""},
        {"duplicate bone", oneBoneArmature(bone + "," + bone, ""), "duplicate name"},
        {"parent after child",
         oneBoneArmature(R"({"name": "c", "parent": "b"}, {"name": "b"})", ""),
         "parent \"b\" is not an earlier bone"},
        {"unknown parent", oneBoneArmature(R"({"name": "c", "parent": "zz"})", ""),
         "parent \"zz\""},
        {"own parent", oneBoneArmature(R"({"name": "c", "parent": "c"})", ""), "parent \"c\""},
        {"string for a number", oneBoneArmature(R"({"name": "b", "x": "3"})", ""),
         "\"x\" is not a number"},
        {"opacity too high", oneBoneArmature(R"({"name": "b", "opacity": 300})", ""),
         "opacity outside"},
        {"no duration", oneBoneArmature(bone, R"({"name": "m"})"), "missing \"duration\""},
        {"zero duration", oneBoneArmature(bone, R"({"name": "m", "duration": 0})"),
         "duration must be above 0"},
        {"loop not bool", oneBoneArmature(bone, R"({"name": "m", "duration": 1, "loop": 1})"),
         "\"loop\" is not true or false"},
        {"track of unknown bone",
         oneBoneArmature(bone, R"({"name": "m", "duration": 1, "tracks": {"q": [{"t": 0}]}})"),
         "unknown bone \"q\""},
        {"first key not at 0",
         oneBoneArmature(bone, R"({"name": "m", "duration": 1, "tracks": {"b": [{"t": 0.1}]}})"),
         "the first must be at 0"},
        {"keys not ascending", oneBoneArmature(bone, R"({"name": "m", "duration": 1,
             "tracks": {"b": [{"t": 0}, {"t": 0.5}, {"t": 0.5}]}})"),
         "times must ascend"},
        {"key past the end", oneBoneArmature(bone, R"({"name": "m", "duration": 1,
             "tracks": {"b": [{"t": 0}, {"t": 1.5}]}})"),
         "later than the duration"},
        {"empty track",
         oneBoneArmature(bone, R"({"name": "m", "duration": 1, "tracks": {"b": []}})"),
         "no key frames"},
        {"key without time",
         oneBoneArmature(bone, R"({"name": "m", "duration": 1, "tracks": {"b": [{"x": 1}]}})"),
         "missing \"t\""},
        {"frame not a string", oneBoneArmature(bone, R"({"name": "m", "duration": 1,
             "tracks": {"b": [{"t": 0, "frame": 7}]}})"),
         "\"frame\" is not a string"},
        {"huge number", oneBoneArmature(R"({"name": "b", "y": 1e300})", ""), "out of range"},
        {"too many bones", manyBones(engine::ArmatureLimits::kMaxBones + 1), "at most 256"},
        {"too many key frames", manyKeyFrames(engine::ArmatureLimits::kMaxKeyFrames + 1),
         "more than 1024 key frames"},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nested deeper"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew in each round, so the count below belongs to one file.
        LogCapture log;
        EXPECT_FALSE(engine::parseArmatureData(c.json, "broken.json"));
        // Exactly one line: the parser reports a single problem and does not add follow-up errors.
        ASSERT_EQ(log.lines.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // line begins with the prefix.
        EXPECT_EQ(log.lines[0].rfind("armature: [broken.json] ", 0), 0u) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.expected), std::string::npos) << log.lines[0];
    }
}

// The counterpart of the two oversized cases above: 256 bones and 1024 key frames pass, one more
// of either is refused.
TEST(ArmatureData, LimitsThemselvesAreAccepted) {
    EXPECT_TRUE(engine::parseArmatureData(manyBones(engine::ArmatureLimits::kMaxBones), "a"));
    EXPECT_TRUE(
        engine::parseArmatureData(manyKeyFrames(engine::ArmatureLimits::kMaxKeyFrames), "a"));
}

TEST(ArmatureData, LoadsFromAFileAndReportsAMissingOne) {
    testsupport::TempDir dir;
    std::string path = (dir.path() / "fox.ExportJson").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << armaturefixture::kJson;
    auto data = engine::loadArmatureFile(path);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->armatures[0].name, "fox");

    LogCapture log;
    std::string missing = (dir.path() / "none.ExportJson").string();
    EXPECT_FALSE(engine::loadArmatureFile(missing));
    ASSERT_EQ(log.lines.size(), 1u);
    // Compared as a whole, so a change of wording or an extra detail in the message fails here.
    EXPECT_EQ(log.lines[0], "armature: [" + missing + "] cannot be opened");
}

struct TweenCase {
    const char* name;
    engine::Tween tween;
    // Expected values at a quarter and at half. Both are needed: linear, sineInOut and quadInOut
    // all give 0.5 at half and differ only at the quarter, with 0.25, 0.146 and 0.125.
    float at25, at50;
};

TEST(ArmatureData, TweensEaseBetweenTheEnds) {
    const TweenCase cases[] = {
        {"linear", engine::Tween::Linear, 0.25f, 0.5f},
        {"sineIn", engine::Tween::SineIn, 0.0761205f, 0.2928932f},
        {"sineOut", engine::Tween::SineOut, 0.3826834f, 0.7071068f},
        {"sineInOut", engine::Tween::SineInOut, 0.1464466f, 0.5f},
        {"quadInOut", engine::Tween::QuadInOut, 0.125f, 0.5f},
        {"backOut", engine::Tween::BackOut, 0.8174097f, 1.0876975f},
    };
    for (const TweenCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(engine::tweenFromName(c.name), c.tween);
        // Each curve must meet 0 and 1 at its ends, otherwise a value would jump on reaching a key
        // frame. In between it may leave that range, as backOut does with 1.088 at half.
        EXPECT_NEAR(engine::applyTween(c.tween, 0), 0, 1e-6);
        EXPECT_NEAR(engine::applyTween(c.tween, 1), 1, 1e-6);
        EXPECT_NEAR(engine::applyTween(c.tween, 0.25f), c.at25, 1e-5);
        EXPECT_NEAR(engine::applyTween(c.tween, 0.5f), c.at50, 1e-5);
    }
    // Names are case-sensitive, and an unknown one gives an empty result instead of a default;
    // falling back to linear happens when a file is parsed.
    EXPECT_FALSE(engine::tweenFromName("Linear"));
}

}  // namespace
