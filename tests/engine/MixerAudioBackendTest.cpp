// The SDL_mixer backend on SDL's dummy audio driver, playing an MP3 made by the test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "engine/media/AudioEngine.h"
#include "engine/sdl/MixerAudioBackend.h"
#include "support/TestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::AudioEngine;

bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A half-second 440 Hz tone: sox writes MP3 itself when it has the MP3 format, else lame encodes.
bool makeTone(const std::filesystem::path& dir) {
    std::string mp3 = (dir / "tone.mp3").string();
    std::string wav = (dir / "tone.wav").string();
    std::string synth = " -r 44100 -c 2 ";
    if (run("sox -n" + synth + "'" + mp3 + "' synth 0.5 sine 440")) return true;
    return run("sox -n" + synth + "'" + wav + "' synth 0.5 sine 440") &&
           run("lame --quiet '" + wav + "' '" + mp3 + "'");
}

class MixerAudioBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // sox and lame are build dependencies (scripts/install-deps): a missing one is a fault
        // of the machine, not a reason to leave the real mixer untested.
        ASSERT_TRUE(run("command -v sox")) << "sox is not installed";
        ASSERT_TRUE(makeTone(dir_.path())) << "sox/lame could not write an MP3";
        std::ofstream(dir_.path() / "noise.mp3") << "this is no MPEG audio at all";
        // No sound card in CI: the dummy driver consumes audio in real time, silently.
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
        audio_.setResolver(
            [this](const std::string& name) { return (dir_.path() / name).string(); });
        audio_.useBackend(std::make_unique<engine::MixerAudioBackend>());
    }
    void TearDown() override {
        audio_.end();
        engine::setLogSink(nullptr);
    }

    // Waits (bounded) until the music stops being audible; returns the seconds it took.
    double secondsUntilSilent(double limit) {
        Clock::time_point start = Clock::now();
        double elapsed = 0;
        while (audio_.isBackgroundMusicPlaying() && elapsed < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        }
        return elapsed;
    }

    testsupport::TempDir dir_;
    AudioEngine audio_;
    std::vector<std::string> lines_;
};

TEST_F(MixerAudioBackendTest, OpensWithMp3Support) {
    EXPECT_TRUE(lines_.empty()) << lines_.front();  // no missing device, no missing decoder
    EXPECT_TRUE(audio_.recorded().empty());
}

TEST_F(MixerAudioBackendTest, MusicPlayedOnceRunsOut) {
    audio_.playBackgroundMusic("tone.mp3", false);
    ASSERT_TRUE(audio_.isBackgroundMusicPlaying());
    double took = secondsUntilSilent(5.0);
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    EXPECT_GT(took, 0.2);  // it really played through, rather than failing at once
    EXPECT_TRUE(lines_.empty()) << lines_.front();
}

TEST_F(MixerAudioBackendTest, LoopingMusicPausesResumesAndStops) {
    audio_.setBackgroundMusicVolume(0.5f);
    audio_.playBackgroundMusic("tone.mp3", true);
    secondsUntilSilent(1.2);
    EXPECT_TRUE(audio_.isBackgroundMusicPlaying());  // well past its 0.5 s length: it loops
    audio_.pauseBackgroundMusic();
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    audio_.resumeBackgroundMusic();
    EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
    audio_.stopBackgroundMusic();
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    audio_.resumeBackgroundMusic();
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    EXPECT_TRUE(lines_.empty()) << lines_.front();
}

TEST_F(MixerAudioBackendTest, EffectsPlayFromTheCache) {
    audio_.preloadEffect("tone.mp3");
    unsigned first = audio_.playEffect("tone.mp3");
    unsigned second = audio_.playEffect("tone.mp3");
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    audio_.stopAllEffects();
    EXPECT_TRUE(lines_.empty()) << lines_.front();
}

TEST_F(MixerAudioBackendTest, UndecodableOrMissingFilesAreLoggedAndDropped) {
    audio_.playBackgroundMusic("noise.mp3", true);
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    EXPECT_EQ(audio_.playEffect("noise.mp3"), 0u);
    EXPECT_EQ(audio_.playEffect("absent.mp3"), 0u);
    ASSERT_EQ(lines_.size(), 3u);
    EXPECT_EQ(lines_[0].rfind("audio: [noise.mp3] cannot be decoded", 0), 0u) << lines_[0];
    EXPECT_EQ(lines_[1].rfind("audio: [noise.mp3] cannot be decoded", 0), 0u) << lines_[1];
    EXPECT_EQ(lines_[2], "audio: [absent.mp3] not found");
}

TEST_F(MixerAudioBackendTest, EndThenPlayOpensAgain) {
    audio_.end();
    audio_.playBackgroundMusic("tone.mp3", true);
    EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
}

}  // namespace
