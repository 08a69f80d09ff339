// The bot at the controls: what it waits for between shots, and the touches it makes.
#include "play/bot/AutoPlayer.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// A touch that is not taken (the scene was not listening after all) is given up after this
// many frames, and the shot planned again.
constexpr int kTouchPatience = 30;
// Where the bot taps to skip the intro: the middle of the screen, away from every button.
constexpr engine::Vec2 kIntroTap{360, 640};
// With nothing to plan the bot fires straight up.
constexpr engine::Vec2 kStraightUp{360, 1000};

void tap(engine::Vec2 point) {
    engine::Director& director = engine::Director::instance();
    director.queueTouch(engine::TouchPhase::Began, point);
    director.queueTouch(engine::TouchPhase::Ended, point);
}

RowCol cellOf(const Bubble& bubble) {
    return {bubble.getRowIndex(), bubble.getColumnIndex()};
}

}  // namespace

const char* autoPlayStatusName(AutoPlayStatus status) {
    switch (status) {
        case AutoPlayStatus::Playing:
            return "playing";
        case AutoPlayStatus::Won:
            return "won";
        case AutoPlayStatus::Lost:
            return "lost";
        case AutoPlayStatus::TimedOut:
            return "timeout";
    }
    return "?";
}

GameScene* runningGameScene() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (const engine::Ref<engine::Node>& child : scene->getChildren()) {
        if (auto* game = dynamic_cast<GameScene*>(child.get())) return game;
    }
    return nullptr;
}

ShotPlan planForScene(const GameScene& scene, ShotPlanner& planner, const PlanOptions& options) {
    const BubbleLayer& board = *scene.getBubbleLayer();
    const engine::Size win = engine::Director::instance().getWinSize();
    const Bubble* ready = scene.getReadyBubble();
    const Bubble* waiting = scene.getWaitBubble();
    return planner.plan(board.getBoardCells(), board.boardBubbleList(),
                        ready ? ready->getBubbleColor() : BUBBLE_NONE,
                        waiting ? waiting->getBubbleColor() : BUBBLE_NONE, board.getPositionY(),
                        win.width, win.height, options);
}

AutoPlayer::AutoPlayer(AutoPlayOptions options) : options_(options), aimError_(options.aimSeed) {
    if (options_.humanLike) options_.plan.allowSwap = false;
}

AutoPlayStatus AutoPlayer::update(float dt) {
    if (status_ != AutoPlayStatus::Playing) return status_;
    elapsed_ += dt;
    if (!scene_) scene_ = runningGameScene();
    if (scene_) status_ = ended();
    if (status_ == AutoPlayStatus::Playing && elapsed_ >= options_.timeLimit)
        status_ = AutoPlayStatus::TimedOut;
    if (status_ != AutoPlayStatus::Playing || !scene_) return status_;
    switch (phase_) {
        case Phase::Intro:
            if (scene_->getGameState() != GameState::Intro) {
                phase_ = Phase::Aim;
                aim();
            } else if (options_.skipIntro && !introTapped_) {
                tap(kIntroTap);
                introTapped_ = true;
            }
            break;
        case Phase::Aim:
            aim();
            break;
        case Phase::Swapping:
            swapStep();
            break;
        case Phase::Fired:
            firedStep();
            break;
        case Phase::InFlight:
            // The scene listens again once the shot has landed.
            if (touchesOn()) landed();
            break;
    }
    return status_;
}

AutoPlayStatus AutoPlayer::ended() const {
    const GameState state = scene_->getGameState();
    if (state == GameState::Lost) return AutoPlayStatus::Lost;
    // A won level keeps its state: the board list is empty and the scene's own end test has
    // seen it, stopping the level's timers.
    if (state != GameState::Intro && scene_->getBubbleLayer()->getBubbleList().empty() &&
        !scene_->isScheduled(&GameScene::gameStateUpdate))
        return AutoPlayStatus::Won;
    return AutoPlayStatus::Playing;
}

bool AutoPlayer::touchesOn() const {
    return engine::Director::instance().getTouchDispatcher().hasHandler(scene_.get());
}

bool AutoPlayer::canShoot() const {
    const Bubble* ready = scene_->getReadyBubble();
    // A clear still under way leaves cells on the board that are about to go, and a landing
    // ripple moves bubbles off their cells for a moment: the bot waits for the board to
    // settle, so what it plans against is what the shot will meet. It also waits for the
    // ready bubble to arrive in the cannon, as a person would.
    return scene_->getGameState() != GameState::Intro && touchesOn() && ready &&
           ready->getParent() == scene_.get() && ready->numberOfRunningActions() == 0 &&
           scene_->getWaitBubble() && scene_->isBoardSettled();
}

void AutoPlayer::aim() {
    if (!canShoot()) return;
    if (options_.humanLike && reactionWaited_++ < options_.reactionFrames) return;
    reactionWaited_ = 0;
    PlanOptions options = options_.plan;
    options.allowSwap = options.allowSwap && !swappedThisTurn_;
    const ShotPlan plan = planForScene(*scene_, planner_, options);
    engine::Node* swapMenu = scene_->getChildByTag(kSwapMenuTag);
    if (plan.found && plan.swapFirst && swapMenu) {
        swapWanted_ = plan.kind;
        tap(swapMenu->getPosition());
        phase_ = Phase::Swapping;
        waitFrames_ = 0;
        return;
    }
    fire(plan);
}

void AutoPlayer::swapStep() {
    const Bubble* ready = scene_->getReadyBubble();
    const bool arrived =
        ready && ready->getBubbleColor() == swapWanted_ && ready->numberOfRunningActions() == 0;
    if (arrived) ++swaps_;
    if (arrived || ++waitFrames_ > kTouchPatience) {
        // Planned again from the board as it is now, without a second swap.
        swappedThisTurn_ = true;
        phase_ = Phase::Aim;
        aim();
    }
}

void AutoPlayer::fire(const ShotPlan& plan) {
    shot_ = AutoPlayShot{};
    shot_.number = shots_ + 1;
    shot_.planned = plan.found;
    shot_.release = !plan.found          ? kStraightUp
                    : options_.humanLike ? humanRelease(plan)
                                         : plan.release;
    // A missed aim lands where it lands; only a perfect aim is held to the plan.
    shot_.planned = shot_.planned && shot_.release == plan.release;
    shot_.swapped = swappedThisTurn_;
    shot_.predicted = plan.found ? plan.landing : RowCol{-1, -1};
    shot_.predictedEnd = plan.found ? plan.outcome.shotCell : RowCol{-1, -1};
    inFlight_ = scene_->getReadyBubble();
    // Down and up in one frame: the board's height when the finger lifts is the one planned.
    tap(shot_.release);
    phase_ = Phase::Fired;
    waitFrames_ = 0;
}

engine::Vec2 AutoPlayer::humanRelease(const ShotPlan& plan) {
    std::normal_distribution<double> miss(0.0, options_.aimErrorDegrees);
    const engine::Size win = engine::Director::instance().getWinSize();
    // Aims past the edge of the aiming area are drawn again; a person stays on the screen.
    for (int tries = 0; tries < 8; ++tries) {
        const std::optional<engine::Vec2> p = aimReleasePoint(
            static_cast<double>(plan.angle) + miss(aimError_), win.width, win.height);
        if (p) return *p;
    }
    return plan.release;
}

void AutoPlayer::firedStep() {
    // The scene took the release when the shot has moved into the board and touches are off.
    if (inFlight_->getParent() == scene_->getBubbleLayer() && !touchesOn()) {
        ++shots_;
        if (options_.logShots) {
            engine::log("bot: shot %d aim (%g,%g) swap=%d predicted (%d,%d)", shot_.number,
                        shot_.release.x, shot_.release.y, shot_.swapped ? 1 : 0,
                        shot_.predicted.row, shot_.predicted.col);
        }
        phase_ = Phase::InFlight;
        return;
    }
    if (++waitFrames_ > kTouchPatience) phase_ = Phase::Aim;
}

void AutoPlayer::landed() {
    shot_.landed = cellOf(*inFlight_);
    inFlight_ = nullptr;
    const bool asPlanned = shot_.landed == shot_.predicted || shot_.landed == shot_.predictedEnd;
    if (shot_.planned && !asPlanned) {
        ++mispredictions_;
        engine::log("bot: shot %d landed at (%d,%d), predicted (%d,%d) ending at (%d,%d)",
                    shot_.number, shot_.landed.row, shot_.landed.col, shot_.predicted.row,
                    shot_.predicted.col, shot_.predictedEnd.row, shot_.predictedEnd.col);
    }
    swappedThisTurn_ = false;
    phase_ = Phase::Aim;
    aim();
}
