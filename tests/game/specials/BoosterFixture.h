// A game scene on a small fixture board with the booster bar over it, as a player meets it:
// slots tapped where they sit on the screen, shots fired by touches, the record's stock and gold
// set and read through the player record.
#pragma once

#include "game/play/GamePlayFixture.h"
#include "record/PlayerRecord.h"
#include "specials/BoosterRules.h"
#include "specials/LockBubbleUi.h"
#include "specials/SpecialShots.h"
#include "ui/ScreenRegistry.h"

namespace boostertest {

// The bar's tags as the player's taps know them: the first slot's, and a shot slot's tag less
// the kind of bubble it loads.
inline constexpr int kFirstBoosterTag = 608;
inline constexpr int kBoosterTagOffset = 600;

class BoosterTest : public playtest::GamePlayTest {
  protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        ui::dialogs().add(ui::Dialog::BoosterBar, LockBubbleUi::open);
        for (int n = 1; n <= record::kBoosterCount; ++n) {
            record::record().set(record::bombItemEnableKey(n), true);
        }
    }
    GameScene* playWithBar(const std::vector<std::vector<std::string>>& rows, bool still = true) {
        GameScene* g = play(rows, still);
        bar = dynamic_cast<LockBubbleUi*>(g->getLockLayer());
        EXPECT_TRUE(bar);
        return g;
    }
    static int number(int tag) { return tag - kFirstBoosterTag + 1; }
    static void setStock(int tag, int n) {
        record::record().set(record::bombCountKey(number(tag)), n);
    }
    static int stock(int tag) { return record::record().get(record::bombCountKey(number(tag))); }
    static void setGold(int n) { record::record().set(record::kNutTotalCount, n); }
    static int gold() { return record::record().get(record::kNutTotalCount); }
    // Taps the slot where it shows; its handler runs a frame after the tap.
    void tapSlot(int tag) {
        tap(slotPoint(tag));
        step();
    }
    static engine::Vec2 slotPoint(int tag) {
        return {720 / 6.7f + static_cast<float>(tag - kFirstBoosterTag) * 100, 1280.0f / 14};
    }
    // Aims at p and lets go, then steps until the shot has come to rest (or left, for a line
    // bomb); the kind is whatever the cannon holds.
    void fireReady(engine::Vec2 p) {
        shot = game->getReadyBubble();
        tap(p);
        step(3);
        for (int i = 0; i < 400 && game->isFlying(); ++i) step();
        ASSERT_FALSE(game->isFlying());
    }
    // Lets the stepwise clear and the fall run to their end.
    void settle() {
        for (int i = 0; i < 200 && game->isClearing(); ++i) step();
        step(2);
    }
    BUBBLE_COLOR kindAt(RowCol c) const {
        return game->getBubbleLayer()->getBoardCells().kindAt(c);
    }

    LockBubbleUi* bar = nullptr;
};

}  // namespace boostertest
