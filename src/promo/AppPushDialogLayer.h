// The promotion dialog: one of our apps not installed on this device, with its icon and title, a
// button that asks the host to open it and a close. Each dialog built moves the stored cursor on,
// so the title screens of later launches promote the next app.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/media/Label.h"
#include "engine/scene/Sprite.h"
#include "promo/AppDetail.h"
#include "ui/DialogFrame.h"

class AppPushDialogLayer : public ui::DialogFrame {
  public:
    static constexpr int kCloseTag = 1;
    static constexpr int kOpenTag = 2;
    static constexpr float kIconWidth = 130;
    // The depth the title screen opens it at.
    static constexpr int kDepth = 999;

    // A new dialog; none when every app of the catalogue is installed (or it has none) or one of
    // its pictures is missing.
    static engine::Ref<AppPushDialogLayer> create();
    AppPushDialogLayer() : DialogFrame(ui::looks::kAppPush) {}
    const char* typeName() const override { return "AppPushDialogLayer"; }

    void buttonTouch(engine::Node* sender);
    void backClick();
    void upDateAppIcon();

    const AppDetail& chosenApp() const { return app_; }
    engine::Sprite* iconSprite() const { return icon_.get(); }

    void onExit() override;
    // The close: back to the title, so a stray Return never opens an app's page unasked.
    engine::MenuItem* leadingButton() const override;

  private:
    bool init();
    bool chooseApp();
    bool showIconIfThere();

    AppDetail app_;
    std::string iconFile_;
    engine::Ref<engine::Sprite> icon_;
    engine::Ref<engine::Label> title_;
};

// The cursor's next value over a list of `count` apps: one on from `stored`, back to 0 at the
// end, a negative stored value counting as past the end (it is compared unsigned).
int nextAppPushIndex(int stored, int count);
