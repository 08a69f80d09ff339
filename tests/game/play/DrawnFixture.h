// A play-field fixture whose scenes are drawn every frame by the headless renderer, for what
// works itself out as it is drawn (the aim preview and the hint's guide).
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/scene/Director.h"
#include "engine/sdl/SdlRenderer.h"

namespace playtest {

// The colour drawn at a point of the 720x1280 screen, in design units (y up).
inline SDL_Color drawnColourAt(engine::HeadlessRenderer& renderer, engine::Vec2 p) {
    SDL_Surface* s = renderer.surface();
    const int x = static_cast<int>(p.x), y = 1280 - static_cast<int>(p.y);
    Uint32 value = 0;
    SDL_LockSurface(s);
    std::memcpy(&value, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    SDL_UnlockSurface(s);
    SDL_Color c{};
    SDL_GetRGB(value, s->format, &c.r, &c.g, &c.b);
    return c;
}

template <class Base>
class Drawn : public Base {
  protected:
    void SetUp() override {
        Base::SetUp();
        renderer = engine::HeadlessRenderer::create(720, 1280);
        ASSERT_TRUE(renderer);
        engine::Director::instance().setRenderer(renderer.get());
    }
    void TearDown() override {
        // The reset lets go of the renderer before it is destroyed.
        Base::TearDown();
        renderer.reset();
    }
    std::unique_ptr<engine::HeadlessRenderer> renderer;
};

}  // namespace playtest
