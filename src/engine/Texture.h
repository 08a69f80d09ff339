// A picture in memory (the engine's RGBA image) with its pixel size. The renderer uploads it on
// first use and keeps the upload until the texture or the renderer goes.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace engine {

class SdlRenderer;

class Texture : public RefCounted {
  public:
    // nullptr (and a log line naming the texture) for an image without valid pixels.
    static Ref<Texture> create(Image image, const std::string& name);
    ~Texture() override;

    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    Size getContentSize() const {
        return {static_cast<float>(image_.width), static_cast<float>(image_.height)};
    }
    const std::string& getName() const { return name_; }

  private:
    friend class SdlRenderer;
    Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}
    Image image_;
    std::string name_;
    // The renderer holding this texture's upload, told when the texture goes.
    SdlRenderer* uploadOwner_ = nullptr;
};

}  // namespace engine
