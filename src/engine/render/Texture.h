// A picture with its pixel size. Its pixels (the engine's RGBA image) are uploaded by the
// renderer on first use, and the upload is kept until the texture or the renderer goes. A texture
// that knows where its pixels come from (a picture file) lets a window renderer free them once
// uploaded, so the picture is held once, and decodes them again if another upload needs them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace engine {

class SdlRenderer;
class Texture;

// What holds textures' uploads (a window's renderer), told when one of them goes.
class TextureUploads {
  public:
    virtual void forgetTexture(Texture& texture) = 0;

  protected:
    ~TextureUploads() = default;
};

class Texture : public RefCounted {
  public:
    // Decodes the pixels anew; nothing when they cannot be had any more (the file went).
    using PixelSource = std::function<std::optional<Image>()>;

    // nullptr (and a log line naming the texture) for an image without valid pixels.
    static Ref<Texture> create(Image image, const std::string& name);
    // A picture of width x height held only as its resample for a renderer's upload (made off
    // the main thread while it was preloaded); its own pixels come from `source` when asked for.
    static Ref<Texture> createResampled(Image resampled, int width, int height,
                                        const std::string& name, PixelSource source);
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    const std::string& getName() const { return name_; }

    // Set by the loader of a picture file; without one the pixels are never freed.
    void setPixelSource(PixelSource source) { source_ = std::move(source); }
    bool hasPixels() const { return image_.valid(); }
    // The pixels held; empty once a window's renderer has freed them.
    const Image& image() const { return image_; }
    // The bytes of decoded pixels all textures hold now; for the memory benchmark.
    static std::size_t pixelBytesHeld();

  private:
    friend class SdlRenderer;
    Texture(Image image, std::string name);
    // The pixels, decoded again from the source when they were freed; nullptr when that fails.
    Image* pixels();
    // The resample made beforehand, handed over for an upload of that size; empty when there
    // is none of that size (one of another size is dropped: the renderer's scale changed).
    Image takeResampled(int width, int height);
    // Frees the pixels when the source can give them back.
    void releasePixels();
    void holdImage(Image image);

    Image image_;
    Image resampled_;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    PixelSource source_;
    // The renderer holding this texture's upload, told when the texture goes.
    TextureUploads* uploadOwner_ = nullptr;
};

}  // namespace engine
