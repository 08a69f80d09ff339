// The music and effects switches: stored as "on" / "off", applied to the volumes at once and
// again after a relaunch; a switch never touched leaves the volume alone.
#include <gtest/gtest.h>

#include "engine/media/AudioEngine.h"
#include "engine/store/KeyValueStore.h"
#include "game/play/PlayFieldFixture.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "shell/SoundSwitches.h"

namespace {

using shell::SoundSwitch;

class SoundSwitchesTest : public playtest::PlayFieldTest {
  protected:
    static engine::AudioEngine& audio() { return engine::AudioEngine::shared(); }
};

TEST_F(SoundSwitchesTest, AnUntouchedSwitchLeavesTheVolume) {
    audio().setBackgroundMusicVolume(0.4f);
    audio().setEffectsVolume(0.6f);
    record::record().set(record::kSoundEffect, std::string("loud"));
    EXPECT_FALSE(shell::storedSwitch(SoundSwitch::Music));
    EXPECT_FALSE(shell::storedSwitch(SoundSwitch::Effects));
    shell::applyStoredSwitches();
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.6f);
}

TEST_F(SoundSwitchesTest, ASwitchActsAtOnceAndAgainAfterARelaunch) {
    shell::setSwitch(SoundSwitch::Music, false);
    shell::setSwitch(SoundSwitch::Effects, true);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_EQ(record::record().get(record::kMusic), "off");
    EXPECT_EQ(record::record().get(record::kSoundEffect), "on");

    // A new process: the volumes start at full until the stored switches are applied.
    const std::string file = (store.path() / "save.sqlite").string();
    engine::KeyValueStore::shared().close();
    audio().setBackgroundMusicVolume(1.0f);
    ASSERT_TRUE(engine::KeyValueStore::shared().open(file));
    shell::applyStoredSwitches();
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(shell::storedSwitch(SoundSwitch::Music), false);
}

}  // namespace
