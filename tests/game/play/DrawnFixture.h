// A play-field fixture whose scenes are drawn every frame by the headless renderer, for what
// works itself out as it is drawn (the aim preview and the hint's guide).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Director.h"
#include "engine/SdlRenderer.h"

namespace playtest {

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
