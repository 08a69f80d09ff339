// The booster bar as the first levels show it: locked slots faint until the first booster
// unlocks, stock badges that leave the icons seen, and a tap on a locked slot that says when it
// unlocks.
#include <gtest/gtest.h>

#include "engine/MenuItemImage.h"
#include "game/ShownWords.h"
#include "game/specials/BoosterFixture.h"

namespace {

using boostertest::BoosterTest;
using playtest::row;

class BoosterBarEarlyTest : public BoosterTest {
  protected:
    void lockAll() {
        for (int n = 1; n <= record::kBoosterCount; ++n) {
            record::record().set(record::bombItemEnableKey(n), false);
        }
    }
    // The slot's padlock: the child with the slot's tag of its button's picture.
    engine::Node* padlock(int tag) const {
        return dynamic_cast<engine::MenuItemImage*>(bar->itemOf(tag))
            ->getNormalImage()
            ->getChildByTag(tag);
    }
    // How wide a node shows on the screen.
    static float shownWidth(const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        return node.convertToWorldSpace({size.width, 0}).x - node.convertToWorldSpace({0, 0}).x;
    }
};

TEST_F(BoosterBarEarlyTest, LockedSlotsAreQuietUntilTheFirstBoosterUnlocks) {
    lockAll();
    playWithBar({row("rbrbrbrbrb")});
    for (const record::Booster& slot : record::kBoosters) {
        EXPECT_LE(bar->slotSprite(slot.tag)->getOpacity(), 128) << slot.tag;
        ASSERT_NE(padlock(slot.tag), nullptr) << slot.tag;
        EXPECT_LE(padlock(slot.tag)->getOpacity(), 128) << slot.tag;
        EXPECT_TRUE(bar->slotSprite(slot.tag)->isVisible()) << "present, only quiet";
    }

    // Once one has unlocked, the locks left are shown plainly: they are the next goals.
    record::record().set(record::bombItemEnableKey(1), true);
    playWithBar({row("rbrbrbrbrb")});
    EXPECT_EQ(bar->slotSprite(608)->getOpacity(), 255);
    for (int tag = 609; tag <= 613; ++tag) {
        EXPECT_EQ(bar->slotSprite(tag)->getOpacity(), 255) << tag;
        EXPECT_EQ(padlock(tag)->getOpacity(), 255) << tag;
    }
}

TEST_F(BoosterBarEarlyTest, TheFirstUnlockItselfIsNotQuiet) {
    // Level 3 as the first level not yet passed: the rainbow unlocks as play starts.
    lockAll();
    record::record().set(record::kPassLevel, 2);
    writeLevel(3, playtest::levelPlist({row("rbrbrbrbrb")}));
    ASSERT_TRUE(openLevel(3));
    step();
    game = dynamic_cast<GameScene*>(director().getRunningScene()->getChildren()[0].get());
    tap({360, 800});
    bar = dynamic_cast<LockBubbleUi*>(game->getLockLayer());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->slotSprite(608)->getOpacity(), 255);
    EXPECT_LE(bar->slotSprite(609)->getOpacity(), 128);
}

TEST_F(BoosterBarEarlyTest, StockBadgesCoverLessThanHalfTheIconsWidth) {
    playWithBar({row("rbrbrbrbrb")});
    for (const record::Booster& slot : record::kBoosters) {
        const float icon = shownWidth(*bar->slotSprite(slot.tag));
        const float badge = shownWidth(*bar->stockLabel(slot.tag));
        EXPECT_LE(badge, 0.4f * icon) << slot.tag << ": badge " << badge << " on icon " << icon;
    }
}

TEST_F(BoosterBarEarlyTest, ATapOnALockedSlotSaysAtWhichLevelItUnlocks) {
    struct Case {
        int tag;
        const char* words;
    };
    const Case cases[] = {
        {608, "Unlocks at level 3"}, {610, "Unlocks at level 8"}, {613, "Unlocks at level 31"}};
    for (const Case& c : cases) {
        lockAll();
        playWithBar({row("rbrbrbrbrb")});
        const int stockBefore = stock(c.tag);
        tapSlot(c.tag);
        EXPECT_TRUE(testsupport::showsWords(*bar, c.words)) << c.words;
        EXPECT_FALSE(bar->isSelected(c.tag));
        EXPECT_EQ(stock(c.tag), stockBefore);
        EXPECT_FLOAT_EQ(game->getDescent().line()->getScaleY(), 1.0f)
            << "the notice, not the pulse";
        // It fades away by itself.
        step(4 * 60);
        EXPECT_FALSE(testsupport::showsWords(*bar, c.words)) << c.words;
    }
}

TEST_F(BoosterBarEarlyTest, AnUnlockedSlotOrATapBesideTheSlotsShowsNoNotice) {
    playWithBar({row("rbrbrbrbrb")});
    setStock(610, 1);
    tapSlot(610);
    EXPECT_TRUE(bar->isSelected(610));
    tap({360, 20});
    for (const record::Booster& slot : record::kBoosters) {
        EXPECT_FALSE(testsupport::showsWords(
            *bar, "Unlocks at level " + std::to_string(slot.unlockLevel + 1)));
    }
}

}  // namespace
