// The gold dialog as its openers use it, with the real pictures and a real level: opened
// through the registry over a level the booster bar paused, tapped through the real touch
// dispatch, asking the host for free gold and letting the level run on when it closes.
#include <memory>
#include <string>
#include <vector>

#include "game/play/GamePlayFixture.h"
#include "host/HostBridge.h"
#include "host/QZ_JniManage.h"
#include "record/PlayerRecord.h"
#include "shell/ScreenSetup.h"
#include "ui/BuyGoldLayer.h"
#include "ui/ScreenRegistry.h"

namespace {

using engine::Node;
using engine::Vec2;

class RecordingHost : public HostBridge {
  public:
    void callVoid(const std::string& classPath, const std::string& name) override {
        calls.push_back(classPath + " " + name);
    }
    void callWithInt(const std::string&, const std::string&, int) override {}
    void callWithString(const std::string&, const std::string&, const std::string&) override {}
    bool callBoolWithString(const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    std::vector<std::string> calls;
};

class GoldDialogTest : public playtest::GamePlayTest {
  protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        shell::registerScreens();
        QZ_JniManage::sharedManage()->setHost(host);
        record::record().writeFirstLaunchValues();
    }

    // The booster bar's way: pause the game scene and its board, then open the dialog on itself.
    BuyGoldLayer* openOverPausedLevel() {
        game->pauseSchedulerAndActions();
        game->getBubbleLayer()->pauseSchedulerAndActions();
        bar = Node::create();
        game->addChild(bar);
        auto* dialog =
            dynamic_cast<BuyGoldLayer*>(ui::dialogs().open(ui::Dialog::Gold, *bar, 100).get());
        EXPECT_NE(dialog, nullptr);
        step(60);  // popped in and sprung
        return dialog;
    }
    static Vec2 onBox(const BuyGoldLayer& dialog, float fx, float fy) {
        const engine::Size box = dialog.box()->getContentSize();
        return dialog.box()->convertToWorldSpace({box.width * fx, box.height * fy});
    }
    // A tap on a button, and the frame after it when the button's handler runs.
    void press(Vec2 p) {
        tap(p);
        step();
    }
    float boardY() const { return game->getBubbleLayer()->getPositionY(); }

    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    engine::Ref<Node> bar;
};

const std::vector<std::vector<std::string>> kBoard = {playtest::row("rrbb..rrbb")};

TEST_F(GoldDialogTest, ItIsBuiltOnTheFrameWithItsOwnPictures) {
    play(kBoard);
    BuyGoldLayer* dialog = openOverPausedLevel();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), bar.get());
    EXPECT_EQ(dialog->getLocalZOrder(), 100);
    const nlohmann::json tree = engine::dumpTree(*dialog);
    const std::string text = tree.dump();
    for (const char* picture : {"translucent.png", "pay_shop_bg.png", "pay_shop_title_shop.png",
                                "pay_shop_button_free.png", "button_close.png"}) {
        EXPECT_NE(text.find(picture), std::string::npos) << picture;
    }
    Node* box = dialog->getChildByTag(ui::kDialogBoxTag);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPosition(), (Vec2{360, 640}));
    Node* freeGold =
        box->getChildByTag(ui::kDialogMenuTag)->getChildByTag(ui::kDialogMainButtonTag);
    ASSERT_NE(freeGold, nullptr);
    const engine::Size size = box->getContentSize();
    EXPECT_FLOAT_EQ(freeGold->getPositionY(), size.height / 8.7f);
}

TEST_F(GoldDialogTest, EveryFreeGoldTapAsksTheHostAndTheDialogStays) {
    play(kBoard);
    BuyGoldLayer* dialog = openOverPausedLevel();
    ASSERT_NE(dialog, nullptr);
    const int gold = record::record().get(record::kNutTotalCount);
    host->calls.clear();  // the level's own banner call
    for (int i = 0; i < 3; ++i) press(onBox(*dialog, 0.5f, 1 / 8.7f));
    EXPECT_EQ(host->calls, std::vector<std::string>(3, "com/qz/Pipplefox/Pipplefox getIconFree"));
    EXPECT_EQ(logCount("freecoins"), 3);
    EXPECT_EQ(dialog->getParent(), bar.get());
    // The offer wall pays later, through freeCoin; the tap itself gives nothing.
    EXPECT_EQ(record::record().get(record::kNutTotalCount), gold);
}

TEST_F(GoldDialogTest, TheLevelStaysFrozenWhileItIsOpenAndRunsOnAfterTheClose) {
    play(kBoard, false);
    step(120);
    const float before = boardY();
    BuyGoldLayer* dialog = openOverPausedLevel();
    ASSERT_NE(dialog, nullptr);
    tap({360, 900});  // an aim at the board beneath fires nothing
    step(120);
    EXPECT_FALSE(game->isFlying());
    EXPECT_FLOAT_EQ(boardY(), before);

    press(onBox(*dialog, 1 / 1.2f, 1 / 1.08f));
    EXPECT_EQ(bar->getChildrenCount(), 0u);
    step(240);
    EXPECT_LT(boardY(), before);  // the board sinks again
}

TEST_F(GoldDialogTest, ClosedWhereNothingIsPausedItLeavesTheScreenAsItWas) {
    engine::Ref<engine::Scene> map = engine::Scene::create();
    director().runWithScene(map);
    step();
    engine::Ref<Node> hud = Node::create();
    map->addChild(hud);
    int ticks = 0;
    map->schedule([&ticks](float) { ++ticks; }, "tick");
    auto* dialog =
        dynamic_cast<BuyGoldLayer*>(ui::dialogs().open(ui::Dialog::Gold, *hud, 10).get());
    ASSERT_NE(dialog, nullptr);
    step(60);
    const int ticking = ticks;
    dialog->closeCallback(nullptr);
    step(10);
    EXPECT_EQ(hud->getChildrenCount(), 0u);
    EXPECT_EQ(ticks, ticking + 10);
}

}  // namespace
