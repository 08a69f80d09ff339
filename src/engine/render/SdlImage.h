// The SDL side of pictures: surfaces from SDL_image and SDL_ttf turned into the engine's own
// images and textures. Only the decoding backends (the texture cache, labels) include it.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

// Takes ownership of the surface and frees it. Nothing for a null surface; nothing (and a log
// line naming `name`) when it cannot be converted to RGBA.
std::optional<Image> imageFromSurface(SDL_Surface* surface, const std::string& name);
// The same, made into a texture; nullptr when there is no image.
Ref<Texture> textureFromSurface(SDL_Surface* surface, const std::string& name);

}  // namespace engine
