// What the board shows when a shot lands and bubbles leave: the ripple through the bubbles
// around the shot, gold flying to the gold icon and bursting there, the burst of a cleared
// bubble by its kind (bombs shake the screen), the liquid's flash and beams and the repaint of
// its rows, and crystals growing in the shot's colour. Which cells join in the landing rules
// decide; these animations show it, and the repaint and the growth make the board changes they
// carry. The game scene holds one and forwards its effect methods here.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "play/rules/BubbleColor.h"
#include "play/rules/RowCol.h"
#include "play/scene/Bubble.h"
#include "play/scene/BubbleLayer.h"

// The landing ripple's action on a board bubble, so a later move of that bubble can stop it.
inline constexpr int kRippleActionTag = 501;
// Depth of the effects drawn over the board's bubbles.
inline constexpr int kBoardEffectDepth = 999;

class BoardEffects {
  public:
    // The bombs shake `scene`, the layer the board stands on.
    explicit BoardEffects(engine::Node& scene) : scene_(scene) {}

    // Each bubble in `cells` moves out away from `centre` and back to its cell's centre; one at
    // the centre itself leans right. A ripple still running on a bubble gives way.
    void ripple(const BubbleLayer& board, const CellList& cells, engine::Vec2 centre);
    // The gold bubble fades off the board while a gold picture flies from it to `icon` on the
    // top bar and bursts there; without an icon on a bar, only the fade.
    void flyGold(const BubbleLayer& board, Bubble& gold, engine::Sprite* icon);
    // A picture of `gold` in its place on `board`, at its depth, for the fall the gold itself
    // cannot show: it fades off within a moment of being collected. Null when it cannot be made.
    engine::Ref<engine::Sprite> goldStandIn(BubbleLayer& board, const Bubble& gold);
    // A flying gold has reached `icon`: the burst there and the chime; the flying gold goes.
    void burstGold(engine::Node* flyingGold, engine::Sprite* icon);
    // The burst of `bubble`, leaving the board, by its kind; it fades away meanwhile.
    void explode(BubbleLayer& board, engine::Node& bubble);
    // The liquid's flash at `p` and two beams sweeping out along its row, in `colour`'s
    // pictures; only the sound for a colour without them.
    void liquidFlash(BubbleLayer& board, engine::Vec2 p, int colour);
    // The bubbles in `cells` give way to bubbles of `colour` growing in; empty cells stay
    // empty. Nothing (logged) when `colour` is no plain colour.
    void repaint(BubbleLayer& board, const CellList& cells, int colour);
    // The crystals in `cells` become bubbles of `kind` and grow bubbles of `kind` into their
    // empty neighbours. Nothing (logged) when `kind` is no plain colour.
    void growCrystals(BubbleLayer& board, const CellList& cells, BUBBLE_COLOR kind);

  private:
    engine::Node& scene_;
};
