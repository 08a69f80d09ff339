// A running scene on a freshly reset game, with fixture pictures in an overlay folder and the
// silent audio backend finding sounds through the search folders; for the widget tests.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "shell/GameReset.h"
#include "support/TestSupport.h"

namespace uitest {

inline constexpr float kFrame = 1.0f / 60;

class UiTest : public ::testing::Test {
  protected:
    testsupport::TempDir overlay;
    engine::Ref<engine::Scene> scene;

    void SetUp() override {
        shell::resetGameForTests();
        engine::Director& d = director();
        d.setFrameSize({720, 1280});
        d.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
        engine::FileUtils::instance().addOverlayFolder(overlay.path().string());
        engine::AudioEngine::shared().setResolver([](const std::string& name) {
            return engine::FileUtils::instance().fullPathForFilename(name);
        });
        scene = engine::Scene::create();
        d.runWithScene(scene);
        d.mainLoopStep(0);
        ASSERT_TRUE(scene->isRunning());
    }
    void TearDown() override { shell::resetGameForTests(); }

    static engine::Director& director() { return engine::Director::instance(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director().mainLoopStep(kFrame);
    }
    // A plain picture of w x h pixels at the overlay-relative name.
    void writePng(const std::string& name, int w, int h) const {
        const std::filesystem::path path = overlay.path() / name;
        std::filesystem::create_directories(path.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
        ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
    }
};

}  // namespace uitest
