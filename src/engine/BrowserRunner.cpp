// The runner in a browser page.
#include "engine/BrowserRunner.h"

namespace engine {

// The browser calls the next frame on its next animation frame, and stops calling while the tab
// is hidden; a wait here would only hold the page up.
void BrowserRunner::waitForNextFrame(const Pace&, uint64_t) {}

}  // namespace engine
