// The renderer on SDL_Renderer, for the window and for headless runs.
#include "engine/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/ImageScale.h"
#include "engine/render/SolidCopy.h"
#include "engine/render/SolidCore.h"
#include "engine/render/TiltedQuad.h"
#include "engine/sdl/SdlTriangles.h"

namespace engine {
namespace {

SDL_BlendMode sdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Whether the quad lies wholly outside the rectangle, a pixel of rounding to spare: it draws
// nothing there, so SDL need not hear of it.
bool outside(const SDL_Vertex (&q)[4], const SDL_Rect& r) {
    float x0 = q[0].position.x, x1 = x0, y0 = q[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : q) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    constexpr float kSpare = 2;
    return x1 + kSpare < r.x || x0 - kSpare > r.x + r.w || y1 + kSpare < r.y ||
           y0 - kSpare > r.y + r.h;
}

// A quarter-turned picture: a rotated sheet frame, its first edge running down the picture.
bool turned(const SDL_Vertex (&q)[4]) {
    return q[0].tex_coord.x == q[1].tex_coord.x && q[0].tex_coord.y != q[1].tex_coord.y;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool releasesUploadedPixels,
                         std::optional<SoftwarePixels> software)
    : sdl_(renderer), releasesUploadedPixels_(releasesUploadedPixels), software_(software) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_, &info);
    softwareTriangles_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    shutDown();
}

void SdlRenderer::shutDown() {
    forgetUploads();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
}

void SdlRenderer::forgetUploads() {
    for (auto& [texture, upload] : uploads_) {
        SDL_DestroyTexture(upload.texture);
        texture->uploadOwner_ = nullptr;
    }
    uploads_.clear();
}

Size SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

const SdlRenderer::Upload* SdlRenderer::uploadOf(Texture& texture) {
    if (texture.uploadOwner_ == this) return &uploads_.at(&texture);
    if (texture.uploadOwner_) texture.uploadOwner_->forgetTexture(texture);
    const auto [w, h] = uploadSize(texture);
    Image scaled = texture.takeResampled(w, h);  // made beforehand when it was preloaded
    Image* image = scaled.valid() ? &scaled : texture.pixels();
    if (!image) return nullptr;  // logged by the texture
    if (w != image->width || h != image->height) scaled = scaleImage(*image, w, h);
    Image& shown = scaled.valid() ? scaled : *image;
    SDL_Texture* upload = makeUpload(shown);
    if (!upload) {
        log("render: [%s] upload failed: %s", texture.name_.c_str(), SDL_GetError());
        return nullptr;
    }
    const Upload made{upload, shown.width, shown.height, solidCore(shown)};
    if (releasesUploadedPixels_) texture.releasePixels();
    SDL_SetTextureBlendMode(upload, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(upload, SDL_ScaleModeLinear);
    texture.uploadOwner_ = this;
    ++uploadsMade_;
    return &uploads_.emplace(&texture, made).first->second;
}

// On SDL's software renderer a picture is kept as 0xAARRGGBB, the order of the window's pixels,
// so SDL blends it over them with its fast copy (from another order it takes a slow, general
// one), and in a texture the engine can read for the sprites it draws itself: locking a
// streaming texture of that renderer hands out the texture's own pixels.
SDL_Texture* SdlRenderer::makeUpload(Image& shown) {
    if (!software_) {
        // A surface over the image's own bytes, only for the upload.
        SDL_Surface* pixels =
            SDL_CreateRGBSurfaceWithFormatFrom(shown.rgba.data(), shown.width, shown.height, 32,
                                               shown.width * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* upload = pixels ? SDL_CreateTextureFromSurface(sdl_, pixels) : nullptr;
        SDL_FreeSurface(pixels);
        return upload;
    }
    SDL_Texture* upload = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STREAMING, shown.width, shown.height);
    void* pixels = nullptr;
    int pitch = 0;
    if (!upload || SDL_LockTexture(upload, nullptr, &pixels, &pitch) != 0) {
        if (upload) SDL_DestroyTexture(upload);
        return nullptr;
    }
    SDL_ConvertPixels(shown.width, shown.height, SDL_PIXELFORMAT_RGBA32, shown.rgba.data(),
                      shown.width * 4, SDL_PIXELFORMAT_ARGB8888, pixels, pitch);
    SDL_UnlockTexture(upload);
    return upload;
}

void SdlRenderer::forgetTexture(Texture& texture) {
    if (batchTexture_ == &texture) flush();
    if (auto it = uploads_.find(&texture); it != uploads_.end()) {
        SDL_DestroyTexture(it->second.texture);
        uploads_.erase(it);
    }
    texture.uploadOwner_ = nullptr;
}

std::pair<int, int> SdlRenderer::uploadSize(const Texture& texture) const {
    return {scaledSide(texture.getPixelsWide(), uploadScale_.x),
            scaledSide(texture.getPixelsHigh(), uploadScale_.y)};
}

PictureScale SdlRenderer::pictureScale(const Viewport& v) const {
    return software_ ? PictureScale{v.scaleX, v.scaleY} : PictureScale{};
}

// A resize or a switch to fullscreen changes the scale: every picture is resampled anew, from
// its file when its decoded pixels were freed.
void SdlRenderer::matchUploadScale() {
    const PictureScale scale = pictureScale(viewport_);
    if (scale == uploadScale_) return;
    forgetUploads();
    uploadScale_ = scale;
}

void SdlRenderer::beginFrame(Color4B clear) {
    matchUploadScale();
    clips_.clear();
    applyClip();
    clear_ = clear;
    clearPending_ = true;
    quads_ = batches_ = copies_ = flushes_ = 0;
    // Whatever an earlier frame left in SDL's queue goes first.
    if (!queued_.empty()) SDL_RenderFlush(sdl_);
    queued_.clear();
    setBlendMode(BlendMode::Alpha);
}

void SdlRenderer::clearUnlessCovered(const SDL_Rect* cover) {
    if (!clearPending_) return;
    clearPending_ = false;
    const Size size = outputSize();
    const SDL_Rect area = damageClip_.value_or(
        SDL_Rect{0, 0, static_cast<int>(size.width), static_cast<int>(size.height)});
    SDL_Rect covered;
    if (cover && clips_.empty() && SDL_IntersectRect(cover, &area, &covered) &&
        SDL_RectEquals(&covered, &area)) {
        return;
    }
    SDL_SetRenderDrawColor(sdl_, clear_.r, clear_.g, clear_.b, clear_.a);
    if (!damageClip_) {
        SDL_RenderClear(sdl_);  // the whole target, whatever the clip
        queue(area);
        return;
    }
    // A clear ignores the clip: the area alone is filled, its colour written as it is.
    SDL_RenderSetClipRect(sdl_, &*damageClip_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(sdl_, &*damageClip_);
    queue(*damageClip_);
    SDL_SetRenderDrawBlendMode(sdl_, sdlBlend(blend_));
    applyClip();
}

void SdlRenderer::setBlendMode(BlendMode mode) {
    if (mode == blend_) return;
    flush();
    blend_ = mode;
    SDL_SetRenderDrawBlendMode(sdl_, sdlBlend(mode));
}

void SdlRenderer::drawQuad(Texture* texture, const Vertex (&quad)[4]) {
    ++quads_;
    // SDL's software renderer turns two triangles forming a rectangle into a plain copy and
    // loses a quarter-turned picture (a rotated sheet frame); four triangles around the
    // centre keep it drawn as geometry.
    const SDL_Vertex corners[4] = {toSdl(quad[0]), toSdl(quad[1]), toSdl(quad[2]), toSdl(quad[3])};
    if (damageClip_ && outside(corners, *damageClip_)) return;
    if (software_ && copyUpright(texture, corners)) return;
    clearUnlessCovered(nullptr);
    if (software_ && drawTilted(texture, corners)) return;
    if (texture != batchTexture_) {
        flush();
        batchTexture_ = texture;
    }
    const int base = static_cast<int>(vertices_.size());
    for (const SDL_Vertex& v : corners) vertices_.push_back(v);
    static constexpr int kTwo[] = {0, 1, 2, 2, 1, 3},
                         kFour[] = {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4};
    std::span<const int> triangles = kTwo;
    if (turned(corners)) {
        Vertex centre{(quad[0].position + quad[3].position) * 0.5f, quad[0].color,
                      (quad[0].uv + quad[3].uv) * 0.5f};
        vertices_.push_back(toSdl(centre));
        triangles = kFour;
    }
    if (!softwareTriangles_ || !texture) {
        for (int i : triangles) indices_.push_back(base + i);
        return;
    }
    const auto [w, h] = uploadSize(*texture);
    for (size_t i = 0; i < triangles.size(); i += 3) {
        addSoftwareTriangle(vertices_, indices_, base + triangles[i], base + triangles[i + 1],
                            base + triangles[i + 2], w, h);
    }
}

namespace {

bool near(float a, float b) {
    return std::fabs(a - b) < 0.01f;
}

bool sameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool oneColour(const SDL_Vertex (&q)[4]) {
    return sameColour(q[0].color, q[1].color) && sameColour(q[0].color, q[2].color) &&
           sameColour(q[0].color, q[3].color);
}

// The pixel rectangle a quad covers, when it is upright, unflipped and of one colour: corners
// lower left, lower right, upper left, upper right, in window pixels (y down).
std::optional<SDL_FRect> uprightRect(const SDL_Vertex (&q)[4]) {
    const bool upright =
        near(q[0].position.y, q[1].position.y) && near(q[2].position.y, q[3].position.y) &&
        near(q[0].position.x, q[2].position.x) && near(q[1].position.x, q[3].position.x) &&
        q[0].tex_coord.x == q[2].tex_coord.x && q[1].tex_coord.x == q[3].tex_coord.x &&
        q[0].tex_coord.y == q[1].tex_coord.y && q[2].tex_coord.y == q[3].tex_coord.y;
    const bool unflipped = q[1].position.x > q[0].position.x && q[0].position.y > q[2].position.y &&
                           q[1].tex_coord.x > q[0].tex_coord.x &&
                           q[0].tex_coord.y > q[2].tex_coord.y;
    if (!upright || !unflipped || !oneColour(q)) return std::nullopt;
    return SDL_FRect{q[2].position.x, q[2].position.y, q[1].position.x - q[2].position.x,
                     q[0].position.y - q[2].position.y};
}

struct UprightCopy {
    SDL_Rect from, at;
    bool scaled;  // else pixel for pixel
};

// The copy that draws an upright quad from an upload of that size: pixel for pixel when within a
// pixel of that size (a sprite at its own size), else scaled; either way onto whole pixels, the
// quad's corners rounded to the nearest, so a sprite moving or swelling by less than a pixel a
// frame draws the same pixels until a corner crosses into the next.
std::optional<UprightCopy> uprightCopy(const SDL_Vertex (&q)[4], int width, int height) {
    const std::optional<SDL_FRect> to = uprightRect(q);
    if (!to) return std::nullopt;
    auto whole = [](float v) { return static_cast<int>(std::lround(v)); };
    const int x0 = whole(q[2].tex_coord.x * width), x1 = whole(q[1].tex_coord.x * width);
    const int y0 = whole(q[2].tex_coord.y * height), y1 = whole(q[0].tex_coord.y * height);
    const SDL_Rect from{x0, y0, x1 - x0, y1 - y0};
    const SDL_Rect at{whole(to->x), whole(to->y), from.w, from.h};
    if (std::fabs(to->w - from.w) < 1 && std::fabs(to->h - from.h) < 1) {
        return UprightCopy{from, at, false};
    }
    return UprightCopy{
        from, {at.x, at.y, whole(to->x + to->w) - at.x, whole(to->y + to->h) - at.y}, true};
}

// Two triangles SDL's software renderer draws as one copy: an axis-aligned rectangle.
bool drawnAsCopy(const SDL_Vertex (&q)[4]) {
    return near(q[0].position.y, q[1].position.y) && near(q[2].position.y, q[3].position.y) &&
           near(q[0].position.x, q[2].position.x) && near(q[1].position.x, q[3].position.x);
}

// Drawn as triangles, each pixel found on its own: SDL's, or the engine's (drawTilted).
bool drawnAsTriangles(const SDL_Vertex (&q)[4]) {
    return turned(q) || !drawnAsCopy(q);
}

// Whether SDL's software renderer draws the picture's quad as a copy, scaled to fit: upright,
// not mirrored, of one colour. Every other picture it draws as triangles, a half-turned or
// mirrored sprite too.
bool softwareCopies(const SDL_Vertex (&q)[4]) {
    return uprightRect(q).has_value();
}

std::optional<PixelLayout> layoutOf(const SDL_PixelFormat& f) {
    auto whole = [](uint32_t mask, int shift) { return mask == 0xFFu << shift && shift % 8 == 0; };
    if (f.BytesPerPixel != 4 || !whole(f.Rmask, f.Rshift) || !whole(f.Gmask, f.Gshift) ||
        !whole(f.Bmask, f.Bshift) || (f.Amask && !whole(f.Amask, f.Ashift))) {
        return std::nullopt;
    }
    return PixelLayout{f.Rshift, f.Gshift, f.Bshift, f.Amask ? f.Ashift : -1};
}

// The quad the engine draws for a turned sprite, on whole pixels, its picture points in texels
// of an upload of that size; nothing when the corners form no parallelogram.
std::optional<TiltedQuad> turnedQuad(const SDL_Vertex (&q)[4], int width, int height) {
    TiltedCorner corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = {q[i].position.x, q[i].position.y, q[i].tex_coord.x * width,
                      q[i].tex_coord.y * height};
    }
    std::optional<TiltedQuad> quad = tiltedQuadOf(corners);
    if (!quad) return std::nullopt;
    quad->red = q[0].color.r, quad->green = q[0].color.g, quad->blue = q[0].color.b;
    quad->alpha = q[0].color.a;
    return onWholePixels(*quad);
}

}  // namespace

QuadDrawing SdlRenderer::howDrawn(const Texture* texture, const Vertex* quad) const {
    if (!texture) return {};  // a fill
    const SDL_Vertex q[4] = {toSdl(quad[0]), toSdl(quad[1]), toSdl(quad[2]), toSdl(quad[3])};
    if (drawsTurned(texture, q)) {
        const auto [w, h] = uploadSize(*texture);
        const std::optional<TiltedQuad> tilted = turnedQuad(q, w, h);
        if (!tilted) return {};
        QuadDrawing drawing;
        const TiltedCorner* corners[3] = {&tilted->origin, &tilted->alongS, &tilted->alongT};
        QuadDrawing::OnPixels& on = drawing.onPixels.emplace();
        for (int i = 0; i < 3; ++i) {
            on.x[i] = static_cast<int>(corners[i]->x), on.y[i] = static_cast<int>(corners[i]->y);
        }
        return drawing;
    }
    if (drawnAsTriangles(q) || (software_ && !softwareCopies(q))) return {};
    if (!software_) return {std::nullopt, false};
    const auto [w, h] = uploadSize(*texture);
    const std::optional<UprightCopy> copy = uprightCopy(q, w, h);
    if (!copy) return {std::nullopt, false};
    auto pixels = [](const SDL_Rect& r) { return PixelRect{r.x, r.y, r.w, r.h}; };
    // A scaled copy resamples from where a cut falls.
    QuadDrawing drawing{QuadDrawing::Copy{pixels(copy->from), pixels(copy->at)}, !copy->scaled};
    if (q[0].color.a < 255 || drawing.copy->at.area() < QuadDrawing::kLeastHiding) return drawing;
    const auto upload = uploads_.find(const_cast<Texture*>(texture));
    if (upload != uploads_.end()) {
        drawing.hides = solidPixels(upload->second.solid, pixels(copy->from), pixels(copy->at));
    }
    return drawing;
}

void SdlRenderer::setDamageClip(const PixelRect* area) {
    if (area) {
        damageClip_ = SDL_Rect{area->x, area->y, area->w, area->h};
    } else {
        damageClip_.reset();
    }
}

bool SdlRenderer::copyUpright(Texture* texture, const SDL_Vertex (&q)[4]) {
    if (!texture || !uprightRect(q)) return false;
    const Upload* upload = uploadOf(*texture);
    if (!upload) return false;
    const std::optional<UprightCopy> copy = uprightCopy(q, upload->width, upload->height);
    if (!copy) return false;
    flush();
    batchTexture_ = nullptr;
    const SDL_Color c = q[0].color;
    // An opaque picture blended at full opacity covers what is below with its own colours, so
    // it is copied row by row instead of blended pixel by pixel.
    const bool covers = upload->opaque() && blend_ == BlendMode::Alpha && c.a == 255;
    clearUnlessCovered(covers ? &copy->at : nullptr);
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255;
    if (covers && plain && !copy->scaled && copySolidly(*upload, copy->from, copy->at)) {
        ++copies_;
        ++batches_;
        return true;
    }
    SDL_SetTextureBlendMode(upload->texture, covers ? SDL_BLENDMODE_NONE : sdlBlend(blend_));
    SDL_SetTextureColorMod(upload->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(upload->texture, c.a);
    SDL_RenderCopy(sdl_, upload->texture, &copy->from, &copy->at);
    queue(copy->at);
    SDL_SetTextureColorMod(upload->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(upload->texture, 255);
    copies_ += !copy->scaled;
    ++batches_;
    return true;
}

namespace {

SDL_Rect sdlRect(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

SDL_Rect boundsOf(const std::vector<SDL_Vertex>& vertices) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    const int left = static_cast<int>(std::floor(x0)) - 1,
              top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
            static_cast<int>(std::ceil(y1)) + 1 - top};
}

}  // namespace

void SdlRenderer::queue(const SDL_Rect& pixels) {
    const std::optional<SDL_Rect> clip = currentClip();
    SDL_Rect drawn = pixels;
    if (clip && !SDL_IntersectRect(&pixels, &*clip, &drawn)) return;
    queued_.push_back(drawn);
}

void SdlRenderer::drawQueuedUnder(const SDL_Rect& pixels) {
    for (const SDL_Rect& r : queued_) {
        if (!SDL_HasIntersection(&r, &pixels)) continue;
        SDL_RenderFlush(sdl_);
        queued_.clear();
        ++flushes_;
        return;
    }
}

bool SdlRenderer::copySolidly(const Upload& upload, const SDL_Rect& from, const SDL_Rect& at) {
    SDL_Surface* surface = pixelSurface();
    const std::optional<PixelLayout> layout = surface ? layoutOf(*surface->format) : std::nullopt;
    if (!layout || !copiesSolidInto(*layout)) return false;
    drawQueuedUnder(at);  // else SDL's queue, drawn later, would paint over it
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(upload.texture, nullptr, &texels, &pitch) != 0) return false;
    if (SDL_LockSurface(surface) == 0) {
        const std::optional<SDL_Rect> c = currentClip();
        const PixelRect clip =
            c ? PixelRect{c->x, c->y, c->w, c->h} : PixelRect{0, 0, surface->w, surface->h};
        copySolid({static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
                   surface->pitch / 4, *layout},
                  {static_cast<const uint32_t*>(texels), upload.width, upload.height, pitch / 4},
                  {from.x, from.y, from.w, from.h}, {at.x, at.y, at.w, at.h}, clip);
        SDL_UnlockSurface(surface);
    }
    SDL_UnlockTexture(upload.texture);
    return true;
}

SDL_Surface* SdlRenderer::pixelSurface() const {
    return software_->surface ? software_->surface : SDL_GetWindowSurface(software_->window);
}

bool SdlRenderer::drawsTurned(const Texture* texture, const SDL_Vertex (&q)[4]) const {
    // An upright sprite is SDL's scaled copy, which blends neighbouring texels; any other,
    // mirrored or half-turned, it would draw as triangles.
    if (!software_ || !texture || !oneColour(q) || softwareCopies(q)) return false;
    const SDL_Surface* surface = pixelSurface();
    return surface && layoutOf(*surface->format);
}

bool SdlRenderer::drawTilted(Texture* texture, const SDL_Vertex (&q)[4]) {
    if (!drawsTurned(texture, q)) return false;
    SDL_Surface* surface = pixelSurface();
    const Upload* upload = uploadOf(*texture);
    if (!upload) return false;
    std::optional<TiltedQuad> quad = turnedQuad(q, upload->width, upload->height);
    if (!quad) return false;
    quad->additive = blend_ == BlendMode::Additive;
    // What SDL has queued beneath this sprite is drawn first; the rest may wait in the queue.
    flush();
    batchTexture_ = nullptr;
    drawQueuedUnder(sdlRect(pixelsAround(*quad)));
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(upload->texture, nullptr, &texels, &pitch) != 0) return false;
    if (SDL_LockSurface(surface) == 0) {
        const std::optional<SDL_Rect> c = currentClip();
        const PixelRect clip =
            c ? PixelRect{c->x, c->y, c->w, c->h} : PixelRect{0, 0, surface->w, surface->h};
        drawTiltedQuad(
            {static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4,
             *layoutOf(*surface->format)},
            {static_cast<const uint32_t*>(texels), upload->width, upload->height, pitch / 4}, *quad,
            clip);
        SDL_UnlockSurface(surface);
    }
    SDL_UnlockTexture(upload->texture);
    ++batches_;
    return true;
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
    const Upload* made = batchTexture_ ? uploadOf(*batchTexture_) : nullptr;
    SDL_Texture* upload = made ? made->texture : nullptr;
    if (upload) SDL_SetTextureBlendMode(upload, sdlBlend(blend_));
    if (!batchTexture_ || upload) {
        SDL_RenderGeometry(sdl_, upload, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        queue(boundsOf(vertices_));
        ++batches_;
    }
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::pushClip(const Rect& world) {
    clearUnlessCovered(nullptr);
    flush();
    const PixelRect covered = pixelsCovered(world, viewport_);
    SDL_Rect r{covered.x, covered.y, covered.w, covered.h};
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

std::optional<SDL_Rect> SdlRenderer::currentClip() const {
    if (clips_.empty() && !damageClip_) return std::nullopt;
    SDL_Rect clip = clips_.empty() ? *damageClip_ : clips_.back();
    if (damageClip_ && !clips_.empty()) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&clip, &*damageClip_, &both)) both = SDL_Rect{0, 0, 0, 0};
        clip = both;
    }
    return clip;
}

void SdlRenderer::applyClip() {
    const std::optional<SDL_Rect> current = currentClip();
    if (!current) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    const SDL_Rect clip = *current;
    if (clip.w <= 0 || clip.h <= 0) {
        SDL_Rect nothing{-2, -2, 1, 1};  // an empty clip would mean "no clip" to SDL
        SDL_RenderSetClipRect(sdl_, &nothing);
    } else {
        SDL_RenderSetClipRect(sdl_, &clip);
    }
}

void SdlRenderer::endFrame() {
    clearUnlessCovered(nullptr);
    flush();
    batchTexture_ = nullptr;
    lastQuads_ = quads_;
    lastBatches_ = batches_;
    lastCopies_ = copies_;
    lastFlushes_ = flushes_;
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

// Only SDL's software renderer pays for scaling each sprite each frame and for its triangles;
// OpenGL does both as it draws. That renderer draws into the window's own pixels.
std::optional<SoftwarePixels> softwarePixels(std::string_view driver, SDL_Window* window) {
    if (driver != "software") return std::nullopt;
    return SoftwarePixels{window};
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
    const std::optional<SoftwarePixels> software = softwarePixels(name, window);
    return std::unique_ptr<WindowRenderer>(
        new WindowRenderer(std::make_unique<SdlRenderer>(r, kReleaseUploadedPixels, software),
                           window, r, hasVsync, software.has_value()));
}

WindowRenderer::~WindowRenderer() {
    recording_.clear();
    redraw_.forget();
    dropCanvas();
}

namespace {

Viewport reduced(const Viewport& v, float factor) {
    return {v.originX / factor, v.originY / factor, v.scaleX / factor, v.scaleY / factor};
}

PixelGrid gridOf(SDL_Surface* s) {
    return {static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

}  // namespace

PictureScale WindowRenderer::pictureScale(const Viewport& v) const {
    return target_->pictureScale(drawsChangesOnly_ ? reduced(v, canvasFactor(v.scaleX)) : v);
}

void WindowRenderer::dropCanvas() {
    canvas_.reset();
    stretch_.reset();
    if (canvasPixels_) SDL_FreeSurface(canvasPixels_);
    canvasPixels_ = nullptr;
}

SdlRenderer* WindowRenderer::canvasFor(float factor, SDL_Surface* window) {
    const int w = canvasSide(window->w, factor), h = canvasSide(window->h, factor);
    if (canvas_ && factor == canvasFactor_ && canvasPixels_->w == w && canvasPixels_->h == h &&
        canvasPixels_->format->format == window->format->format) {
        return canvas_.get();
    }
    dropCanvas();
    redraw_.forget();
    // The window's pictures were made at its own scale: the canvas uploads its own.
    target_->dropUploads();
    canvasPixels_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, window->format->format);
    SDL_Renderer* r = canvasPixels_ ? SDL_CreateSoftwareRenderer(canvasPixels_) : nullptr;
    if (!r) {
        log("render: [window] no %dx%d canvas (%s): drawn at the window's size", w, h,
            SDL_GetError());
        dropCanvas();
        return nullptr;
    }
    canvas_ = std::make_unique<SdlRenderer>(r, kReleaseUploadedPixels,
                                            SoftwarePixels{nullptr, canvasPixels_});
    canvasFactor_ = factor;
    stretch_.emplace(window->w, window->h, w, h, factor);
    log("render: [window] drawn on a %dx%d canvas, enlarged %.3f times", w, h, factor);
    return canvas_.get();
}

std::vector<PixelRect> WindowRenderer::drawChanges() {
    const float factor = canvasFactor(recording_.viewport().scaleX);
    SDL_Surface* window = factor > 1 ? SDL_GetWindowSurface(window_) : nullptr;
    // The canvas is enlarged pixel by pixel into a window of 32-bit pixels only.
    const bool fits = window && window->format->BytesPerPixel == 4;
    SdlRenderer* canvas = fits ? canvasFor(factor, window) : nullptr;
    if (!canvas) {
        if (canvas_) {
            dropCanvas();
            redraw_.forget();
        }
        return redraw_.showChanges(recording_, *target_);
    }
    recording_.setViewport(reduced(recording_.viewport(), factor));
    const std::vector<PixelRect> changed = redraw_.showChanges(recording_, *canvas);
    // SDL draws what it queued before its pixels are read.
    canvas->flushToPixels();
    const PixelRect whole{0, 0, window->w, window->h};
    std::vector<PixelRect> areas;
    for (const PixelRect& c : changed) {
        const PixelRect area = windowAreaOf(c, factor, whole);
        stretch_->stretch(gridOf(canvasPixels_), gridOf(window), area);
        areas.push_back(area);
    }
    const PixelRect canvasWhole{0, 0, canvasPixels_->w, canvasPixels_->h};
    if (changed == std::vector<PixelRect>{canvasWhole}) return {whole};
    return areas;
}

void WindowRenderer::endFrame() {
    showHeldFrame();  // one the runner did not ask for goes before this one is drawn over it
    const bool shot = !pendingShot_.empty();
    // A shot reads the pixels before the present, so that frame is drawn whole.
    if (shot) redraw_.forget();
    std::vector<PixelRect> areas;
    if (drawsChangesOnly_) {
        areas = drawChanges();
        presented_ = !areas.empty();
    } else {
        presented_ = redraw_.show(recording_, *target_);
    }
    recording_.clear();
    if (shot) {
        lastShotWritten_ = target_->saveScreenshot(pendingShot_);
        pendingShot_.clear();
    }
    if (vsync_ || !shownOne_) {
        if (presented_) present(areas);
        shownOne_ = true;
        return;
    }
    // SDL draws what it queued now, so showing the frame later only sends its pixels.
    SDL_RenderFlush(sdl_);
    frameHeld_ = true;
    if (presented_) heldAreas_ = std::move(areas);
}

bool WindowRenderer::showHeldFrame() {
    if (!frameHeld_) return false;
    frameHeld_ = false;
    if (heldAreas_) present(*heldAreas_);
    heldAreas_.reset();
    return true;
}

void WindowRenderer::present(const std::vector<PixelRect>& areas) {
    const Size size = outputSize();
    const PixelRect whole{0, 0, static_cast<int>(size.width), static_cast<int>(size.height)};
    if (areas.empty() || contains(areas.front(), whole)) {
        SDL_RenderPresent(sdl_);
        return;
    }
    SDL_RenderFlush(sdl_);
    std::vector<SDL_Rect> rects;
    for (const PixelRect& a : areas) rects.push_back({a.x, a.y, a.w, a.h});
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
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
