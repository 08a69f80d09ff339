// What sets one dialog apart from the common frame: its box picture and place, how the box comes
// in, what springs to draw the eye and how the dialog closes. Every dialog names its look here
// instead of repeating the frame with small changes.
#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace ui {

// The tags the frame gives the box, the menu in it and the main button.
inline constexpr int kDialogBoxTag = 300;
inline constexpr int kDialogMenuTag = 400;
inline constexpr int kDialogMainButtonTag = 500;
// The child of a screen that is paused together with it while a dialog is open (the game
// scene's board); the close with resume looks for it.
inline constexpr int kPausedWithScreenTag = 300;

// The brown of the words printed on the dialogs' cream paper, for words the game writes there.
inline constexpr engine::Color3B kPaperInk{107, 56, 20};

// What dims the screen beneath.
enum class Backdrop {
    Translucent,  // the picture "translucent.png", unscaled from the lower left corner
    Dark,         // a black colour layer of opacity 180
};

// How the box comes in. Each kind ends in the dialog's afterPopIn() at the moment given.
enum class PopIn {
    Swell,  // scale 0 -> 1.2 in 0.4 s -> 1.0 in 0.2 s with a 0.6 s fade-in; then, at 0.6 s
    Drop,   // from the top edge down to its place in 1.2 s, elastic, fading in over 0.7 s; 0.5 s
    Burst,  // scale 0 -> 1.2 in 0.5 s -> 1.0 in 0.1 s with a 0.6 s fade-in; then, at 0.6 s
    Quick,  // scale 0 -> 1.1 with a fade-in, both 0.2 s, -> 1.0 in 0.1 s; then, at 0.3 s
};

// What springs once the box is in.
enum class Spring {
    MainButton,  // the button tagged 500, with the click sound
    Own,         // the dialog's own shakyItem() (the pause dialog's cascade)
    None,
};

// What the close button does.
enum class Close {
    Plain,       // stop the dialog's timers and remove it
    WithResume,  // also resume the music and the paused screen beneath (see DialogFrame)
    Own,         // the dialog's own closeCallback()
};

// What the back key does while the dialog is the topmost.
enum class BackKey {
    Closes,   // what the close button does (closeCallback), as a phone's back key closes a dialog
    Nothing,  // the dialog over a paused or ended level: its own buttons are the way on
};

// Where the box sits: a fraction of the window, or a point in design units.
struct Placement {
    engine::Vec2 at;
    bool designUnits = false;
};

struct DialogLook {
    const char* box;
    Placement place{{0.5f, 0.5f}};
    PopIn popIn = PopIn::Swell;
    Spring spring = Spring::MainButton;
    Close close = Close::Plain;
    Backdrop backdrop = Backdrop::Translucent;
    int boxTag = kDialogBoxTag;
    int menuTag = kDialogMenuTag;
    BackKey back = BackKey::Closes;
};

// The looks of the game's dialogs.
namespace looks {
inline constexpr float kHighBox = 1 / 1.8f;  // h/1.8: boxes that leave room below them
inline const DialogLook kPause{
    "pop_up_box_bg.png",   {{0.5f, kHighBox}}, PopIn::Drop, Spring::Own,     Close::Own,
    Backdrop::Translucent, kDialogBoxTag,      100,         BackKey::Nothing};
inline const DialogLook kGameOver{"pop_up_box_bg.png", {{0.5f, kHighBox}}, PopIn::Swell,
                                  Spring::MainButton,  Close::Own,         Backdrop::Translucent,
                                  engine::kInvalidTag, kDialogMenuTag,     BackKey::Nothing};
inline const DialogLook kGameWin{"pop_up_box_bg.png", {{0.5f, kHighBox}}, PopIn::Burst,
                                 Spring::None,        Close::Own,         Backdrop::Translucent,
                                 engine::kInvalidTag, kDialogMenuTag,     BackKey::Nothing};
inline const DialogLook kPay{"pop_up_box_bg.png"};
inline const DialogLook kBuyLife{"shop_box_bg.png"};
inline const DialogLook kNoMoreLife{"pop_up_box2_bg.png"};
inline const DialogLook kBuyGold{
    "pay_shop_bg.png", {{0.5f, 0.5f}}, PopIn::Swell, Spring::MainButton, Close::WithResume};
// On the desktop the gold dialog gives its own gift: its box says nothing of friends' apps.
inline const DialogLook kBuyGoldGift{
    "pay_shop_gift_bg.png", {{0.5f, 0.5f}}, PopIn::Swell, Spring::MainButton, Close::WithResume};
inline const DialogLook kRecords{"records_box_bg.png"};
inline const DialogLook kSettings{
    "settings_box_bg.png", {{0.5f, 0.5f}}, PopIn::Quick, Spring::None};
inline const DialogLook kKeyBindings{
    "settings_keys_box_bg.png", {{0.5f, 0.5f}}, PopIn::Quick, Spring::None};
inline const DialogLook kAppPush{"recommend_bg.png", {{360, 640}, true}, PopIn::Quick,
                                 Spring::None,       Close::Own,         Backdrop::Dark};
}  // namespace looks

}  // namespace ui
