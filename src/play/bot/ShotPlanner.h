// The bot's choice of a shot: a fan of release points across the aiming area, each flown
// through the real flight and snap code, each landing tried on a scratch copy of the board.
// Pure and scene-free, so hints and level checks can use it as well as the autoplay driver.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "play/rules/BoardBubble.h"
#include "play/rules/BoardCells.h"
#include "play/rules/ShotLanding.h"
#include "play/rules/ShotProbe.h"

struct PlanOptions {
    // Degrees between two neighbouring candidate aims.
    float angleStep = 0.5f;
    // Whether exchanging the ready and the waiting bubble first may be asked for.
    bool allowSwap = true;
};

struct ShotPlan {
    // False when neither bubble can be planned (the line bomb never lands, so the landing
    // model does not cover it) or no candidate flight ends.
    bool found = false;
    // Where a finger releases, in screen coordinates: whole units, inside the aiming area.
    engine::Vec2 release;
    // The barrel's angle for that release (clockwise degrees, 0 straight up).
    float angle = 0.0f;
    // Press the swap button before shooting; `kind` is then the waiting bubble's.
    bool swapFirst = false;
    BUBBLE_COLOR kind = BUBBLE_NONE;
    // The flight's prediction: where the shot snaps and how often it turns at a wall.
    RowCol landing;
    int rebounds = 0;
    // What the landing does, and the planner's rating of it (higher is better).
    LandingOutcome outcome;
    int value = 0;
};

// The candidate release points, in order of angle from far left to far right: one per
// angleStep across every direction the aiming area allows, rounded to whole units (so a
// driver can type them) and without repeats.
std::vector<engine::Vec2> aimReleasePoints(float windowWidth, float windowHeight, float angleStep);
// The one release point of that fan for an aim of `degrees` (clockwise, 0 straight up); none
// when that direction leaves the aiming area.
std::optional<engine::Vec2> aimReleasePoint(double degrees, float windowWidth, float windowHeight);

// The planner keeps its probe and scratch buffers between decisions.
class ShotPlanner {
  public:
    // board and bubbles: the board's kinds and its bubble list (board coordinates, list
    // order); boardY: the board layer's height on screen (its x is 0); W x H: the window.
    ShotPlan plan(const BoardCells& board, const BoardBubbleList& bubbles, BUBBLE_COLOR readyKind,
                  BUBBLE_COLOR waitingKind, float boardY, float windowWidth, float windowHeight,
                  const PlanOptions& options = {});

  private:
    struct Landing {
        ShotProbe probe;
        int key = -1;  // cell and whether it follows gold; -1 when the shot did not land
    };
    struct Rated {
        LandingOutcome outcome;
        int value = 0;
    };
    const Rated& rate(int key, const Landing& landing, int colourSlot, BUBBLE_COLOR kind);

    std::vector<engine::Vec2> releases_;
    float releasesW_ = 0.0f, releasesH_ = 0.0f, releasesStep_ = 0.0f;
    std::vector<Landing> landings_;
    std::vector<int> ratedIndex_[2];  // by key: index into rated_[slot], or -1
    std::vector<Rated> rated_[2];
    BoardCells scratch_;
    const BoardCells* board_ = nullptr;
    float boardY_ = 0.0f, windowHeight_ = 0.0f;
};

// One decision with a fresh planner.
ShotPlan planShot(const BoardCells& board, const BoardBubbleList& bubbles, BUBBLE_COLOR readyKind,
                  BUBBLE_COLOR waitingKind, float boardY, float windowWidth, float windowHeight,
                  const PlanOptions& options = {});
