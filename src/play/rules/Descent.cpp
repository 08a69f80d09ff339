// Descent arithmetic.
#include "play/rules/Descent.h"

#include <cstddef>

#include "play/rules/GridGeometry.h"

float boardRestHeight(int curLevel) {
    constexpr int kRowBlock = 128;
    // Integer division: the board rests one block higher every eight levels.
    return static_cast<float>(((curLevel + 1) / 8 + 3) * kRowBlock);
}

double descentSpeed(int curLevel) {
    // Every ten levels the board sinks half a unit per second faster.
    const int k = (curLevel + 1) / -10;
    // k is zero or negative, as the division truncates toward zero: curLevel 8 gives 0 and a speed
    // of -15, curLevel 9 gives -1 and -15.5.
    return k * 0.5 - 15.0;
}

float descentStep(float boardY, int curLevel, float dt) {
    return static_cast<float>(boardY + descentSpeed(curLevel) * dt);
}

float bubbleGap(float bubbleY, float boardY, const DangerLine& line) {
    return bubbleY - kBubbleRadius + boardY - (line.y + line.height * 0.5f);
}

LowestBubble findLowestBubble(const std::vector<float>& bubbleYs, float boardY,
                              const DangerLine& line) {
    LowestBubble lowest;
    for (int i = static_cast<int>(bubbleYs.size()) - 1; i >= 0; --i) {
        const float gap = bubbleGap(bubbleYs[static_cast<std::size_t>(i)], boardY, line);
        // Walking from the end with <= lets an earlier entry replace a later one of equal gap; the
        // index test admits the first candidate.
        if (lowest.index < 0 || gap <= lowest.gap) lowest = LowestBubble{i, gap};
    }
    return lowest;
}

float catchUpDrop(float lowestGap) {
    if (lowestGap <= kCatchUpGap) return 0.0f;
    // The cast drops the fraction and the + 1 guarantees at least one step: a gap of 700 gives 68,
    // and 748 gives 136.
    const int steps = static_cast<int>((lowestGap - kCatchUpGap) / kCatchUpStep) + 1;
    return steps * kCatchUpStep;
}

bool clearLiftsBoard(float boardY) {
    return boardY != 0.0f;
}

LevelOutcome levelOutcome(const std::vector<float>& bubbleYs, float boardY,
                          const DangerLine& line) {
    for (float y : bubbleYs) {
        // Measured to the line's centre, where bubbleGap uses its upper edge, so with a line of
        // some height the gap can turn negative before the level is lost.
        if (y - kBubbleRadius + boardY <= line.y) return LevelOutcome::Lost;
    }
    return bubbleYs.empty() ? LevelOutcome::Won : LevelOutcome::Playing;
}
