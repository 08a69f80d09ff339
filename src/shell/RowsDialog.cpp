// A dialog of rows.
#include "shell/RowsDialog.h"

#include "engine/Label.h"
#include "ui/KeyActions.h"

namespace shell {
namespace {

// Builds the rows of a dialog and keeps their values current. addRow makes each button and hangs
// two labels on it, the name and an empty value; setRowValue later finds the value by the row's
// tag and then kValueTag. Rows are therefore added before their values are set, and the first one
// added is what leadingButton returns.
constexpr float kTextSize = 28;
constexpr float kInset = 28;  // from the row's ends to its words
// The face of the row's picture sits above its shadow: its middle is this high.
constexpr float kFaceMiddle = 38;
constexpr engine::Color3B kValueColour{255, 236, 150};

engine::Ref<engine::Label> rowWords(const std::string& text, engine::Vec2 at, float anchorX) {
    engine::Ref<engine::Label> label = engine::Label::create(text, "Arial", kTextSize);
    if (!label) return nullptr;
    label->setAnchorPoint({anchorX, 0.5f});
    label->setPosition(at);
    return label;
}

}  // namespace

QZ_MenuItemImage* RowsDialog::addRow(float y, int tag, const std::string& name,
                                     engine::MenuItem::Handler handler) {
    QZ_MenuItemImage* row = addButton(kRow, kRowPressed, {box()->getContentSize().width / 2, y},
                                      tag, std::move(handler));
    if (!row) return nullptr;
    const engine::Size size = row->getContentSize();
    engine::Ref<engine::Label> left = rowWords(name, {kInset, kFaceMiddle}, 0);
    // Anchored at its right end, so a longer value grows leftwards and keeps its inset.
    engine::Ref<engine::Label> right = rowWords("", {size.width - kInset, kFaceMiddle}, 1);
    if (!left || !right) return nullptr;
    right->setColor(kValueColour);
    row->addChild(left);
    row->addChild(right, 0, kValueTag);
    if (!firstRow_) firstRow_ = row;
    return row;
}

bool RowsDialog::onKey(const engine::KeyEvent& event) {
    if (ui::DialogFrame::onKey(event)) return true;
    const ui::KeyAction action = ui::keyAction(event.key);
    return action != ui::KeyAction::Music && action != ui::KeyAction::Effects;
}

engine::MenuItem* RowsDialog::leadingButton() const {
    return firstRow_;
}

void RowsDialog::setRowValue(int tag, const std::string& value) {
    engine::Node* row = menu()->getChildByTag(tag);
    // A tag without a row, such as fullscreen in a run with no window, changes nothing; an
    // unchanged text is not set again, which suits callers that refresh on a timer.
    auto* label = row ? dynamic_cast<engine::Label*>(row->getChildByTag(kValueTag)) : nullptr;
    if (label && label->getString() != value) label->setString(value);
}

}  // namespace shell
