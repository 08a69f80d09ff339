// Text from a glyph atlas: character c draws the cell (c - start character), cells counted
// left to right, then top to bottom across the atlas image; so with start "0", ":" is the
// eleventh cell.
#pragma once

#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// The cell a character draws, as a pixel rectangle of the atlas (y down); false when the
// character lies outside the atlas.
bool atlasCellFor(char c, char start, int cellWidth, int cellHeight, Size atlas, Rect* cell);

class LabelAtlas : public Node {
  public:
    // nullptr (and a log line) when the atlas picture is missing.
    static Ref<LabelAtlas> create(const std::string& text, const std::string& atlasFile,
                                  int cellWidth, int cellHeight, char startChar);
    static Ref<LabelAtlas> createWithTexture(const std::string& text, Ref<Texture> atlas,
                                             int cellWidth, int cellHeight, char startChar);
    LabelAtlas();
    const char* typeName() const override { return "LabelAtlas"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void draw(Renderer& renderer, const AffineTransform& world, const Tint& tint) override;
    void dumpFields(nlohmann::json& out) const override;

  private:
    Ref<Texture> atlas_;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    char start_ = '0';
    std::string text_;
};

}  // namespace engine
