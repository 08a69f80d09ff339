// The renderer on SDL_Renderer, for the window and for headless runs.
#include "engine/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "engine/Log.h"

namespace engine {
namespace {

SDL_BlendMode sdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool releasesUploadedPixels)
    : sdl_(renderer), releasesUploadedPixels_(releasesUploadedPixels) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    shutDown();
}

void SdlRenderer::shutDown() {
    for (auto& [texture, upload] : uploads_) {
        SDL_DestroyTexture(upload);
        texture->uploadOwner_ = nullptr;
    }
    uploads_.clear();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
}

Size SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

SDL_Texture* SdlRenderer::uploadOf(Texture& texture) {
    if (texture.uploadOwner_ == this) return uploads_.at(&texture);
    if (texture.uploadOwner_) texture.uploadOwner_->forgetTexture(texture);
    Image* image = texture.pixels();
    if (!image) return nullptr;  // logged by the texture
    // A surface over the image's own bytes, only for the upload.
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height, 32,
                                           image->width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* upload = pixels ? SDL_CreateTextureFromSurface(sdl_, pixels) : nullptr;
    SDL_FreeSurface(pixels);
    if (!upload) {
        log("render: [%s] upload failed: %s", texture.name_.c_str(), SDL_GetError());
        return nullptr;
    }
    if (releasesUploadedPixels_) texture.releasePixels();
    SDL_SetTextureBlendMode(upload, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(upload, SDL_ScaleModeLinear);
    texture.uploadOwner_ = this;
    uploads_.emplace(&texture, upload);
    return upload;
}

void SdlRenderer::forgetTexture(Texture& texture) {
    if (batchTexture_ == &texture) flush();
    if (auto it = uploads_.find(&texture); it != uploads_.end()) {
        SDL_DestroyTexture(it->second);
        uploads_.erase(it);
    }
    texture.uploadOwner_ = nullptr;
}

void SdlRenderer::beginFrame(Color4B clear) {
    clips_.clear();
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(sdl_);
    quads_ = batches_ = 0;
    setBlendMode(BlendMode::Alpha);
}

void SdlRenderer::setBlendMode(BlendMode mode) {
    if (mode == blend_) return;
    flush();
    blend_ = mode;
    SDL_SetRenderDrawBlendMode(sdl_, sdlBlend(mode));
}

void SdlRenderer::drawQuad(Texture* texture, const Vertex (&quad)[4]) {
    if (texture != batchTexture_) {
        flush();
        batchTexture_ = texture;
    }
    int base = static_cast<int>(vertices_.size());
    for (const Vertex& v : quad) vertices_.push_back(toSdl(v));
    // SDL's software renderer turns two triangles forming a rectangle into a plain copy and
    // loses a quarter-turned picture (a rotated sheet frame); four triangles around the
    // centre keep it drawn as geometry.
    bool turned = quad[0].uv.x == quad[1].uv.x && quad[0].uv.y != quad[1].uv.y;
    if (turned) {
        Vertex centre{(quad[0].position + quad[3].position) * 0.5f, quad[0].color,
                      (quad[0].uv + quad[3].uv) * 0.5f};
        vertices_.push_back(toSdl(centre));
        for (int i : {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4}) indices_.push_back(base + i);
    } else {
        for (int i : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + i);
    }
    ++quads_;
}

SDL_Vertex SdlRenderer::toSdl(const Vertex& v) const {
    SDL_Vertex out;
    out.position.x = viewport_.originX + v.position.x * viewport_.scaleX;
    out.position.y = viewport_.originY - v.position.y * viewport_.scaleY;
    out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
    out.tex_coord.x = v.uv.x;
    out.tex_coord.y = v.uv.y;
    return out;
}

void SdlRenderer::flush() {
    if (vertices_.empty()) return;
    SDL_Texture* upload = batchTexture_ ? uploadOf(*batchTexture_) : nullptr;
    if (upload) SDL_SetTextureBlendMode(upload, sdlBlend(blend_));
    if (!batchTexture_ || upload) {
        SDL_RenderGeometry(sdl_, upload, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        ++batches_;
    }
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::pushClip(const Rect& world) {
    flush();
    float x0 = viewport_.originX + world.minX() * viewport_.scaleX;
    float x1 = viewport_.originX + world.maxX() * viewport_.scaleX;
    float y0 = viewport_.originY - world.maxY() * viewport_.scaleY;
    float y1 = viewport_.originY - world.minY() * viewport_.scaleY;
    SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
               static_cast<int>(std::ceil(x1) - std::floor(x0)),
               static_cast<int>(std::ceil(y1) - std::floor(y0))};
    if (!clips_.empty()) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&r, &clips_.back(), &both)) both = SDL_Rect{0, 0, 0, 0};
        r = both;
    }
    clips_.push_back(r);
    applyClip();
}

void SdlRenderer::popClip() {
    assert(!clips_.empty() && "popClip without pushClip");
    flush();
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
    } else if (clips_.back().w <= 0 || clips_.back().h <= 0) {
        SDL_Rect nothing{-2, -2, 1, 1};  // an empty clip would mean "no clip" to SDL
        SDL_RenderSetClipRect(sdl_, &nothing);
    } else {
        SDL_RenderSetClipRect(sdl_, &clips_.back());
    }
}

void SdlRenderer::endFrame() {
    flush();
    batchTexture_ = nullptr;
    lastQuads_ = quads_;
    lastBatches_ = batches_;
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    Size size = outputSize();
    int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        log("render: [%s] no memory for the screenshot", path.c_str());
        return false;
    }
    bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) log("render: [%s] screenshot failed: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

// [SECTION] window

namespace {

// The GL_RENDERER string of the OpenGL context an "opengl" renderer has just made current;
// empty for any other renderer. Asked through SDL so the game never links OpenGL itself.
std::string glRendererName(const SDL_RendererInfo& info) {
    if (!info.name || std::string_view(info.name).substr(0, 6) != "opengl") return "";
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// The accelerated renderer, or nullptr when there is none or the request (or the probe's
// answer) sets it aside.
SDL_Renderer* acceleratedRenderer(SDL_Window* window, bool vsync, RendererRequest request,
                                  const std::optional<ProbedRenderer>& probed) {
    if (request == RendererRequest::Software) {
        log("render: [window] software renderer: asked for");
        return nullptr;
    }
    if (const std::optional<RendererVerdict> settled = verdictFromProbe(request, probed)) {
        log("render: [window] software renderer: %s (asked in a child process)",
            settled->reason.c_str());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!r) {
        log("render: [window] software renderer: no accelerated one (%s)", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    const RendererVerdict verdict =
        judgeAccelerated(request, info.name ? info.name : "", glRendererName(info));
    log("render: [window] %s renderer: %s", verdict.keepAccelerated ? info.name : "software",
        verdict.reason.c_str());
    if (verdict.keepAccelerated) return r;
    SDL_DestroyRenderer(r);
    return nullptr;
}

// The child's side of startGlProbe: a hidden window of its own and the renderer SDL makes for it.
// Nothing at all when SDL cannot start, so the game finds out for itself.
std::string probeAcceleratedRenderer() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return "";
    SDL_Window* window =
        SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return "";
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) return probeAnswerText({});
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    return probeAnswerText({info.name ? info.name : "", glRendererName(info)});
}

// OpenGL in software starts in a few hundred milliseconds; a probe far past that is stuck.
constexpr int kGlProbeTimeoutMs = 5000;

}  // namespace

ChildProbe startGlProbe() {
    return ChildProbe::start("gl", probeAcceleratedRenderer);
}

std::optional<ProbedRenderer> glProbeAnswer(ChildProbe& probe) {
    const std::optional<std::string> text = probe.answer(kGlProbeTimeoutMs);
    if (!text) return std::nullopt;
    std::optional<ProbedRenderer> probed = parseProbeAnswer(*text);
    if (!probed) log("render: [window] the renderer probe gave no answer");
    return probed;
}

// The window's renderer keeps every upload for as long as the texture lives, so the decoded
// copy would only double the picture.
constexpr bool kReleaseUploadedPixels = true;

std::unique_ptr<WindowRenderer> WindowRenderer::create(
    SDL_Window* window, bool vsync, RendererRequest request,
    const std::optional<ProbedRenderer>& probed) {
    SDL_Renderer* r = acceleratedRenderer(window, vsync, request, probed);
    if (!r) {
        // Straight into the window's own pixels: SDL would otherwise show its framebuffer
        // through an OpenGL texture, the very cost set aside.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        log("render: [window] no renderer: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    const std::string_view name = info.name ? info.name : "";
    const bool hasVsync =
        presentWaitsForDisplay(name, (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0);
    log("render: [window] %s",
        hasVsync ? "presents with vsync" : "no vsync: frames are paced by sleeping");
    return std::unique_ptr<WindowRenderer>(
        new WindowRenderer(std::make_unique<SdlRenderer>(r, kReleaseUploadedPixels), r, hasVsync));
}

WindowRenderer::~WindowRenderer() {
    recording_.clear();
    redraw_.forget();
}

void WindowRenderer::endFrame() {
    const bool shot = !pendingShot_.empty();
    // A shot reads the pixels before the present, so that frame is drawn whole.
    if (shot) redraw_.forget();
    presented_ = redraw_.show(recording_, *target_);
    recording_.clear();
    if (shot) {
        target_->saveScreenshot(pendingShot_);
        pendingShot_.clear();
    }
    if (presented_) SDL_RenderPresent(sdl_);
}

bool WindowRenderer::saveScreenshot(const std::string& path) {
    pendingShot_ = path;
    return true;
}

// [SECTION] software surface

std::unique_ptr<SurfaceRenderer> SurfaceRenderer::create(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("render: [headless] no %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        log("render: [headless] no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SurfaceRenderer>(new SurfaceRenderer(r, surface));
}

// The software renderer draws into the surface, so it goes first.
SurfaceRenderer::~SurfaceRenderer() {
    shutDown();
    SDL_FreeSurface(surface_);
}

// [SECTION] headless

std::unique_ptr<HeadlessRenderer> HeadlessRenderer::create(int width, int height) {
    std::unique_ptr<SurfaceRenderer> raster = SurfaceRenderer::create(width, height);
    if (!raster) return nullptr;
    return std::unique_ptr<HeadlessRenderer>(new HeadlessRenderer(std::move(raster)));
}

HeadlessRenderer::~HeadlessRenderer() {
    recording_.clear();
    finished_.clear();
}

Size HeadlessRenderer::outputSize() const {
    return {static_cast<float>(raster_->surface()->w), static_cast<float>(raster_->surface()->h)};
}

// The finished frame replaces the last one; the older recording lets its textures go now.
void HeadlessRenderer::endFrame() {
    std::swap(recording_, finished_);
    recording_.clear();
    rasterised_ = false;
}

void HeadlessRenderer::rasterise() {
    if (rasterised_) return;
    finished_.replay(*raster_);
    rasterised_ = true;
}

SDL_Surface* HeadlessRenderer::surface() {
    rasterise();
    return raster_->surface();
}

bool HeadlessRenderer::saveScreenshot(const std::string& path) {
    rasterise();
    return raster_->saveScreenshot(path);
}

}  // namespace engine
