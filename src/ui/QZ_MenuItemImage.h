// The game's button: an image menu item that clicks when tapped, runs its handler one frame
// after the tap, ignores further taps until then, and keeps replacement images centred.
#pragma once

#include <string>

#include "engine/scene/MenuItemImage.h"

class QZ_MenuItemImage : public engine::MenuItemImage {
  public:
    static constexpr const char* kClickSound = "sounds/buttonEff.mp3";

    // The selected and disabled names may be empty. nullptr (and a log line) when a named
    // picture is missing.
    static engine::Ref<QZ_MenuItemImage> create(const std::string& normal,
                                                const std::string& selected,
                                                const std::string& disabled, Handler handler);
    static engine::Ref<QZ_MenuItemImage> create(const std::string& normal,
                                                const std::string& selected, Handler handler) {
        return create(normal, selected, "", std::move(handler));
    }
    const char* typeName() const override { return "QZ_MenuItemImage"; }

    // Each replaces the picture as the engine's item does, then centres it on the normal
    // picture, so pressed and disabled pictures of another size stay in place.
    void setNormalImage(engine::Ref<engine::Node> image) override;
    void setSelectedImage(engine::Ref<engine::Node> image) override;
    void setDisabledImage(engine::Ref<engine::Node> image) override;

    // Whether a tap clicks (on by default).
    void setPlayEffect(bool play) { playEffect_ = play; }
    bool isPlayEffect() const { return playEffect_; }

    void activate() override;

  private:
    void centre(engine::Node* image) const;
    void deferredCallback();

    bool playEffect_ = true;
};
