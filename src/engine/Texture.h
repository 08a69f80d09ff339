// A picture in memory (an SDL surface in 32-bit RGBA) with its pixel size. The renderer
// uploads it on first use and keeps the upload until the texture or the renderer goes.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRenderer;

class Texture : public RefCounted {
  public:
    // Takes ownership of the surface (converted to RGBA 8888); nullptr for a null surface.
    static Ref<Texture> createFromSurface(SDL_Surface* surface, const std::string& name);
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    const std::string& getName() const { return name_; }
    SDL_Surface* getSurface() const { return surface_; }

  private:
    friend class SdlRenderer;
    Texture(SDL_Surface* surface, std::string name);
    SDL_Surface* surface_;
    std::string name_;
    int width_;
    int height_;
    SDL_Texture* upload_ = nullptr;
    SdlRenderer* uploadOwner_ = nullptr;
};

}  // namespace engine
