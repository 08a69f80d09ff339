// The game controllers plugged in, opened as SDL announces them and closed as they go, and their
// buttons and left stick handed to the director as keys (B is the back key, as on a phone). A
// driver script can plug in a virtual controller and press its buttons; its events come through
// SDL's own queue like a real one's.
#pragma once

#include <map>
#include <string>

#include "engine/run/VirtualPad.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Joystick;

namespace engine {

enum class StickSide;  // SdlKeys.h

class GamePads : public VirtualPad {
  public:
    GamePads() = default;
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // True when the event was a controller's (added, removed, button or axis).
    bool handle(const SDL_Event& event);
    void closeAll();
    int openCount() const { return static_cast<int>(open_.size()); }

    // The scripted controller, attached to SDL's queue as a real one is.
    bool attachVirtual() override;
    bool detachVirtual() override;
    bool setVirtualButton(const std::string& name, bool down) override;
    bool setVirtualStickX(double x) override;

  private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        StickSide stick{};  // centred
    };
    void added(int deviceIndex);
    void removed(int instanceId);
    void button(int instanceId, int button, bool down);
    void axis(int instanceId, int axis, int value);

    std::map<int, Pad> open_;  // by joystick instance id
    int virtualIndex_ = -1;
    _SDL_Joystick* virtual_ = nullptr;
};

}  // namespace engine
