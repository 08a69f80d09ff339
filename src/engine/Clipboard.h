// The desktop's clipboard, as SDL offers it: the text a player can paste elsewhere. In a run
// without a window (SDL's dummy video) SDL keeps the text itself, so a headless run reads back
// what it copied.
#pragma once

#include <string>

namespace engine {

// False (logged) when the clipboard cannot take it, such as before the runner started or in the
// browser, whose SDL 2 reaches no system clipboard.
bool setClipboardText(const std::string& text);
// The clipboard's text; empty when it holds none.
std::string clipboardText();

}  // namespace engine
