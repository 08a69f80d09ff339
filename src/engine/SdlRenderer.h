// The renderer on SDL_Renderer: quads batched by texture into SDL_RenderGeometry calls, with
// clip rectangles. WindowRenderer draws into a window with vsync; HeadlessRenderer draws
// with SDL's software renderer into a surface of the frame size, for tests and screenshots.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

class SdlRenderer : public Renderer {
  public:
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Size outputSize() const override;
    void beginFrame(Color4B clear) override;
    void drawQuad(Texture* texture, const Vertex (&quad)[4]) override;
    void setBlendMode(BlendMode mode) override;
    void pushClip(const Rect& world) override;
    void popClip() override;
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override;

    // Quads drawn in the last frame and the SDL draw calls they took; for benchmarks.
    int lastFrameQuads() const { return lastQuads_; }
    int lastFrameBatches() const { return lastBatches_; }

  protected:
    // Takes ownership of the SDL renderer.
    explicit SdlRenderer(SDL_Renderer* renderer);
    virtual void present() {}
    // Frees every upload and the SDL renderer; safe to call twice.
    void shutDown();
    SDL_Renderer* sdl_;

  private:
    friend class Texture;
    SDL_Texture* uploadOf(Texture& texture);
    void forgetTexture(Texture& texture);
    SDL_Vertex toSdl(const Vertex& v) const;
    void flush();
    void applyClip();

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    Texture* batchTexture_ = nullptr;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<SDL_Rect> clips_;
    std::unordered_set<Texture*> uploads_;
    int quads_ = 0, batches_ = 0, lastQuads_ = 0, lastBatches_ = 0;
};

class WindowRenderer : public SdlRenderer {
  public:
    // nullptr (and a log line) when the window has no usable renderer.
    static std::unique_ptr<WindowRenderer> create(SDL_Window* window, bool vsync);
    // A window can only be read before presenting: the shot is taken at the next frame's end.
    bool saveScreenshot(const std::string& path) override;

  private:
    using SdlRenderer::SdlRenderer;
    void present() override;
    std::string pendingShot_;
};

class HeadlessRenderer : public SdlRenderer {
  public:
    static std::unique_ptr<HeadlessRenderer> create(int width, int height);
    ~HeadlessRenderer() override;
    SDL_Surface* surface() const { return surface_; }

  private:
    HeadlessRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
        : SdlRenderer(renderer), surface_(surface) {}
    SDL_Surface* surface_;
};

}  // namespace engine
