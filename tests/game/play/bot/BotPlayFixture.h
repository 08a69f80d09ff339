// A level played on by the bot, one fixed step at a time, as the game's own loop does.
#pragma once

#include "game/play/PlayFieldFixture.h"
#include "play/bot/AutoPlayer.h"

namespace playtest {

class BotPlayTest : public PlayFieldTest {
  protected:
    // Steps with the bot looking after each, until it is done or `frames` have passed.
    static void play(AutoPlayer& bot, int frames) {
        for (int i = 0; i < frames && bot.status() == AutoPlayStatus::Playing; ++i) {
            step();
            bot.update(kFrame);
        }
    }
    // The bot plays `before` frames, the level stands paused for `paused` steps, and the bot
    // plays `after` more: a stretch of play with frames that change and frames that do not.
    static void playAroundAPause(AutoPlayer& bot, int before, int paused, int after) {
        play(bot, before);
        ASSERT_EQ(bot.status(), AutoPlayStatus::Playing) << "the level ended before the pause";
        director().pause();
        step(paused);
        director().resume();
        play(bot, after);
    }
};

}  // namespace playtest
