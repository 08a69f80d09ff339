// The dialog frame on a real scene, tapped through the real menus and touch dispatch with frames
// stepped by hand: what lies beneath hears nothing, only the top dialog answers, the spring comes
// after the pop-in and never after a close, and the close with resume wakes the paused screen.
#include <algorithm>
#include <vector>

#include "UiFixture.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "ui/DialogFrame.h"
#include "ui/NoTouchLayer.h"

using namespace engine;

namespace {

// A dialog on the frame with a main button at the box's centre.
class ProbeDialog : public ui::DialogFrame {
  public:
    explicit ProbeDialog(const ui::DialogLook& look) : DialogFrame(look) {}
    bool build() {
        if (!initFrame()) return false;
        const Size box = this->box()->getContentSize();
        if (!addButton("main.png", "", {box.width / 2, box.height / 2}, ui::kDialogMainButtonTag,
                       [this](Node*) { ++mainTaps; })) {
            return false;
        }
        if (!addCloseButton()) return false;
        popIn();
        return true;
    }
    int mainTaps = 0;
};

const ui::DialogLook kProbeLook{"box.png"};
const ui::DialogLook kResumingLook{
    "box.png", {{0.5f, 0.5f}}, ui::PopIn::Swell, ui::Spring::MainButton, ui::Close::WithResume};

// A layer that would take every touch if it were asked.
class GreedyLayer : public Layer {
  public:
    bool onTouchBegan(Touch&) override {
        ++asked;
        return true;
    }
    int asked = 0;
};

class DialogFrameTest : public uitest::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        writePng("translucent.png", 720, 1280);
        writePng("box.png", 400, 300);
        writePng("main.png", 100, 60);
        writePng("button_close.png", 40, 40);
        writePng("button_close_on.png", 40, 40);
    }
    Ref<ProbeDialog> open(Node& parent, const ui::DialogLook& look = kProbeLook) {
        Ref<ProbeDialog> dialog = makeRef<ProbeDialog>(look);
        EXPECT_TRUE(dialog->build());
        parent.addChild(dialog, 10);
        step();
        return dialog;
    }
    static void tap(Vec2 p) {
        director().queueTouch(TouchPhase::Began, p);
        director().queueTouch(TouchPhase::Ended, p);
        step(2);  // the tap, then the button's deferred handler
    }
    static int springSounds() {
        int n = 0;
        for (const AudioEvent& e : AudioEngine::shared().recorded()) {
            if (e.op == AudioOp::PlayEffect && e.file == ui::DialogFrame::kSpringSound) ++n;
        }
        return n;
    }
    // A button of the screen beneath, in a menu of its own, and a greedy layer under it all.
    Ref<GreedyLayer> greedy;
    int beneathTaps = 0;
    void buildScreenBeneath() {
        greedy = makeRef<GreedyLayer>();
        greedy->setTouchEnabled(true);
        scene->addChild(greedy);
        Ref<QZ_MenuItemImage> centre =
            QZ_MenuItemImage::create("main.png", "", [this](Node*) { ++beneathTaps; });
        Ref<QZ_MenuItemImage> corner =
            QZ_MenuItemImage::create("main.png", "", [this](Node*) { ++beneathTaps; });
        centre->setPosition(360, 640);
        corner->setPosition(100, 100);
        Ref<Menu> menu = Menu::create({centre, corner});
        menu->setPosition(0, 0);
        scene->addChild(menu);
        step();
    }
};

// The main button lies at the window's centre once the box is in; the close button's centre
// is at (bw/1.2, bh/1.08) of the box, which sits centred on the window.
constexpr Vec2 kMain{360, 640};
constexpr Vec2 kClose{360 - 200 + 400 / 1.2f, 640 - 150 + 300 / 1.08f};

TEST_F(DialogFrameTest, TheScreenBeneathHearsNoTapWhileTheDialogIsOpen) {
    buildScreenBeneath();
    Ref<ProbeDialog> dialog = open(*scene);
    step(60);
    for (Vec2 p : {Vec2{100, 100}, Vec2{700, 1200}}) tap(p);  // a button beneath, dimmed area
    EXPECT_EQ(beneathTaps, 0);
    EXPECT_EQ(greedy->asked, 0);
    tap(kMain);  // over the button beneath, the dialog's own button answers
    EXPECT_EQ(dialog->mainTaps, 1);
    EXPECT_EQ(beneathTaps, 0);

    tap(kClose);
    EXPECT_EQ(dialog->getParent(), nullptr);
    tap({100, 100});
    EXPECT_EQ(beneathTaps, 1);  // the screen answers again at once
}

TEST_F(DialogFrameTest, OfTwoStackedDialogsOnlyTheTopOneAnswers) {
    Ref<ProbeDialog> lower = open(*scene);
    step(60);
    // The upper box sits lower on the window, clear of the lower dialog's main button.
    const ui::DialogLook low{"box.png", {{0.5f, 0.25f}}};
    Ref<ProbeDialog> upper = open(*lower, low);
    step(60);
    tap(kMain);
    EXPECT_EQ(lower->mainTaps, 0);
    tap({360, 320});
    EXPECT_EQ(upper->mainTaps, 1);

    upper->closePlain();
    tap(kMain);
    EXPECT_EQ(lower->mainTaps, 1);
    EXPECT_EQ(lower->getParent(), scene.get());
}

TEST_F(DialogFrameTest, TheBoxSwellsInAndTheMainButtonSpringsAfterIt) {
    Ref<ProbeDialog> dialog = open(*scene);  // one frame in
    Node* box = dialog->getChildByTag(ui::kDialogBoxTag);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box, dialog->box());
    EXPECT_EQ(box->getPosition(), (Vec2{360, 640}));
    Node* main = dialog->menu()->getChildByTag(ui::kDialogMainButtonTag);
    ASSERT_EQ(dialog->menu(), box->getChildByTag(ui::kDialogMenuTag));
    ASSERT_NE(main, nullptr);
    step(23);  // 0.4 s: the box at its largest
    EXPECT_NEAR(box->getScale(), 1.2f, 1e-3);
    step(11);  // 0.58 s
    EXPECT_EQ(springSounds(), 0);
    EXPECT_FLOAT_EQ(main->getScale(), 1.0f);
    step(2);  // 0.61 s: the box is in and the button springs
    EXPECT_FLOAT_EQ(box->getScale(), 1.0f);
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_EQ(springSounds(), 1);
    float least = 1, most = 1;
    for (int i = 0; i < 36; ++i) {  // the spring's 0.5 s and a little more
        step();
        least = std::min(least, main->getScale());
        most = std::max(most, main->getScale());
    }
    EXPECT_NEAR(least, 0.8f, 0.02f);
    EXPECT_NEAR(most, 1.15f, 0.02f);
    EXPECT_FLOAT_EQ(main->getScale(), 1.0f);
    EXPECT_EQ(springSounds(), 1);
}

TEST_F(DialogFrameTest, ADialogClosedBeforeItsSpringNeverSprings) {
    Ref<ProbeDialog> dialog = open(*scene);
    step(18);  // 0.3 s
    dialog->closePlain();
    EXPECT_EQ(dialog->getParent(), nullptr);
    step(120);
    EXPECT_EQ(springSounds(), 0);
}

// The game scene (the grandparent) and its board (tag 300) paused by the booster bar (the
// parent) before it opens the dialog on itself.
struct PausedLevel {
    Ref<Node> game = Node::create();
    Ref<Node> board = Node::create();
    Ref<Node> bar = Node::create();
    int gameTicks = 0;
    int boardTicks = 0;
    PausedLevel(Scene& scene, int boardTag) {
        board->setTag(boardTag);
        game->addChild(board);
        game->addChild(bar);
        scene.addChild(game);
        game->schedule([this](float) { ++gameTicks; }, "tick");
        board->schedule([this](float) { ++boardTicks; }, "tick");
        game->pauseSchedulerAndActions();
        board->pauseSchedulerAndActions();
    }
};

TEST_F(DialogFrameTest, CloseWithResumeWakesTheGrandparentAndItsPausedChild) {
    struct Case {
        const char* name;
        int boardTag;
        const ui::DialogLook& look;
        bool resumes;
    };
    const Case cases[] = {
        {"with resume over a paused level", ui::kPausedWithScreenTag, kResumingLook, true},
        {"with resume where nothing is tagged", 7, kResumingLook, false},
        {"plain over a paused level", ui::kPausedWithScreenTag, kProbeLook, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PausedLevel level(*scene, c.boardTag);
        Ref<ProbeDialog> dialog = open(*level.bar, c.look);
        step(60);
        EXPECT_EQ(level.gameTicks + level.boardTicks, 0);
        AudioEngine::shared().clearRecorded();
        tap(kClose);
        EXPECT_EQ(dialog->getParent(), nullptr);
        step(3);
        EXPECT_EQ(level.gameTicks > 0, c.resumes);
        EXPECT_EQ(level.boardTicks > 0, c.resumes);
        bool musicResumed = false;
        for (const AudioEvent& e : AudioEngine::shared().recorded()) {
            musicResumed = musicResumed || e.op == AudioOp::ResumeMusic;
        }
        EXPECT_EQ(musicResumed, c.look.close == ui::Close::WithResume);
        level.game->removeFromParent();
    }
}

TEST_F(DialogFrameTest, AMissingPictureMakesNoDialog) {
    for (const char* missing : {"box.png", "translucent.png", "button_close.png"}) {
        SCOPED_TRACE(missing);
        std::filesystem::remove(overlay.path() / missing);
        TextureCache::instance().removeAllTextures();
        Ref<ProbeDialog> dialog = makeRef<ProbeDialog>(kProbeLook);
        EXPECT_FALSE(dialog->build());
        writePng(missing, 40, 40);
    }
}

TEST(NoTouchLayer, ClaimsAndSwallowsAtTheMenusPriority) {
    Ref<NoTouchLayer> blocker = NoTouchLayer::create();
    EXPECT_TRUE(blocker->isTouchEnabled());
    EXPECT_EQ(blocker->getTouchPriority(), kMenuTouchPriority);
    Touch touch;
    EXPECT_TRUE(blocker->onTouchBegan(touch));
}

}  // namespace
