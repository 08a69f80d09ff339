// Keys through the director: the newest running layer that takes keys hears them first, one that
// takes a key keeps it from the rest, what no layer takes goes to the application, held keys are
// known, and a playing tape keeps live keys out. SDL's keys and sticks become the engine's keys.
#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/Layer.h"
#include "engine/SdlKeys.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Queued keys run through the director into layers that append what they hear to one list held by
// the fixture, so a single comparison checks both who was called and in what order. Queued input
// is delivered by step(), so a test queues, steps and then reads the list. The layers and the
// application only borrow the list, and their pointer to it must be set before a key arrives. The
// SdlKeys tests work without the director: they check the key and button mappings, the names in
// both directions and the two thresholds of a stick.
struct KeyLayer : Layer {
    std::vector<std::string>* heard = nullptr;
    std::string name;
    // Left at Unknown, the layer hears the keys queued here but takes none, so they pass on.
    Key takes = Key::Unknown;
    bool onKey(const KeyEvent& event) override {
        heard->push_back(name + (event.down ? " down" : " up"));
        return event.key == takes;
    }
};

// Logs only the direction, under the name "app", so its entries stand apart from those of the
// layers.
struct KeyApp : Application {
    std::vector<std::string>* heard = nullptr;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidReceiveKey(const KeyEvent& event) override {
        heard->push_back(std::string("app ") + (event.down ? "down" : "up"));
    }
};

class KeyDeliveryTest : public EngineTest {
  protected:
    // With enabled false the layer still joins the scene but must stay silent, which a test sees
    // by its name missing from the list.
    Ref<KeyLayer> layer(const std::string& name, Key takes, bool enabled = true) {
        Ref<KeyLayer> l = makeRef<KeyLayer>();
        l->heard = &heard;
        l->name = name;
        l->takes = takes;
        l->setKeyboardEnabled(enabled);
        return l;
    }
    void TearDown() override {
        // The director was given the address of app, which dies with the fixture, so it is cleared
        // first.
        director().setApplication(nullptr);
        EngineTest::TearDown();
    }
    std::vector<std::string> heard;
    KeyApp app;
};

TEST_F(KeyDeliveryTest, TheNewestLayerHearsFirstAndTheAppGetsWhatNoLayerTook) {
    app.heard = &heard;
    director().setApplication(&app);
    scene->addChild(layer("screen", Key::Space));
    scene->addChild(layer("off", Key::Unknown, false));
    Ref<KeyLayer> dialog = layer("dialog", Key::M);
    scene->addChild(dialog);
    // Space is declined by dialog and taken by screen (two entries), M stops at dialog (one), and
    // Left is declined by both and reaches the application (three). The layer "off" is newer than
    // screen yet adds nothing.
    director().queueKey(KeyEvent{Key::Space, true});
    director().queueKey(KeyEvent{Key::M, true});
    director().queueKey(KeyEvent{Key::Left, true});
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"dialog down", "screen down", "dialog down",
                                               "dialog down", "screen down", "app down"}));
    // Left counts as held although no layer took it.
    EXPECT_TRUE(director().isKeyDown(Key::Left));
    EXPECT_FALSE(director().isKeyDown(Key::Right));

    heard.clear();
    dialog->removeFromParent();
    // The release follows the layers present now: with dialog gone, screen is asked first,
    // declines Left, and the application hears it.
    director().queueKey(KeyEvent{Key::Left, false});
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"screen up", "app up"}));
    EXPECT_FALSE(director().isKeyDown(Key::Left));
}

TEST_F(KeyDeliveryTest, APlayingTapeKeepsLiveKeysOut) {
    scene->addChild(layer("screen", Key::Unknown));
    // The one input is due at step 1000, which keeps the tape playing during the step below as
    // long as the step count starts lower than that.
    director().playInputTape({TapedInput{1000, TapedInput::Kind::Back, {}}});
    director().queueKey(KeyEvent{Key::Right, true});
    step();
    EXPECT_TRUE(heard.empty());
    // The dropped key must not count as held either, or it would seem stuck down with no press
    // ever delivered.
    EXPECT_FALSE(director().isKeyDown(Key::Right));
}

// A key that stands for a tap (the fire key) queues the tap's touches from its handler: they act
// in the key's own step, before that step's timers, as a finger lifted in that step would;
// touches the touch handlers queue in turn wait for the next step, as all queued input does.
struct TappingKeyLayer : Layer {
    std::vector<std::string>* heard = nullptr;
    bool onKey(const KeyEvent& event) override {
        // Only the press makes a tap; without this check the release would queue a second one.
        if (!event.down) return false;
        Director::instance().queueTouch(TouchPhase::Began, {5, 5});
        Director::instance().queueTouch(TouchPhase::Ended, {5, 5});
        return true;
    }
    bool onTouchBegan(Touch&) override {
        note("touch down");
        return true;
    }
    void onTouchEnded(Touch&) override {
        note("touch up");
        // Queues a press with no release after it, so the chain ends there: a further Ended would
        // call this handler again and queue another touch.
        Director::instance().queueTouch(TouchPhase::Began, {6, 6});
    }
    void note(const char* what) {
        heard->push_back(what + std::string(" in step ") +
                         std::to_string(Director::instance().getTotalFrames()));
    }
};

TEST_F(KeyDeliveryTest, TheTouchesAKeyStandsForActInTheKeysOwnStep) {
    Ref<TappingKeyLayer> l = makeRef<TappingKeyLayer>();
    l->heard = &heard;
    l->setKeyboardEnabled(true);
    l->setTouchEnabled(true);
    scene->addChild(l);
    // The timer writes to the same list as the touches, so its place there shows whether they came
    // before it in the step.
    l->schedule([this](float) { heard.push_back("timer"); }, "timer");
    // One step runs before the list is cleared, so the comparison below starts with the timer
    // already going and none of its earlier entries.
    step();
    heard.clear();
    // The count goes up before input is delivered, so if it reads 7 here, the key's touches are
    // logged in step 8 and the touch queued by onTouchEnded in step 9.
    const std::string next = std::to_string(director().getTotalFrames() + 1);
    const std::string after = std::to_string(director().getTotalFrames() + 2);
    director().queueKey(KeyEvent{Key::Space, true});
    step();
    step();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"touch down in step " + next, "touch up in step " + next,
                                        "timer", "touch down in step " + after, "timer"}));
}

// Several SDL keys may share one engine key: both Shift keys give Shift, and Return and keypad
// Enter both give Return. A key the engine has no name for, such as F13 or Caps Lock, must give
// Unknown rather than a neighbouring key.
TEST(SdlKeys, KeysAndButtonsTheEngineNames) {
    const struct {
        int sdl;
        Key key;
    } keys[] = {{SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},
                {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},
                {SDLK_SPACE, Key::Space},   {SDLK_TAB, Key::Tab},
                {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return},
                {SDLK_LSHIFT, Key::Shift},  {SDLK_RSHIFT, Key::Shift},
                {SDLK_a, Key::A},           {SDLK_m, Key::M},
                {SDLK_p, Key::P},           {SDLK_z, Key::Z},
                {SDLK_0, Key::Num0},        {SDLK_9, Key::Num9},
                {SDLK_F1, Key::F1},         {SDLK_F12, Key::F12},
                {SDLK_KP_0, Key::Keypad0},  {SDLK_KP_9, Key::Keypad9},
                {SDLK_ESCAPE, Key::Escape}, {SDLK_BACKSPACE, Key::Backspace},
                {SDLK_RCTRL, Key::Ctrl},    {SDLK_BACKQUOTE, Key::Backquote},
                {SDLK_F13, Key::Unknown},   {SDLK_CAPSLOCK, Key::Unknown},
                {SDLK_LALT, Key::Unknown},  {SDLK_PRINTSCREEN, Key::Unknown}};
    for (const auto& c : keys) EXPECT_EQ(keyForSdlKey(c.sdl), c.key) << c.sdl;
    const struct {
        int button;
        Key key;
    } buttons[] = {{SDL_CONTROLLER_BUTTON_A, Key::PadA},
                   {SDL_CONTROLLER_BUTTON_X, Key::PadX},
                   {SDL_CONTROLLER_BUTTON_START, Key::PadStart},
                   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::PadLeft},
                   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::PadRight},
                   {SDL_CONTROLLER_BUTTON_GUIDE, Key::Unknown}};
    for (const auto& c : buttons) EXPECT_EQ(keyForPadButton(c.button), c.key) << c.button;
}

// What a player writes for a key reads as that key, and each key's own name reads back as it.
TEST(SdlKeys, KeysByTheirNames) {
    // Case does not matter for "space" or "p", and a left or right modifier gives the shared key.
    // A misspelt or empty name gives Unknown.
    const std::pair<const char*, Key> named[] = {
        {"Space", Key::Space},
        {"space", Key::Space},
        {"Left", Key::Left},
        {"P", Key::P},
        {"p", Key::P},
        {"F5", Key::F5},
        {"Keypad 4", Key::Keypad4},
        {"Escape", Key::Escape},
        {"Left Shift", Key::Shift},
        {"Right Ctrl", Key::Ctrl},
        {"7", Key::Num7},
        {"PageDown", Key::PageDown},
        {"Spcae", Key::Unknown},
        {"", Key::Unknown},
        {"CapsLock", Key::Unknown},
    };
    for (const auto& [name, key] : named) EXPECT_EQ(keyNamed(name), key) << name;
    // Relies on the order of the Key enum: each value from Left up to, but not including, PadA
    // needs a name that reads back. A key added within that range without one fails here.
    for (int k = static_cast<int>(Key::Left); k < static_cast<int>(Key::PadA); ++k) {
        const Key key = static_cast<Key>(k);
        const std::string name = keyName(key);
        EXPECT_FALSE(name.empty()) << k;
        EXPECT_EQ(keyNamed(name), key) << name;
    }
    EXPECT_EQ(keyName(Key::Space), "Space");
    // Shift can be read from more than one name but is written as just one, so the round trip
    // holds for the key and not for the text.
    EXPECT_EQ(keyName(Key::Shift), "Left Shift");
    EXPECT_EQ(keyName(Key::PadA), "");
}

// The side depends on where the stick was as well as on its value. Leaving the centre takes
// kStickPress, while returning to it takes a fall to kStickRelease, so a value wavering between
// the two does not press and release again and again. At -(kStickRelease + 1) a Low stick stays
// Low but a High one goes to Centre, and at -kStickPress a High one goes straight to Low. The
// value -32768 is the lowest a 16-bit axis can report, and its positive counterpart does not fit
// in 16 bits.
TEST(SdlKeys, AStickIsPushedPastItsDeadZoneAndLetGoNearTheCentre) {
    const struct {
        StickSide before;
        int value;
        StickSide after;
    } cases[] = {
        {StickSide::Centre, 0, StickSide::Centre},
        {StickSide::Centre, kStickRelease + 1, StickSide::Centre},  // in between: not yet
        {StickSide::Centre, kStickPress, StickSide::High},
        {StickSide::Centre, -kStickPress, StickSide::Low},
        {StickSide::Centre, -32768, StickSide::Low},
        {StickSide::High, kStickRelease + 1, StickSide::High},  // in between: still pushed
        {StickSide::High, kStickRelease, StickSide::Centre},
        {StickSide::Low, -(kStickRelease + 1), StickSide::Low},
        {StickSide::High, -(kStickRelease + 1), StickSide::Centre},  // crossed over
        {StickSide::High, -kStickPress, StickSide::Low},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stickSide(c.before, c.value), c.after) << c.value;
    }
}

}  // namespace
