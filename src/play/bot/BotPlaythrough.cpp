// The bot's model games.
#include "play/bot/BotPlaythrough.h"

#include <cstdlib>
#include <utility>

#include "play/rules/Aim.h"
#include "play/rules/CellSet.h"
#include "play/rules/Descent.h"
#include "play/rules/ShotChoice.h"

namespace {

// Draws from the single process-wide sequence that srand48 seeds in playLevelModel, so a seed
// repeats its game only while nothing else draws in between.
long drawLrand48() {
    return lrand48();
}

BUBBLE_COLOR randomShot(const BoardCells& board) {
    return chooseShotKind(shotCandidates(presentColourSlots(board)), drawLrand48);
}

std::vector<float> bubbleYs(const BoardBubbleList& list) {
    std::vector<float> ys;
    ys.reserve(list.size());
    for (const BoardBubble& b : list) ys.push_back(b.pos.y);
    return ys;
}

// Where the shot released at `release` really comes to rest, flown like the game flies it.
ShotProbe fly(engine::Vec2 release, const BoardBubbleList& list, const BoardCells& board,
              float boardY, const PlaythroughOptions& options) {
    // The bubble list is in the board's own coordinates, so the start is shifted by the board's
    // height: at boardY -100 it lies 100 above kShootPoint.y. The direction is taken in window
    // coordinates, since a shift does not turn it. ShotPlanner::plan builds its motion the same
    // way, and the two must stay alike or shots count as mispredicted.
    const ShotMotion motion{engine::Vec2(kShootPoint.x, kShootPoint.y - boardY),
                            shotDirection(kShootPoint, release)};
    return probeShot(motion, list, board,
                     flightFieldFor(options.windowWidth, options.windowHeight));
}

}  // namespace

BoardBubbleList bubbleListFor(const BoardCells& board, float windowHeight) {
    BoardBubbleList list;
    syncBubbleList(list, board, windowHeight);
    return list;
}

void syncBubbleList(BoardBubbleList& list, const BoardCells& board, float windowHeight) {
    CellSet kept;
    // A bubble whose kind changed is dropped here and appended again below with its new kind, so
    // it moves to the end of the list. Probes report hits as indexes into this list, so an index
    // taken before a sync must not be used after it.
    std::erase_if(list, [&](const BoardBubble& b) {
        if (board.kindAt(b.cell) != b.kind) return true;
        kept.insert(b.cell);
        return false;
    });
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridCols; ++c) {
            const RowCol cell{r, c};
            if (!board.isOccupied(cell) || kept.contains(cell)) continue;
            list.push_back(
                BoardBubble{getPosByRowAndCol(r, c, windowHeight), cell, board.kindAt(cell)});
        }
    }
}

PlaythroughResult playLevelModel(BoardCells board, const PlaythroughOptions& options) {
    const float h = options.windowHeight;
    srand48(options.seed);
    // The replacements, then the ready colour, then the waiting one draw from the same sequence;
    // reordering them gives a different game for the same seed.
    applyRandomReplacements(board, options.curLevel, drawLrand48);
    BoardBubbleList list = bubbleListFor(board, h);
    BUBBLE_COLOR ready = randomShot(board);
    BUBBLE_COLOR waiting = randomShot(board);
    float boardY = boardRestHeight(options.curLevel);
    ShotPlanner planner;
    PlaythroughResult result;
    for (;;) {
        // Tested before the shot limit, so a game decided by the last allowed shot reports its
        // result instead of Playing.
        result.outcome = levelOutcome(bubbleYs(list), boardY, DangerLine{});
        if (result.outcome != LevelOutcome::Playing || result.shots >= options.shotLimit) break;
        // Done before planning, so the planner and the flight below see the same board height.
        boardY -= catchUpDrop(findLowestBubble(bubbleYs(list), boardY, DangerLine{}).gap);

        const ShotPlan plan =
            planner.plan(board, list, ready, waiting, boardY, options.windowWidth, h, options.plan);
        // The outcome stays Playing here even with shots left.
        if (!plan.found) break;
        if (plan.swapFirst) {
            std::swap(ready, waiting);
            ++result.swaps;
        }
        const ShotProbe shot = fly(plan.release, list, board, boardY, options);
        ++result.shots;
        if (!shot.landed || !(shot.target == plan.landing)) ++result.mispredictions;
        if (!shot.landed) break;  // a flight without end: never on a real board
        // Read before settleShot and the sync, while hitIndex still matches the list; a negative
        // index means there is no bubble to look up.
        const bool hitGold =
            shot.hitIndex >= 0 && list[static_cast<std::size_t>(shot.hitIndex)].kind == BUBBLE_GOLD;
        const LandingOutcome out = settleShot(board, shot.target, ready, hitGold);
        syncBubbleList(list, board, h);
        result.score += out.points;
        result.gold += out.gold();
        if (out.cleared > 0 && clearLiftsBoard(boardY)) boardY += kClearLift;

        // The queue moves on; a waiting colour gone from the board is drawn again first.
        if (!boardHasColour(board, waiting)) waiting = randomShot(board);
        // The waiting colour was drawn before this landing, which may have cleared its last
        // bubble.
        ready = waiting;
        waiting = randomShot(board);
    }
    return result;
}
