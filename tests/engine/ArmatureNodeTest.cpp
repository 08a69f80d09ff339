// Armature nodes: registration from sheet and JSON, playback at the key-frame times as the
// director steps, looping and holding, which pauses stop it, and the real fox drawn.
#include <gtest/gtest.h>

#include "ArmatureFixture.h"
#include "HeadlessFixture.h"
#include "engine/media/Armature.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/scene/Layer.h"

using namespace engine;

namespace {

// Plays armatures as scene nodes: the fixture's JSON and a generated sheet are written as overlay
// files and registered, then a node is created by name, added to a parent and started. The tests
// step whole frames and read bone poses back through the node's animation. Registration has to
// come before creation, because a name that was never registered gives no node. The indices here
// follow the order of the bones in the fixture's JSON.
constexpr int kBody = 0, kHead = 1, kTail = 2;

class ArmatureNodeTest : public enginetest::HeadlessTest {
  protected:
    // The fixture armature's five parts side by side in one 40 x 8 sheet.
    void registerFixture() {
        writeOverlayPng("fox/parts.png", 40, 8, {{{0, 0, 40, 8}, {250, 250, 250, 255}}});
        std::string frames;
        int x = 0;
        // Each part takes the next 8 pixels of the sheet, so head_blink.png, third in the list,
        // gets the cell at x 16. The names must match the frame names used in the JSON.
        for (const char* name : {"body.png", "head.png", "head_blink.png", "tail.png", "ear.png"}) {
            frames += std::string("<key>") + name + "</key><dict><key>frame</key><string>{{" +
                      std::to_string(x) + ",0},{8,8}}</string><key>offset</key><string>{0,0}" +
                      "</string><key>rotated</key><false/><key>sourceSize</key><string>{8,8}" +
                      "</string></dict>";
            x += 8;
        }
        writeOverlayFile("fox/parts.plist",
                         "<plist><dict><key>frames</key><dict>" + frames +
                             "</dict><key>metadata</key><dict><key>textureFileName</key>"
                             "<string>parts.png</string></dict></dict></plist>");
        writeOverlayFile("fox/fox.ExportJson", armaturefixture::kJson);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(ArmatureDataManager::shared().addArmatureFileInfo(
            "parts.png", "fox/parts.plist", "fox/fox.ExportJson"));
    }

    // Checks with EXPECT because ASSERT needs a function that returns void.
    Ref<Armature> runningFox(Node* parent, int movement) {
        Ref<Armature> fox = Armature::create("fox");
        EXPECT_TRUE(fox);
        if (!fox) return nullptr;
        fox->setPosition(360, 640);
        parent->addChild(fox);
        EXPECT_TRUE(fox->getAnimation()->playByIndex(movement));
        return fox;
    }

    // Returns a copy, so a pose taken before a step can be compared with one taken after it.
    static BonePose bone(Armature& fox, int index) {
        return fox.getAnimation()->player().pose().at(index);
    }
};

TEST_F(ArmatureNodeTest, MovementReachesItsKeyFramesAtTheirTimes) {
    registerFixture();
    Ref<Armature> fox = runningFox(scene.get(), 1);
    step(enginetest::kFrame, 60);  // 1 s: the head's second key frame
    EXPECT_NEAR(bone(*fox, kHead).rotation, 30, 0.01);
    EXPECT_NEAR(bone(*fox, kHead).x, 8, 0.01);
    EXPECT_EQ(bone(*fox, kHead).frame, "head_blink.png");
    step(enginetest::kFrame, 30);  // 1.5 s: the third
    EXPECT_NEAR(bone(*fox, kHead).rotation, -30, 0.01);
    // At 1.5 s the tail is 0.75 of the way through its 2 s span, which sineInOut eases to about
    // 0.854, giving a scale near 1.854.
    EXPECT_NEAR(bone(*fox, kHead).opacity, 0, 0.01);
    // The tail's one span is eased by the movement's tween.
    EXPECT_NEAR(bone(*fox, kTail).scaleX, 1 + applyTween(Tween::SineInOut, 0.75f), 0.001);
}

TEST_F(ArmatureNodeTest, NonLoopingMovementHoldsAndLoopingOneWraps) {
    registerFixture();
    Ref<Armature> once = runningFox(scene.get(), 1);
    Ref<Armature> loop = runningFox(scene.get(), 0);
    step(enginetest::kFrame, 90);  // 1.5 s
    EXPECT_NEAR(bone(*loop, kBody).y, 50, 0.01) << "half way into the second pass";
    // 90 + 105 frames make 3.25 s. The loop is then a quarter into its fourth pass, half way from
    // 40 to 50, while the one-shot movement ended at 2 s.
    step(enginetest::kFrame, 105);  // 3.25 s
    EXPECT_NEAR(bone(*loop, kBody).y, 45, 0.01);
    EXPECT_TRUE(once->getAnimation()->isComplete());
    EXPECT_NEAR(bone(*once, kTail).scaleX, 2, 0.001);
    EXPECT_NEAR(bone(*once, kHead).rotation, -30, 0.001);
}

TEST_F(ArmatureNodeTest, StopHoldsThePose) {
    registerFixture();
    Ref<Armature> fox = runningFox(scene.get(), 0);
    // A quarter second brings the body to about 45; another 15 frames of playback would bring it
    // to 50, so an unchanged value shows that the stop took hold.
    step(enginetest::kFrame, 15);
    fox->getAnimation()->stop();
    float held = bone(*fox, kBody).y;
    step(enginetest::kFrame, 15);
    EXPECT_FLOAT_EQ(bone(*fox, kBody).y, held);
    EXPECT_FALSE(fox->getAnimation()->isPlaying());
}

TEST_F(ArmatureNodeTest, PausingItsLayerLeavesItMovingButPausingTheDirectorStopsIt) {
    registerFixture();
    Ref<Layer> layer = Layer::create();
    scene->addChild(layer);
    Ref<Armature> fox = runningFox(layer.get(), 0);
    step();
    layer->pauseSchedulerAndActions();
    // With the single step before the pause this makes 30 frames, or 0.5 s, where the body peaks
    // at 50. It gets there only if the layer's pause leaves the armature running.
    step(enginetest::kFrame, 29);
    EXPECT_NEAR(bone(*fox, kBody).y, 50, 0.01);
    director().pause();
    step(enginetest::kFrame, 15);
    EXPECT_NEAR(bone(*fox, kBody).y, 50, 0.01);
    director().resume();
    // Playback resumes from 0.5 s and reaches 0.75 s, half way down from 50 to 40. Had the paused
    // frames counted, the loop would be back at its start with y 40.
    step(enginetest::kFrame, 15);
    EXPECT_NEAR(bone(*fox, kBody).y, 45, 0.01);
}

TEST_F(ArmatureNodeTest, UnknownArmatureOrMovementIsRefused) {
    registerFixture();
    EXPECT_FALSE(Armature::create("wolf"));
    Ref<Armature> fox = runningFox(scene.get(), 0);
    // A refused index leaves the movement already playing as the current one.
    EXPECT_FALSE(fox->getAnimation()->playByIndex(7));
    EXPECT_EQ(fox->getAnimation()->getCurrentMovementIndex(), 0);
    // The sheet's plist exists here, so the absent JSON alone is enough to make registration fail.
    EXPECT_FALSE(ArmatureDataManager::shared().addArmatureFileInfo("x.png", "fox/parts.plist",
                                                                   "fox/none.ExportJson"));
}

TEST_F(ArmatureNodeTest, FoxDrawsEachMovementAroundItsPosition) {
    ASSERT_TRUE(
        ArmatureDataManager::shared().addArmatureFileInfo("bb0.png", "bb0.plist", "bb.ExportJson"));
    Ref<Armature> fox = Armature::create("bb");
    ASSERT_TRUE(fox);
    ASSERT_GE(fox->getAnimation()->getMovementCount(), 4);
    fox->setPosition(360, 400);
    scene->addChild(fox);
    for (int movement = 0; movement < 4; ++movement) {
        fox->getAnimation()->playByIndex(movement);
        step(enginetest::kFrame, 20);
        // The first area spans x 160 to 560 and y 200 to 800 around the node at (360, 400); the
        // second is a full-width band well away from it, where a misplaced part would show.
        int near = litPixels(Rect{160, 200, 400, 600});
        int far = litPixels(Rect{0, 1000, 720, 280});
        EXPECT_GT(near, 500) << movement;
        EXPECT_EQ(far, 0) << movement;
    }
}

}  // namespace
