// What the game scene's hint key asks of whoever can plan shots (the bot, a layer above the
// play field). Provided in the services table at start-up; without it the hint key does nothing.
#pragma once

class GameScene;

class HintShower {
  public:
    virtual ~HintShower() = default;
    // Shows the hint over `scene`.
    virtual void show(GameScene& scene) = 0;
};
