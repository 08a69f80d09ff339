// The level map as a player meets it: the marker's walk to the frontier, the dialog that opens by
// itself after a first clear or a refused retry, locked and passed levels, the scroll bounds,
// the saved offset, the gold icons and the back key.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/media/LabelAtlas.h"
#include "engine/scene/NodeDump.h"
#include "game/host/PhoneHost.h"
#include "game/progression/MapFixture.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"
#include "progression/MapLayout.h"
#include "progression/PayLayer.h"
#include "progression/noMoreLifeLayer.h"
#include "ui/BuyGoldLayer.h"
#include "ui/ScreenRegistry.h"

namespace {

using engine::Vec2;

Vec2 markerSpot(int index) {
    const Vec2 at = map::levelPosition(index);
    return {at.x - 5, at.y + 55};
}

class MainMenuLayerTest : public maptest::MapTest {
  protected:
    engine::Node* marker() const {
        return map->scrollView()->getContainer()->getChildByTag(MainMenuLayer::kMarkerTag);
    }
    bool anyDialog() const {
        return dialogOn<PayLayer>(*map) != nullptr || dialogOn<noMoreLifeLayer>(*map) != nullptr;
    }
    // The gold icon on the map's first page.
    void pressFirstPagesGoldIcon() {
        pressNode(*map->scrollView()
                       ->getContainer()
                       ->getChildByTag(201)
                       ->getChildren()
                       .front()
                       ->getChildren()
                       .front());
    }
    static std::string pictureOf(const QZ_MenuItemImage& item) {
        return engine::dumpTree(*item.getNormalImage()).value("image", "");
    }
};

TEST_F(MainMenuLayerTest, ANewPlayerSeesPageOneAndTheMarkerWalksFromTheOriginToLevelOne) {
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(map->scrollView()->getContentOffset(), (Vec2{0, 0}));
    ASSERT_NE(marker(), nullptr);
    EXPECT_LT(marker()->getPosition().x, 20) << "starts at the container's origin";
    EXPECT_EQ(guidLastPoint, markerSpot(0));
    EXPECT_TRUE(map->lockOverlay(0)->isVisible()) << "the lock goes when the marker arrives";
    seconds(0.5f);
    EXPECT_EQ(marker()->getPosition(), markerSpot(0));
    seconds(0.6f);
    EXPECT_FALSE(map->lockOverlay(0)->isVisible());
    EXPECT_TRUE(map->lockOverlay(1)->isVisible());
    EXPECT_FALSE(map->levelItem(1)->isEnabled());
    seconds(3);
    EXPECT_FALSE(anyDialog()) << "nothing opens by itself for a new player";
    EXPECT_EQ(logCount("life = 5"), 1);
}

TEST_F(MainMenuLayerTest, AfterAFirstClearTheMarkerWalksOnAndTheNextLevelOpensByItself) {
    struct Case {
        int lives;
        bool payDialog;
    };
    for (Case c : {Case{5, true}, Case{0, false}}) {
        SCOPED_TRACE(c.lives);
        record::PlayerRecord& rec = record::record();
        rec.set(record::kPassLevel, 12);
        rec.set(record::kIsNewpassLevel, true);
        setLives(c.lives);
        curLevel = 11;
        guidLastPoint = markerSpot(11);
        // The first round's dialog saved the offset it opened at; the second starts there.
        const float saved = rec.get(record::kScrollVieY);
        ASSERT_NE(openMap(), nullptr);
        EXPECT_LT(std::abs(marker()->getPosition().x - markerSpot(11).x), 10);
        seconds(0.3f);
        // Frontier 12 is above 7: the map scrolls down by level 13's climb over level 12.
        EXPECT_FLOAT_EQ(map->scrollView()->getContentOffset().y,
                        saved - map::frontierScrollStep(12));
        seconds(1.1f);
        EXPECT_FALSE(anyDialog());
        EXPECT_EQ(marker()->getPosition().x, markerSpot(12).x);
        seconds(0.2f);
        EXPECT_EQ(dialogOn<PayLayer>(*map) != nullptr, c.payDialog);
        EXPECT_EQ(dialogOn<noMoreLifeLayer>(*map) != nullptr, !c.payDialog);
        EXPECT_EQ(curLevel, 12);
        EXPECT_FALSE(rec.get(record::kIsNewpassLevel));
    }
}

// Level 2 just cleared for the first time (frontier: level 3): what the player does in the 1.5 s
// before the map would open level 3 by itself. A tap on a level takes the automatic tap's place;
// anything else leaves it to come. Either way one dialog opens, its Play starts the level it
// shows, and the first clear's flag is spent.
TEST_F(MainMenuLayerTest, ATapBeforeTheAutomaticOneTakesItsPlace) {
    struct Case {
        const char* name;
        std::function<void(MainMenuLayer&)> act;
        int dialogLevel;  // 0-based
    };
    auto tapLevel = [this](int index) {
        return [this, index](MainMenuLayer& m) { pressNode(*m.levelItem(index)); };
    };
    auto scroll = [](MainMenuLayer& m) {
        const float before = m.scrollView()->getContentOffset().y;
        director().queueTouch(engine::TouchPhase::Began, {360, 700});
        step();
        for (float y = 680; y >= 600; y -= 20) {
            director().queueTouch(engine::TouchPhase::Moved, {360, y});
            step();
        }
        director().queueTouch(engine::TouchPhase::Ended, {360, 600});
        step();
        EXPECT_LT(m.scrollView()->getContentOffset().y, before) << "the map moved";
    };
    const Case cases[] = {{"a passed level", tapLevel(1), 1},
                          {"the frontier", tapLevel(2), 2},
                          {"a locked level", tapLevel(3), 2},
                          {"a scroll of the map", scroll, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record::PlayerRecord& rec = record::record();
        rec.set(record::kPassLevel, 2);
        rec.set(record::kIsNewpassLevel, true);
        rec.set(record::kScrollVieY, 0.0f);
        setLives(5);
        curLevel = 1;
        guidLastPoint = markerSpot(1);
        ASSERT_NE(openMap(), nullptr);
        seconds(0.6f);
        c.act(*map);
        seconds(1.5f);
        std::vector<PayLayer*> dialogs;
        for (const engine::Ref<engine::Node>& child : map->getChildren()) {
            if (auto* d = dynamic_cast<PayLayer*>(child.get())) dialogs.push_back(d);
        }
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs.front()->level(), c.dialogLevel);
        EXPECT_FALSE(rec.get(record::kIsNewpassLevel));
        seconds(2);
        EXPECT_EQ(dialogOn<PayLayer>(*map), dialogs.front()) << "nothing opened later";
        // Whatever curLevel says by now, Play starts the level the dialog shows.
        curLevel = 5;
        pressNode(*dialogs.front()->menu()->getChildByTag(ui::kDialogMainButtonTag));
        seconds(1);
        engine::Scene* running = director().getRunningScene();
        ASSERT_NE(running, nullptr);
        EXPECT_NE(dynamic_cast<GameScene*>(running->getChildren().front().get()), nullptr);
        EXPECT_EQ(curLevel, c.dialogLevel);
    }
}

TEST_F(MainMenuLayerTest, ARefusedRetryOpensTheFrontiersDialogWhateverLevelWasLost) {
    record::PlayerRecord& rec = record::record();
    rec.set(record::kPassLevel, 5);
    rec.set(record::kIsRetry, true);
    setLives(0);
    curLevel = 2;
    ASSERT_NE(openMap(), nullptr);
    seconds(1.6f);
    EXPECT_NE(dialogOn<noMoreLifeLayer>(*map), nullptr);
    EXPECT_EQ(curLevel, 5);
    EXPECT_FALSE(rec.get(record::kIsRetry));
}

TEST_F(MainMenuLayerTest, WithEveryLevelPassedNoMarkerWalksAndNothingOpens) {
    record::PlayerRecord& rec = record::record();
    rec.set(record::kPassLevel, 110);
    rec.set(record::kIsNewpassLevel, true);
    curLevel = 109;
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(marker(), nullptr);
    seconds(3);
    EXPECT_FALSE(anyDialog());
    EXPECT_TRUE(rec.get(record::kIsNewpassLevel));
    for (int i = 0; i < map::kLevelCount; ++i) EXPECT_TRUE(map->levelItem(i)->isEnabled()) << i;
}

TEST_F(MainMenuLayerTest, PassedLevelsShowTheirStarsAndLockedOnesIgnoreTaps) {
    record::PlayerRecord& rec = record::record();
    rec.set(record::kPassLevel, 3);
    rec.set(record::levelHightStarKey(1), 3);
    rec.set(record::levelHightStarKey(2), 1);
    rec.set(record::levelHightStarKey(3), 9);  // damaged: shown as the most there is
    ASSERT_NE(openMap(), nullptr);
    seconds(1.1f);
    EXPECT_EQ(pictureOf(*map->levelItem(0)), "with_concern03.png");
    EXPECT_EQ(pictureOf(*map->levelItem(1)), "with_concern01.png");
    EXPECT_EQ(pictureOf(*map->levelItem(2)), "with_concern03.png");
    EXPECT_EQ(pictureOf(*map->levelItem(5)), "with_concern00.png");
    EXPECT_FALSE(map->lockOverlay(0)->isVisible());
    EXPECT_TRUE(map->lockOverlay(4)->isVisible());

    curLevel = 0;
    pressNode(*map->levelItem(4));  // locked
    seconds(0.2f);
    EXPECT_FALSE(anyDialog());
    EXPECT_EQ(curLevel, 0);
    pressNode(*map->levelItem(1));  // passed
    EXPECT_NE(dialogOn<PayLayer>(*map), nullptr);
    EXPECT_EQ(curLevel, 1);
}

TEST_F(MainMenuLayerTest, TheFrontiersButtonPulsesOnceTheMarkerStandsOnIt) {
    record::record().set(record::kPassLevel, 3);
    ASSERT_NE(openMap(), nullptr);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(map->levelItem(3)->getScale(), 1) << "still while the marker walks";
    seconds(1.0f);
    float low = 2, high = 0;
    for (int frame = 0; frame < 120; ++frame) {
        seconds(1 / 60.0f);
        low = std::min(low, map->levelItem(3)->getScale());
        high = std::max(high, map->levelItem(3)->getScale());
        EXPECT_FLOAT_EQ(map->levelItem(2)->getScale(), 1) << "a passed level stays still";
        EXPECT_FLOAT_EQ(map->levelItem(4)->getScale(), 1) << "a locked level stays still";
    }
    EXPECT_LT(low, 1.01f);
    EXPECT_GT(high, 1.06f);
    EXPECT_LT(high, 1.1f) << "gently";
}

TEST_F(MainMenuLayerTest, EveryLevelsNumberFitsInItsBubble) {
    record::record().set(record::kPassLevel, 109);
    ASSERT_NE(openMap(), nullptr);
    const engine::Node* container = map->scrollView()->getContainer();
    int numbers = 0;
    for (const engine::Ref<engine::Node>& child : container->getChildren()) {
        const auto* number = dynamic_cast<const engine::LabelAtlas*>(child.get());
        if (!number) continue;
        ++numbers;
        const float shown = number->getContentSize().width * number->getScale();
        // The bubble is 64 across: a number takes at most three quarters of it.
        EXPECT_LE(shown, 48) << number->getString();
        if (number->getString().size() < 3) {
            EXPECT_FLOAT_EQ(number->getScale(), 1);
        }
    }
    EXPECT_EQ(numbers, 110);
}

TEST_F(MainMenuLayerTest, TheScrollStopsAtTheFootOfPageOneAndJustAboveTheTopPage) {
    ASSERT_NE(openMap(), nullptr);
    engine::ScrollView* view = map->scrollView();
    view->setContentOffset({0, 400});
    EXPECT_EQ(view->getContentOffset(), (Vec2{0, 0}));
    view->setContentOffset({0, -9000});
    EXPECT_EQ(view->getContentOffset(), (Vec2{0, -7780}));
    view->setContentOffset({0, -3000});
    EXPECT_EQ(view->getContentOffset(), (Vec2{0, -3000}));
    // The wheel scrolls too, and stops at the same foot.
    for (int i = 0; i < 100; ++i) director().queueWheel({360, 640}, {0, -1});
    seconds(1);
    EXPECT_EQ(view->getContentOffset().y, 0);
}

TEST_F(MainMenuLayerTest, TheOffsetIsSavedOnALevelTapOnly) {
    record::PlayerRecord& rec = record::record();
    rec.set(record::kPassLevel, 3);
    ASSERT_NE(openMap(), nullptr);
    seconds(1.1f);
    map->scrollView()->setContentOffset({0, -50});
    director().queueBackKey();
    step(2);
    EXPECT_EQ(rec.get(record::kScrollVieY), 0) << "leaving by the back key keeps the old offset";
    engine::Scene* title = director().getRunningScene();
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->getChildren().front()->typeName(), "MainCoverLayer");

    ASSERT_NE(openMap(), nullptr);
    seconds(1.1f);
    map->scrollView()->setContentOffset({0, -50});
    pressNode(*map->levelItem(1));
    EXPECT_EQ(rec.get(record::kScrollVieY), -50);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(map->scrollView()->getContentOffset(), (Vec2{0, -50}));
}

// Each dialog over the map closes on the back key as on its close button, and the map stays; the
// next back key leaves for the title.
TEST_F(MainMenuLayerTest, TheBackKeyClosesTheDialogOverTheMapBeforeItLeavesTheMap) {
    struct Case {
        const char* dialog;
        int lives;
        std::function<void()> open;
    };
    const auto levelOne = [this] { pressNode(*map->levelItem(0)); };
    const Case cases[] = {
        {"PayLayer", 5, levelOne},
        {"noMoreLifeLayer", 0, levelOne},
        {"BuyLifeLayer", 4,
         [this] {
             press({720 / 4.5f, 1280 / 1.05f});
         }},  // the lives bar
        {"BuyGoldLayer", 5,
         [this] { pressNode(*map->hud()->goldBar()->goldLabel()->getParent()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        setLives(c.lives);
        ASSERT_NE(openMap(), nullptr);
        const engine::Ref<engine::Scene> scene = director().getRunningScene();  // kept alive
        seconds(1.1f);
        c.open();
        seconds(0.7f);
        EXPECT_NE(engine::dumpTree(*map).dump().find(std::string("\"") + c.dialog + "\""),
                  std::string::npos);
        director().queueBackKey();
        step(2);
        EXPECT_EQ(engine::dumpTree(*map).dump().find(std::string("\"") + c.dialog + "\""),
                  std::string::npos);
        EXPECT_EQ(director().getRunningScene(), scene.get()) << "the map stays";
        director().queueBackKey();
        step(2);
        ASSERT_NE(director().getRunningScene(), nullptr);
        EXPECT_STREQ(director().getRunningScene()->getChildren().front()->typeName(),
                     "MainCoverLayer");
    }
}

// The keys walk the level buttons along the path from the frontier, ringed as the map opens, Up
// and Right on to the next level, Down and Left back, the ends of the reachable path stopping them;
// the ring goes with the focus.
TEST_F(MainMenuLayerTest, TheKeysWalkTheLevelButtonsAlongThePathFromTheFrontier) {
    record::record().set(record::kPassLevel, 5);
    ASSERT_NE(openMap(), nullptr);
    seconds(1.1f);
    using engine::Key;
    ASSERT_EQ(map->focusedButton(), map->levelItem(5)) << "the frontier is ringed as it opens";
    const struct {
        engine::KeyEvent key;
        int focused;  // the level index after it
    } walk[] = {
        {{Key::Up}, 5},                      // level 7 is locked: the path ends here
        {{Key::Tab}, 5},                     //
        {{Key::Down}, 4},                    //
        {{Key::Left}, 3},                    //
        {{Key::Right}, 4},                   //
        {{Key::Tab, true, false, true}, 3},  // Shift+Tab
        {{Key::PadDown}, 2},                 //
        {{Key::PadUp}, 3},                   //
        {{Key::PadLeft}, 2},                 //
        {{Key::Down}, 1},
        {{Key::Down}, 0},  //
        {{Key::Down}, 0},  // level 1 ends the path the other way
    };
    for (const auto& step : walk) {
        director().queueKey(step.key);
        director().queueKey({step.key.key, false});
        MainMenuLayerTest::step();
        ASSERT_EQ(map->focusedButton(), map->levelItem(step.focused))
            << static_cast<int>(step.key.key);
    }
    // Four bars round the focused button, and no ring on the one before.
    const auto children = [](const engine::Node* node) { return node->getChildren().size(); };
    const size_t plain = children(map->levelItem(1));
    EXPECT_EQ(children(map->levelItem(0)), plain + 1);
    const engine::Node* ring = map->levelItem(0)->getChildren().back().get();
    EXPECT_EQ(ring->getChildren().size(), 4u);
    EXPECT_FALSE(anyDialog()) << "moving the focus presses nothing";
}

// Return on the focused button (or the controller's A) does what a tap on it does: the level is
// chosen, the map's offset is kept and the pre-level dialog opens; a tap does the same.
TEST_F(MainMenuLayerTest, ReturnOnAFocusedLevelIsATapOnIt) {
    struct Result {
        int level;
        float savedY;
        bool payDialog;
    };
    const auto run = [this](const std::function<void()>& choose) {
        record::PlayerRecord& rec = record::record();
        rec.set(record::kPassLevel, 8);
        rec.set(record::kScrollVieY, 0.0f);
        curLevel = 0;
        EXPECT_NE(openMap(), nullptr);
        seconds(1.1f);
        map->scrollView()->setContentOffset({0, -40});
        choose();
        seconds(0.2f);
        return Result{curLevel, rec.get(record::kScrollVieY), dialogOn<PayLayer>(*map) != nullptr};
    };
    const auto keys = [](std::initializer_list<engine::Key> pressed) {
        for (engine::Key key : pressed) {
            director().queueKey({key});
            director().queueKey({key, false});
            step();
        }
    };
    // Level 7 stands in sight at that offset, so the focus moves no scroll.
    ASSERT_FALSE(map::offsetShowing(map::levelPosition(6).y, -40, 1280));
    const Result tapped = run([this] { pressNode(*map->levelItem(6)); });
    EXPECT_EQ(tapped.level, 6);
    EXPECT_EQ(tapped.savedY, -40);
    EXPECT_TRUE(tapped.payDialog);
    using engine::Key;
    for (const auto& pressed :
         {std::initializer_list<Key>{Key::Down, Key::Down, Key::Return},
          std::initializer_list<Key>{Key::PadDown, Key::PadDown, Key::PadA}}) {
        const Result byKeys = run([&] { keys(pressed); });
        EXPECT_EQ(byKeys.level, tapped.level);
        EXPECT_EQ(byKeys.savedY, tapped.savedY);
        EXPECT_EQ(byKeys.payDialog, tapped.payDialog);
    }
    // With no life left the ringed level (the frontier's, from the map's opening) opens the
    // no-more-lives dialog, as a tap does.
    setLives(0);
    run([&] { keys({Key::Return}); });
    EXPECT_NE(dialogOn<noMoreLifeLayer>(*map), nullptr);
    EXPECT_EQ(curLevel, 8);
}

// Walking the whole path, the map scrolls so the focused button stands clear of the HUD's bars.
TEST_F(MainMenuLayerTest, TheMapScrollsTheFocusedButtonIntoSight) {
    record::record().set(record::kPassLevel, map::kLevelCount);
    ASSERT_NE(openMap(), nullptr);
    seconds(1.1f);
    const float window = director().getWinSize().height;
    const auto onScreen = [this](int index) {
        return map->levelItem(index)->getPositionY() + map->scrollView()->getContentOffset().y;
    };
    ASSERT_GT(onScreen(map::kLevelCount - 1), window) << "the last level starts out of sight";
    for (int index = map::kLevelCount - 1; index >= 0; --index) {
        director().queueKey({index == map::kLevelCount - 1 ? engine::Key::Tab : engine::Key::Down});
        step();
        ASSERT_EQ(map->focusedButton(), map->levelItem(index));
        // The foot of page 1 holds the first levels lower than the margin.
        const float lowest = std::min(map::kFocusMargin, map->levelItem(index)->getPositionY());
        EXPECT_GE(onScreen(index), lowest - 0.01f) << index;
        EXPECT_LE(onScreen(index), window - map::kFocusMargin + 0.01f) << index;
    }
}

TEST_F(MainMenuLayerTest, WithoutATitleScreenTheBackKeyEndsTheGame) {
    ASSERT_NE(openMap(), nullptr);
    ui::screens() = ui::ScreenRegistry();  // a build without the title
    director().queueBackKey();
    step();
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(logCount("map: no title screen to go back to, the game ends"), 1);
}

TEST_F(MainMenuLayerTest, TheGoldIconOfAPageOpensThePhonesOfferWall) {
    hosttest::UsingPhoneHost phone;
    ASSERT_NE(openMap(), nullptr);
    seconds(1.1f);
    pressFirstPagesGoldIcon();
    EXPECT_EQ(logCount("free sdk interface"), 1);
    EXPECT_EQ(logCount("Pipplefox.getIconFree()"), 1);
    EXPECT_FALSE(anyDialog());
}

// The desktop has no offer wall: the icon opens the gold dialog, which gives the desktop's gift.
TEST_F(MainMenuLayerTest, OnTheDesktopTheGoldIconOfAPageOpensTheGoldDialog) {
    ASSERT_NE(openMap(), nullptr);
    seconds(1.1f);
    pressFirstPagesGoldIcon();
    EXPECT_EQ(logCount("Pipplefox.getIconFree()"), 0);
    EXPECT_NE(dialogOn<BuyGoldLayer>(*map), nullptr);
}

}  // namespace
