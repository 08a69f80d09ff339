// The browser host's way to the page: the page's side is web/host-library.js. Texts cross as
// data (a pointer the page reads the UTF-8 string from), never as script text, so an address or
// a line can never become code.
#include "host/BrowserHost.h"

#include <emscripten/emscripten.h>

#include <memory>

#include "engine/core/Log.h"
#include "host/PageOpener.h"

extern "C" {
void pipplefox_page_open_tab(const char* url);
// `share` comes back in pipplefox_share_answered.
void pipplefox_page_share_line(const char* text, ShareDone* share);
}

namespace {

// How the page reports a share (web/host-library.js).
ShareOutcome shareOutcome(int answer) {
    switch (answer) {
        case 0:
            return ShareOutcome::Shared;
        case 1:
            return ShareOutcome::Cancelled;
        case 2:
            return ShareOutcome::Copied;
        default:
            return ShareOutcome::Unreachable;
    }
}

}  // namespace

// The page's answer to a share: a promise's end, run on the page's one thread between frames.
// Each share is answered once, and its callback goes with the answer.
extern "C" EMSCRIPTEN_KEEPALIVE void pipplefox_share_answered(ShareDone* share, int answer) {
    const std::unique_ptr<ShareDone> done(share);
    engine::log("host: [browser] share answered %d", answer);
    (*done)(shareOutcome(answer));
}

void BrowserHost::openPage(const std::string& url) {
    if (!host::opensAsWebPage(url)) return;
    engine::log("host: [open] new tab %s", url.c_str());
    pipplefox_page_open_tab(url.c_str());
}

void BrowserHost::shareLine(const std::string& line, ShareDone done) {
    pipplefox_page_share_line(line.c_str(), new ShareDone(std::move(done)));
}
