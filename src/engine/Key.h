// Keys of a keyboard and the buttons of a game controller, as the engine hands them to the game:
// which key, pressed or let go, and the modifiers held with it. The engine names keys; what a key
// does is the game's to say.
#pragma once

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
    Shift,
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

    bool operator==(const KeyEvent&) const = default;
};

// Whatever takes keys: layers while they run, and the application for what no layer took.
class KeyListener {
  public:
    virtual ~KeyListener() = default;
    // True when the key was taken; later listeners do not hear it.
    virtual bool onKey(const KeyEvent& event) = 0;
};

}  // namespace engine
