// The steps that follow every landing shot, in the one order the game runs them. The game
// scene walks this list with an animated action per step and the landing rules walk it with a
// pure board change per step, so the bot's prediction of a landing is the landing the scene
// performs. A new kind of landing effect is a new step here, and both walkers must take it.
#pragma once

#include "play/rules/BubbleColor.h"

enum class LandingStep {
    Ripple,   // the bubbles around the shot move out and back; no cell changes
    Gold,     // gold chained to the shot is collected; a shot against gold follows the chain
    Clear,    // the shot's group (or a special shot's area) starts its stepwise clear
    Crystal,  // crystals beside the shot take its colour and grow into their empty neighbours
    Liquid,   // liquid beside the shot repaints its rows in the last liquid's colour
    Fall,     // what no longer hangs from row 0 falls
};

inline constexpr LandingStep kLandingOrder[] = {LandingStep::Ripple, LandingStep::Gold,
                                                LandingStep::Clear,  LandingStep::Crystal,
                                                LandingStep::Liquid, LandingStep::Fall};

// Whether `step` runs for a shot of `kind`: the special shots grow no crystals.
constexpr bool landingStepRuns(LandingStep step, BUBBLE_COLOR kind) {
    return step != LandingStep::Crystal || !isSpecialShot(kind);
}
