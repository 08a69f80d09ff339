// A level pack's name plate.
#include "ui/NamePlate.h"

#include <algorithm>

#include "engine/media/Label.h"
#include "ui/DialogLook.h"

namespace ui {
namespace {

constexpr float kWordsSize = 34;
// From the plate's sides to its words, clear of its wooden frame.
constexpr float kFrameInset = 36;

}  // namespace

std::string packWords(const LevelSet& levels, bool withAuthor) {
    if (withAuthor && !levels.author.empty()) return levels.name + "\nby " + levels.author;
    return levels.name;
}

engine::Ref<engine::Sprite> namePlate(const std::string& words, engine::Vec2 at) {
    engine::Ref<engine::Sprite> plate = engine::Sprite::create(kNamePlate);
    engine::Ref<engine::Label> label = engine::Label::create(words, "Arial", kWordsSize);
    if (!plate || !label) return nullptr;
    plate->setPosition(at);
    const engine::Size room = plate->getContentSize();
    label->setColor(kPaperInk);
    // The plate's paper is a little above its middle: the frame's shadow lies below it.
    label->setPosition(room.width / 2, room.height / 2 + 4);
    const engine::Size size = label->getContentSize();
    // A long name is shrunk rather than cut: the player named it so.
    label->setScale(std::min({1.0f, (room.width - 2 * kFrameInset) / size.width,
                              (room.height - 2 * kFrameInset + 20) / size.height}));
    plate->addChild(label, 0, kNamePlateWordsTag);
    return plate;
}

}  // namespace ui
