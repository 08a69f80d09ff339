// A dialog of rows, as the settings are: each row a wide button with what it sets on its left and
// how it stands on its right; a press (touch, click, Return or the pad's A on the ringed row)
// changes it.
#pragma once

#include <string>

#include "ui/DialogFrame.h"

namespace shell {

class RowsDialog : public ui::DialogFrame {
  public:
    static constexpr const char* kRow = "settings_row.png";
    static constexpr const char* kRowPressed = "settings_row_on.png";
    // The value's words within a row.
    static constexpr int kValueTag = 1;

    using ui::DialogFrame::DialogFrame;
    const char* typeName() const override { return "RowsDialog"; }

    // Modal: a key for what lies beneath (the pause dialog's P, a level's keys) stops here; the
    // dialogs' keys move and press as in every dialog, and the sound switches' keys go on, so the
    // switches shown anywhere follow them.
    bool onKey(const engine::KeyEvent& event) override;
    // The first row leads on: it is ringed as the dialog opens, so the first key already acts.
    engine::MenuItem* leadingButton() const override;

  protected:
    // A row across the box at height `y`; null when its picture or the font is missing.
    QZ_MenuItemImage* addRow(float y, int tag, const std::string& name,
                             engine::MenuItem::Handler handler);
    void setRowValue(int tag, const std::string& value);

  private:
    engine::MenuItem* firstRow_ = nullptr;
};

}  // namespace shell
