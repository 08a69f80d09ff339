// The ripple, the flying gold, the bursts, the liquid's flash and repaint, and the crystals'
// growth.
#include "play/scene/BoardEffects.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "play/rules/BubbleTables.h"
#include "play/rules/GridGeometry.h"
#include "ui/QZ_AnimationManage.h"
#include "ui/QZ_CCShake.h"

namespace {

// How far a bubble is pushed out; the push and the return each take kRippleHalfTime, so a ripple
// lasts 0.4 seconds.
constexpr float kRippleDistance = 8;
constexpr float kRippleHalfTime = 0.2f;
// Also the time of one full turn of the flying gold, which therefore spins exactly once on its
// way.
constexpr float kGoldFlightTime = 0.8f;
constexpr float kGoldFadeTime = 0.1f;
constexpr float kGrowTime = 0.3f;
constexpr float kCrystalStartScale = 0.5f;
constexpr float kRepaintStartScale = 0.4f;
constexpr float kFlashGrowTime = 0.4f;
constexpr float kFlashScale = 1.5f;
constexpr float kFlashFadeTime = 0.2f;
constexpr float kBeamStretchTime = 0.15f;
constexpr float kBeamSweepTime = 0.2f;

// What explode needs to know of one sort of burst: its animation, its sound and whether the scene
// shakes with it.
struct Explosion {
    const char* framePrefix;
    int frames;
    float delay;
    bool shakes;
    const char* sound;
};

constexpr Explosion kSmallBombExplosion{"small_explosion", 14, 0.05f, true, "sounds/bombSmall.mp3"};
constexpr Explosion kBigBombExplosion{"big_explosion", 14, 0.05f, true, "sounds/bombBig.mp3"};
constexpr Explosion kPlainExplosion{"explosion", 16, 0.04f, false, "sounds/buttonEff.mp3"};

constexpr float kShakeTime = 0.5f;
constexpr float kShakeStrength = 3;
constexpr float kBubbleFadeTime = 0.2f;
// A running shake is stopped, which puts the screen back, before the next one starts from
// there; a shake started on a shaken screen would put it back off its place when it ends.
constexpr int kShakeActionTag = 502;

// Every kind but the two bombs gets the plain explosion, including the BUBBLE_NONE that explode
// passes for a node that is no Bubble.
const Explosion& explosionOf(BUBBLE_COLOR kind) {
    if (kind == BUBBLE_SMALL_BOMB) return kSmallBombExplosion;
    if (kind == BUBBLE_BIG_BOMB) return kBigBombExplosion;
    return kPlainExplosion;
}

engine::Size winSize() {
    return engine::Director::instance().getWinSize();
}

// From the shot toward the bubble; the shot itself (no direction) leans right.
engine::Vec2 awayFrom(engine::Vec2 from, engine::Vec2 to) {
    const engine::Vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Two equal points have no direction, and dividing by their zero length would give a useless
    // offset.
    if (length == 0) return {1, 0};
    // The result has length 1, so ripple can scale it to its distance: a difference of (3, 4) has
    // length 5, becomes (0.6, 0.8), and moves the bubble by (4.8, 6.4).
    return d * (1 / length);
}

// A new bubble of `kind` growing in from `scale` and transparent, put in `cell`; the cell must
// be empty. Nothing (logged by the loader) when the picture cannot be loaded.
void growBubbleInto(BubbleLayer& board, RowCol cell, BUBBLE_COLOR kind, float scale) {
    engine::Ref<Bubble> bubble = board.createBubble(kind);
    if (!bubble) return;
    bubble->setScale(scale);
    // Small and transparent before its first drawing, so it does not flash up at full size; the
    // growth and the fade-in then finish together.
    bubble->setOpacity(0);
    bubble->runAction(engine::Spawn::create(
        {engine::ScaleTo::create(kGrowTime, 1), engine::FadeIn::create(kGrowTime)}));
    // The bubble takes its cell now, not when it has finished growing, so code that looks at the
    // board meanwhile finds the cell filled.
    board.placeBubble(bubble, cell);
}

// Takes the bubble in `cell` off the board and out of the scene at once.
void dropBubbleAt(BubbleLayer& board, RowCol cell) {
    // releaseBubble clears the cell and hands back a Ref, which keeps the bubble alive until it
    // has left its parent.
    if (engine::Ref<Bubble> gone = board.releaseBubble(cell)) gone->removeFromParent();
}

}  // namespace

// `centre` is compared with the bubbles' own positions, so it must be in the board's coordinates.
// Cells without a bubble are passed over.
void BoardEffects::ripple(const BubbleLayer& board, const CellList& cells, engine::Vec2 centre) {
    for (RowCol cell : cells) {
        Bubble* b = board.getBubbleAt(cell);
        if (!b) continue;
        const engine::Vec2 out = awayFrom(centre, b->getPosition()) * kRippleDistance;
        // Back to the cell's centre rather than by the reverse move, so rounding never leaves
        // a bubble off its cell; a ripple still running on the bubble gives way to this one.
        const engine::Vec2 home = getPosByRowAndCol(cell.row, cell.col, winSize().height);
        b->stopActionByTag(kRippleActionTag);
        engine::Ref<engine::Action> ripple =
            engine::Sequence::create({engine::MoveBy::create(kRippleHalfTime, out),
                                      engine::MoveTo::create(kRippleHalfTime, home)});
        ripple->setTag(kRippleActionTag);
        b->runAction(ripple);
    }
}

// Without an icon, or with one that has no parent, nothing flies, but the gold on the board still
// fades and is removed. The board's cells are not touched here.
void BoardEffects::flyGold(const BubbleLayer& board, Bubble& gold, engine::Sprite* icon) {
    engine::Node* bar = icon ? icon->getParent() : nullptr;
    engine::Ref<engine::Sprite> flying = bar ? engine::Sprite::create("bubble_gold.png") : nullptr;
    if (flying) {
        const engine::Size b = bar->getContentSize();
        // Turns the gold's place on the board into one inside the bar, the flying sprite's parent.
        // Adding the board's position and taking off the bar's gives the offset from the bar's
        // position, and half the bar's size moves that to its corner. With the gold at x 300, the
        // board at 0, and a bar at 360 that is 720 wide, x is 300 - 360 + 360 = 300.
        flying->setPosition(gold.getPosition() + board.getPosition() - bar->getPosition() +
                            engine::Vec2{b.width / 2, b.height / 2 + 34});
        flying->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(kGoldFlightTime, 360)));
        // The callback runs only when the flight ends, so it holds its own Ref to keep the icon
        // alive until then. It holds `this` as a bare pointer, so these effects must outlive the
        // flight.
        engine::Ref<engine::Sprite> target = icon;
        flying->runAction(
            engine::Sequence::create({engine::MoveTo::create(kGoldFlightTime, icon->getPosition()),
                                      engine::CallFuncN::create([this, target](engine::Node* n) {
                                          burstGold(n, target.get());
                                      })}));
        bar->addChild(flying);
    }
    gold.runAction(engine::Sequence::create(
        {engine::FadeOut::create(kGoldFadeTime), engine::RemoveSelf::create()}));
}

// A plain picture at the gold's place and depth, a child of the board but in none of its cells, so
// the rules do not see it. Nothing here takes it away again; that falls to whoever holds the
// returned Ref. Null when the picture cannot be loaded.
engine::Ref<engine::Sprite> BoardEffects::goldStandIn(BubbleLayer& board, const Bubble& gold) {
    engine::Ref<engine::Sprite> standIn = engine::Sprite::create("bubble_gold.png");
    if (!standIn) return nullptr;
    standIn->setPosition(gold.getPosition());
    board.addChild(standIn, gold.getLocalZOrder());
    return standIn;
}

void BoardEffects::burstGold(engine::Node* flyingGold, engine::Sprite* icon) {
    engine::AudioEngine::shared().playEffect("sounds/xing.mp3");
    // The icon may have left its bar during the flight; then the sound still plays and the flying
    // gold still goes, but there is no burst.
    if (icon && icon->getParent()) {
        if (engine::Ref<engine::ParticleSystem> burst =
                engine::ParticleSystem::create("nutExploding.plist")) {
            burst->setPositionType(engine::ParticlePositionType::Grouped);
            burst->setAutoRemoveOnFinish(true);
            burst->setPosition(icon->getPosition());
            icon->getParent()->addChild(burst);
        }
    }
    if (!flyingGold) return;
    // flyGold calls this from an action running on the flying gold itself, so the removal is
    // handed to a new action rather than done inside that callback. It also ends the endless spin.
    flyingGold->runAction(
        engine::Sequence::create({engine::DelayTime::create(0), engine::RemoveSelf::create()}));
}

// The burst is placed at the bubble's own position as a child of the board, so the bubble must be
// positioned in the board's coordinates. If the animation is missing, the sound, the shake and the
// fade still happen. Only the node is removed; its cell is not released here.
void BoardEffects::explode(BubbleLayer& board, engine::Node& bubble) {
    const auto* kind = dynamic_cast<const Bubble*>(&bubble);
    const Explosion& e = explosionOf(kind ? kind->getBubbleColor() : BUBBLE_NONE);
    engine::AudioEngine::shared().playEffect(e.sound);
    if (engine::Ref<engine::Animate> frames =
            QZ_AnimationManage::shareManage()->spriteAnimateWithFrame(e.framePrefix, e.frames,
                                                                      e.delay, 1, false)) {
        // Created without a picture: the animation supplies its frames, and the sprite removes
        // itself after the last one.
        engine::Ref<engine::Sprite> burst = engine::Sprite::create();
        burst->setPosition(bubble.getPosition());
        burst->runAction(engine::Sequence::create({frames, engine::RemoveSelf::create()}));
        board.addChild(burst, kBoardEffectDepth);
    }
    if (e.shakes) {
        if (engine::Ref<QZ_CCShake> shake = QZ_CCShake::create(kShakeTime, kShakeStrength)) {
            scene_.stopActionByTag(kShakeActionTag);
            shake->setTag(kShakeActionTag);
            scene_.runAction(shake);
        }
    }
    bubble.runAction(engine::Sequence::create(
        {engine::FadeOut::create(kBubbleFadeTime), engine::RemoveSelf::create()}));
}

void BoardEffects::liquidFlash(BubbleLayer& board, engine::Vec2 p, int colour) {
    engine::AudioEngine::shared().playEffect("sounds/sound_bubSpeEnergy.mp3");
    const char* flashFrame = liquidPicture2For(colour);
    const char* beamFrame = liquidPicture3For(colour);
    // The sound has already played by now; a colour lacking either picture draws neither the flash
    // nor the beams.
    if (!flashFrame || !beamFrame) return;
    if (engine::Ref<engine::Sprite> flash = engine::Sprite::createWithSpriteFrameName(flashFrame)) {
        flash->setPosition(p);
        flash->setScale(0.2f);
        flash->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(kFlashGrowTime, kFlashScale),
             engine::FadeOut::create(kFlashFadeTime), engine::RemoveSelf::create()}));
        board.addChild(flash, kBoardEffectDepth);
    }
    const float width = winSize().width;
    // One beam to each side, stretched first and then swept a full screen width from p. On a
    // screen 720 wide with p.x at 200 they end at -520 and 920, so each reaches past its edge
    // before it is removed.
    for (float side : {-1.0f, 1.0f}) {
        engine::Ref<engine::Sprite> beam = engine::Sprite::createWithSpriteFrameName(beamFrame);
        if (!beam) continue;
        beam->setPosition(p);
        beam->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(kBeamStretchTime, 4, 0.7f),
             engine::MoveTo::create(kBeamSweepTime, {p.x + side * width, p.y}),
             engine::RemoveSelf::create()}));
        board.addChild(beam, kBoardEffectDepth);
    }
}

void BoardEffects::repaint(BubbleLayer& board, const CellList& cells, int colour) {
    if (cells.empty()) return;
    // Checked before any cell is touched, so a bad colour leaves the board as it was.
    if (!isPlainColour(colour)) {
        engine::log("game: [liquid] no colour to repaint with (%d)", colour);
        return;
    }
    for (RowCol cell : cells) {
        // A row is listed partly twice; repainting a cell again looks the same.
        if (!board.getBubbleAt(cell)) continue;
        // The old bubble is replaced, not recoloured: it must go first because growBubbleInto
        // needs an empty cell, and a pointer kept to it no longer names a bubble on the board.
        dropBubbleAt(board, cell);
        growBubbleInto(board, cell, static_cast<BUBBLE_COLOR>(colour), kRepaintStartScale);
    }
}

void BoardEffects::growCrystals(BubbleLayer& board, const CellList& cells, BUBBLE_COLOR kind) {
    if (!isPlainColour(kind)) {
        engine::log("game: [crystal] shot kind %d does not grow crystals", kind);
        return;
    }
    for (RowCol x : cells) {
        // Read afresh for each cell, so one listed twice, or no longer a crystal, is not grown
        // again.
        if (board.getBoardCells().kindAt(x) != BUBBLE_CRYSTAL) continue;
        CellList around;
        GetAround(x.row, x.col, around);
        dropBubbleAt(board, x);
        growBubbleInto(board, x, kind, kCrystalStartScale);
        // Only empty neighbours are filled. A crystal with six neighbours, four of them occupied,
        // yields three new bubbles: its own cell and the two gaps. A neighbouring crystal counts
        // as occupied and waits for its own turn in the list, and a gap shared by two crystals is
        // filled by the first.
        for (RowCol n : around) {
            if (!board.getBoardCells().isOccupied(n))
                growBubbleInto(board, n, kind, kCrystalStartScale);
        }
    }
}
