// Pictures in memory.
#include "engine/Texture.h"

#include "engine/Log.h"
#include "engine/SdlRenderer.h"

namespace engine {

Ref<Texture> Texture::create(Image image, const std::string& name) {
    if (!image.valid()) {
        log("texture: [%s] no pixels (%dx%d, %zu bytes)", name.c_str(), image.width, image.height,
            image.rgba.size());
        return nullptr;
    }
    return Ref(new Texture(std::move(image), name));
}

Texture::~Texture() {
    if (uploadOwner_) uploadOwner_->forgetTexture(*this);
}

}  // namespace engine
