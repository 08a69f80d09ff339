// A screen that shows nothing new sends nothing to the display: the window's own bookkeeping of
// changed areas, on SDL's software renderer as a window draws, finds none in a frame whose
// pixels all stay as they were, though things move beneath a dialog's box or by less than a
// pixel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/media/Armature.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/SentAreasRenderer.h"
#include "game/play/GamePlayFixture.h"
#include "shell/PauseLayer.h"
#include "shell/ScreenSetup.h"
#include "ui/ScreenRegistry.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;

bool shows(engine::Node& node, const char* picture) {
    auto* sprite = dynamic_cast<engine::Sprite*>(&node);
    return sprite && sprite->getTexture() &&
           sprite->getTexture()->getName().find(picture) != std::string::npos;
}

void forEachNode(engine::Node& node, const std::function<void(engine::Node&)>& visit) {
    visit(node);
    for (const auto& child : node.getChildren()) forEachNode(*child, visit);
}

class QuietFramesTest : public playtest::GamePlayTest {
  protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        shell::registerScreens();
    }
    // Level 1 paused from its button, the dialog's box sprung open and settled.
    GameScene* paused() {
        GameScene* game = play({playtest::row("rrbb.rrbb.")}, false);
        game->pauseCallback(nullptr);
        step(120);
        return game;
    }
    // What goes on moving under the pause dialog, as the game has it: the fox's idle, the
    // cannon's ring and the swap button's ring turning, the danger line's flicker. The guide
    // hand moves on too, wholly behind the dialog's box.
    std::vector<engine::Node*> movers(GameScene& game) const {
        std::vector<engine::Node*> found{game.getCannon().ring(), game.getDescent().line()};
        forEachNode(game, [&found](engine::Node& node) {
            auto* sprite = dynamic_cast<engine::Sprite*>(&node);
            const bool swapRing =
                sprite && sprite->getTexture() &&
                sprite->getTexture()->getName().find("house_rotation.png") != std::string::npos;
            if (swapRing || dynamic_cast<engine::Armature*>(&node)) found.push_back(&node);
        });
        return found;
    }
    // Sends `frames` frames to a new window picture, after the first, which is drawn whole.
    // `eachFrame` looks on after every one.
    void sendFrames(
        playtest::SentAreasRenderer& renderer, int frames,
        const std::function<void()>& eachFrame = [] {}) {
        director().setRenderer(&renderer);
        step();
        renderer.sent.clear();
        renderer.sentPixels = 0;
        renderer.framesSent = 0;
        for (int i = 0; i < frames; ++i) {
            step();
            eachFrame();
        }
        director().setRenderer(nullptr);
    }
};

TEST_F(QuietFramesTest, APausedBoardUnderItsDialogSendsNothingOnceItsMoversStandStill) {
    GameScene* game = paused();
    playtest::SentAreasRenderer moving(kWidth, kHeight);
    sendFrames(moving, 120);
    EXPECT_GT(moving.sentPixels, 0) << "the fox and the rings move in sight";
    const std::vector<engine::Node*> still = movers(*game);
    ASSERT_EQ(still.size(), 4u) << "the ring, the line, the swap ring and the fox";
    for (engine::Node* node : still) {
        node->stopAllActions();
        if (auto* fox = dynamic_cast<engine::Armature*>(node)) fox->getAnimation()->stop();
    }
    engine::Sprite* hand = game->getFirstPressHand();
    ASSERT_TRUE(hand && hand->isVisible());
    const engine::Vec2 handWas = hand->getPosition();
    bool handMoved = false;
    playtest::SentAreasRenderer renderer(kWidth, kHeight);
    sendFrames(renderer, 600, [&] { handMoved |= hand->getPosition() != handWas; });
    EXPECT_TRUE(handMoved) << "the guide hand moves on behind the box";
    EXPECT_EQ(renderer.sentPixels, 0) << renderer.sent.size() << " areas sent";
    // And rightly so: the picture kept is the one a whole drawing gives. (Taken first: a
    // texture is uploaded to one renderer at a time, and the next takes it away.)
    const std::vector<uint8_t> kept = renderer.picture();
    playtest::SentAreasRenderer whole(kWidth, kHeight);
    sendFrames(whole, 0);
    EXPECT_TRUE(kept == whole.picture());
}

// The title's ranking light turned so slowly that its rim moves a sixtieth of a pixel a frame,
// all else standing still: a frame is sent only when one of its corners crosses into the next
// pixel, not every frame.
TEST_F(QuietFramesTest, ATitleTurningSlowerThanAPixelAFrameSendsOnlyTheFramesThatCrossOne) {
    engine::Ref<engine::Scene> title = ui::screens().make(ui::Screen::Title);
    ASSERT_TRUE(title);
    director().replaceScene(title);
    step(90);  // the title's word has swelled in
    engine::Node* light = nullptr;
    forEachNode(*title, [&light](engine::Node& node) {
        node.stopAllActions();
        if (auto* fox = dynamic_cast<engine::Armature*>(&node)) fox->getAnimation()->stop();
        if (shows(node, "button_ranking2_light.png")) light = &node;
    });
    ASSERT_TRUE(light);
    light->setRotation(10);
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(600, 360)));
    playtest::SentAreasRenderer renderer(kWidth, kHeight);
    sendFrames(renderer, 240);
    EXPECT_GT(renderer.framesSent, 0) << "the light does turn, by four pixels at its rim";
    EXPECT_LE(renderer.framesSent, 24) << "of 240 frames";
}

}  // namespace
