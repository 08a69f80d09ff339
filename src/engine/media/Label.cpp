// Text rendered from TrueType fonts.
#include "engine/media/Label.h"

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/SdlImage.h"

namespace engine {

namespace {

// Draws a string into a texture with SDL_ttf and shows it as a sprite. A label stores its text,
// font, box and alignment, and render() rebuilds the texture from them at creation and after a
// change. Opened fonts are shared between labels through one table, which keeps them until
// closeFonts() empties it.
constexpr const char* kSansAsset = "fonts/LiberationSans-Regular.ttf";
constexpr const char* kSansSystem =
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// Owns the open fonts, keyed by path and pixel-rounded size. The map is built on first use.
std::map<std::pair<std::string, int>, TTF_Font*>& openFonts() {
    static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    return fonts;
}

TTF_Font* fontFor(const std::string& path, int size) {
    // SDL_ttf is started by the first label that needs a font; a failed start is tried again on
    // the next call.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("label: [ttf] cannot start SDL_ttf: %s", TTF_GetError());
        return nullptr;
    }
    auto key = std::make_pair(path, size);
    auto& fonts = openFonts();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        log("label: [%s] cannot open font: %s", path.c_str(), TTF_GetError());
        // Failures are not stored, so a later call tries the file again.
        return nullptr;
    }
    fonts[key] = font;
    return font;
}

}  // namespace

std::string Label::fontPathFor(const std::string& fontName) {
    FileUtils& files = FileUtils::instance();
    std::string asset = fontName;
    // "Arial" and an empty name select the bundled sans font. A name without a dot, such as
    // "Title", becomes "fonts/Title.ttf"; one with a dot is looked up as given.
    if (fontName == "Arial" || fontName.empty()) {
        asset = kSansAsset;
    } else if (fontName.find('.') == std::string::npos) {
        asset = "fonts/" + fontName + ".ttf";
    }
    std::string path = files.fullPathForFilename(asset);
    // Whatever name was asked for, the system sans font stands in when the lookup fails. The
    // result is empty if that is absent too.
    if (path.empty() && std::filesystem::exists(kSansSystem)) path = kSansSystem;
    return path;
}

void Label::closeFonts() {
    // Labels already rendered keep their textures; the next render() opens its font again.
    for (auto& [key, font] : openFonts()) TTF_CloseFont(font);
    openFonts().clear();
}

Ref<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize,
                         Size dimensions, TextAlignment alignment) {
    Ref<Label> label = makeRef<Label>();
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->alignment_ = alignment;
    // The first render happens here, so a caller gets either a label with a texture or nullptr.
    if (!label->render()) return nullptr;
    return label;
}

void Label::setString(const std::string& text) {
    // Rendering makes a new texture, so setting the same text again is skipped.
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    render();
}

void Label::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    render();
}

bool Label::render() {
    std::string path = fontPathFor(fontName_);
    // Sizes are rounded to whole numbers: 17.6 and 18.2 both use the entry for 18.
    TTF_Font* font =
        path.empty() ? nullptr : fontFor(path, static_cast<int>(std::lround(fontSize_)));
    if (!font) {
        log("label: [%s] no font", fontName_.c_str());
        return false;
    }
    // A wrap width of 0 makes SDL_ttf break lines only at newlines.
    int wrap = dimensions_.width > 0 ? static_cast<int>(dimensions_.width) : 0;
    // The font object is shared, so the alignment left by another label has to be overwritten
    // before each render.
    TTF_SetFontWrappedAlign(font, alignment_ == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : alignment_ == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                       : TTF_WRAPPED_ALIGN_CENTER);
    // SDL_ttf cannot render an empty string; a single space keeps the line height.
    const std::string& shown = text_.empty() ? std::string(" ") : text_;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    Ref<Texture> texture = textureFromSurface(surface, "label:" + fontName_);
    if (!texture) {
        log("label: [%s] cannot render text: %s", fontName_.c_str(), TTF_GetError());
        return false;
    }
    Size natural = texture->getContentSize();
    setTexture(texture);
    // A fixed box keeps the text's natural size and places it by the alignment, top first.
    if (dimensions_.width > 0 || dimensions_.height > 0) {
        // An unset side of the box takes the text's own size, which leaves no spare room to align
        // in on that axis.
        Size box{dimensions_.width > 0 ? dimensions_.width : natural.width,
                 dimensions_.height > 0 ? dimensions_.height : natural.height};
        float dx = alignment_ == TextAlignment::Left    ? 0
                   : alignment_ == TextAlignment::Right ? box.width - natural.width
                                                        : (box.width - natural.width) / 2;
        setContentSize(box);
        // The offset is measured from the centred position. In a box 200 wide, text 80 wide moves
        // by -60 for left, 0 for centre and +60 for right; a box 50 high lifts text 20 high by 15,
        // to the top.
        setDrawOffset({dx - (box.width - natural.width) / 2, (box.height - natural.height) / 2});
    }
    return true;
}

void Label::dumpFields(nlohmann::json& out) const {
    Sprite::dumpFields(out);
    out["text"] = text_;
}

}  // namespace engine
