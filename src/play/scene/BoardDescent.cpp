// The danger line, the lowest bubble, the catch-up pull and the rows dropping after a loss.
#include "play/scene/BoardDescent.h"

#include <cstdlib>
#include <vector>

#include "engine/scene/CompositeActions.h"
#include "engine/scene/EaseActions.h"
#include "engine/scene/IntervalActions.h"
#include "play/rules/Aim.h"
#include "ui/QZ_AnimationManage.h"

namespace {

// Where buildLine puts the line; dangerLine reads the height back from the sprite, so the end
// tests follow the line itself.
constexpr engine::Vec2 kLinePosition{360, kDangerLineY};
// The pulse's tag, apart from the flicker's frames, and how tall it swells the line.
constexpr int kLinePulseTag = 31;
constexpr float kLinePulseHeight = 2.6f;
// Each dropped bubble first hops up by kDropRise, then falls by kDropRise + kDropFall, so it ends
// 700 below where it hung.
constexpr float kDropRise = 100.0f;
constexpr float kDropFall = 700.0f;

}  // namespace

// The heights keep the order of getBubbleList, which lets lowestBubble use an index into them as
// an index into that list. The reference is to ys_, which the next call overwrites, so use it at
// once.
const std::vector<float>& BoardDescent::bubbleYs(const BubbleLayer& board) const {
    ys_.clear();
    for (const engine::Ref<Bubble>& b : board.getBubbleList()) ys_.push_back(b->getPositionY());
    return ys_;
}

bool BoardDescent::buildLine(engine::Node& scene) {
    line_ = engine::Sprite::createWithSpriteFrameName("line0.png");
    engine::Ref<engine::Action> flicker =
        QZ_AnimationManage::shareManage()->spriteAnimateWithFrame("line", 6, 0.3f, -1, false);
    // Both the picture and its flicker must have loaded before the line joins the scene.
    if (!line_ || !flicker) return false;
    line_->setPosition(kLinePosition);
    scene.addChild(line_, 0);
    line_->runAction(flicker);
    return true;
}

void BoardDescent::pulseLine() {
    if (!line_) return;
    // A pulse cut short would leave the line swollen, so the scale is reset before the next one.
    // Only the pulse's tag is stopped; the flicker runs on.
    line_->stopActionByTag(kLinePulseTag);
    line_->setScale(1);
    engine::Ref<engine::Action> pulse =
        engine::Sequence::create({engine::ScaleTo::create(0.12f, 1.0f, kLinePulseHeight),
                                  engine::ScaleTo::create(0.25f, 1.0f, 1.0f)});
    pulse->setTag(kLinePulseTag);
    line_->runAction(pulse);
}

DangerLine BoardDescent::dangerLine() const {
    DangerLine line;
    if (line_) {
        line.y = line_->getPositionY();
        line.height = line_->getContentSize().height;
    }
    return line;
}

Bubble* BoardDescent::lowestBubble(const BubbleLayer& board) {
    const LowestBubble lowest =
        findLowestBubble(bubbleYs(board), board.getPositionY(), dangerLine());
    // With no bubble found, lowestGap_ keeps its earlier value, which is why catchUpDrop tests the
    // result before using the gap.
    if (lowest.index < 0) return nullptr;
    lowestGap_ = lowest.gap;
    return board.getBubbleList()[static_cast<std::size_t>(lowest.index)].get();
}

float BoardDescent::catchUpDrop(const BubbleLayer& board) {
    if (!lowestBubble(board)) return 0;
    // The leading :: picks the free rule function; without it the name would find this method.
    return ::catchUpDrop(lowestGap_);
}

bool BoardDescent::reachedLine(const BubbleLayer& board) const {
    return levelOutcome(bubbleYs(board), board.getPositionY(), dangerLine()) == LevelOutcome::Lost;
}

void BoardDescent::startLossDrop(const BubbleLayer& board) {
    if (Bubble* lowest = lowestBubble(board)) rowCursor_ = lowest->getRowIndex();
}

bool BoardDescent::dropNextRow(const BubbleLayer& board) {
    if (rowCursor_ < 0) return false;
    for (int col = 0; col < kGridCols; ++col) {
        Bubble* b = board.getBubbleAt({rowCursor_, col});
        if (!b) continue;
        // The draw gives 8 or 9, so a is 0.8 or 0.9 seconds. At 0.8 the hop takes 0.2, the fall
        // 0.8 and the fade 1.0, ending together. The draw comes from the process-wide generator,
        // so changing how many are made here shifts every later one.
        const float a = static_cast<float>(lrand48() % 2 + 8) / 10;
        b->runAction(engine::Spawn::create(
            {engine::Sequence::create({engine::MoveBy::create(a * 0.25f, {0, kDropRise}),
                                       engine::EaseSineIn::create(engine::MoveBy::create(
                                           a, {0, -kDropRise - kDropFall}))}),
             engine::FadeOut::create(a * 1.25f)}));
    }
    // An empty row also counts as a step. Starting from row 2, three calls return true and the
    // fourth false.
    --rowCursor_;
    return true;
}
