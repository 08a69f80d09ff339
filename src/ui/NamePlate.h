// The plate a level pack's name stands on, on the title and on the map: the pack's words in the
// ink of the dialogs' printed texts, shrunk to fit on the plate.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "ui/LevelSet.h"

namespace ui {

inline constexpr const char* kNamePlate = "pack_name_plate.png";
// The words' tag on the plate.
inline constexpr int kNamePlateWordsTag = 1;

// The pack's name, and "by AUTHOR" on a second line when `withAuthor` and the pack names one.
std::string packWords(const LevelSet& levels, bool withAuthor);
// The plate centred at `at` with `words`; null when its picture or the font is missing.
engine::Ref<engine::Sprite> namePlate(const std::string& words, engine::Vec2 at);

}  // namespace ui
