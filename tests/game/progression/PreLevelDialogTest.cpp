// The pre-level dialog opened from the map's level buttons: the offers among the unlocked
// boosters, marking against the gold, the notice when gold is short, and the play button's
// purchase and level.
#include <algorithm>
#include <array>
#include <set>

#include "engine/media/Label.h"
#include "engine/scene/NodeDump.h"
#include "engine/scene/TextureCache.h"
#include "game/progression/MapFixture.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"
#include "progression/PayLayer.h"

namespace {

// Opens the dialog from the map's level 1 button, drives it with presses and queued keys, and
// compares it with the record. Each test goes through openDialog, which writes the unlocked
// boosters and the gold, opens the map and leaves the dialog in a shared pointer; the other
// helpers read that pointer, so they must come after it. A price button's tag is 608 plus the
// booster's slot: 608 costs 5 gold, 609 costs 15 and 610 costs 25. Marking changes only the gold
// the dialog counts as available, while the stored gold and stocks change at Play.
class PreLevelDialogTest : public maptest::MapTest {
  protected:
    // The map with `unlocked` boosters unlocked (in slot order) and `gold`, and the dialog of
    // level 1 open and popped in.
    PayLayer* openDialog(int unlocked, int gold) {
        record::PlayerRecord& rec = record::record();
        // Both outcomes are written, so boosters unlocked by an earlier call are locked again:
        // with unlocked at 2, keys 1 and 2 get true and 3 to 6 get false.
        for (int b = 1; b <= 6; ++b) rec.set(record::bombItemEnableKey(b), b <= unlocked);
        rec.set(record::kNutTotalCount, gold);
        if (!openMap()) return nullptr;
        seconds(1.1f);
        pressNode(*map->levelItem(0));
        dialog = dialogOn<PayLayer>(*map);
        // This only records a failure and carries on, so the null is returned and the caller's
        // ASSERT_NE has to stop the test before it uses the dialog.
        EXPECT_NE(dialog, nullptr);
        seconds(0.7f);
        return dialog;
    }
    // Gives null when no offer carries the tag or the child is not a menu item, so a tag should
    // come from a slot known to be offered.
    engine::MenuItem* priceButton(int tag) const {
        return dynamic_cast<engine::MenuItem*>(dialog->priceMenu()->getChildByTag(tag));
    }
    // Counts the short-of-gold notices by their background picture among the dialog's direct
    // children; a node without an image reads as an empty string and adds 0.
    int notices() const {
        int n = 0;
        for (const engine::Ref<engine::Node>& child : dialog->getChildren()) {
            n += engine::dumpTree(*child).value("image", "") == "pop_up_box_small_bg.png";
        }
        return n;
    }
    // A set drops the order and any duplicates, so equality ignores how the offers were dealt and
    // a size of 3 proves three different slots.
    std::set<int> offered() const {
        return {dialog->offeredSlots().begin(), dialog->offeredSlots().end()};
    }

    // The dialog opened last. A test that calls openDialog again must fetch its buttons anew,
    // since those of the earlier dialog belong to a map that has been replaced.
    PayLayer* dialog = nullptr;
};

// Two unlocked boosters still give a pool of three, so slot 2 is offered while locked.
TEST_F(PreLevelDialogTest, WithFewerThanThreeUnlockedTheFirstThreeAreOfferedAndTheLockedOneIsDead) {
    ASSERT_NE(openDialog(2, 100), nullptr);
    EXPECT_EQ(offered(), (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(priceButton(608)->isEnabled());
    EXPECT_TRUE(priceButton(609)->isEnabled());
    EXPECT_FALSE(priceButton(610)->isEnabled());
    const std::string tree = engine::dumpTree(*dialog).dump();
    EXPECT_NE(tree.find("shop_icon03_2.png"), std::string::npos) << "the locked picture";
    EXPECT_EQ(tree.find("shop_icon05_2.png"), std::string::npos);
    // 100 gold would cover the price of 25, so unchanged gold shows that the press was ignored for
    // the lock; no notice appears either, as gold is not what is missing.
    pressNode(*priceButton(610));
    EXPECT_EQ(dialog->marks().available, 100);
    EXPECT_EQ(notices(), 0);
}

TEST_F(PreLevelDialogTest, WithAllSixUnlockedAnyThreeDifferentBoostersAreOffered) {
    std::set<int> seen;
    for (int round = 0; round < 6; ++round) {
        ASSERT_NE(openDialog(6, 100), nullptr);
        EXPECT_EQ(offered().size(), 3u);
        for (int slot : dialog->offeredSlots()) seen.insert(slot);
    }
    // Six equal deals would leave exactly three slots in the set, so a fourth proves that at least
    // one deal held different boosters.
    EXPECT_GT(seen.size(), 3u) << "six deals in one second still differ";
}

TEST_F(PreLevelDialogTest, EveryOfferIsARowOfTheBoosterTableWithItsTagPictureAndPrice) {
    EXPECT_EQ(prelevel::offerPool(record::kBoosterCount), record::kBoosterCount);
    for (int round = 0; round < 4; ++round) {
        ASSERT_NE(openDialog(record::kBoosterCount, 100), nullptr);
        const std::string tree = engine::dumpTree(*dialog).dump();
        for (int slot : dialog->offeredSlots()) {
            // The two bounds stop the test before the slot is used as an index into the booster
            // table.
            ASSERT_GE(slot, 0);
            ASSERT_LT(slot, record::kBoosterCount);
            const record::Booster& b = record::kBoosters[static_cast<std::size_t>(slot)];
            SCOPED_TRACE(b.name);
            const engine::Node* price = priceButton(b.tag);
            ASSERT_NE(price, nullptr);
            std::vector<std::string> texts;
            for (const engine::Ref<engine::Node>& child : price->getChildren()) {
                const std::string text = engine::dumpTree(*child).value("text", "");
                if (!text.empty()) texts.push_back(text);
            }
            // Comparing the whole list also rules out a second text on the button; children
            // without text, such as pictures, were passed over above.
            EXPECT_EQ(texts, std::vector<std::string>{std::to_string(b.price)});
            EXPECT_NE(tree.find(b.offerPicture), std::string::npos);
        }
        EXPECT_EQ(dialog->priceMenu()->getChildren().size(), 3u) << "three offers, no more";
    }
}

TEST_F(PreLevelDialogTest, EachOfferIsNamedUnderItsPriceAndALineSaysWhatTheyAreFor) {
    ASSERT_NE(openDialog(6, 100), nullptr);
    // Indexed by slot, in the same order as the price tags: tag 611 is slot 3, "Line Bomb".
    const std::array<const char*, 6> names{"Rainbow",   "Bomb",   "Big Bomb",
                                           "Line Bomb", "Freeze", "Push Up"};
    std::vector<const engine::Label*> labels;
    for (const engine::Ref<engine::Node>& child : dialog->box()->getChildren()) {
        if (auto* label = dynamic_cast<const engine::Label*>(child.get())) labels.push_back(label);
    }
    const engine::Node* play =
        dialog->box()->getChildByTag(ui::kDialogMenuTag)->getChildByTag(ui::kDialogMainButtonTag);
    ASSERT_NE(play, nullptr);
    // Half a height is added to or taken from a position to get an edge, here and below, which
    // treats each position as the node's centre.
    const float playTop = play->getPosition().y + play->getContentSize().height / 2;
    for (int slot : dialog->offeredSlots()) {
        const engine::Node* price = priceButton(608 + slot);
        // The label is looked up by its text, so the order in which the box adds its children
        // doesn't matter; the iterator points to a pointer, hence the double dereference below.
        const auto name = std::find_if(labels.begin(), labels.end(), [&](const engine::Label* l) {
            return l->getString() == names[static_cast<std::size_t>(slot)];
        });
        ASSERT_NE(name, labels.end()) << names[static_cast<std::size_t>(slot)];
        EXPECT_FLOAT_EQ((*name)->getPosition().x, price->getPosition().x);
        const float nameTop = (*name)->getPosition().y + (*name)->getContentSize().height / 2;
        const float nameFoot = (*name)->getPosition().y - (*name)->getContentSize().height / 2;
        EXPECT_LT(nameTop, price->getPosition().y - price->getContentSize().height / 2)
            << "under its price button";
        EXPECT_GT(nameFoot, playTop) << "above the play button";
    }
    EXPECT_NE(std::find_if(labels.begin(), labels.end(),
                           [](const engine::Label* l) {
                               return l->getString() == "Take boosters into the level";
                           }),
              labels.end());
}

// Follows 20 gold through the marks: 5 and 15 leave 0, the 25 is refused, and taking back the 15
// leaves 15 because slot 0 still reserves its 5.
TEST_F(PreLevelDialogTest, MarksBeyondTheGoldShowTheNoticeAndUnmarkingGivesTheGoldBack) {
    ASSERT_NE(openDialog(3, 20), nullptr);
    pressNode(*priceButton(608));
    pressNode(*priceButton(609));
    EXPECT_EQ(dialog->marks().available, 0);
    pressNode(*priceButton(610));
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(logCount("you have to get more nut!!"), 1);
    // A refused mark must leave both the flag and the available gold alone, or a later unmark
    // would hand back gold that was never reserved.
    EXPECT_FALSE(dialog->marks().marked[2]);
    EXPECT_EQ(dialog->marks().available, 0);
    pressNode(*priceButton(609));
    EXPECT_EQ(dialog->marks().available, 15);
    EXPECT_EQ(record::record().get(record::kNutTotalCount), 20) << "marks store nothing";
    seconds(2);
    EXPECT_EQ(notices(), 0) << "the notice goes by itself";
}

TEST_F(PreLevelDialogTest, PlayBuysExactlyTheMarkedBoostersAndEntersTheLevel) {
    struct Case {
        std::vector<int> marks;
        int gold;
        std::array<int, 6> stocks;
    };
    // Slots 0 and 2 cost 5 + 25, so 70 of the 100 gold remain and each stock becomes 1. The second
    // case marks nothing and must enter the level with gold and stocks unchanged.
    for (Case c : {Case{{608, 610}, 70, {1, 0, 1, 0, 0, 0}}, Case{{}, 100, {}}}) {
        SCOPED_TRACE(c.marks.size());
        record::PlayerRecord& rec = record::record();
        // The record outlives a round, so without this the second case would still hold the
        // boosters bought in the first.
        for (int b = 1; b <= 6; ++b) rec.set(record::bombCountKey(b), 0);
        ASSERT_NE(openDialog(3, 100), nullptr);
        for (int tag : c.marks) pressNode(*priceButton(tag));
        pressNode(*dialog->menu()->getChildByTag(ui::kDialogMainButtonTag));
        EXPECT_EQ(rec.get(record::kNutTotalCount), c.gold);
        for (int b = 1; b <= 6; ++b) {
            EXPECT_EQ(rec.get(record::bombCountKey(b)), c.stocks[static_cast<std::size_t>(b - 1)]);
        }
        // The purchase is checked above straight after the press; the change of scene needs time
        // before the running scene can be read.
        seconds(1);
        engine::Scene* running = director().getRunningScene();
        ASSERT_NE(running, nullptr);
        EXPECT_NE(dynamic_cast<GameScene*>(running->getChildren().front().get()), nullptr);
        // The level index starts at 0, so level 1 of the map is 0 here.
        EXPECT_EQ(curLevel, 0);
    }
}

// The level's first pictures are decoded ahead while the dialog is open: Play opens the level
// decoding none of them itself, and a dialog closed without playing lets them go, so a later
// load decodes the file itself rather than a picture held for good.
TEST_F(PreLevelDialogTest, TheLevelsFirstPicturesAreDecodedAheadForPlayAndLetGoOnClose) {
    // A list for the decodes made on the spot, so that a repeated one would show in the comparison
    // at the end, and a set for those made ahead, where only presence matters.
    std::vector<std::string> decodedHere;
    std::set<std::string> decodedAhead;
    engine::TextureCache::instance().setDecodeWatcher([&](const std::string& name, bool ahead) {
        if (ahead) {
            decodedAhead.insert(name);
        } else {
            decodedHere.push_back(name);
        }
    });
    const std::vector<std::string> first = GameScene::picturesShownFirst(0);
    ASSERT_NE(openDialog(3, 100), nullptr);
    pressNode(*dialog->menu()->getChildByTag(ui::kDialogMainButtonTag));
    seconds(1);
    ASSERT_NE(dynamic_cast<GameScene*>(director().getRunningScene()->getChildren().front().get()),
              nullptr);
    for (const std::string& picture : first) {
        EXPECT_EQ(std::count(decodedHere.begin(), decodedHere.end(), picture), 0) << picture;
        EXPECT_EQ(decodedAhead.count(picture), 1u) << picture;
    }

    ASSERT_NE(openDialog(3, 100), nullptr);
    dialog->closePlain();
    seconds(1);
    // Drops the textures that nobody holds. If the closed dialog still held the picture, it would
    // stay cached and addImage below would find it without decoding.
    engine::TextureCache::instance().removeUnusedTextures();
    // Both records are emptied after the dialog is gone, so what they hold next comes from the
    // single addImage call.
    decodedHere.clear();
    decodedAhead.clear();
    EXPECT_TRUE(engine::TextureCache::instance().addImage(first.back()));
    EXPECT_EQ(decodedHere, std::vector<std::string>{first.back()});
    EXPECT_TRUE(decodedAhead.empty());
}

// The keys reach the dialog's buttons in reading order (the close, the three offers left to
// right, Play) with the ring round the focused one, and Return does what a tap does: the same
// booster marked and bought, the same level entered.
TEST_F(PreLevelDialogTest, ReturnOnAFocusedButtonIsATapOnIt) {
    struct Bought {
        int gold;
        std::array<int, 6> stocks{};
        bool inLevel = false;
    };
    // Reads gold and stocks before any time passes, as the purchase belongs to the press itself,
    // and only then waits for the level to come up.
    const auto bought = [] {
        Bought b{record::record().get(record::kNutTotalCount)};
        for (int n = 1; n <= 6; ++n) {
            b.stocks[static_cast<size_t>(n - 1)] = record::record().get(record::bombCountKey(n));
        }
        seconds(1);
        engine::Scene* running = director().getRunningScene();
        b.inLevel = running && dynamic_cast<GameScene*>(running->getChildren().front().get());
        return b;
    };
    // A press's touch comes the frame after the key, and its button's handler the frame after.
    const auto key = [](engine::Key k) {
        // One key down and one key up; the second argument false marks the release.
        director().queueKey({k});
        director().queueKey({k, false});
        step(3);
    };
    for (int b = 1; b <= 6; ++b) record::record().set(record::bombCountKey(b), 0);
    ASSERT_NE(openDialog(3, 100), nullptr);
    key(engine::Key::Tab);
    EXPECT_EQ(dialog->focusedButton()->getTag(), engine::kInvalidTag) << "the close button";
    key(engine::Key::Tab);
    engine::MenuItem* first = dialog->focusedButton();
    const int tag = first->getTag();
    EXPECT_EQ(first, priceButton(608 + dialog->offeredSlots()[0])) << "the leftmost offer";
    // The ring is the focused button's last child and is made of four nodes.
    EXPECT_EQ(first->getChildren().back()->getChildren().size(), 4u) << "the ring";
    key(engine::Key::Return);
    EXPECT_TRUE(dialog->marks().marked[static_cast<size_t>(tag - 608)]);
    // From the leftmost offer, three steps right pass the second and third offers and end on Play.
    for (int i = 0; i < 3; ++i) key(engine::Key::Right);
    EXPECT_EQ(dialog->focusedButton(), dialog->menu()->getChildByTag(ui::kDialogMainButtonTag));
    key(engine::Key::Return);
    const Bought byKeys = bought();

    for (int b = 1; b <= 6; ++b) record::record().set(record::bombCountKey(b), 0);
    ASSERT_NE(openDialog(3, 100), nullptr);
    // With three boosters unlocked the pool is exactly slots 0 to 2, so the booster marked by key
    // is offered again even if the order has changed.
    pressNode(*priceButton(tag));
    pressNode(*dialog->menu()->getChildByTag(ui::kDialogMainButtonTag));
    const Bought byTaps = bought();
    // Without this, two runs that both bought nothing would compare as equal and pass.
    EXPECT_LT(byKeys.gold, 100);
    EXPECT_EQ(byKeys.gold, byTaps.gold);
    EXPECT_EQ(byKeys.stocks, byTaps.stocks);
    EXPECT_TRUE(byKeys.inLevel);
    EXPECT_TRUE(byTaps.inLevel);
}

TEST_F(PreLevelDialogTest, WithoutALifePlayDoesNothingButSaySo) {
    ASSERT_NE(openDialog(3, 100), nullptr);
    pressNode(*priceButton(608));
    // The life is taken away after the dialog is open, so the refusal has to come from a check
    // made at Play. That check precedes the purchase: the marked 5 gold is not spent and the
    // dialog stays.
    setLives(0);
    pressNode(*dialog->menu()->getChildByTag(ui::kDialogMainButtonTag));
    EXPECT_EQ(logCount("you have to get more life!!"), 1);
    EXPECT_EQ(record::record().get(record::kNutTotalCount), 100);
    EXPECT_EQ(dialogOn<PayLayer>(*map), dialog);
}

}  // namespace
