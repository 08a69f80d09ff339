// The game's button, tapped through the real menu and touch dispatch with frames stepped by
// hand: one handler call per tap, on the next frame; the click on the tap; centred pictures.
#include <vector>

#include "UiFixture.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "ui/QZ_MenuItemImage.h"

using namespace engine;

namespace {

// Taps one button through a real menu and checks when its handler runs, when it clicks and where
// its three pictures lie. Each test queues touches and then steps frames: the first step delivers
// the tap, plays the click and disables the item, and the next runs the handler and enables it
// again. The handler given in SetUp counts its calls and notes the frame of each, which the timing
// test reads back.
class MenuItemTest : public uitest::UiTest {
  protected:
    Ref<QZ_MenuItemImage> item;
    int handled = 0;
    std::vector<uint64_t> handledOnFrame;

    void SetUp() override {
        UiTest::SetUp();
        // The three sizes differ on purpose, so that centring the pressed and disabled pictures on
        // the normal one gives offsets that are not zero.
        writePng("button.png", 100, 60);
        writePng("button_on.png", 120, 80);
        writePng("button_off.png", 80, 40);
        item = QZ_MenuItemImage::create("button.png", "button_on.png", "button_off.png",
                                        [this](Node* sender) {
                                            EXPECT_EQ(sender, item.get());
                                            ++handled;
                                            handledOnFrame.push_back(director().getTotalFrames());
                                        });
        ASSERT_NE(item, nullptr);
        item->setPosition(360, 640);
        Ref<Menu> menu = Menu::create({item});
        // With the menu at the origin the item's position is also its place in the window, which
        // is where tapQueued aims.
        menu->setPosition(0, 0);
        scene->addChild(menu);
        step();
    }
    // Only queues the two phases and steps nothing, so a test can put several taps into one frame
    // and decide itself when they are delivered.
    static void tapQueued(Vec2 p = {360, 640}) {
        director().queueTouch(TouchPhase::Began, p);
        director().queueTouch(TouchPhase::Ended, p);
    }
    static int clicks() {
        int n = 0;
        for (const AudioEvent& e : AudioEngine::shared().recorded()) {
            if (e.op == AudioOp::PlayEffect && e.file == QZ_MenuItemImage::kClickSound) ++n;
        }
        return n;
    }
};

TEST_F(MenuItemTest, TheHandlerRunsOnTheNextFrameNotInTheTouch) {
    tapQueued();
    step();
    // Read after the step, this is the number of the frame that delivered the tap; the handler has
    // to see a count one higher.
    const uint64_t tapFrame = director().getTotalFrames();
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(clicks(), 1);  // the click comes with the tap itself
    step();
    // Has to be fatal, since the next check reads the first entry of a list that is empty if the
    // handler never ran.
    ASSERT_EQ(handled, 1);
    EXPECT_EQ(handledOnFrame[0], tapFrame + 1);
    step(5);
    EXPECT_EQ(handled, 1);
}

// All four touches are queued before a frame runs. The first tap leaves the item disabled until
// its handler has run, so the second one finds nothing to press and makes no click either.
TEST_F(MenuItemTest, TwoTapsInOneFrameRunTheHandlerOnce) {
    tapQueued();
    tapQueued();
    step(3);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(clicks(), 1);
    // Once the handler has run the item takes taps again.
    tapQueued();
    step(2);
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(clicks(), 2);
}

// The item is disabled while it waits, but it must not show its disabled picture, or each tap
// would flash it for a frame.
TEST_F(MenuItemTest, WaitingForItsHandlerTheItemKeepsItsPicture) {
    tapQueued();
    step();
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getDisabledImage()->isVisible());
    step();
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(MenuItemTest, ASilentItemTapsWithoutAClick) {
    item->setPlayEffect(false);
    tapQueued();
    step(2);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(clicks(), 0);
}

// The touch ends 240 to the right of and 540 below the item's position, far outside a 100 x 60
// button, so neither click nor handler may follow.
TEST_F(MenuItemTest, ATouchEndingOffTheItemDoesNothing) {
    director().queueTouch(TouchPhase::Began, {360, 640});
    director().queueTouch(TouchPhase::Moved, {600, 100});
    director().queueTouch(TouchPhase::Ended, {600, 100});
    step(3);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(clicks(), 0);
}

// Where a picture lies in the item's own space.
Rect boxInItem(const Node* image) {
    return image->getBoundingBox();
}

TEST_F(MenuItemTest, OtherSizedPicturesAreCentredOnTheItem) {
    EXPECT_EQ(item->getContentSize().width, 100);
    EXPECT_EQ(item->getContentSize().height, 60);
    // A picture's offset is half the difference in size: (100 - 120) / 2 = -10 across and (60 -
    // 80) / 2 = -10 up for the pressed one, and (100 - 80) / 2 = 10 for the disabled one.
    const Rect pressed = boxInItem(item->getSelectedImage());
    EXPECT_FLOAT_EQ(pressed.origin.x, -10);
    EXPECT_FLOAT_EQ(pressed.origin.y, -10);
    EXPECT_FLOAT_EQ(pressed.size.width, 120);
    const Rect off = boxInItem(item->getDisabledImage());
    EXPECT_FLOAT_EQ(off.origin.x, 10);
    EXPECT_FLOAT_EQ(off.origin.y, 10);
    const Rect normal = boxInItem(item->getNormalImage());
    EXPECT_FLOAT_EQ(normal.origin.x, 0);
    EXPECT_FLOAT_EQ(normal.origin.y, 0);

    // Pressing shows the larger picture over the normal one's place.
    director().queueTouch(TouchPhase::Began, {360, 640});
    step();
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
}

TEST_F(MenuItemTest, ANewNormalPictureRecentresTheOthers) {
    writePng("wide.png", 200, 100);
    item->setNormalImage(Sprite::create("wide.png"));
    EXPECT_EQ(item->getContentSize().width, 200);
    const Rect pressed = boxInItem(item->getSelectedImage());
    // The item takes the new picture's size, so the pressed one moves to (200 - 120) / 2 = 40 and
    // (100 - 80) / 2 = 10.
    EXPECT_FLOAT_EQ(pressed.origin.x, 40);
    EXPECT_FLOAT_EQ(pressed.origin.y, 10);
}

TEST_F(MenuItemTest, AMissingPictureMakesNoItem) {
    // A picture that is named but cannot be loaded refuses the item, while an empty name means
    // that there is no pressed picture and is allowed.
    EXPECT_EQ(QZ_MenuItemImage::create("button.png", "nothing_here.png", nullptr), nullptr);
    EXPECT_NE(QZ_MenuItemImage::create("button.png", "", nullptr), nullptr);
}

}  // namespace
