// The desktop host's opener and clipboard.
#include "host/DesktopHost.h"

#include "engine/sdl/Clipboard.h"
#include "host/PageOpener.h"

bool DesktopHost::canOpenPages() const {
    // Nothing is remembered here: each call searches the path again.
    return host::findOnPath(host::kPageOpener).has_value();
}

void DesktopHost::openPage(const std::string& url) {
    host::openPage(url);
}

void DesktopHost::shareLine(const std::string& line, ShareDone done) {
    // The clipboard answers at once, so done runs before shareLine returns.
    done(engine::setClipboardText(line) ? ShareOutcome::Copied : ShareOutcome::Unreachable);
}
