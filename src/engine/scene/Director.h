// The director: runs one scene, turns each displayed frame into fixed simulation steps (input,
// actions and timers, scene switch) and one drawing, owns the scheduler, the action manager and
// the touch dispatcher, and knows the frame size and the design resolution.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameStepper.h"
#include "engine/scene/InputTape.h"
#include "engine/scene/Key.h"
#include "engine/scene/ResolutionPolicy.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

class WindowControl;

class Layer;
class Node;
class Scene;

// Nodes that take the mouse wheel (scroll views). `delta` is in wheel steps: y > 0 turned
// away from the user, x > 0 to the right.
class WheelHandler {
  public:
    virtual ~WheelHandler() = default;
    // True when the handler took the wheel at this design point.
    virtual bool onWheel(Vec2 designPoint, Vec2 delta) = 0;
};
class TransitionScene;

class Director {
  public:
    static Director& instance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }

    // [SECTION] scenes. Both are requests applied after the timers of the next frame; the old
    // scene gets its exit callbacks (and cleanup), then the new one its enter callbacks. Once
    // the old scene has gone, the pictures nothing holds any more leave the texture cache.
    void runWithScene(Ref<Scene> scene);
    void replaceScene(Ref<Scene> scene);
    Scene* getRunningScene() const { return running_.get(); }
    // A scene asked for (run or replace) that the next frame applies.
    bool hasPendingScene() const { return next_ != nullptr; }
    // During the enter callbacks of a new scene: the scene it replaces (else nullptr).
    Scene* getOutgoingScene() const { return outgoing_.get(); }
    // Used by transitions: makes `scene` the running scene without calling its enter
    // callbacks again, because the transition already did.
    void finishTransition(Ref<Scene> scene);

    // Paused: timers and actions stop, input and drawing go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // The game asked to end (a desktop player quitting): from then on frames run nothing, and
    // the window loop and the driver stop. reset() clears it.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // [SECTION] sizes
    void setFrameSize(Size frame);
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const ResolutionLayout& getResolutionLayout() const { return layout_; }
    // The frame's mapping into an output of another size (a resized window): uniform and
    // centred, so the launch design size stays.
    Viewport viewportForOutput(Size output) const;
    Vec2 outputToDesign(Vec2 pixel, Size output) const;
    Size getWinSize() const { return layout_.design; }
    Vec2 getVisibleOrigin() const { return layout_.visibleOrigin; }
    Size getVisibleSize() const { return layout_.visibleSize; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // [SECTION] drawing. The renderer belongs to the caller (window or headless runner).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // The scale the renderer uploads pictures at for its output as it is now, so a picture can
    // be made ready for it beforehand; none before there is a renderer.
    std::optional<PictureScale> pictureScale() const;
    void setClearColor(Color4B c) { clearColor_ = c; }
    // A node drawn above whatever scene runs, through every scene switch (a notice that must
    // stay in sight). It takes no input and is not part of the scene's tree; reset() keeps it.
    void setOverlay(Ref<Node> overlay) { overlay_ = std::move(overlay); }
    Node* getOverlay() const { return overlay_.get(); }

    // [SECTION] input and lifecycle events, queued and delivered at the start of a frame.
    // Touch points are in design units. A secondary touch is the mouse's right button (see
    // Touch::isSecondary); it replaces a touch in progress like any other.
    void queueTouch(TouchPhase phase, Vec2 designPoint, bool secondary = false);
    // The back key goes to the newest running layer that listens for it (the topmost dialog, or
    // else the screen), as a touch goes to the topmost button.
    void queueBackKey();
    // The wheel turned with the pointer at designPoint: the newest registered handler that
    // takes it there gets it.
    void queueWheel(Vec2 designPoint, Vec2 delta);
    void addWheelHandler(WheelHandler* handler);
    void removeWheelHandler(WheelHandler* handler);
    void queueEnterBackground();
    void queueEnterForeground();
    void setApplication(Application* app) { application_ = app; }
    // The runner's window while it runs (see WindowControl); none before and after.
    void setWindowControl(WindowControl* window) { window_ = window; }
    WindowControl* windowControl() const { return window_; }
    Application* getApplication() const { return application_; }
    void addKeypadHandler(Layer* layer);
    void removeKeypadHandler(Layer* layer);
    // A key pressed or let go: the newest running listener hears it first, and what none of
    // them takes goes to the application. Dropped during a fade and while a tape plays, as
    // touches are.
    void queueKey(const KeyEvent& event);
    void addKeyListener(KeyListener* listener);
    void removeKeyListener(KeyListener* listener);
    // Whether the key is down as of the keys delivered so far (held keys turn things each step).
    bool isKeyDown(Key key) const { return keysDown_[static_cast<size_t>(key)]; }

    // [SECTION] input recording and playback. The tap hears every touch and back key as it is
    // delivered, with its step; a recording of play is written from it. While a tape plays, the
    // touches and back keys delivered are the tape's, each in the step it names (one whose step
    // has passed goes in the next step), and live ones are dropped, so a hand on the mouse cannot
    // disturb a playback. The tape ends when its last input is delivered; reset() ends both.
    using InputTap = std::function<void(const TapedInput&)>;
    void setInputTap(InputTap tap) { inputTap_ = std::move(tap); }
    void playInputTape(std::vector<TapedInput> tape);
    bool isPlayingTape() const { return !tape_.empty(); }

    // [SECTION] frame services: process-wide work run once per step, paused or not (network
    // transfers, finished background loads), in the order added. They run after input and
    // before timers, so what they complete can start actions in the same step. A service may
    // add or remove services; one removed during a step is not called again. reset() keeps
    // them: they belong to whoever set up the engine, not to a scene.
    using FrameService = std::function<void()>;
    int addFrameService(FrameService service);  // returns an id, never 0
    void removeFrameService(int id);

    // One displayed frame that took `frameSeconds` of real time: the fixed steps now due (see
    // FrameStepper; none on a short frame of a fast display, several after a slow one), then one
    // drawing unless `draw` is false (a window nobody can see still runs its steps). The window
    // loop and the headless driver both advance the game through it.
    void runFrame(double frameSeconds, bool draw = true);
    // One step of `dt`, then a drawing: scene tests and benchmarks step time directly with it.
    void mainLoopStep(float dt);
    // Steps run so far (each runs timers at most once).
    uint64_t getTotalFrames() const { return frames_; }

    // Ends the running scene and drops every timer, action, handler, queued event and the time
    // carried toward the next step; the runner calls it at shutdown and tests between cases.
    void reset();

  private:
    Director();
    struct Event {
        enum Kind { Touch, BackKey, Background, Foreground, Wheel, Key } kind;
        TouchPhase phase;
        Vec2 point;
        Vec2 delta{};
        KeyEvent key{};
        bool secondary = false;
    };
    void deliverInput();
    void deliverTaped(const TapedInput& input);
    void deliverBackKey();
    void stepFrameServices();
    void deliverTouch(TouchPhase phase, Vec2 point, bool secondary = false);
    void deliverWheel(Vec2 point, Vec2 delta);
    void deliverKey(const KeyEvent& event);
    void deliverKeyWithItsTouches(const KeyEvent& event);
    void applyPendingScene();
    // Deliver queued input -> frame services -> actions and timers (dt) -> pending scene switch.
    void step(float dt);
    void draw();

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    Ref<Scene> running_;
    Ref<Scene> next_;
    Ref<Scene> outgoing_;
    Ref<Node> overlay_;
    bool paused_ = false;
    bool ended_ = false;
    Size frame_{720, 1280};
    ResolutionLayout layout_;
    double animationInterval_ = 1.0 / 60;
    Renderer* renderer_ = nullptr;
    Color4B clearColor_{0, 0, 0, 255};
    Application* application_ = nullptr;
    WindowControl* window_ = nullptr;
    std::deque<Event> events_;
    InputTap inputTap_;
    std::deque<TapedInput> tape_;
    std::vector<Ref<Layer>> keypadHandlers_;
    std::vector<WheelHandler*> wheelHandlers_;  // oldest first
    std::vector<KeyListener*> keyListeners_;    // oldest first
    std::array<bool, static_cast<size_t>(Key::Count)> keysDown_{};
    Touch touch_;
    bool touchDown_ = false;
    uint64_t frames_ = 0;
    FrameStepper stepper_;
    struct FrameServiceEntry {
        FrameService run;
        bool removed = false;  // while the services run; erased after them
    };
    std::map<int, FrameServiceEntry> frameServices_;
    int nextFrameServiceId_ = 1;
    bool steppingServices_ = false;
};

}  // namespace engine
