// The fox drawn in front of the board: the droplets of a burst and the falling bubbles pass
// behind its face.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/scene/Sprite.h"
#include "game/play/DrawnFixture.h"
#include "game/play/GamePlayFixture.h"

namespace {

using playtest::row;

class FoxInFrontTest : public playtest::Drawn<playtest::GamePlayTest> {
  protected:
    // The drawn colour at a point of the screen, in design units.
    SDL_Color pixelAt(engine::Vec2 p) { return playtest::drawnColourAt(*renderer, p); }
};

TEST_F(FoxInFrontTest, ABlueDropletCrossingTheFoxsFaceIsHiddenBehindIt) {
    play({row("rbrbrbrbrb")});
    const engine::Vec2 face{553, 292};  // between the fox's eyes, orange fur
    step();
    const SDL_Color fur = pixelAt(face);
    ASSERT_GT(fur.r, fur.b) << "the fox's face is not where the test looks";
    // A blue droplet on the board, as a burst throws it, right over the face.
    engine::Ref<engine::Sprite> droplet =
        engine::Sprite::createWithSpriteFrameName("small_bubble_blue.png");
    ASSERT_TRUE(droplet);
    droplet->setPosition(game->getBubbleLayer()->convertToNodeSpace(face));
    game->getBubbleLayer()->addChild(droplet, 999);
    step();
    const SDL_Color shown = pixelAt(face);
    EXPECT_GT(shown.r, shown.b) << "blue drawn over the fox";
}

}  // namespace
