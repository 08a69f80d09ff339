// What board bubbles do on their own when a shot lands beside them: the ripple around the shot,
// the gold chained to it, the crystals growing in its colour and the liquid repainting its rows;
// and the burst of a bubble leaving by a clear. The cells come from the landing rules; the board
// effects show them. It works on the game scene's own board, cannon and top bar.
#pragma once

#include "engine/Node.h"
#include "play/rules/SpecialSearch.h"
#include "play/scene/BoardEffects.h"
#include "play/scene/Bubble.h"
#include "play/scene/BubbleLayer.h"
#include "play/scene/Cannon.h"
#include "play/scene/Hud.h"

class LandingSpecials {
  public:
    // `board` and `hitBubble` are the scene's own references, read as they stand at each call.
    LandingSpecials(const engine::Ref<BubbleLayer>& board, const Cannon& cannon,
                    const engine::Ref<Bubble>& hitBubble, BoardEffects& effects, Hud& hud)
        : board_(board), cannon_(cannon), hitBubble_(hitBubble), effects_(effects), hud_(hud) {}

    // The ripple: the shot's cell and the cells around it; each bubble there moves out and back.
    CellList findSixBubble(Bubble* shot) const;
    void sixBubbleAtion(const CellList& cells);
    // Gold linked to the shot through gold, collected; a shot that touched gold follows the
    // chain into the last collected cell.
    CellList findNutBubble(Bubble* shot) const;
    void clearNutBubble(const CellList& cells);
    // One nut for this attempt: the gold flies to the gold icon and bursts there.
    void nutBubbleAtion(Bubble* gold);
    // Crystals beside the shot take its colour and fill their empty neighbours with it.
    CellList findCrystalBubble(Bubble* shot) const;
    void crystalCreatBubble(const CellList& cells);
    // Liquid beside the shot repaints the rows of the liquid bubbles in the colour of the last
    // liquid neighbour (the liquid index), with one flash there.
    CellList findChangeColorBubble(Bubble* shot);
    CellList findColourfulBubble(const CellList& cells) const;
    void changeBubbleColour(const CellList& cells);
    int getLiquidIndex() const { return liquidIndex_; }
    // The burst of a bubble leaving by a clear, by its own kind; bombs also shake the screen.
    void PlayExplosion(engine::Node* node);

  private:
    void explodeSpecialH(engine::Vec2 p, int colour);
    Bubble* readyBubble() const { return cannon_.ready().get(); }
    static RowCol cellOf(const Bubble& bubble) {
        return {bubble.getRowIndex(), bubble.getColumnIndex()};
    }

    const engine::Ref<BubbleLayer>& board_;
    const Cannon& cannon_;
    const engine::Ref<Bubble>& hitBubble_;
    BoardEffects& effects_;
    Hud& hud_;
    // Set by the liquid step before it is read.
    int liquidIndex_ = -1;
};
