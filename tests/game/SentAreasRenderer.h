// What a window on SDL's software renderer would send to the display, frame by frame: each
// frame recorded, then drawn by the window's own bookkeeping (FrameRedraw's changed areas, on
// the picture kept from the frame before) into a surface of the window's size.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawListRenderer.h"
#include "engine/sdl/FrameRedraw.h"
#include "engine/sdl/SdlRenderer.h"

namespace playtest {

class SentAreasRenderer : public engine::DrawListRenderer {
  public:
    SentAreasRenderer(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)),
          sdl_(SDL_CreateSoftwareRenderer(surface_)),
          target_(std::make_unique<engine::SdlRenderer>(
              sdl_, false, engine::SoftwarePixels{nullptr, surface_})) {}
    ~SentAreasRenderer() override {
        recording_.clear();
        redraw_.forget();
        target_.reset();
        SDL_FreeSurface(surface_);
    }
    SentAreasRenderer(const SentAreasRenderer&) = delete;
    SentAreasRenderer& operator=(const SentAreasRenderer&) = delete;

    engine::Size outputSize() const override { return target_->outputSize(); }
    bool saveScreenshot(const std::string&) override { return false; }
    void endFrame() override {
        const std::vector<engine::PixelRect> areas = redraw_.showChanges(recording_, *target_);
        recording_.clear();
        ++frames;
        long pixels = 0;
        for (const engine::PixelRect& a : areas) pixels += a.area();
        sent.insert(sent.end(), areas.begin(), areas.end());
        sentPixels += pixels;
        framesSent += pixels > 0;
    }

    // The window's picture as drawn so far (SDL may still hold drawing it has not done).
    std::vector<uint8_t> picture() {
        SDL_RenderFlush(sdl_);
        const auto* bytes = static_cast<const uint8_t*>(surface_->pixels);
        return {bytes, bytes + static_cast<size_t>(surface_->pitch) * surface_->h};
    }

    // Since the renderer was made: the frames, those that sent anything, the pixels and the
    // areas sent.
    int frames = 0, framesSent = 0;
    long sentPixels = 0;
    std::vector<engine::PixelRect> sent;

  private:
    SDL_Surface* surface_;
    SDL_Renderer* sdl_;  // target_'s
    std::unique_ptr<engine::SdlRenderer> target_;
    engine::FrameRedraw redraw_;
};

}  // namespace playtest
