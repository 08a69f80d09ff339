// The numbers over the play field: the top bar with the gold beside its icon, the score box and
// the pause button; the level plate; and the pictures that float up from the board when points
// are won and when a big shot is praised. The shown score counts up one point per tick toward
// the real score, so a big award rolls in rather than jumps. The game scene holds one and
// forwards its scoring methods here; the bar and the plate are children of that scene.
#pragma once

#include <limits>

#include "engine/media/LabelAtlas.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "play/rules/ScreenFit.h"

class Hud {
  public:
    // The bar along the top of `scene` with the gold icon, the gold, the score box and `pause`;
    // the score box starts at 0 and the gold shows `gold`, the stored gold the level starts
    // with. False when a picture is missing.
    bool buildBar(engine::Node& scene, engine::Ref<engine::MenuItem> pause, int gold);
    // The plate showing the level number `level`; false when a picture is missing.
    bool buildLevelPlate(engine::Node& scene, int level);

    // An award is about to be added: the shown score jumps to `total`, the score before it, and
    // rolls on from there at the next tick.
    void jumpTo(int total) { shownScore_ = total; }
    // One tick: the shown score counts one point up toward `score`, and the gold label shows
    // `gold`. A label takes new text only when its number changes.
    void tick(int score, int gold);
    // A nut collected: the gold label shows at once the gold the level started with plus
    // `nuts`; the next tick shows the stored gold again.
    void showNuts(int nuts) { gold_.show(startGold_ + nuts); }

    // A number picture on the board swells in, then rises and fades away; moved the least that
    // keeps it whole on the screen below the top bar all the while.
    void floatPoints(engine::Sprite& picture) const;
    // The praise of `frame` at `point` on `board`, with its voice `sound`, rising the same way
    // and kept in view the same way.
    void praise(engine::Node& board, engine::Vec2 point, const char* frame,
                const char* sound) const;

    int shownScore() const { return shownScore_; }
    engine::Sprite* goldIcon() const { return goldIcon_.get(); }
    engine::LabelAtlas* scoreLabel() const { return score_.label.get(); }
    engine::LabelAtlas* goldLabel() const { return gold_.label.get(); }
    engine::LabelAtlas* levelLabel() const { return level_.label.get(); }

  private:
    engine::Vec2 onScreen(const engine::Node& board, engine::Vec2 point, const FloatUp& path) const;

    // A digit label and the number its text shows; a label never built shows nothing.
    struct Number {
        engine::Ref<engine::LabelAtlas> label;
        int shown = 0;
        bool make(int n, const char* atlas, int glyphWidth);
        void show(int n);
    };

    engine::Ref<engine::Sprite> goldIcon_;
    Number score_;
    Number gold_;
    Number level_;
    int shownScore_ = 0;
    int startGold_ = 0;
    // Until the bar is built nothing covers the top of the screen.
    float barBottom_ = std::numeric_limits<float>::infinity();
};
