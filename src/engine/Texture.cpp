// Pictures in memory.
#include "engine/Texture.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/SdlRenderer.h"

namespace engine {

Ref<Texture> Texture::createFromSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        log("texture: [%s] conversion failed: %s", name.c_str(), SDL_GetError());
        return nullptr;
    }
    return Ref(new Texture(rgba, name));
}

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), name_(std::move(name)), width_(surface->w), height_(surface->h) {}

Texture::~Texture() {
    if (uploadOwner_) uploadOwner_->forgetTexture(*this);
    SDL_FreeSurface(surface_);
}

}  // namespace engine
