// SDL surfaces into engine images.
#include "engine/render/SdlImage.h"

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

std::optional<Image> imageFromSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        log("texture: [%s] conversion failed: %s", name.c_str(), SDL_GetError());
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(image.byteCount());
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
