// The browser's frame loop, its driver scripts, its console and its record storage.
#include "engine/run/PageLoop.h"

#include <emscripten.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/media/AudioEngine.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

PageLoop* page = nullptr;  // the one the page's calls reach

}  // namespace

PageLoop::PageLoop(Runner& runner, const ScriptCommandSet& commands)
    : runner_(runner), commands_(commands), host_(runner), script_(host_, commands) {
    page = this;
}

void PageLoop::run() {
    // 0: the browser's own animation frames pace the loop.
    emscripten_set_main_loop_arg(&PageLoop::frame, this, 0, true);
    __builtin_unreachable();
}

void PageLoop::frame(void* self) {
    static_cast<PageLoop*>(self)->runFrame();
}

void PageLoop::runFrame() {
    const double now = emscripten_get_now() / 1000.0;
    const double seconds = lastFrameAt_ ? now - *lastFrameAt_ : kScriptFrameSeconds;
    lastFrameAt_ = now;
    if (task_) {
        runner_.frame();
        task_->afterFrame(seconds);
        if (!task_->goesOn() || runner_.finished()) {
            task_->finish();
            task_.reset();
            commandDone(!runner_.finished(), false);
        }
    } else if (next_ < commandsToRun_.size() && waitingFor(commandsToRun_[next_].command)) {
        runner_.frame();
    } else if (next_ < commandsToRun_.size()) {
        const Driven& driven = commandsToRun_[next_++];
        waitUntil_.reset();
        runDriven(driven);
    } else {
        runner_.frame();
    }
    if (runner_.finished()) {
        log("runner: [browser] the game has ended");
        emscripten_cancel_main_loop();
        EM_ASM({
            if (Module.gameEnded) Module.gameEnded();
        });
    }
}

// The browser answers a fetch only between animation frames, so a command that waits for the
// network cannot wait within one: the page plays real frames until what it waits for has come or
// its time is up, and runs it then.
bool PageLoop::waitingFor(const ScriptCommand& command) {
    const ScriptCommandDef* def = commands_.find(command.name);
    if (!def || !def->wait || runner_.finished()) return false;
    const double now = emscripten_get_now() / 1000.0;
    if (!waitUntil_) waitUntil_ = now + def->wait->limit(command);
    return def->wait->pending() && now < *waitUntil_;
}

// A command's frames run on the driver's clock, faster than real time, and the browser mixes
// sound only between animation frames: the effects they would start are not played, or they
// would fill every channel at once. One that lasts, driven in real time, starts its task here,
// and the page's own frames (sound and all) run it from the next animation frame on.
void PageLoop::runDriven(const Driven& driven) {
    const ScriptCommand& command = driven.command;
    const ScriptCommandDef* def = commands_.find(command.name);
    if (driven.live && def && def->task) {
        if (def->target == ScriptTarget::RunningScene) host_.settleScene();
        ScriptTaskStart start = def->task(host_, command);
        if (start.error) {
            log("%s", ScriptError{command.line, command.name + ": " + *start.error}.text().c_str());
            commandDone(false, true);
        } else {
            task_ = std::move(start.task);
        }
        return;
    }
    AudioEngine& audio = AudioEngine::shared();
    const bool muted = audio.areEffectsMuted();
    audio.setEffectsMuted(true);
    const bool goesOn = script_.runCommand(command, true);
    audio.setEffectsMuted(muted);
    commandDone(goesOn, !goesOn && script_.error());
}

// After the command just run: the script ends with its last command, or stops at one.
void PageLoop::commandDone(bool goesOn, bool stopped) {
    if (goesOn && next_ < commandsToRun_.size()) return;
    log("script: [browser] %s at line %d", stopped ? "stopped" : "ended",
        commandsToRun_[next_ - 1].command.line);
    commandsToRun_.clear();
    next_ = 0;
}

void PageLoop::drive(std::string_view text, bool live) {
    ScriptParseResult parsed = ScriptParser(commands_).parse(text);
    if (!parsed.ok()) {
        log("%s", parsed.error->text().c_str());
        return;
    }
    for (ScriptCommand& command : parsed.commands)
        commandsToRun_.push_back({std::move(command), live});
}

void PageLoop::driveFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        log("script:0: cannot read the script \"%s\"", path.c_str());
        return;
    }
    drive(text.str());
}

void PageLoop::logToConsole() {
    setLogQuiet(true);
    setLogSink([](const std::string& line) {
        if (levelOf(line) == LogLevel::Trouble) {
            EM_ASM({ console.error(UTF8ToString($0)); }, line.c_str());
        } else {
            EM_ASM({ console.log(UTF8ToString($0)); }, line.c_str());
        }
    });
}

void PageLoop::keepRecordInBrowserStorage() {
    KeyValueStore::shared().setSavedListener([] {
        EM_ASM({
            if (Module.saveRecord) Module.saveRecord();
        });
    });
}

}  // namespace engine

// The page says whether its last copy of the record to the browser's storage was refused.
// Said once when it changes, as a full disk is.
extern "C" EMSCRIPTEN_KEEPALIVE void pipplefox_storage_refused(int refused) {
    static bool refusedBefore = false;
    if ((refused != 0) != refusedBefore) {
        engine::log(refused ? "store: [browser] its storage refused the record; progress lasts "
                              "only as long as the page"
                            : "store: [browser] its storage keeps the record again");
    }
    refusedBefore = refused != 0;
    engine::KeyValueStore::shared().setCopyRefused(refusedBefore);
}

// The page hands a driver script in through this: Module.ccall('pipplefox_drive', ...).
extern "C" EMSCRIPTEN_KEEPALIVE void pipplefox_drive(const char* text) {
    if (engine::page) engine::page->drive(text);
}

// The same, its lasting commands (the bot) played in real time.
extern "C" EMSCRIPTEN_KEEPALIVE void pipplefox_drive_live(const char* text) {
    if (engine::page) engine::page->drive(text, true);
}
