// The hint's plan and its guide.
#include "play/bot/HintGuide.h"

#include "engine/core/Log.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "play/bot/AutoPlayer.h"
#include "play/scene/AimPreview.h"
#include "play/scene/GameScene.h"

namespace {

constexpr engine::Color3B kHintColour{255, 214, 64};
// One pulse is a fade down and a fade up, 0.5 s together, so a hint of kHintSeconds shows four.
constexpr float kPulseHalf = 0.25f;
constexpr uint8_t kPulseLow = 70;

// A ready bubble that is a child of the scene is still at the cannon; a fired one moves to the
// bubble layer. The null test must precede getParent.
bool mayHint(const GameScene& scene) {
    const Bubble* ready = scene.getReadyBubble();
    return scene.getGameState() != GameState::Intro && scene.isLevelRunning() &&
           !scene.isFlying() && scene.isBoardSettled() && ready && ready->getParent() == &scene;
}

}  // namespace

bool showHint(GameScene& scene) {
    if (!mayHint(scene)) return false;
    ShotPlanner planner;
    const ShotPlan plan = planForScene(scene, planner, PlanOptions{.allowSwap = false});
    if (!plan.found) {
        engine::log("play: no hint for this board");
        return false;
    }
    // Reached only with a new plan in hand, so a refused or failed request leaves an earlier guide
    // to run out its own time.
    if (scene.getChildByTag(kHintTag)) scene.removeChildByTag(kHintTag);
    engine::Ref<AimPreview> guide = AimPreview::create(scene, AimPreviewMode::Full);
    guide->setColor(kHintColour);
    guide->aimAt(plan.release);
    scene.addChild(guide, 1, kHintTag);
    guide->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(kPulseHalf, kPulseLow), engine::FadeTo::create(kPulseHalf, 255)})));
    // Runs beside the pulse, not after it: a RepeatForever never finishes, so the guide's removal
    // is what ends both.
    guide->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kHintSeconds), engine::RemoveSelf::create()}));
    engine::log("play: hint aim (%g,%g) lands at (%d,%d)", plan.release.x, plan.release.y,
                plan.landing.row, plan.landing.col);
    return true;
}
