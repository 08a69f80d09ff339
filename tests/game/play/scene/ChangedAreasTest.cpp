// A window on SDL's software renderer draws only the areas a frame changes, on the picture it
// kept from the frame before, and sends only those to the display. Checked frame by frame
// while the bot plays level 1 in a window of 450x800 (pictures scaled once to it): the kept
// picture stays, to the byte, what drawing every frame whole gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/DrawListRenderer.h"
#include "engine/sdl/FrameRedraw.h"
#include "engine/sdl/SdlRenderer.h"
#include "game/play/bot/BotPlayFixture.h"
#include "play/scene/LevelCommand.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;

// One software renderer drawing into one picture, as a window's: each frame is drawn whole, then
// only its changed areas over the picture kept from the frame before, and the two compared.
class BothWaysRenderer : public engine::DrawListRenderer {
  public:
    BothWaysRenderer()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888)),
          sdl_(SDL_CreateSoftwareRenderer(surface_)),
          target_(std::make_unique<engine::SdlRenderer>(sdl_, false,
                                                        engine::SoftwarePixels{nullptr, surface_})),
          kept_(pixels()) {}
    ~BothWaysRenderer() override {
        recording_.clear();
        redraw_.forget();
        target_.reset();
        SDL_FreeSurface(surface_);
    }

    engine::Size outputSize() const override { return target_->outputSize(); }
    bool saveScreenshot(const std::string&) override { return false; }
    void endFrame() override {
        recording_.replay(*target_);
        const std::vector<uint8_t> whole = pixels();
        std::memcpy(surface_->pixels, kept_.data(), kept_.size());
        const std::vector<engine::PixelRect> areas = redraw_.showChanges(recording_, *target_);
        kept_ = pixels();
        recording_.clear();
        ++frames;
        if (areas.empty()) {
            ++skipped;
        } else if (areas.front() == engine::PixelRect{0, 0, kWidth, kHeight}) {
            ++drawnWhole;
        } else {
            ++drawnInAreas;
            for (const engine::PixelRect& a : areas) areaPixels += a.area();
        }
        if (whole != kept_) ++differing;
    }

    int frames = 0, skipped = 0, drawnWhole = 0, drawnInAreas = 0, differing = 0;
    long areaPixels = 0;

  private:
    // The picture as drawn so far: SDL may still hold drawing it has not done.
    std::vector<uint8_t> pixels() {
        SDL_RenderFlush(sdl_);
        const auto* bytes = static_cast<const uint8_t*>(surface_->pixels);
        return {bytes, bytes + static_cast<size_t>(surface_->pitch) * kHeight};
    }

    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
    std::unique_ptr<engine::SdlRenderer> target_;
    std::vector<uint8_t> kept_;
    engine::FrameRedraw redraw_;
};

using ChangedAreasTest = playtest::BotPlayTest;

TEST_F(ChangedAreasTest, DrawingOnlyTheChangedAreasKeepsThePictureExact) {
    BothWaysRenderer renderer;
    director().setRenderer(&renderer);
    ASSERT_TRUE(openLevel(1));
    AutoPlayer bot;
    ASSERT_NO_FATAL_FAILURE(playAroundAPause(bot, 150, 30, 240));
    director().setRenderer(nullptr);
    EXPECT_EQ(renderer.differing, 0);
    EXPECT_EQ(renderer.skipped, 30);
    // Most frames of a level change a small part of it.
    EXPECT_GT(renderer.drawnInAreas, renderer.drawnWhole);
    std::printf("frames %d: %d in areas (%.1f %% of the window on average), %d whole, %d skipped\n",
                renderer.frames, renderer.drawnInAreas,
                renderer.drawnInAreas
                    ? 100.0 * renderer.areaPixels / renderer.drawnInAreas / (kWidth * kHeight)
                    : 0.0,
                renderer.drawnWhole, renderer.skipped);
}

}  // namespace
