// Pictures in memory.
#include "engine/Texture.h"

#include <atomic>

#include "engine/Log.h"
#include "engine/SdlRenderer.h"

namespace engine {
namespace {

// Keeps each picture's decoded pixels and a running byte total over the textures alive. Pixels are
// swapped through holdImage, which keeps that total in step, and the destructor takes out what is
// left. Dropped pixels are decoded again through source_ when next asked for.
std::atomic<std::size_t> bytesHeld{0};

}  // namespace

Ref<Texture> Texture::create(Image image, const std::string& name) {
    if (!image.valid()) {
        log("texture: [%s] no pixels (%dx%d, %zu bytes)", name.c_str(), image.width, image.height,
            image.rgba.size());
        return nullptr;
    }
    return Ref(new Texture(std::move(image), name));
}

Texture::Texture(Image image, std::string name)
    : width_(image.width), height_(image.height), name_(std::move(name)) {
    holdImage(std::move(image));
}

Texture::~Texture() {
    if (uploadOwner_) uploadOwner_->forgetTexture(*this);
    bytesHeld -= image_.rgba.size();
}

std::size_t Texture::pixelBytesHeld() {
    return bytesHeld;
}

void Texture::holdImage(Image image) {
    bytesHeld -= image_.rgba.size();
    image_ = std::move(image);
    bytesHeld += image_.rgba.size();
}

Image* Texture::pixels() {
    if (hasPixels()) return &image_;
    std::optional<Image> again = source_ ? source_() : std::nullopt;
    // A second decode of another size is refused, since width_ and height_ were fixed at
    // construction.
    if (!again || again->width != width_ || again->height != height_ || !again->valid()) {
        log("texture: [%s] its pixels cannot be decoded again", name_.c_str());
        return nullptr;
    }
    holdImage(std::move(*again));
    return &image_;
}

void Texture::releasePixels() {
    // Without source_ the pixels could not be brought back, so they stay.
    if (source_) holdImage(Image{});
}

}  // namespace engine
