// The two boosters that act on the whole board: the freeze, which frosts the board's rim and lays
// frost on the bubbles' edges row by row (their colours and symbols stay whole) and holds the
// descent for 8 s, and the push-up, which lifts the board until its
// lowest bubble is 200 units below the top, under a beam of light. Each switches its own slot
// of the booster bar off while it acts.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"

class GameScene;
class LockBubbleUi;

class BoardBoosters {
  public:
    BoardBoosters(GameScene& game, LockBubbleUi& bar) : m_game(game), m_bar(bar) {}

    void frozenBubble();
    // One row of snow; goes on by itself up to row 0.
    void frozenEffect();
    void unfreeze();
    void uprunshBubble();
    // The push-up's move has ended: its slot answers taps again.
    void wavesResume();

    const std::vector<engine::Ref<engine::Sprite>>& snow() const { return m_snowList; }
    int sweepRow() const { return m_nRowCursor; }
    // The frost on the board's rim while a freeze runs; none otherwise.
    engine::Sprite* rimFrost() const { return m_rimFrost.get(); }

  private:
    void riseLightBeam();
    void frostRim();
    void thawRim();

    GameScene& m_game;
    LockBubbleUi& m_bar;
    std::vector<engine::Ref<engine::Sprite>> m_snowList;
    engine::Ref<engine::Sprite> m_rimFrost;
    // The next row the snow covers. Its own counter, not the loss animation's: a level lost
    // while the snow still sweeps must drop every row.
    int m_nRowCursor = 99;
};
