// The bot's human-like mode on the swap fixture: where the perfect bot presses the swap button
// at once, the human-like bot waits its reaction time, never swaps, and misses the planned aim
// by a drawn error (the same error again from the same seed).
#include <gtest/gtest.h>

#include "game/play/GamePlayFixture.h"
#include "play/bot/AutoPlayer.h"

namespace {

class HumanLikeBotTest : public playtest::GamePlayTest {
  protected:
    // Blue in the cannon, red waiting, beside a red pair: the swap would be the better shot.
    void open() {
        play({playtest::row("rr......b.")}, false);
        game->getReadyBubble()->setBubbleColor(BUBBLE_BLUE);
        game->getWaitBubble()->setBubbleColor(BUBBLE_RED);
    }
    // Frames until the bot's first shot has left (or `limit`); the shot's release.
    int untilFirstShot(AutoPlayer& bot, int limit) {
        int frames = 0;
        for (; frames < limit && bot.shots() == 0; ++frames) {
            step();
            bot.update(playtest::kFrame);
        }
        return frames;
    }
};

TEST_F(HumanLikeBotTest, WaitsNeverSwapsAndMissesByADrawnError) {
    engine::Vec2 releases[2];
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        open();
        AutoPlayOptions options;
        options.humanLike = true;
        options.aimSeed = 7;
        AutoPlayer bot(options);
        const int frames = untilFirstShot(bot, 300);
        ASSERT_EQ(bot.shots(), 1);
        EXPECT_GE(frames, options.reactionFrames);
        EXPECT_EQ(bot.swaps(), 0);
        EXPECT_FALSE(bot.lastShot().swapped);
        // Its aim is not the plan's, so it is not held to the plan's landing.
        EXPECT_FALSE(bot.lastShot().planned);
        releases[run] = bot.lastShot().release;
    }
    EXPECT_EQ(releases[0], releases[1]);

    open();
    AutoPlayer perfect;
    untilFirstShot(perfect, 300);
    EXPECT_EQ(perfect.swaps(), 1);
    EXPECT_NE(perfect.lastShot().release, releases[0]);
}

}  // namespace
