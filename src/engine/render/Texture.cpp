// Pictures in memory.
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {
namespace {

// One total, shared by all textures, of the bytes in their own pixels and in their resamples.
// Whatever stores or drops either form must adjust it in step, or the destructor's subtraction
// leaves it wrong. Being atomic, it stays right when textures change on several threads.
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

Ref<Texture> Texture::createResampled(Image resampled, int width, int height,
                                      const std::string& name, PixelSource source) {
    if (!resampled.valid() || width <= 0 || height <= 0) {
        log("texture: [%s] no pixels (%dx%d resampled, %zu bytes)", name.c_str(), resampled.width,
            resampled.height, resampled.rgba.size());
        return nullptr;
    }
    Ref<Texture> texture(new Texture(Image{}, name));
    // The constructor took 0 x 0 from the empty image, so the picture's real size is set here, not
    // the resample's.
    texture->width_ = width;
    texture->height_ = height;
    texture->source_ = std::move(source);
    // Counted before the move below, which takes the bytes out of `resampled`.
    bytesHeld += resampled.rgba.size();
    texture->resampled_ = std::move(resampled);
    return texture;
}

Texture::Texture(Image image, std::string name)
    : width_(image.width), height_(image.height), name_(std::move(name)) {
    holdImage(std::move(image));
}

Texture::~Texture() {
    if (uploadOwner_) uploadOwner_->forgetTexture(*this);
    bytesHeld -= image_.rgba.size() + resampled_.rgba.size();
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
    // A picture decoded at another size is refused, because width_ and height_ stay as they were
    // set at creation.
    if (!again || again->width != width_ || again->height != height_ || !again->valid()) {
        log("texture: [%s] its pixels cannot be decoded again", name_.c_str());
        return nullptr;
    }
    holdImage(std::move(*again));
    return &image_;
}

Image Texture::takeResampled(int width, int height) {
    Image taken = std::move(resampled_);
    resampled_ = Image{};
    // Subtracted even when the size does not match, since the resample is dropped then too.
    bytesHeld -= taken.rgba.size();
    return taken.width == width && taken.height == height ? std::move(taken) : Image{};
}

void Texture::releasePixels() {
    // Without a source the pixels stay, as pixels() could not bring them back.
    if (source_) holdImage(Image{});
}

}  // namespace engine
