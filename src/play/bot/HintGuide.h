// The hint: the bot's best shot for the board as it stands, shown over the game scene as a
// pulsing guide (the aim preview's line and ring, in gold) for two seconds. It fires nothing.
// It lives with the bot because the play field below cannot plan shots; the launch provides it
// to the game scene's hint key as its HintShower.
#pragma once

#include "play/scene/HintShower.h"

inline constexpr float kHintSeconds = 2.0f;

// Shows the hint for the ready bubble (the guide says where to fire what is in the cannon, so
// it never asks for a swap). Nothing while a shot flies or the board settles, before play
// starts, or when nothing can be planned (the line bomb); false then. A second press starts
// the two seconds again.
bool showHint(GameScene& scene);

// The game scene's hint key, served by showHint.
class BotHints : public HintShower {
  public:
    void show(GameScene& scene) override { showHint(scene); }
};
