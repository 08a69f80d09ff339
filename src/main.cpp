// The pipplefox executable: reads the command line, sets up files and logging, and runs the
// engine in a window or headless.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/AppRunner.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "shell/DemoScene.h"

namespace {

struct Options {
    bool headless = false;
    std::string assets;
    std::vector<std::string> overlays;
    std::string userDir;
    int frameW = 0, frameH = 0;
    std::string logFile;
    int frames = 60;
    std::string screenshot;
};

void usage() {
    std::fprintf(stderr,
                 "usage: pipplefox [--headless] [--assets DIR] [--overlay DIR]... [--userdir DIR]\n"
                 "                 [--frame WxH] [--log FILE] [--frames N] [--screenshot FILE]\n");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--assets") {
            if (!value(o.assets)) return false;
        } else if (arg == "--overlay") {
            if (!value(v)) return false;
            o.overlays.push_back(v);
        } else if (arg == "--userdir") {
            if (!value(o.userDir)) return false;
        } else if (arg == "--frame") {
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &o.frameW, &o.frameH) != 2 ||
                o.frameW <= 0 || o.frameH <= 0) {
                return false;
            }
        } else if (arg == "--log") {
            if (!value(o.logFile)) return false;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            o.frames = std::atoi(v.c_str());
            if (o.frames < 0) return false;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }
    if (!options.logFile.empty()) engine::setLogFile(options.logFile);
    engine::log("pipplefox: starting%s", options.headless ? " headless" : "");

    engine::FileUtils& files = engine::FileUtils::instance();
    if (!options.assets.empty()) files.setAssetRoot(options.assets);
    for (const std::string& dir : options.overlays) files.addOverlayFolder(dir);
    if (!options.userDir.empty()) files.setWritablePath(options.userDir);

    engine::RunnerOptions run;
    run.headless = options.headless;
    if (options.frameW > 0) {
        run.frame = {static_cast<float>(options.frameW), static_cast<float>(options.frameH)};
    } else if (options.headless) {
        run.frame = {720, 1280};
    }

    demo::DemoApp app;
    engine::AppRunner runner;
    if (!runner.start(app, run)) return 1;
    int code = 0;
    if (options.headless) {
        runner.stepFrames(options.frames);
        if (!options.screenshot.empty() && !runner.saveScreenshot(options.screenshot)) code = 1;
    } else {
        code = runner.runWindowLoop();
    }
    runner.shutDown();
    engine::log("pipplefox: finished");
    return code;
}
