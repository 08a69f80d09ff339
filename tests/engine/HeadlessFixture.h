// A running scene on a clean director with the generated assets, a scratch overlay folder
// searched first, a headless renderer to read drawn pixels from, and captured log lines.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/sdl/SdlRenderer.h"
#include "support/TestSupport.h"

namespace enginetest {

class HeadlessTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils& files = engine::FileUtils::instance();
        files.setAssetRoot(testsupport::assetDir().string());
        files.setSearchPaths({"effect", "armature", "picture", "picture/game"});
        files.addOverlayFolder(overlay.path().string());
        renderer = engine::HeadlessRenderer::create(720, 1280);
        ASSERT_TRUE(renderer);
        director().setRenderer(renderer.get());
        director().setClearColor({0, 0, 0, 255});
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The reset lets go of the renderer before it is destroyed.
        EngineTest::TearDown();
        renderer.reset();
    }

    // The colour drawn last frame at a design point (the frame is 720 x 1280, y up).
    SDL_Color pixelAt(float x, float y) const {
        SDL_Surface* s = renderer->surface();
        int px = static_cast<int>(x), py = 1279 - static_cast<int>(y);
        Uint32 value = static_cast<Uint32*>(s->pixels)[py * (s->pitch / 4) + px];
        SDL_Color c;
        SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    // The pixels of the last frame inside a design rectangle, sampled every 2 units, that are
    // not (nearly) black.
    int litPixels(engine::Rect area) const {
        int lit = 0;
        for (float y = area.minY(); y < area.maxY(); y += 2) {
            for (float x = area.minX(); x < area.maxX(); x += 2) {
                SDL_Color c = pixelAt(x, y);
                lit += (c.r + c.g + c.b) > 30;
            }
        }
        return lit;
    }

    int logCount(const std::string& part) const {
        int n = 0;
        for (const std::string& line : logLines) n += line.find(part) != std::string::npos;
        return n;
    }

    struct Fill {
        SDL_Rect rect;
        SDL_Color color;
    };
    // Writes a PNG into the overlay folder: transparent, then each fill painted in order.
    std::filesystem::path writeOverlayPng(const std::string& name, int w, int h,
                                          const std::vector<Fill>& fills) {
        std::filesystem::path path = overlay.path() / name;
        std::filesystem::create_directories(path.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
        for (const Fill& f : fills) {
            SDL_FillRect(s, &f.rect,
                         SDL_MapRGBA(s->format, f.color.r, f.color.g, f.color.b, f.color.a));
        }
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }

    void writeOverlayFile(const std::string& name, const std::string& text) {
        std::filesystem::path path = overlay.path() / name;
        std::filesystem::create_directories(path.parent_path());
        FILE* f = fopen(path.c_str(), "wb");
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }

    testsupport::TempDir overlay;
    std::unique_ptr<engine::HeadlessRenderer> renderer;
    std::vector<std::string> logLines;
};

}  // namespace enginetest
