// The bot at the controls of a running game scene. Each frame it looks at the scene as a player
// would; when the cannon may fire it reads the board, plans with the shot planner, taps the swap
// button first when the plan says so, and then touches down and up at the release point through
// the director's touch queue, so the scene's own handlers aim and fire. The driver's `autoplay`,
// the benchmarks and later the hints use it.
#pragma once

#include <random>
#include <string>

#include "engine/core/Ref.h"
#include "play/bot/ShotPlanner.h"
#include "play/scene/GameScene.h"

enum class AutoPlayStatus { Playing, Won, Lost, TimedOut };

// "playing", "won", "lost", "timeout".
const char* autoPlayStatusName(AutoPlayStatus status);

struct AutoPlayOptions {
    // Virtual seconds, counted from the first update, after which the bot gives up.
    float timeLimit = 600.0f;
    // Tap once during the intro to skip it; otherwise wait for play to start.
    bool skipIntro = true;
    // One log line per shot.
    bool logShots = true;
    PlanOptions plan;
    // Plays like a person rather than perfectly: waits a moment before each shot, never swaps
    // (it thinks no further than the bubble in the cannon) and misses its aim by a few degrees
    // (normally spread, drawn from its own generator so the game's own random numbers stay as
    // they are).
    bool humanLike = false;
    float aimErrorDegrees = 2.5f;
    int reactionFrames = 30;
    unsigned aimSeed = 1;
};

// One fired shot: what the bot asked for and, once it has landed, where the scene put it.
struct AutoPlayShot {
    int number = 0;  // 1-based
    engine::Vec2 release;
    bool swapped = false;
    bool planned = false;  // false: nothing could be planned, the bot fired straight up
    RowCol predicted;      // the planner's snap cell
    RowCol predictedEnd;   // ... and where the shot ends after following gold
    RowCol landed;         // the shot's cell in the scene, once landed
};

// The game scene inside the running scene, or none.
GameScene* runningGameScene();

// The planner's choice for the scene as it stands: its board, queue and board height.
ShotPlan planForScene(const GameScene& scene, ShotPlanner& planner, const PlanOptions& options);

class AutoPlayer {
  public:
    explicit AutoPlayer(AutoPlayOptions options = {});

    // Call once after every frame with that frame's time. Finds the running game scene on its
    // first sight, and queues the touches of the next step for the next frame.
    AutoPlayStatus update(float dt);

    AutoPlayStatus status() const { return status_; }
    int shots() const { return shots_; }
    int swaps() const { return swaps_; }
    // Shots that came to rest in another cell than the planner said.
    int mispredictions() const { return mispredictions_; }
    float elapsed() const { return elapsed_; }
    GameScene* scene() const { return scene_.get(); }
    // The last shot fired (number 0 before the first).
    const AutoPlayShot& lastShot() const { return shot_; }

  private:
    enum class Phase { Intro, Aim, Swapping, Fired, InFlight };

    AutoPlayStatus ended() const;
    bool canShoot() const;
    bool touchesOn() const;
    void aim();
    void fire(const ShotPlan& plan);
    // The release a person would make for the plan: its aim turned by a drawn error.
    engine::Vec2 humanRelease(const ShotPlan& plan);
    void swapStep();
    void firedStep();
    void landed();

    AutoPlayOptions options_;
    ShotPlanner planner_;
    engine::Ref<GameScene> scene_;
    AutoPlayStatus status_ = AutoPlayStatus::Playing;
    Phase phase_ = Phase::Intro;
    bool introTapped_ = false;
    bool swappedThisTurn_ = false;
    BUBBLE_COLOR swapWanted_ = BUBBLE_NONE;
    int waitFrames_ = 0;
    engine::Ref<Bubble> inFlight_;
    AutoPlayShot shot_;
    int shots_ = 0;
    int swaps_ = 0;
    int mispredictions_ = 0;
    float elapsed_ = 0.0f;
    int reactionWaited_ = 0;
    std::mt19937 aimError_;
};
