// The script host over the running engine.
#include "engine/run/RunnerScriptHost.h"

#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/run/Script.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeDump.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreDump.h"

namespace engine {
namespace {

// How long a shot in a window is waited for: a second of frames.
constexpr int kShotWaitFrames = 60;

bool writeJson(const std::string& path, const nlohmann::json& value) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Stored and outside text may hold invalid UTF-8 (a flipped bit in the save record); it
    // is written with U+FFFD in its place rather than ending the run.
    out << value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.close();
    if (!out) {
        log("script: [%s] cannot write the file", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

void RunnerScriptHost::stepFrame() {
    // The clock moves first, so what the frame reads is the time at its end, as after any dt.
    Clock::advance(kScriptFrameSeconds);
    runner_.frame(kScriptFrameSeconds);
}

// The director applies a switch inside a frame, after the timers, so the script runs that frame:
// the new scene is entered and drawn once, as a player would first see it.
void RunnerScriptHost::settleScene() {
    if (Director::instance().hasPendingScene()) stepFrame();
}

void RunnerScriptHost::touchDown(float x, float y) {
    Director::instance().queueTouch(TouchPhase::Began, {x, y});
}
void RunnerScriptHost::touchMove(float x, float y) {
    Director::instance().queueTouch(TouchPhase::Moved, {x, y});
}
void RunnerScriptHost::touchUp(float x, float y) {
    Director::instance().queueTouch(TouchPhase::Ended, {x, y});
}
void RunnerScriptHost::backKey() {
    Director::instance().queueBackKey();
}
bool RunnerScriptHost::pushKey(const std::string& name, bool down) {
    return runner_.pushKey(name, down);
}
bool RunnerScriptHost::padAttach(bool attach) {
    VirtualPad& pads = runner_.gamePads();
    return attach ? pads.attachVirtual() : pads.detachVirtual();
}
bool RunnerScriptHost::padButton(const std::string& name, bool down) {
    return runner_.gamePads().setVirtualButton(name, down);
}
bool RunnerScriptHost::padStick(double x) {
    return runner_.gamePads().setVirtualStickX(x);
}
void RunnerScriptHost::enterBackground() {
    runner_.setBackground(true);
}
void RunnerScriptHost::enterForeground() {
    runner_.setBackground(false);
}

void RunnerScriptHost::setClock(const ScriptDateTime& t) {
    Clock::setLocalTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

bool RunnerScriptHost::dumpTree(const std::string& path) {
    Scene* scene = Director::instance().getRunningScene();
    if (!scene) {
        log("script: [%s] no scene is running; nothing to dump", path.c_str());
        return false;
    }
    return writeJson(path, engine::dumpTree(*scene));
}

bool RunnerScriptHost::dumpStore(const std::string& path) {
    return writeJson(path, engine::dumpStore(KeyValueStore::shared()));
}

bool RunnerScriptHost::screenshot(const std::string& path) {
    if (!runner_.saveScreenshot(path)) return false;
    // A window takes its shot as it draws: that frame is drawn now, before the script goes on,
    // so the shot shows the screen as the script left it and is written when the command ends.
    // A window nobody can see draws nothing, and its shot is not waited for past a second.
    for (int i = 0; i < kShotWaitFrames && runner_.shotPending(); ++i) stepFrame();
    return !runner_.shotPending() && runner_.lastShotWritten();
}

void RunnerScriptHost::logMark(const std::string& text) {
    log("script: [mark] %s", text.c_str());
}

// A window closed (or the signal to end, which SDL turns into the same close) ends a script as it
// ends a player's run.
bool RunnerScriptHost::gameEnded() const {
    return runner_.finished();
}

}  // namespace engine
