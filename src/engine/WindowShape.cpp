// The window's size hints (SDL's minimum size, and the aspect hint SDL 2 has no call for, written
// into the X11 window's WM_NORMAL_HINTS beside what SDL keeps there), its opening size and its
// fullscreen.
#include "engine/WindowShape.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#endif

#include "engine/Log.h"

namespace engine {
namespace {

// Shapes the game's window: the smallest size and aspect ratio it may be resized to, the size it
// opens at, and its switch to fullscreen. Size hints and the window manager test talk to X11
// directly where SDL runs on it, while other systems get SDL's behaviour alone. Fullscreen goes
// through SDL when a window manager can honour it; otherwise the window is stretched over its
// display and covering_ remembers that.
bool holds(Size area, Size size) {
    return size.width <= area.width && size.height <= area.height;
}

#if defined(SDL_VIDEO_DRIVER_X11)
bool x11Of(SDL_Window* window, SDL_SysWMinfo& info) {
    // SDL reads the version from the struct before filling it, so it must be set first. The
    // subsystem is checked because a build with X11 support can still run on another video driver.
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}
#endif

}  // namespace

// True when all that was asked for could be applied; a shape without a positive width and height
// asks for no aspect hint. The minimum is set first so that the hints read back below already hold
// it.
bool hintWindowShape(SDL_Window* window, Size minimum, Size shape) {
    if (!window) return false;
    if (minimum.width > 0 && minimum.height > 0) {
        SDL_SetWindowMinimumSize(window, static_cast<int>(minimum.width),
                                 static_cast<int>(minimum.height));
    }
    if (shape.width <= 0 || shape.height <= 0) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    if (!x11Of(window, info)) return false;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return false;
    long supplied = 0;
    // Kept: the minimum size and place SDL wrote there.
    XGetWMNormalHints(display, xwindow, hints, &supplied);
    hints->flags |= PAspect;
    // Equal lower and upper limits pin the ratio: a shape of 1920x1080 allows only 16:9.
    hints->min_aspect.x = hints->max_aspect.x = static_cast<int>(shape.width);
    hints->min_aspect.y = hints->max_aspect.y = static_cast<int>(shape.height);
    XSetWMNormalHints(display, xwindow, hints);
    XFree(hints);
    XFlush(display);
    return true;
#else
    return false;
#endif
}

// Takes the asked size if a single usable area holds it, then the fallback, and last the fallback
// shrunk to fit. With no areas known the asked size stands.
Size openingSize(Size asked, Size fallback, const std::vector<Size>& usable) {
    if (usable.empty()) return asked;
    if (std::any_of(usable.begin(), usable.end(), [&](Size a) { return holds(a, asked); })) {
        return asked;
    }
    if (std::any_of(usable.begin(), usable.end(), [&](Size a) { return holds(a, fallback); })) {
        return fallback;
    }
    float scale = 0;
    for (Size a : usable) {
        // The smaller ratio makes both sides fit, and the largest result over the areas wins. A
        // 1280x720 fallback in a 640x480 area gives min(0.5, 0.67) = 0.5, so 640x360.
        scale = std::max(scale, std::min(a.width / fallback.width, a.height / fallback.height));
    }
    return {std::floor(fallback.width * scale), std::floor(fallback.height * scale)};
}

bool windowManagerRuns(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    if (!window || !x11Of(window, info)) return true;
    Display* display = info.info.x11.display;
    // True asks only for an existing atom: if no client ever created this name, no window manager
    // has announced itself through it.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                       XA_WINDOW, &type, &format, &count, &after, &data);
    const bool runs = got == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return runs;
#else
    (void)window;
    return true;
#endif
}

bool WindowFullscreen::isOn(SDL_Window* window) const {
    // SDL's flags do not show a window that merely covers the display, so covering_ is asked as
    // well.
    return covering_ || (window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0);
}

bool WindowFullscreen::set(SDL_Window* window, bool on) {
    if (!window || on == isOn(window)) return window != nullptr;
    // A window that is covering must leave the same way, even if a window manager has started
    // since, because SDL never made it fullscreen.
    if (covering_ || (on && !windowManagerRuns(window))) {
        // No window manager would honour the request: the window covers the display itself.
        // The caller puts the window's own size and place back when it leaves.
        SDL_Rect bounds;
        // Bounds are needed only when entering, and are fetched before the window is touched, so a
        // failure leaves it unchanged. An unknown display index, which is negative, becomes
        // display 0.
        if (on && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds)) {
            log("runner: [window] cannot switch fullscreen: %s", SDL_GetError());
            return false;
        }
        SDL_SetWindowBordered(window, on ? SDL_FALSE : SDL_TRUE);
        if (on) {
            SDL_SetWindowPosition(window, bounds.x, bounds.y);
            SDL_SetWindowSize(window, bounds.w, bounds.h);
            log("runner: [window] no window manager: the window covers the display (%dx%d)",
                bounds.w, bounds.h);
        }
        covering_ = on;
        return true;
    }
    // The desktop variant keeps the display's current mode; 0 returns to a window.
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("runner: [window] cannot switch fullscreen: %s", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
