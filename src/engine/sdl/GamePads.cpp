// Game controllers through SDL's game controller API.
#include "engine/sdl/GamePads.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlKeys.h"

namespace engine {

GamePads::~GamePads() {
    closeAll();
}

bool GamePads::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            added(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removed(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            axis(e.caxis.which, e.caxis.axis, e.caxis.value);
            return true;
        default:
            return false;
    }
}

// SDL announces the controllers present at start the same way as ones plugged in later.
void GamePads::added(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log("input: [pad] cannot open controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (open_.count(id)) {
        SDL_GameControllerClose(controller);  // announced twice; SDL counted the open
        return;
    }
    open_[id].controller = controller;
    const char* name = SDL_GameControllerName(controller);
    log("input: [pad] %s plugged in", name ? name : "a controller");
}

// SDL lets go of an unplugged controller's buttons and centres its stick before it announces the
// removal, so nothing it held keeps acting.
void GamePads::removed(int instanceId) {
    auto it = open_.find(instanceId);
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    open_.erase(it);
    log("input: [pad] a controller was unplugged");
}

void GamePads::button(int instanceId, int button, bool down) {
    if (!open_.count(instanceId)) return;
    Director& director = Director::instance();
    if (button == SDL_CONTROLLER_BUTTON_B) {
        if (!down) director.queueBackKey();
        return;
    }
    const Key key = keyForPadButton(button);
    if (key != Key::Unknown) director.queueKey(KeyEvent{key, down});
}

void GamePads::axis(int instanceId, int axis, int value) {
    auto it = open_.find(instanceId);
    if (it == open_.end() || axis != SDL_CONTROLLER_AXIS_LEFTX) return;
    const StickSide before = it->second.stick;
    const StickSide now = stickSide(before, value);
    if (now == before) return;
    it->second.stick = now;
    Director& director = Director::instance();
    if (before != StickSide::Centre) {
        const Key key = before == StickSide::Low ? Key::PadStickLeft : Key::PadStickRight;
        director.queueKey(KeyEvent{key, false});
    }
    if (now != StickSide::Centre) {
        const Key key = now == StickSide::Low ? Key::PadStickLeft : Key::PadStickRight;
        director.queueKey(KeyEvent{key, true});
    }
}

void GamePads::closeAll() {
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad.controller);
    open_.clear();
    detachVirtual();
}

bool GamePads::attachVirtual() {
    if (virtual_) return false;
    virtualIndex_ = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (virtualIndex_ < 0) {
        log("input: [pad] cannot attach a virtual controller: %s", SDL_GetError());
        return false;
    }
    virtual_ = SDL_JoystickOpen(virtualIndex_);
    return virtual_ != nullptr;
}

bool GamePads::detachVirtual() {
    if (!virtual_) return false;
    SDL_JoystickClose(virtual_);
    virtual_ = nullptr;
    SDL_JoystickDetachVirtual(virtualIndex_);
    virtualIndex_ = -1;
    return true;
}

// The virtual controller's buttons and axes are numbered as the game controller's.
bool GamePads::setVirtualButton(const std::string& name, bool down) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (!virtual_ || button == SDL_CONTROLLER_BUTTON_INVALID) return false;
    return SDL_JoystickSetVirtualButton(virtual_, button, down ? 1 : 0) == 0;
}

bool GamePads::setVirtualStickX(double x) {
    if (!virtual_ || !(x >= -1 && x <= 1)) return false;
    const auto value = static_cast<Sint16>(std::lround(x * 32767));
    return SDL_JoystickSetVirtualAxis(virtual_, SDL_CONTROLLER_AXIS_LEFTX, value) == 0;
}

}  // namespace engine
