// The board layer.
#include "play/scene/BubbleLayer.h"

#include <cassert>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "play/rules/GridGeometry.h"
#include "play/rules/LevelFile.h"
#include "play/rules/ShotChoice.h"
#include "play/scene/AttemptRecorder.h"
#include "play/scene/GameGlobals.h"

namespace {

// Builds the current level's board and keeps its cell array, bubble list, kind grid and child
// nodes in step. Construction seeds the random numbers; init then reads the level rows and turns
// them into bubbles, which enter through placeBubble. releaseBubble takes a bubble out of
// everything but the child nodes. Colour queries and new shots read the kind grid afresh, so they
// follow each change of the board. Level replacements and shots draw from one shared lrand48
// sequence, so the order of calls decides which numbers each gets.
long drawRandom() {
    return lrand48();
}

}  // namespace

engine::Ref<BubbleLayer> BubbleLayer::create() {
    auto layer = engine::makeRef<BubbleLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

// Seeding comes before init because building the board already draws numbers. srand48 restarts the
// sequence for the whole process.
BubbleLayer::BubbleLayer() {
    coloursPresent_.fill(-1);
    srand48(replays::attemptSeed());
}

float BubbleLayer::boardHeight() {
    return engine::Director::instance().getWinSize().height;
}

bool BubbleLayer::init() {
    const engine::Size win = engine::Director::instance().getWinSize();
    // The ceiling hangs above row 0 and moves with the board.
    if (engine::Ref<engine::Sprite> top = engine::Sprite::create("top.png")) {
        top->setPosition(win.width / 2, win.height + top->getContentSize().height / 6);
        addChild(top);
    }
    // The order matters: intLevelFromData reads the rows that initLevelTypeData stores.
    return initLevelTypeData() && intLevelFromData();
}

bool BubbleLayer::initLevelTypeData() {
    std::optional<LevelRows> rows = readLevelFile(curLevel + 1);
    if (!rows) return false;
    levelRows_ = std::move(*rows);
    return true;
}

bool BubbleLayer::intLevelFromData() {
    const BoardCells fileCells = readLevelCells(levelRows_, levelFileName(curLevel + 1));
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridCols; ++c) {
            const BUBBLE_COLOR fileKind = fileCells.kindAt(r, c);
            if (fileKind == BUBBLE_NONE) continue;
            // Cells are visited row by row from column 0, so a given seed meets them in a fixed
            // order.
            const BUBBLE_COLOR kind = replaceAtRandom(fileKind, r, curLevel, drawRandom);
            engine::Ref<Bubble> bubble = createBubble(kind);
            // A picture that cannot be loaded ends its row; the rest of the board still comes.
            if (!bubble) break;
            addKindEffect(*bubble);
            placeBubble(bubble, {r, c});
        }
    }
    return true;
}

engine::Ref<Bubble> BubbleLayer::createBubble(BUBBLE_COLOR kind) {
    return Bubble::createWithKind(kind);
}

const std::array<int, kPlainColourCount>& BubbleLayer::getBubbleColors() {
    // Worked out anew on each call; a reference returned earlier shows the new result too.
    coloursPresent_ = presentColourSlots(kinds_);
    return coloursPresent_;
}

bool BubbleLayer::isHaveColor(BUBBLE_COLOR kind) {
    bool present = false;
    for (int slot : getBubbleColors()) {
        engine::log("%d", slot);
        // With colours 0 and 2 on the board the first slots read 0, -1, 2: kind 2 matches, kind 1
        // does not.
        present = present || slot == kind;
    }
    engine::log("===========");
    return present;
}

engine::Ref<Bubble> BubbleLayer::randomBubble() {
    const BUBBLE_COLOR kind = chooseShotKind(shotCandidates(getBubbleColors()), drawRandom);
    engine::Ref<Bubble> bubble = Bubble::createWithKind(kind);
    if (!bubble) engine::log("------------buble-NULL--------");
    return bubble;
}

void BubbleLayer::placeBubble(engine::Ref<Bubble> bubble, RowCol cell) {
    assert(bubble && IsValidPos(cell.row, cell.col) && !cells_[cell.row][cell.col]);
    bubble->setPosition(getPosByRowAndCol(cell.row, cell.col, boardHeight()));
    bubble->setRowIndex(cell.row);
    bubble->setColumnIndex(cell.col);
    if (bubble->getParent() != this) {
        if (bubble->getParent()) bubble->removeFromParent(false);
        addChild(bubble);
    }
    cells_[cell.row][cell.col] = bubble;
    // The kind is copied here, so setBubbleColor on a placed bubble would leave the kind grid out
    // of date.
    kinds_.set(cell, bubble->getBubbleColor());
    bubbles_.push_back(bubble);
}

engine::Ref<Bubble> BubbleLayer::releaseBubble(RowCol cell) {
    if (!IsValidPos(cell.row, cell.col)) return nullptr;
    engine::Ref<Bubble> bubble = std::move(cells_[cell.row][cell.col]);
    if (!bubble) return nullptr;
    kinds_.clear(cell);
    // The rest of the list keeps its order, and the bubble keeps its last row and column.
    std::erase(bubbles_, bubble);
    return bubble;
}

Bubble* BubbleLayer::getBubbleAt(RowCol cell) const {
    return IsValidPos(cell.row, cell.col) ? cells_[cell.row][cell.col].get() : nullptr;
}

BoardBubbleList BubbleLayer::boardBubbleList() const {
    BoardBubbleList list;
    fillBoardBubbleList(list);
    return list;
}

void BubbleLayer::fillBoardBubbleList(BoardBubbleList& out) const {
    out.clear();
    out.reserve(bubbles_.size());
    for (const engine::Ref<Bubble>& b : bubbles_) {
        // The position is the current one, which can differ from the cell's centre while the
        // bubble is moving.
        out.push_back(
            {b->getPosition(), {b->getRowIndex(), b->getColumnIndex()}, b->getBubbleColor()});
    }
}

void BubbleLayer::addKindEffect(Bubble& bubble) {
    const BUBBLE_COLOR kind = bubble.getBubbleColor();
    if (!isLiquid(kind) && kind != BUBBLE_CRYSTAL) return;
    const bool liquid = isLiquid(kind);
    engine::Ref<engine::ParticleSystem> effect =
        engine::ParticleSystem::create(liquid ? "paopao.plist" : "star2.plist");
    if (!effect) return;  // the bubble still plays; it only lacks its decoration
    // Grouped: the bubbles rise and the stars sparkle with the bubble as the board moves.
    effect->setPositionType(engine::ParticlePositionType::Grouped);
    const engine::Size size = bubble.getContentSize();
    // In the bubble's own coordinates: a picture 70 by 70 puts the liquid's effect at (35, 14) and
    // the crystal's at (35, 35).
    effect->setPosition(size.width / 2, liquid ? size.height / 5 : size.height / 2);
    bubble.addChild(effect);
}
