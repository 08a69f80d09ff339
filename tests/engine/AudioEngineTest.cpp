// The audio engine on its silent backend: what is recorded, the music state, volumes, missing
// files.
#include "engine/media/AudioEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/media/SilentAudioBackend.h"
#include "support/TestSupport.h"

namespace {

using engine::AudioEngine;
using engine::AudioEvent;
using engine::AudioOp;

// Fixture giving each test its own engine, a temporary directory holding three small files, and a
// resolver mapping a name to a path in that directory. The directory is declared before the
// engine, so it is destroyed after it and the files outlast everything that may refer to them.
class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"cover.mp3", "game.mp3", "click.mp3"})
            std::ofstream(dir_.path() / name) << "not really audio; the silent backend never looks";
        // The resolver builds a path without checking that the file exists, so a missing name
        // still yields a non-empty path and the engine itself has to notice that nothing is there.
        audio_.setResolver(
            [this](const std::string& name) { return (dir_.path() / name).string(); });
    }
    // The log sink is global and its lambda holds this fixture's address. Removing it here keeps a
    // later log line from writing into a destroyed lines_; for tests that never captured, it
    // changes nothing.
    void TearDown() override { engine::setLogSink(nullptr); }

    void captureLog() {
        engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }

    testsupport::TempDir dir_;
    AudioEngine audio_;
    std::vector<std::string> lines_;
};

TEST_F(AudioEngineTest, MusicStateFollowsPlayPauseResumeStop) {
    // The action is a plain function pointer, which works because none of the lambdas in the table
    // captures anything; the engine comes in as the argument.
    struct Step {
        void (*act)(AudioEngine&);
        bool playing;
    };
    // The steps run in order on one engine, so each expected value depends on the state left by
    // the rows above. Inserting or moving a row can change what later rows should expect.
    const Step steps[] = {
        {[](AudioEngine& a) { a.resumeBackgroundMusic(); }, false},  // nothing to resume
        {[](AudioEngine& a) { a.pauseBackgroundMusic(); }, false},
        {[](AudioEngine& a) { a.playBackgroundMusic("cover.mp3", true); }, true},
        {[](AudioEngine& a) { a.pauseBackgroundMusic(); }, false},
        {[](AudioEngine& a) { a.pauseBackgroundMusic(); }, false},
        {[](AudioEngine& a) { a.resumeBackgroundMusic(); }, true},
        {[](AudioEngine& a) { a.resumeBackgroundMusic(); }, true},
        {[](AudioEngine& a) { a.stopBackgroundMusic(); }, false},
        {[](AudioEngine& a) { a.resumeBackgroundMusic(); }, false},  // stopped stays stopped
        {[](AudioEngine& a) { a.playBackgroundMusic("game.mp3", false); }, true},
        {[](AudioEngine& a) { a.pauseBackgroundMusic(); }, false},
        {[](AudioEngine& a) { a.playBackgroundMusic("cover.mp3", true); }, true},  // replaces
        {[](AudioEngine& a) { a.end(); }, false},
    };
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act(audio_);
        EXPECT_EQ(audio_.isBackgroundMusicPlaying(), steps[i].playing) << "step " << i;
    }
}

TEST_F(AudioEngineTest, RecordsEveryRequestWithItsFileLoopAndVolume) {
    audio_.setBackgroundMusicVolume(0.5f);
    audio_.playBackgroundMusic("cover.mp3", true);
    audio_.setEffectsVolume(0.25f);
    audio_.preloadEffect("click.mp3");
    // A nonzero result means the effect was started; 0 is the answer for a missing file or muted
    // effects, as other tests here check.
    EXPECT_NE(audio_.playEffect("click.mp3"), 0u);
    audio_.pauseBackgroundMusic();
    audio_.resumeBackgroundMusic();
    audio_.stopAllEffects();
    audio_.stopBackgroundMusic();
    audio_.playBackgroundMusic("game.mp3", false);

    // Each event carries the volume of its own half: 0.5 for music requests, 0.25 for effect
    // requests, and a volume change already shows the new value. Requests that name no file record
    // an empty name and no loop. The last row shows that the music volume survives a stop.
    const std::vector<AudioEvent> expected = {
        {AudioOp::SetMusicVolume, "", false, 0.5f},
        {AudioOp::PlayMusic, "cover.mp3", true, 0.5f},
        {AudioOp::SetEffectsVolume, "", false, 0.25f},
        {AudioOp::PreloadEffect, "click.mp3", false, 0.25f},
        {AudioOp::PlayEffect, "click.mp3", false, 0.25f},
        {AudioOp::PauseMusic, "", false, 0.5f},
        {AudioOp::ResumeMusic, "", false, 0.5f},
        {AudioOp::StopAllEffects, "", false, 0.25f},
        {AudioOp::StopMusic, "", false, 0.5f},
        {AudioOp::PlayMusic, "game.mp3", false, 0.5f},
    };
    EXPECT_EQ(audio_.recorded(), expected);
}

TEST_F(AudioEngineTest, VolumesAreClampedToUnitRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Pairs of the value given and the value kept. NaN needs its own row because it compares false
    // with both limits, so a plain clamp would let it through; it must become 0.
    const std::pair<float, float> cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.4f, 0.4f},
                                             {1.0f, 1.0f},  {7.0f, 1.0f}, {inf, 1.0f},
                                             {-inf, 0.0f},  {nan, 0.0f}};
    for (auto [given, kept] : cases) {
        SCOPED_TRACE(given);
        // Emptying the record on each pass makes entries 0 and 1 the music and effects changes of
        // this case.
        audio_.clearRecorded();
        audio_.setBackgroundMusicVolume(given);
        audio_.setEffectsVolume(given);
        EXPECT_EQ(audio_.getBackgroundMusicVolume(), kept);
        EXPECT_EQ(audio_.getEffectsVolume(), kept);
        ASSERT_EQ(audio_.recorded().size(), 2u);
        EXPECT_EQ(audio_.recorded()[0].volume, kept);
        EXPECT_EQ(audio_.recorded()[1].volume, kept);
    }
}

TEST_F(AudioEngineTest, MissingFileLogsOneLineAndChangesNothing) {
    audio_.playBackgroundMusic("cover.mp3", true);
    // Drops the event of the successful play, so the emptiness checked below speaks for the three
    // failing requests alone.
    audio_.clearRecorded();
    captureLog();
    audio_.playBackgroundMusic("sounds/absent.mp3", false);
    EXPECT_EQ(audio_.playEffect("absent.mp3"), 0u);
    // With an empty name the fixture's resolver returns the directory itself, which exists, yet
    // the request must still be reported as not found.
    audio_.preloadEffect("");
    EXPECT_EQ(lines_,
              (std::vector<std::string>{"audio: [sounds/absent.mp3] not found",
                                        "audio: [absent.mp3] not found", "audio: [] not found"}));
    EXPECT_TRUE(audio_.recorded().empty());
    EXPECT_TRUE(audio_.isBackgroundMusicPlaying());  // the old track plays on
}

TEST_F(AudioEngineTest, NamesGoThroughTheResolver) {
    std::vector<std::string> asked;
    // Replaces the fixture's resolver with one that notes each name and returns an empty string
    // for unknown ones, which the engine must treat as not found.
    audio_.setResolver([&](const std::string& name) {
        asked.push_back(name);
        return name == "sounds/cover.mp3" ? (dir_.path() / "cover.mp3").string() : std::string();
    });
    audio_.playBackgroundMusic("sounds/cover.mp3", true);
    audio_.playBackgroundMusic("cover.mp3", true);  // the resolver knows only the full name
    // One question per play, with the name passed exactly as given: the engine neither strips the
    // folder nor retries under another name.
    EXPECT_EQ(asked, (std::vector<std::string>{"sounds/cover.mp3", "cover.mp3"}));
    ASSERT_EQ(audio_.recorded().size(), 1u);
    // The event keeps the name the caller used, not the path it resolved to.
    EXPECT_EQ(audio_.recorded()[0].file, "sounds/cover.mp3");
}

// A headless run plays for as long as it likes; what it keeps of the requests stays bounded and
// always holds the newest ones in order.
TEST_F(AudioEngineTest, KeepsABoundedWindowOfTheNewestRequests) {
    constexpr size_t kept = engine::SilentAudioBackend::kKeptEvents;
    // Far more plays than are kept, so old events must be dropped, the volume change first of all.
    // Alternating the two files by even and odd index makes a window shifted by one play show up
    // as a wrong name.
    const size_t plays = 10 * kept + 7;
    audio_.setEffectsVolume(0.5f);
    for (size_t i = 0; i < plays; ++i) audio_.playEffect(i % 2 ? "click.mp3" : "game.mp3");
    const auto& events = audio_.recorded();
    EXPECT_GE(events.size(), kept);
    EXPECT_LT(events.size(), 2 * kept);
    for (size_t i = 0; i < events.size(); ++i) {
        // Counts back from the newest play. With kept + 3 events held, the first is play 10 * kept
        // + 7 - (kept + 3) = 9 * kept + 4, and the last is always plays - 1.
        const size_t play = plays - events.size() + i;  // which play this event records
        ASSERT_EQ(events[i].op, AudioOp::PlayEffect) << i;
        EXPECT_EQ(events[i].file, play % 2 ? "click.mp3" : "game.mp3") << i;
    }
    EXPECT_EQ(events.back().file, (plays - 1) % 2 ? "click.mp3" : "game.mp3");
}

TEST_F(AudioEngineTest, SwitchingBackendKeepsVolumes) {
    audio_.setBackgroundMusicVolume(0.3f);
    audio_.setEffectsVolume(0.0f);
    audio_.playBackgroundMusic("cover.mp3", true);
    // The switch leaves no music playing and an empty record, while both volumes carry over. They
    // are not recorded again as changes, since only the two plays that follow are counted.
    audio_.useSilentBackend();
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio_.recorded().empty());
    audio_.playBackgroundMusic("game.mp3", true);
    audio_.playEffect("click.mp3");
    ASSERT_EQ(audio_.recorded().size(), 2u);
    EXPECT_FLOAT_EQ(audio_.recorded()[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(audio_.recorded()[1].volume, 0.0f);
}

TEST(AudioEngineShared, IsOneProcessWideEngine) {
    AudioEngine& audio = AudioEngine::shared();
    EXPECT_EQ(&audio, &AudioEngine::shared());
    // The shared engine keeps its state between tests, so switching first gives an empty record
    // and makes the count of one below independent of earlier use.
    audio.useSilentBackend();
    testsupport::TempDir dir;
    std::ofstream(dir.path() / "a.mp3") << "x";
    audio.setResolver([&](const std::string& name) { return (dir.path() / name).string(); });
    AudioEngine::shared().playBackgroundMusic("a.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.recorded().size(), 1u);
    // The resolver refers to the local directory, so it must be removed before this test returns;
    // the switch after it then drops the playing track and the record.
    audio.setResolver(nullptr);
    audio.useSilentBackend();
}

}  // namespace

// A run started with --no-music or --no-sound: what is muted stays silent even after a backend
// switch, the other half plays as asked, and the volumes the game set are untouched.
TEST(AudioEngineMute, MutedHalfStaysSilentAndTheOtherPlays) {
    testsupport::TempDir dir;
    for (const char* name : {"game.mp3", "click.mp3"}) std::ofstream(dir.path() / name) << "x";
    struct Case {
        bool music, effects;
        std::vector<AudioOp> heard;
    };
    const Case cases[] = {
        {false, false, {AudioOp::PlayMusic, AudioOp::PlayEffect}},
        {true, false, {AudioOp::PlayEffect}},
        {false, true, {AudioOp::PlayMusic}},
        {true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music muted " << c.music << ", effects " << c.effects);
        AudioEngine audio;
        audio.setResolver([&](const std::string& name) { return (dir.path() / name).string(); });
        // Both mutes are set before the backend switch, so the checks below also prove that the
        // switch keeps them.
        audio.setMusicMuted(c.music);
        audio.setEffectsMuted(c.effects);
        audio.useSilentBackend();
        audio.setBackgroundMusicVolume(0.7f);
        audio.playBackgroundMusic("game.mp3", true);
        EXPECT_EQ(audio.playEffect("click.mp3") != 0, !c.effects);
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), !c.music);
        // Muting must not work by setting the volume to 0: the value read back is exactly the one
        // given.
        EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.7f);
        std::vector<AudioOp> heard;
        // Volume changes are skipped, so the comparison covers the plays alone. With music muted
        // and effects not, just PlayEffect may remain.
        for (const AudioEvent& e : audio.recorded()) {
            if (e.op != AudioOp::SetMusicVolume) heard.push_back(e.op);
        }
        EXPECT_EQ(heard, c.heard);
    }
}

// Muting while the music plays stops it: the run goes quiet at once, not at the next track.
TEST(AudioEngineMute, MutingStopsWhatPlays) {
    testsupport::TempDir dir;
    std::ofstream(dir.path() / "game.mp3") << "x";
    AudioEngine audio;
    audio.setResolver([&](const std::string& name) { return (dir.path() / name).string(); });
    audio.playBackgroundMusic("game.mp3", true);
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setMusicMuted(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // After unmuting, a new play request must be heard again. Whether the stopped track would
    // return by itself is not checked here.
    audio.setMusicMuted(false);
    audio.playBackgroundMusic("game.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}
