// A bubble on the board or in the cannon: a sprite that knows its kind and its grid cell.
#pragma once

#include "engine/scene/Sprite.h"
#include "play/rules/BubbleColor.h"

class Bubble : public engine::Sprite {
  public:
    // An empty bubble (no picture yet), kind BUBBLE_NONE, off the board (row and column -1).
    static engine::Ref<Bubble> create();
    // A bubble showing `kind`'s picture, centred on its position; none (logged by the sprite
    // loader) when the picture is missing or the kind has none.
    static engine::Ref<Bubble> createWithKind(BUBBLE_COLOR kind);

    const char* typeName() const override { return "Bubble"; }
    void dumpFields(nlohmann::json& out) const override;

    // Plain accessors: setting the kind does not change the picture.
    void setBubbleColor(BUBBLE_COLOR kind) { kind_ = kind; }
    BUBBLE_COLOR getBubbleColor() const { return kind_; }
    void setRowIndex(int row) { row_ = row; }
    int getRowIndex() const { return row_; }
    void setColumnIndex(int col) { col_ = col; }
    int getColumnIndex() const { return col_; }

  private:
    int row_ = -1;
    int col_ = -1;
    BUBBLE_COLOR kind_ = BUBBLE_NONE;
};
