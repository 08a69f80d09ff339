// What the launch asks of the runner: which one, and for a window its size, place, renderer and
// keys, and whom to tell where the player left it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Key.h"
#include "engine/RendererChoice.h"

namespace engine {

// The keyboard keys the runner takes for itself, before any screen hears them. The Android back
// key is always a back key, and Alt+Enter always switches fullscreen, as in every desktop program.
struct WindowKeys {
    std::vector<Key> back{Key::Escape, Key::Backspace};
    std::vector<Key> fullscreen{Key::F11};
};

// Where the window is on the desktop, in window units; while fullscreen, the size and place it
// goes back to.
struct WindowPlace {
    bool fullscreen = false;
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowPlace&) const = default;
};

struct RunnerOptions {
    // The runner the launch chooses, once: headless (a software target on virtual frame times)
    // or a window.
    bool headless = false;
    // Window: its initial size; headless: the frame size in pixels.
    Size frame{450, 800};
    // Window: the size is the one the player left last time (not asked for on the command
    // line); one that no display can show now gives way to the default.
    bool sizeSaved = false;
    bool vsync = true;
    RendererRequest renderer = RendererRequest::Auto;  // window: which renderer to draw with
    bool fullscreen = false;  // window: cover the desktop at its own resolution
    // Window: the smallest size it may be given, and the shape (width to height) it asks the
    // window manager to keep; zero sizes ask nothing.
    Size minimumSize{0, 0};
    Size shape{0, 0};
    // Window: where its top-left corner goes; unset, it is centred.
    std::optional<int> x;
    std::optional<int> y;
    // Window: a picture for its icon (PNG); empty or unreadable, the system's default.
    std::string iconFile;
    // Where to write the window's frame statistics at shutdown (FrameStats); empty: nowhere.
    std::string frameStatsFile;
    std::string title = "Pipplefox";
    WindowKeys windowKeys;
    // Window: told, as the window closes, where it opened and where the player left it.
    std::function<void(const WindowPlace& opened, const WindowPlace& left)> windowClosing;
};

}  // namespace engine
