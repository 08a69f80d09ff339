// The engine's set-up from the launch options.
#include "shell/LaunchEnvironment.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace shell {

void prepareEnvironment(const LaunchOptions& options) {
    if (!options.logFile.empty()) engine::setLogFile(options.logFile);
    engine::FileUtils& files = engine::FileUtils::instance();
    if (!options.assets.empty()) files.setAssetRoot(options.assets);
    for (const std::string& dir : options.overlays) files.addOverlayFolder(dir);
    if (!options.userDir.empty()) files.setWritablePath(options.userDir);
}

engine::RunnerOptions runnerOptions(const LaunchOptions& options) {
    engine::RunnerOptions run;
    run.headless = options.headless;
    if (options.frame) {
        run.frame = *options.frame;
    } else if (options.headless) {
        run.frame = {720, 1280};
    }
    return run;
}

}  // namespace shell
