// The renderer on SDL_Renderer: quads batched by texture into SDL_RenderGeometry calls, with
// clip rectangles. WindowRenderer records each frame and draws it into the window unless it is
// the frame already there; its uploads free the decoded pixels that can be decoded again.
// HeadlessRenderer shows no frame, so it only records each one and rasterises the last with
// SDL's software renderer into a surface of the frame size when a test or a screenshot asks
// for its pixels.
// A backend header: the runner's source, tests and benchmarks include it, game code never.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ChildProbe.h"
#include "engine/render/CanvasStretch.h"
#include "engine/render/DamageRects.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListRenderer.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/Texture.h"
#include "engine/sdl/FrameRedraw.h"

namespace engine {

// Where SDL's software renderer draws: a window's own pixels, or a surface of the caller's.
struct SoftwarePixels {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // when not a window's
};

class SdlRenderer : public Renderer, public TextureUploads {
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
    PictureScale pictureScale(const Viewport& v) const override;

    // Quads drawn in the last frame and the SDL draw calls they took; for benchmarks.
    int lastFrameQuads() const { return lastQuads_; }
    int lastFrameBatches() const { return lastBatches_; }

    // Takes ownership of the SDL renderer. With releasesUploadedPixels, a texture's decoded
    // pixels are freed once uploaded, when the texture can decode them again. Given the pixels
    // SDL's software renderer draws into (`software`), each picture is uploaded resampled to the
    // viewport's scale (and again when that changes), so a sprite shown at its own size is copied
    // pixel for pixel instead of being scaled every frame: what that renderer spends most of its
    // time on; and a turned, tilted or mirrored sprite is drawn by the engine straight into those
    // pixels (TiltedQuad), far cheaper than SDL's triangles.
    explicit SdlRenderer(SDL_Renderer* renderer, bool releasesUploadedPixels = false,
                         std::optional<SoftwarePixels> software = std::nullopt);
    // How the quad would be drawn now (see FrameDamage): the pixel copy it is drawn as, and
    // whether it is exact when cut (all but a scaled copy). `corners` are four.
    QuadDrawing howDrawn(const Texture* texture, const Vertex* corners) const;
    // Confines the frames drawn next to the area, the rest of the target keeping its pixels;
    // nullptr draws whole frames again.
    void setDamageClip(const PixelRect* area);
    // Uploads made, counting those made again for a new scale; for tests.
    int uploadsMade() const { return uploadsMade_; }
    // Quads drawn as plain copies in the last frame.
    int lastFrameCopies() const { return lastCopies_; }
    // Frees every upload (a texture drawn again is uploaded anew): for a target set aside.
    void dropUploads() { forgetUploads(); }
    // Has SDL draw what it queued, so the pixels drawn into can be read.
    void flushToPixels() { SDL_RenderFlush(sdl_); }
    // Times in the last frame SDL was made to draw what it had queued before a turned sprite.
    int lastFrameFlushes() const { return lastFlushes_; }

  protected:
    // Frees every upload and the SDL renderer; safe to call twice.
    void shutDown();
    SDL_Renderer* sdl_;
    bool releasesUploadedPixels_;

  private:
    friend class Texture;
    struct Upload {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // its pixels, resampled when pictures are scaled once
        PixelRect solid;            // its pixels that are fully opaque (solidCore)
        bool opaque() const { return solid == PixelRect{0, 0, width, height}; }
    };
    const Upload* uploadOf(Texture& texture);
    void forgetTexture(Texture& texture) override;
    void forgetUploads();
    // Drops the uploads made at another scale than the viewport's.
    void matchUploadScale();
    SDL_Vertex toSdl(const Vertex& v) const;
    // The size of the texture's upload at the present scale, made or not.
    std::pair<int, int> uploadSize(const Texture& texture) const;
    // Draws an upright quad as a copy onto whole pixels (uprightCopy): a plain one when it shows
    // its pixels at their own size; false when it must be drawn as geometry.
    bool copyUpright(Texture* texture, const SDL_Vertex (&corners)[4]);
    // Draws a turned, tilted or mirrored sprite into the software renderer's pixels; false when
    // it is left to SDL (upright, several colours, no picture, pixels of another kind).
    bool drawTilted(Texture* texture, const SDL_Vertex (&corners)[4]);
    // Copies an opaque upload pixel for pixel straight into the software renderer's pixels
    // (SolidCopy); false when they are not laid out for it.
    bool copySolidly(const Upload& upload, const SDL_Rect& from, const SDL_Rect& at);
    // Whether drawTilted takes the quad (given its upload can be made).
    bool drawsTurned(const Texture* texture, const SDL_Vertex (&corners)[4]) const;
    // The pixels SDL's software renderer draws into (software_ is set).
    SDL_Surface* pixelSurface() const;
    SDL_Texture* makeUpload(Image& shown);
    // Makes the frame's clear, held back until something is drawn, unless `cover` (the pixels of
    // an opaque picture about to be copied) covers all that the frame draws: a level's
    // background would only paint over it.
    void clearUnlessCovered(const SDL_Rect* cover);
    // The clip the quads drawn now are confined to; nothing when they are not.
    std::optional<SDL_Rect> currentClip() const;
    void flush();
    void applyClip();
    // Notes the pixels a drawing just queued in SDL touches, within the clip.
    void queue(const SDL_Rect& pixels);
    // Makes SDL draw its queue when anything queued touches these pixels, which the engine is
    // about to draw into itself: what lies beneath goes first. Drawing queued elsewhere keeps
    // waiting, however many turned sprites are drawn meanwhile.
    void drawQueuedUnder(const SDL_Rect& pixels);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    Texture* batchTexture_ = nullptr;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<SDL_Rect> clips_;
    std::optional<SDL_Rect> damageClip_;
    Color4B clear_;
    bool clearPending_ = false;
    std::unordered_map<Texture*, Upload> uploads_;
    std::optional<SoftwarePixels> software_;
    // SDL's software renderer, whose triangles of a picture must be kept small
    // (addSoftwareTriangle).
    bool softwareTriangles_ = false;
    PictureScale uploadScale_;  // the scale the uploads are made at
    int quads_ = 0, batches_ = 0, lastQuads_ = 0, lastBatches_ = 0;
    int copies_ = 0, lastCopies_ = 0, uploadsMade_ = 0;
    std::vector<SDL_Rect> queued_;  // the pixels of what SDL holds queued (queue)
    int flushes_ = 0, lastFlushes_ = 0;
};

// Shows frames in a window. Each is recorded first: one that draws the same as the frame on
// screen (a paused game, a still menu) is neither drawn nor presented (FrameRedraw). On SDL's
// software renderer a window larger than the design is drawn on a canvas of the design's scale
// and enlarged into the window where the frame changed (CanvasStretch).
class WindowRenderer : public DrawListRenderer {
  public:
    // The renderer the request and the machine call for (see RendererChoice), SDL's software
    // one when no other can be made; nullptr (and a log line) when the window has none at all.
    // `probed` is what a child process found the accelerated renderer to be (startGlProbe).
    static std::unique_ptr<WindowRenderer> create(SDL_Window* window, bool vsync,
                                                  RendererRequest request,
                                                  const std::optional<ProbedRenderer>& probed = {});
    ~WindowRenderer() override;

    Size outputSize() const override { return target_->outputSize(); }
    void endFrame() override;
    // A window can only be read before presenting: the shot is taken at the next frame's end.
    bool saveScreenshot(const std::string& path) override;
    // A window larger than the design holds its pictures at the canvas's scale.
    PictureScale pictureScale(const Viewport& v) const override;
    // Whether a shot asked for waits for its frame, and whether the last one taken was written.
    bool shotPending() const { return !pendingShot_.empty(); }
    bool lastShotWritten() const { return lastShotWritten_; }
    // Whether presenting waits for the display's refresh (presentWaitsForDisplay): a renderer
    // may come without the vsync it was asked for.
    bool hasVsync() const { return vsync_; }
    // Whether the last frame was presented: one the same as the frame on screen is not.
    bool presentedLastFrame() const { return presented_; }
    // Without vsync a frame is drawn at once but sent to the display only when the runner asks,
    // at the start of the next frame's time: frames then reach the display on the steady beat
    // of the runner's sleeps, however long each took to draw, as a display's refresh would
    // show them. The first frame has no beat to keep and is shown at once. Whether the last
    // frame was held, and shows the one held: false when there was none.
    bool heldLastFrame() const { return frameHeld_; }
    bool showHeldFrame();
    // The window lost its picture (exposed, resized): the next frame is drawn whole.
    void forgetPicture() { redraw_.forget(); }
    // How much smaller than the window the last frame was drawn (canvasFactor): 1 when it was
    // drawn straight into the window.
    float lastCanvasFactor() const { return canvas_ ? canvasFactor_ : 1; }

  private:
    WindowRenderer(std::unique_ptr<SdlRenderer> target, SDL_Window* window, SDL_Renderer* sdl,
                   bool vsync, bool drawsChangesOnly)
        : target_(std::move(target)),
          window_(window),
          sdl_(sdl),
          vsync_(vsync),
          drawsChangesOnly_(drawsChangesOnly) {}
    // Sends the areas drawn to the display, or the whole picture when they are all of it.
    void present(const std::vector<PixelRect>& areas);
    // Draws what the recording changes, straight into the window or, in a window larger than
    // the design, on the canvas enlarged into it; returns the window areas drawn.
    std::vector<PixelRect> drawChanges();
    // The canvas for this factor and window, made anew when either changed; nullptr when none
    // can be made (the window is then drawn straight).
    SdlRenderer* canvasFor(float factor, SDL_Surface* window);
    void dropCanvas();

    // Declared first so it outlives the recordings: a texture they release last forgets its
    // upload in it.
    std::unique_ptr<SdlRenderer> target_;
    // In a window larger than the design the frame is drawn here, at the design's scale, and
    // enlarged into the window where it changed: the pictures are held at their own size, and
    // drawing costs what it costs at the design's size.
    std::unique_ptr<SdlRenderer> canvas_;
    SDL_Surface* canvasPixels_ = nullptr;  // canvas_'s, freed after it
    std::optional<CanvasStretch> stretch_;
    float canvasFactor_ = 1;
    SDL_Window* window_;
    SDL_Renderer* sdl_;  // target_'s
    FrameRedraw redraw_;
    std::string pendingShot_;
    bool lastShotWritten_ = false;
    bool vsync_;
    // SDL's software renderer draws into the window's own pixels, which stay from frame to
    // frame: only what changed is drawn and sent.
    bool drawsChangesOnly_;
    bool presented_ = false;
    // The frame drawn and not yet shown (heldLastFrame), and the areas it sends when it changed
    // the picture.
    bool frameHeld_ = false;
    bool shownOne_ = false;
    std::optional<std::vector<PixelRect>> heldAreas_;
};

// Asks a child process which accelerated renderer a window would get, before SDL starts here;
// glProbeAnswer then waits for its answer.
ChildProbe startGlProbe();
std::optional<ProbedRenderer> glProbeAnswer(ChildProbe& probe);

// Draws into a surface with SDL's software renderer.
class SurfaceRenderer : public SdlRenderer {
  public:
    static std::unique_ptr<SurfaceRenderer> create(int width, int height);
    ~SurfaceRenderer() override;
    SDL_Surface* surface() const { return surface_; }

  private:
    SurfaceRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
        : SdlRenderer(renderer), surface_(surface) {}
    SDL_Surface* surface_;
};

class HeadlessRenderer : public DrawListRenderer {
  public:
    static std::unique_ptr<HeadlessRenderer> create(int width, int height);
    ~HeadlessRenderer() override;

    Size outputSize() const override;
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override;

    // The pixels of the last finished frame, rasterised now if they were not yet; they stay
    // valid until the next frame ends.
    SDL_Surface* surface();
    int lastFrameQuads() const { return finished_.quadCount(); }
    int lastFrameBatches() const { return finished_.runCount(); }

  private:
    explicit HeadlessRenderer(std::unique_ptr<SurfaceRenderer> raster)
        : raster_(std::move(raster)) {}
    void rasterise();

    // Must outlive the recordings (see WindowRenderer); the base class's recording is
    // cleared in the destructor for that.
    std::unique_ptr<SurfaceRenderer> raster_;
    DrawList finished_;
    bool rasterised_ = true;
};

}  // namespace engine
