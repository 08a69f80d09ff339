// The aim preview: while the player aims, a dotted line along the path the shot would fly, with
// its wall rebounds, and a ring around the cell it would come to rest in (for a shot that touches
// gold, the last gold cell it follows into), drawn in the node's colour (white; the hint tints
// its own). The path is the real flight, snap and gold step (the same probe the bot plans with),
// so a shot fired along it, by touch or by the fire key, ends there.
// It draws nothing with the preview off, while nobody aims, for the line bomb (which never
// lands), and while the board is still settling (a clear stepping, a ripple under way), whose
// bubbles the shot may meet elsewhere than where they stand now.
#pragma once

#include <optional>
#include <vector>

#include "engine/Node.h"
#include "play/rules/BoardBubble.h"
#include "play/rules/ShotProbe.h"
#include "play/scene/PlayOptions.h"

class GameScene;

class AimPreview : public engine::Node {
  public:
    // Follows the player's option; a guide given its own mode (the hint) keeps that one.
    static engine::Ref<AimPreview> create(GameScene& scene,
                                          std::optional<AimPreviewMode> mode = std::nullopt);
    AimPreview(GameScene& scene, std::optional<AimPreviewMode> mode) : scene_(scene), mode_(mode) {}
    const char* typeName() const override { return "AimPreview"; }

    // The finger aims toward `touch` (scene coordinates); the next drawing follows it.
    void aimAt(engine::Vec2 touch);
    // The finger is gone: nothing is drawn until it aims again.
    void stop();
    bool isAiming() const { return aiming_; }

    // Works the path out for the board as it stands. Drawing calls it, because what is drawn
    // last before the next touch is delivered is exactly the board a release would fire into.
    void refresh();
    // What the last refresh shows: the line's corners in scene coordinates (the cannon, each
    // rebound shown, the end), and the outlined cell.
    const std::vector<engine::Vec2>& path() const { return path_; }
    std::optional<RowCol> outlinedCell() const { return cell_; }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& world,
              const engine::Tint& tint) override;

  private:
    void drawDots(engine::Renderer& renderer, const engine::AffineTransform& world,
                  engine::Color4B colour) const;
    void drawRing(engine::Renderer& renderer, const engine::AffineTransform& world,
                  engine::Color4B colour) const;

    GameScene& scene_;
    std::optional<AimPreviewMode> mode_;
    bool aiming_ = false;
    engine::Vec2 touch_;
    // Kept between frames so a frame's work allocates nothing.
    BoardBubbleList bubbles_;
    std::vector<engine::Vec2> turns_;
    std::vector<engine::Vec2> path_;
    std::optional<RowCol> cell_;
    engine::Vec2 cellCentre_;
};
