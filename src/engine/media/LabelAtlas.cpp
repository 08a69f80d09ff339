// Text from a glyph atlas.
#include "engine/media/LabelAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Quad.h"
#include "engine/scene/TextureCache.h"

namespace engine {

// Maps each byte of a string to a fixed-size cell of an atlas picture and draws one quad for each
// byte that has a cell. Both ways of creating a label end in createWithTexture, which fills in the
// texture, cell size and start character before it calls setString, because the content size is
// computed from the cell size. Drawing works out the cells again from the stored text on each
// call, so a text change has no glyph data to refresh.
bool atlasCellFor(char c, char start, int cellWidth, int cellHeight, Size atlas, Rect* cell) {
    // Both values pass through unsigned char, so bytes above 127 count upward even where char is
    // signed.
    int index = static_cast<unsigned char>(c) - static_cast<unsigned char>(start);
    // Integer division ignores a partial cell at the edge: a width of 100 with 16 pixel cells
    // gives 6 per row.
    int perRow = cellWidth > 0 ? static_cast<int>(atlas.width) / cellWidth : 0;
    int rows = cellHeight > 0 ? static_cast<int>(atlas.height) / cellHeight : 0;
    // The perRow test must come before the division. With start "0" and 6 cells of 16 by 16 per
    // row, "A" has index 17, so it lands in column 5, row 2, at pixel (80, 32).
    if (index < 0 || perRow <= 0 || index / perRow >= rows) return false;
    *cell = Rect{static_cast<float>((index % perRow) * cellWidth),
                 static_cast<float>((index / perRow) * cellHeight), static_cast<float>(cellWidth),
                 static_cast<float>(cellHeight)};
    return true;
}

LabelAtlas::LabelAtlas() {
    setAnchorPoint({0, 0});
}

Ref<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& atlasFile,
                                   int cellWidth, int cellHeight, char startChar) {
    Ref<Texture> atlas = TextureCache::instance().addImage(atlasFile);
    if (!atlas) return nullptr;
    return createWithTexture(text, atlas, cellWidth, cellHeight, startChar);
}

Ref<LabelAtlas> LabelAtlas::createWithTexture(const std::string& text, Ref<Texture> atlas,
                                              int cellWidth, int cellHeight, char startChar) {
    if (!atlas || cellWidth <= 0 || cellHeight <= 0) {
        log("label: [atlas] needs a texture and positive cell sizes");
        return nullptr;
    }
    Ref<LabelAtlas> label = makeRef<LabelAtlas>();
    label->atlas_ = atlas;
    label->cellWidth_ = cellWidth;
    label->cellHeight_ = cellHeight;
    label->start_ = startChar;
    label->setString(text);
    return label;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    // The width counts bytes, including those without a cell: three bytes at 16 pixels give 48.
    setContentSize({static_cast<float>(cellWidth_ * static_cast<int>(text_.size())),
                    static_cast<float>(cellHeight_)});
}

// A character outside the atlas keeps its place and draws nothing.
void LabelAtlas::draw(Renderer& renderer, const AffineTransform& world, const Tint& tint) {
    if (!atlas_ || tint.opacity == 0) return;
    Color4B color = tintColor(tint.color, tint.opacity);
    for (size_t i = 0; i < text_.size(); ++i) {
        Rect cell;
        if (!atlasCellFor(text_[i], start_, cellWidth_, cellHeight_, atlas_->getContentSize(),
                          &cell)) {
            continue;
        }
        Vertex quad[4];
        Rect local{static_cast<float>(i) * cellWidth_, 0, static_cast<float>(cellWidth_),
                   static_cast<float>(cellHeight_)};
        makeQuad(quad, world, local, regionUV(cell, atlas_->getContentSize(), false, false, false),
                 color);
        renderer.drawQuad(atlas_.get(), quad);
    }
}

void LabelAtlas::dumpFields(nlohmann::json& out) const {
    Node::dumpFields(out);
    out["text"] = text_;
    if (atlas_) out["image"] = atlas_->getName();
}

}  // namespace engine
