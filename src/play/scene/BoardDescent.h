// The board against the danger line: the line itself, the board bubble nearest to it, how far
// a board hanging too high is pulled down, the loss test, and the loss animation that drops
// the rows one by one from the lowest up. The game scene keeps the timers and forwards its
// descent methods here.
#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "play/rules/Descent.h"
#include "play/scene/BubbleLayer.h"

class BoardDescent {
  public:
    // The flickering danger line on `scene`; false when its pictures are missing.
    bool buildLine(engine::Node& scene);
    // The line as the end tests see it (its default place before it is built).
    DangerLine dangerLine() const;
    // The line swells once and settles, as a press below it aims nothing.
    void pulseLine();

    // The board bubble nearest the line (none for an empty board); remembers its gap.
    Bubble* lowestBubble(const BubbleLayer& board);
    // How far the board is to be pulled down now; 0 when it hangs low enough or is empty.
    float catchUpDrop(const BubbleLayer& board);
    // A bubble has reached the line: the level is lost.
    bool reachedLine(const BubbleLayer& board) const;

    // The loss animation starts at the lowest bubble's row.
    void startLossDrop(const BubbleLayer& board);
    // Sends the bubbles of the next row up the board falling; false once row 0 has gone.
    bool dropNextRow(const BubbleLayer& board);

    float lowestGap() const { return lowestGap_; }
    int rowCursor() const { return rowCursor_; }
    engine::Sprite* line() const { return line_.get(); }

  private:
    // The heights of the board's bubbles, read afresh into the same vector at each check, which
    // runs every frame: no allocation once it has grown to the board.
    const std::vector<float>& bubbleYs(const BubbleLayer& board) const;

    engine::Ref<engine::Sprite> line_;
    float lowestGap_ = 1280;
    int rowCursor_ = 99;
    mutable std::vector<float> ys_;
};
