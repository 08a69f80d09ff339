// The stand-in host the game starts with: the browser's in a page, the desktop's elsewhere.
#include "host/StandInHost.h"

#if defined(__EMSCRIPTEN__)
#include "host/BrowserHost.h"
using PlatformHost = BrowserHost;
#else
#include "host/DesktopHost.h"
using PlatformHost = DesktopHost;
#endif

std::shared_ptr<StandInHost> StandInHost::forThisPlatform(std::vector<std::string> installed) {
    return std::make_shared<PlatformHost>(std::move(installed));
}
