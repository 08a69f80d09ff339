// The frame every dialog stands on: a touch blocker, the dimmed backdrop, a box (tag 300 unless
// the look says otherwise) with a menu (tag 400) at its origin, the box's pop-in, the spring of
// the main button (tag 500) and the two closes. A dialog derives from it, builds its content
// between initFrame() and popIn(), and names its differences in a DialogLook.
#pragma once

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "ui/ButtonFocus.h"
#include "ui/DialogLook.h"
#include "ui/QZ_MenuItemImage.h"

namespace ui {

class DialogFrame : public engine::Layer {
  public:
    static constexpr const char* kBackdrop = "translucent.png";
    static constexpr const char* kCloseButton = "button_close.png";
    static constexpr const char* kCloseButtonOn = "button_close_on.png";
    static constexpr const char* kSpringSound = QZ_MenuItemImage::kClickSound;

    explicit DialogFrame(const DialogLook& look) : look_(look) {}
    // What the pause and result dialogs over a level stand on: the backdrop and their box. Big
    // pictures, so a level has them decoded before its first dialog opens.
    static std::vector<std::string> levelDialogPictures();
    const char* typeName() const override { return "DialogFrame"; }

    // The springing of the main button: five scale steps of 0.1 s and the click.
    virtual void shakyItem();
    // The close button's handler: the close the look names.
    virtual void closeCallback(engine::Node* sender);
    // Stops the dialog's timers and takes it off its parent.
    void closePlain();
    // For a dialog that may sit on a child of a paused screen: resumes the music and, when the
    // dialog's grandparent has a child tagged 300, the grandparent and that child (the pair the
    // opener paused: the game scene and its board), then closes plainly.
    void closeWithResume();
    // Takes a finished effect sprite off its parent; for action callbacks.
    static void callbackRemove(engine::Node* node);

    // Rings the button that leads on (leadingButton) as the dialog opens.
    void onEnter() override;
    // Tab, the arrows and Return reach and press the dialog's buttons (ButtonFocus), from the
    // leading button when none is ringed.
    bool onKey(const engine::KeyEvent& event) override {
        return focus_.onKey(*this, event, leadingButton());
    }
    // The button that leads on: the main button (tag 500) by default; a dialog without one has
    // none, and the first key starts at its first button.
    virtual engine::MenuItem* leadingButton() const;
    // The back key is the topmost dialog's, never the screen's under it: it does what the look
    // says.
    void keyBackClicked() override;
    engine::MenuItem* focusedButton() const { return focus_.focused(); }

    engine::Sprite* box() const { return box_.get(); }
    engine::Menu* menu() const { return menu_.get(); }
    const DialogLook& look() const { return look_; }

  protected:
    // The blocker, the backdrop, the box at its place and the menu in it. False (logged by the
    // sprite loader) when the box's picture or the backdrop is missing.
    bool initFrame();
    // A picture in the box at a point of the box's space; false when it is missing.
    bool addPicture(const std::string& file, engine::Vec2 at);
    // A button in the box's menu; null when a picture is missing.
    QZ_MenuItemImage* addButton(const std::string& normal, const std::string& selected,
                                engine::Vec2 at, int tag, engine::MenuItem::Handler handler);
    // Words in the box in the ink of the dialogs' printed texts, centred at a point of the
    // box's space; null when no font can be opened.
    engine::Label* addText(const std::string& text, engine::Vec2 at, float size);
    // The close button at (bw/1.2, bh/1.08), calling closeCallback.
    bool addCloseButton();
    // Starts the look's pop-in on the box; the box and all in it fade in together.
    void popIn();
    // Called by the pop-in at its moment (see PopIn); springs as the look says.
    virtual void afterPopIn();

  private:
    ButtonFocus focus_;
    engine::Vec2 placeOnWindow() const;

    DialogLook look_;
    engine::Ref<engine::Sprite> box_;
    engine::Ref<engine::Menu> menu_;
};

}  // namespace ui
