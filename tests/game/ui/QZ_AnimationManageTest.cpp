// Frame animations from numbered files and from cached sheet frames: which picture is frame i,
// the timing, the loop count and the frame put back at the end.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "ui/QZ_AnimationManage.h"

using namespace engine;

namespace {

// Builds animations through the manager's two routes, cached frames and numbered files, and plays
// them on a sprite with time fed in by hand. The fixture holds one blank sheet from which the
// cached frames are cut, and it collects log lines so that a refused animation can be checked for
// its message. A playing test makes its pictures, builds the animation, runs it on a sprite that
// already shows something else, takes one step of zero seconds and only then advances the clock.
// Samples are taken in the middle of a frame's time or well past the end.
class AnimationTest : public uitest::UiTest {
  protected:
    Ref<Texture> sheet;
    std::vector<std::string> lines;

    void SetUp() override {
        UiTest::SetUp();
        setLogSink([this](const std::string& line) { lines.push_back(line); });
        sheet = Texture::create(Image(128, 16, {0, 0, 0, 0}), "fixture_sheet.png");
        // A failed assertion in SetUp keeps the test body from running, so no test goes on with a
        // null sheet.
        ASSERT_NE(sheet, nullptr);
    }
    void TearDown() override {
        // The sink's lambda holds this fixture's address, so it must be taken out before the
        // fixture is destroyed.
        setLogSink(nullptr);
        UiTest::TearDown();
    }
    // Frames "<prefix>0.png" ... each a 10 x 10 cell of the fixture sheet.
    void cacheFrames(const std::string& prefix, int count) {
        // Cell i starts at x = 10 * i, so frame 5 covers x from 50 to 60, and the frames of one
        // prefix differ by their rectangles.
        for (int i = 0; i < count; ++i) {
            SpriteFrameCache::instance().addSpriteFrame(
                prefix + std::to_string(i) + ".png",
                SpriteFrame::create(sheet, Rect{static_cast<float>(10 * i), 0, 10, 10}));
        }
    }
    // The pointer is borrowed: the helper drops its own reference on return, so the frame has to
    // stay in the cache while a test uses it.
    static SpriteFrame* cached(const std::string& name) {
        return SpriteFrameCache::instance().getSpriteFrame(name).get();
    }
    // The first frame is what the sprite shows before the animation starts, and so what a
    // restoring animation has to bring back.
    Ref<Sprite> runOnNewSprite(Ref<Animate> animate, Ref<SpriteFrame> first) {
        Ref<Sprite> sprite = Sprite::createWithSpriteFrame(first);
        scene->addChild(sprite);
        sprite->runAction(animate);
        return sprite;
    }
    // Passes the whole time as a single delta, so one call can jump over several frames or past
    // the end of the animation.
    static void advance(float seconds) { director().mainLoopStep(seconds); }
};

TEST_F(AnimationTest, FramesFromTheCacheStartAtDigitZeroAndLoopForEver) {
    cacheFrames("point", 6);
    Ref<Animate> animate =
        QZ_AnimationManage::shareManage()->spriteAnimateWithFrame("point", 6, 0.1f, -1, false);
    ASSERT_NE(animate, nullptr);
    const auto& frames = animate->getAnimation()->getFrames();
    ASSERT_EQ(frames.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(frames[i].get(), cached("point" + std::to_string(i) + ".png"));
    EXPECT_FLOAT_EQ(animate->getAnimation()->getDelayPerUnit(), 0.1f);

    cacheFrames("still", 1);
    Ref<Sprite> sprite = runOnNewSprite(animate, cached("still0.png"));
    director().mainLoopStep(0);  // the action starts stepping on the frame after it was run
    // Ten rounds and a bit: still running, frame k at k * 0.1 s + 0.05 s of each round.
    for (int k = 0; k < 63; ++k) {
        // The first step lands in the middle of frame 0 and the rest keep that half-frame offset,
        // so rounding in the summed floats cannot tip a sample into a neighbour. At k = 62 the
        // time is 0.05 + 6.2 = 6.25 s, which is 0.25 s into the eleventh 0.6 s round: frame 2, as
        // 62 % 6 gives.
        advance(k == 0 ? 0.05f : 0.1f);
        ASSERT_TRUE(sprite->isFrameDisplayed(frames[k % 6].get())) << "step " << k;
    }
    EXPECT_EQ(director().getActionManager().numberOfRunningActionsInTarget(sprite.get()), 1u);
}

TEST_F(AnimationTest, AFiniteAnimationWithRestorePutsTheEarlierFrameBack) {
    cacheFrames("bubble_hange", 6);
    cacheFrames("plain", 1);
    Ref<Animate> animate = QZ_AnimationManage::shareManage()->spriteAnimateWithFrame(
        "bubble_hange", 6, 0.03f, 1, true);
    ASSERT_NE(animate, nullptr);
    Ref<Sprite> sprite = runOnNewSprite(animate, cached("plain0.png"));
    director().mainLoopStep(0);
    advance(0.015f);
    EXPECT_TRUE(sprite->isFrameDisplayed(cached("bubble_hange0.png")));
    // Six frames of 0.03 s last 0.18 s, so this step ends the single loop, and within it the
    // action must both leave the manager and restore the picture.
    advance(0.5f);
    EXPECT_EQ(director().getActionManager().numberOfRunningActionsInTarget(sprite.get()), 0u);
    EXPECT_TRUE(sprite->isFrameDisplayed(cached("plain0.png")));
}

TEST_F(AnimationTest, WithoutRestoreTheLastFrameStays) {
    cacheFrames("explosion", 16);
    cacheFrames("plain", 1);
    Ref<Animate> animate =
        QZ_AnimationManage::shareManage()->spriteAnimateWithFrame("explosion", 16, 0.04f, 1, false);
    ASSERT_NE(animate, nullptr);
    Ref<Sprite> sprite = runOnNewSprite(animate, cached("plain0.png"));
    director().mainLoopStep(0);
    // Sixteen frames of 0.04 s take 0.64 s, so after one second the loop is over and frame 15 was
    // the last one set.
    advance(1.0f);
    EXPECT_TRUE(sprite->isFrameDisplayed(cached("explosion15.png")));
}

// Five cached frames are line0.png to line4.png, so a count of six fails on line5.png; one missing
// frame refuses the whole animation instead of shortening it. A count of zero gives null as well.
TEST_F(AnimationTest, AFrameMissingFromTheCacheMakesNoAnimation) {
    cacheFrames("line", 5);
    EXPECT_EQ(QZ_AnimationManage::shareManage()->spriteAnimateWithFrame("line", 6, 0.3f, -1, false),
              nullptr);
    EXPECT_EQ(QZ_AnimationManage::shareManage()->spriteAnimateWithFrame("line", 0, 0.3f, 1, false),
              nullptr);
    EXPECT_FALSE(lines.empty());
}

TEST_F(AnimationTest, FramesFromNumberedFilesAreTheirTopLeftRectangles) {
    // The files are 120 x 20 while 116 x 15 is asked for, so a frame that took the whole picture
    // would fail the size checks below.
    for (int i = 0; i < 5; ++i)
        writePng("picture/loading/loading_icon0" + std::to_string(i) + ".png", 120, 20);
    writePng("loading_bg.png", 40, 40);
    Ref<Animate> animate = QZ_AnimationManage::shareManage()->spriteAnimate(
        "picture/loading/", "loading_icon0", 5, 116, 15, 0.2f);
    ASSERT_NE(animate, nullptr);
    const auto& frames = animate->getAnimation()->getFrames();
    ASSERT_EQ(frames.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const std::string file = "picture/loading/loading_icon0" + std::to_string(i) + ".png";
        EXPECT_EQ(frames[i]->getTexture(), TextureCache::instance().addImage(file).get()) << file;
        EXPECT_EQ(frames[i]->getRect().size.width, 116);
        EXPECT_EQ(frames[i]->getRect().size.height, 15);
        EXPECT_EQ(frames[i]->getRect().origin.x, 0);
    }
    EXPECT_EQ(animate->getAnimation()->getLoops(), 1);

    // Played once, then the sprite's own picture comes back.
    Ref<Sprite> sprite = Sprite::create("loading_bg.png");
    ASSERT_NE(sprite, nullptr);
    Texture* own = sprite->getTexture();
    scene->addChild(sprite);
    sprite->runAction(animate);
    director().mainLoopStep(0);
    // At 0.2 s a frame, 0.3 s is the middle of frame 1; the next step brings the time to 1.3 s,
    // past the full second that five frames last.
    advance(0.3f);
    EXPECT_EQ(sprite->getTexture(), frames[1]->getTexture());
    advance(1.0f);
    EXPECT_EQ(sprite->getTexture(), own);
    // The rectangle has to come back along with the texture: 40 is the sprite's own width, against
    // 116 for the animation's frames.
    EXPECT_EQ(sprite->getTextureRect().size.width, 40);
}

TEST_F(AnimationTest, AMissingFileMakesNoAnimationAndNamesTheFile) {
    // Files 00 to 03 exist, so only the last of the five requested is missing.
    for (int i = 0; i < 4; ++i) writePng("masonry0" + std::to_string(i) + ".png", 104, 104);
    EXPECT_EQ(QZ_AnimationManage::shareManage()->spriteAnimate("", "masonry0", 5, 104, 104, 0.3f),
              nullptr);
    bool named = false;
    for (const std::string& line : lines) named |= line.find("masonry04.png") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(AnimationTest, LongPrefixesMakeWholeNames) {
    const std::string prefix(150, 'p');  // longer than any fixed name buffer would hold
    cacheFrames(prefix, 2);
    Ref<Animate> animate =
        QZ_AnimationManage::shareManage()->spriteAnimateWithFrame(prefix, 2, 0.1f, 1, false);
    ASSERT_NE(animate, nullptr);
    // The index comes after the 150 letters, so a name cut short would lose it and could not find
    // frame 1.
    EXPECT_EQ(animate->getAnimation()->getFrames()[1].get(), cached(prefix + "1.png"));
}

}  // namespace
