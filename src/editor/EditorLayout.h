// The level editor screen's layout and look, shared by its files: where each part of the screen
// stands, in design units, and its colours.
#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/LayerColor.h"
#include "play/rules/GridGeometry.h"

namespace editor {

// The screen from the top: the pack's line and the status line, the grid (its top row hangs
// from kGridTop as the board's hangs from the window's top), the palette, two rows of buttons,
// the level list, the level's problems and its check, and the help lines.
inline constexpr float kScreenWidth = 720;
// The lines of words start this far from the left edge and keep as far from the right.
inline constexpr float kLineMargin = 20;
inline constexpr float kTitleY = 1250;
inline constexpr float kStatusY = 1208;
inline constexpr float kGridTop = 1175;
inline constexpr int kRowsShown = 12;
inline constexpr float kGridBottom = kGridTop - kRowsShown * kRowPitch;
inline constexpr float kPaletteY = 395;
inline constexpr float kPaletteStep = 78;
inline constexpr int kSwatchesPerRow = 9;
inline constexpr float kButtonsY = 236;
inline constexpr float kButtonsStep = 50;
inline constexpr float kButtonHeight = 44;
inline constexpr int kButtonsPerRow = 7;
inline constexpr float kListY = 152;
inline constexpr int kListShown = 7;
inline constexpr float kProblemsY = 118;
inline constexpr float kCheckY = 92;
inline constexpr float kHelpY = 64;
inline constexpr float kHelpStep = 22;
inline constexpr float kTextSize = 24;
inline constexpr float kSmallText = 17;

inline constexpr engine::Color4B kBackdrop{28, 36, 52, 255};
inline constexpr engine::Color4B kCellBack{44, 56, 78, 255};
inline constexpr engine::Color4B kCursorBack{240, 200, 60, 150};
inline constexpr engine::Color4B kButtonBack{70, 96, 140, 255};
inline constexpr engine::Color4B kChosenBack{240, 200, 60, 255};
inline constexpr engine::Color3B kProblemInk{255, 120, 100};

// A box of colour with words in its middle, its bottom left corner at `at`.
engine::Ref<engine::LayerColor> box(engine::Vec2 at, engine::Size size, engine::Color4B colour,
                                    const std::string& words, float textSize);

}  // namespace editor
