// The drawing interface every node draws through. A window and the headless software target
// are two implementations of it; node code never knows which one it has.
#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {

class Texture;

// One corner of a textured quad: world (design) position, colour with opacity, texture
// coordinates as fractions of the texture.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 uv;
};

// Where the design area lands on the output: pixel = origin + (x * scaleX, -y * scaleY).
struct Viewport {
    float originX = 0;
    float originY = 0;  // pixel row of design y = 0
    float scaleX = 1;
    float scaleY = 1;
};

// The scale a renderer uploads pictures at: the viewport's own for one that resamples each
// picture once (SDL's software renderer), 1 for one that scales as it draws.
struct PictureScale {
    float x = 1;
    float y = 1;
    bool operator==(const PictureScale&) const = default;
};

// How drawn colours combine with what is already there: normal alpha blending, or adding
// (glows and sparks).
enum class BlendMode { Alpha, Additive };

class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual Size outputSize() const = 0;
    void setViewport(const Viewport& v) { viewport_ = v; }
    const Viewport& viewport() const { return viewport_; }
    virtual PictureScale pictureScale(const Viewport&) const { return {}; }

    virtual void beginFrame(Color4B clear) = 0;
    // Corners in the order lower left, lower right, upper left, upper right. A null texture
    // fills with the vertex colours.
    virtual void drawQuad(Texture* texture, const Vertex (&quad)[4]) = 0;
    // Applies to the quads drawn after it; every frame starts with Alpha.
    virtual void setBlendMode(BlendMode mode) = 0;
    // Clips drawing to a world-space rectangle intersected with the current clip.
    virtual void pushClip(const Rect& world) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;
    // Writes the last finished frame as a PNG; false (and a log line) on failure.
    virtual bool saveScreenshot(const std::string& path) = 0;

  protected:
    Viewport viewport_;
};

}  // namespace engine
