// The game scene of level 1 on a small fixture board, with the intro skipped by a tap and
// shots fired through the director's touch queue: what the play-through scene tests share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/NodeDump.h"
#include "game/play/PlayFieldFixture.h"
#include "play/scene/GameScene.h"
#include "play/scene/LevelCommand.h"

namespace playtest {

// One row of a fixture board: '.' empty, r red, b blue, n gold.
inline std::vector<std::string> row(std::string_view cells) {
    std::vector<std::string> out;
    for (char c : cells) {
        out.push_back(c == 'r' ? "#3" : c == 'b' ? "#2" : c == 'n' ? "#7" : "#-1");
    }
    return out;
}

class GamePlayTest : public playtest::PlayFieldTest {
  protected:
    // Level 1 with the given rows; the intro skipped by a tap; the descent and the catch-up
    // stopped so the board stands still at 384 while shots are worked out by hand.
    GameScene* play(const std::vector<std::vector<std::string>>& rows, bool still = true) {
        writeLevel(1, playtest::levelPlist(rows));
        EXPECT_TRUE(openLevel(1));
        step();
        game = dynamic_cast<GameScene*>(director().getRunningScene()->getChildren()[0].get());
        tap({360, 800});
        EXPECT_EQ(game->getGameState(), GameState::Playing);
        if (still) {
            game->unschedule(&GameScene::bubbleDownUpdate);
            game->unschedule(&GameScene::checkBubbleLayer);
            // Back from the one descent tick since play started.
            game->getBubbleLayer()->setPositionY(384);
        }
        return game;
    }
    void tap(engine::Vec2 p) {
        director().queueTouch(engine::TouchPhase::Began, p);
        step();
        director().queueTouch(engine::TouchPhase::Ended, p);
        step();
    }
    // Fires at p with the ready bubble made of `kind` and steps until the shot has landed.
    void fire(engine::Vec2 p, BUBBLE_COLOR kind = BUBBLE_GREEN) {
        game->getReadyBubble()->setBubbleColor(kind);
        shot = game->getReadyBubble();
        tap(p);
        step(3);  // the 0.05 s before the flight
        for (int i = 0; i < 400 && game->isFlying(); ++i) step();
        ASSERT_FALSE(game->isFlying());
    }
    void place(RowCol cell, BUBBLE_COLOR kind) {
        game->getBubbleLayer()->placeBubble(Bubble::createWithKind(kind), cell);
    }
    RowCol cellOf(const Bubble* b) const { return {b->getRowIndex(), b->getColumnIndex()}; }
    bool played(const std::string& file) const {
        for (const engine::AudioEvent& e : engine::AudioEngine::shared().recorded()) {
            if (e.op == engine::AudioOp::PlayEffect && e.file == file) return true;
        }
        return false;
    }
    bool boardShows(const std::string& image) const { return shownPicture(image) != nullptr; }
    // The child showing `image` of the board or of the layer floating over it, or null.
    engine::Node* shownPicture(const std::string& image) const {
        for (const engine::Node* layer :
             {static_cast<engine::Node*>(game->getBubbleLayer()), game->getFloatLayer()}) {
            for (const auto& child : layer->getChildren()) {
                if (engine::dumpTree(*child).value("image", std::string()) == image) {
                    return child.get();
                }
            }
        }
        return nullptr;
    }

    GameScene* game = nullptr;
    engine::Ref<Bubble> shot;
};

}  // namespace playtest
