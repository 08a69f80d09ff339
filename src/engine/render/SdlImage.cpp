// SDL surfaces into engine images.
#include "engine/render/SdlImage.h"

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The surface's pixels converted straight into the image's own bytes: no converted surface is
// held beside the decoded one and the image. False for what only a surface's conversion gets
// right: a palette, or a colour key (its colour becomes transparent).
bool convertInto(SDL_Surface* surface, Image& image) {
    if (SDL_ISPIXELFORMAT_INDEXED(surface->format->format) || SDL_HasColorKey(surface)) {
        return false;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const bool converted =
        SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                          surface->pitch, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                          surface->w * 4) == 0;
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return converted;
}

}  // namespace

std::optional<Image> imageFromSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface) return std::nullopt;
    Image image;
    image.width = surface->w;
    image.height = surface->h;
    image.rgba.resize(image.byteCount());
    if (convertInto(surface, image)) {
        SDL_FreeSurface(surface);
        return image;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        log("texture: [%s] conversion failed: %s", name.c_str(), SDL_GetError());
        return std::nullopt;
    }
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    // The surface's rows may be padded; the image's are not.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + y * row,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    row);
    SDL_FreeSurface(rgba);
    return image;
}

Ref<Texture> textureFromSurface(SDL_Surface* surface, const std::string& name) {
    std::optional<Image> image = imageFromSurface(surface, name);
    return image ? Texture::create(std::move(*image), name) : nullptr;
}

}  // namespace engine
