// Keys of a keyboard and the buttons of a game controller, as the engine hands them to the game:
// which key, pressed or let go, and the modifiers held with it. The engine names keys; what a key
// does is the game's to say.
#pragma once

#include <string>

namespace engine {

enum class Key {
    Unknown,
    Left,
    Right,
    Up,
    Down,
    Space,
    Tab,
    Return,
    Shift,  // either of the two
    Ctrl,   // either of the two
    Escape,
    Backspace,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    Period,
    Slash,
    Semicolon,
    Quote,
    LeftBracket,
    RightBracket,
    Backslash,
    Minus,
    Equals,
    Backquote,
    // Letters in alphabetical order, so a letter's key is Key::A plus its place.
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    // The digits above the letters, the function keys and the keypad's digits, each run in order
    // as the letters are.
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    // A game controller: the face buttons by their places on the common layout, the d-pad, and
    // the left stick pushed past its dead zone to one side.
    PadA,
    PadB,
    PadX,
    PadY,
    PadStart,
    PadLeft,
    PadRight,
    PadUp,
    PadDown,
    PadStickLeft,
    PadStickRight,
    Count
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool down = true;     // pressed; false when let go
    bool repeat = false;  // a press the keyboard repeats while the key stays down
    bool shift = false;
    bool alt = false;
    bool ctrl = false;

    bool operator==(const KeyEvent&) const = default;
};

// A keyboard key by SDL's name for it, as a player writes it ("Space", "Left", "P", "F5",
// "Keypad 4"; any case); Key::Unknown for a name SDL does not know or a key the engine does not
// name. SDL's own names, so they are the ones its documentation and other games show.
Key keyNamed(const std::string& name);
// SDL's name for the key, which keyNamed reads back; empty for a controller's buttons.
std::string keyName(Key key);

// Whatever takes keys: layers while they run, and the application for what no layer took.
class KeyListener {
  public:
    virtual ~KeyListener() = default;
    // True when the key was taken; later listeners do not hear it.
    virtual bool onKey(const KeyEvent& event) = 0;
};

}  // namespace engine
