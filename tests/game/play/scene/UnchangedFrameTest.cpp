// A frame that draws the same as the one on screen is skipped, and the picture stays what
// drawing every frame whole gives, to the byte: checked frame by frame while the bot plays
// level 1, with a paused stretch in the middle (the only frames that do not change).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/render/DrawListRenderer.h"
#include "engine/sdl/FrameRedraw.h"
#include "engine/sdl/SdlRenderer.h"
#include "game/play/bot/BotPlayFixture.h"
#include "play/scene/LevelCommand.h"

namespace {

// Each frame drawn whole on one surface and through FrameRedraw on another, which keeps its
// picture from frame to frame as a window does.
class BothWaysRenderer : public engine::DrawListRenderer {
  public:
    BothWaysRenderer()
        : whole_(engine::SurfaceRenderer::create(450, 800)),
          skipping_(engine::SurfaceRenderer::create(450, 800)) {}
    ~BothWaysRenderer() override {
        recording_.clear();
        redraw_.forget();
    }

    engine::Size outputSize() const override { return whole_->outputSize(); }
    bool saveScreenshot(const std::string&) override { return false; }
    void endFrame() override {
        recording_.replay(*whole_);
        if (!redraw_.show(recording_, *skipping_)) ++skipped;
        recording_.clear();
        ++frames;
        const SDL_Surface* a = whole_->surface();
        const SDL_Surface* b = skipping_->surface();
        if (std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h) != 0) {
            ++differing;
        }
    }

    int frames = 0, skipped = 0, differing = 0;

  private:
    std::unique_ptr<engine::SurfaceRenderer> whole_, skipping_;
    engine::FrameRedraw redraw_;
};

using UnchangedFrameTest = playtest::BotPlayTest;

TEST_F(UnchangedFrameTest, OnlyThePausedFramesAreSkippedAndThePictureStaysExact) {
    BothWaysRenderer renderer;
    director().setRenderer(&renderer);
    ASSERT_TRUE(openLevel(1));
    AutoPlayer bot;
    ASSERT_NO_FATAL_FAILURE(playAroundAPause(bot, 150, 30, 90));
    director().setRenderer(nullptr);
    EXPECT_EQ(renderer.frames, 270);
    // Level 1 moves somewhere in every frame it plays.
    EXPECT_EQ(renderer.skipped, 30);
    EXPECT_EQ(renderer.differing, 0);
}

}  // namespace
