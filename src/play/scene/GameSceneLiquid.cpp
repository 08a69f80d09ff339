// Liquid bubbles: a shot landing beside them repaints their whole rows in the colour of the
// last liquid neighbour, with a flash and two beams sweeping out along the row.
#include "engine/AudioEngine.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "play/rules/BubbleTables.h"
#include "play/rules/SpecialSearch.h"
#include "play/scene/GameScene.h"

namespace {

// A landing passes through three calls, each taking the cells the one before returned: find the
// liquid neighbours, widen them to the cells to repaint, then swap the bubbles there. The colour
// travels separately in m_nLiquidIndex, which the first call sets and the last one reads, so they
// must run in that order. The flash and beams start during the search, while the liquid bubble is
// still there to give their position.
constexpr float kRepaintStartScale = 0.4f;
constexpr float kFlashGrowTime = 0.4f;
constexpr float kFlashScale = 1.5f;
constexpr float kFlashFadeTime = 0.2f;
constexpr float kBeamStretchTime = 0.15f;
constexpr float kBeamSweepTime = 0.2f;

}  // namespace

// More than a search: it stores the colour and starts the effect, so a second call would show the
// flash twice. With no liquid neighbour m_nLiquidIndex keeps its old value, which does no harm
// because changeBubbleColour returns on an empty list before reading it.
CellList GameScene::findChangeColorBubble(Bubble* shot) {
    if (!shot) return {};
    const LiquidFind found = findLiquidNeighbours(m_pBubbleLayer->getBoardCells(), cellOf(*shot));
    if (found.cells.empty()) return {};
    m_nLiquidIndex = found.colour;
    // The last liquid neighbour decides the colour and where the flash shows.
    if (const Bubble* last = m_pBubbleLayer->getBubbleAt(found.flashCell)) {
        explodeSpecialH(last->getPosition(), m_nLiquidIndex);
    }
    return found.cells;
}

CellList GameScene::findColourfulBubble(const CellList& cells) {
    return findColourfulCells(m_pBubbleLayer->getBoardCells(), cells);
}

void GameScene::changeBubbleColour(const CellList& cells) {
    if (cells.empty()) return;
    // The cast below is only made for a plain colour; anything else leaves the board as it was.
    if (!isPlainColour(m_nLiquidIndex)) {
        engine::log("game: [liquid] no colour to repaint with (%d)", m_nLiquidIndex);
        return;
    }
    const auto colour = static_cast<BUBBLE_COLOR>(m_nLiquidIndex);
    for (RowCol cell : cells) {
        // A row is listed partly twice; repainting a cell again looks the same.
        if (!m_pBubbleLayer->getBubbleAt(cell)) continue;
        // The old bubble has to leave the cell before the new one grows into it. Empty cells were
        // skipped above, so gaps in a row stay gaps.
        dropBubbleAt(cell);
        growBubbleInto(cell, colour, kRepaintStartScale);
    }
}

// The sound comes before the picture lookup, so it is heard even for a colour without pictures.
// The sprites hang on the layer, not on the liquid bubble, and so outlast its repainting.
void GameScene::explodeSpecialH(engine::Vec2 p, int colour) {
    engine::AudioEngine::shared().playEffect("sounds/sound_bubSpeEnergy.mp3");
    const char* flashFrame = liquidPicture2For(colour);
    const char* beamFrame = liquidPicture3For(colour);
    if (!flashFrame || !beamFrame) return;
    // Makes a new action at each call, since the flash and both beams need their own.
    auto remove = [this] {
        return engine::CallFuncN::create([this](engine::Node* n) { callbackRemoveBubble(n); });
    };
    if (engine::Ref<engine::Sprite> flash = engine::Sprite::createWithSpriteFrameName(flashFrame)) {
        flash->setPosition(p);
        flash->setScale(0.2f);
        // Grows from 0.2 to 1.5 in 0.4 s, then fades for 0.2 s: 0.6 s in all.
        flash->runAction(
            engine::Sequence::create({engine::ScaleTo::create(kFlashGrowTime, kFlashScale),
                                      engine::FadeOut::create(kFlashFadeTime), remove()}));
        m_pBubbleLayer->addChild(flash, kBoardEffectDepth);
    }
    const float width = engine::Director::instance().getWinSize().width;
    for (float side : {-1.0f, 1.0f}) {
        engine::Ref<engine::Sprite> beam = engine::Sprite::createWithSpriteFrameName(beamFrame);
        if (!beam) continue;
        beam->setPosition(p);
        // Travelling a full window width clears the board from any column: with a width of 640 and
        // p.x at 100, the beams end at -540 and 740.
        beam->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(kBeamStretchTime, 4, 0.7f),
             engine::MoveTo::create(kBeamSweepTime, {p.x + side * width, p.y}), remove()}));
        m_pBubbleLayer->addChild(beam, kBoardEffectDepth);
    }
}
