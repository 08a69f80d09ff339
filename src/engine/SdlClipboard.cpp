// The clipboard through SDL.
#include <SDL.h>

#include "engine/Clipboard.h"
#include "engine/Log.h"

namespace engine {

#if defined(__EMSCRIPTEN__)

// SDL 2 in the browser keeps the text to itself: the page's clipboard never sees it, and a player
// told it was copied would paste nothing.
bool setClipboardText(const std::string&) {
    log("clipboard: [set] the browser's SDL has no way to the system clipboard; nothing copied");
    return false;
}

#else

bool setClipboardText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        log("clipboard: [set] no video; nothing copied");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        log("clipboard: [set] %s", SDL_GetError());
        return false;
    }
    return true;
}

#endif

std::string clipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

}  // namespace engine
