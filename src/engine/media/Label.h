// Text rendered from a TrueType font. "Arial" maps to the metric-compatible Liberation Sans
// (from the asset root's fonts folder, else the system copy). The text is rendered white and
// tinted with the node colour, so a colour change costs no new rendering.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class Label : public Sprite {
  public:
    // nullptr (and a log line) when no font can be opened.
    static Ref<Label> create(const std::string& text, const std::string& fontName, float fontSize,
                             Size dimensions = {}, TextAlignment alignment = TextAlignment::Center);
    Label() = default;
    const char* typeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // A width above 0 wraps lines at that width; a height above 0 fixes the content height.
    void setDimensions(Size dimensions);
    void setAlignment(TextAlignment alignment);

    // The font file a font name resolves to, or "" when none exists.
    static std::string fontPathFor(const std::string& fontName);
    // Closes every open font; the runner calls it before shutting SDL_ttf down.
    static void closeFonts();

    void dumpFields(nlohmann::json& out) const override;

  private:
    bool render();
    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace engine
