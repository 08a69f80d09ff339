// Where a level stands, as the game scene keeps it. The numbers are the game's own (3 is not
// used); the bot, the benchmarks and the tests read it through GameScene::getGameState.
#pragma once

enum class GameState : int {
    Intro = 0,    // the board still slides in; a tap skips it
    Playing = 1,  // play has started, nothing fired yet
    Shot = 2,     // from the first shot on
    Lost = 4,     // a bubble reached the danger line; a won level keeps the state it had
};
