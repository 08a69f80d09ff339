// The game's one application object: the launch (design resolution, frame rate, asset search
// order, the player record's file, the first scene) and the stays in the background, whose
// local start time is kept so the lives screen can credit the lives regenerated meanwhile.
#pragma once

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

// The scene the launch runs first (the splash, or a level opened from the command line) and the
// pictures it draws at once, provided in the services table before the launch. Without it the
// launch runs an empty scene and logs it.
class LaunchScene {
  public:
    virtual ~LaunchScene() = default;
    // The scene; none when it could not be made.
    virtual engine::Ref<engine::Scene> make() = 0;
    // Decoded while the window opens.
    virtual std::vector<std::string> picturesShownFirst() const = 0;
};

class GameApp : public engine::Application {
  public:
    // The portrait screen every layout of the game is drawn for, in design units.
    static constexpr engine::Size kDesignSize{720, 1280};

    GameApp() = default;
    // Shuts the audio engine down.
    ~GameApp() override;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // On a desktop, the package names the host reports as installed. A JNI host, when one is
    // active, is left in place.
    static void setInstalledApps(std::vector<std::string> packages);
    // Where the player record is kept (a level pack keeps its own); empty, the writable folder.
    static void setRecordFolder(std::string folder);
    // A desktop window the player shapes as they like (no --frame): the screens keep the portrait
    // design whatever its shape (engine::chooseWindowResolution). Otherwise the frame is a
    // phone's, laid out by the launch rule.
    static void setShapedByThePlayer(bool shaped);

    // Starts decoding the first scene's pictures.
    void applicationWillLaunch() override;
    bool applicationDidFinishLaunching() override;
    // A level in play pauses behind its pause dialog (as on the back key); then pauses the
    // director and the music, then savePauseTime().
    void applicationDidEnterBackground() override;
    // Resumes the director and the music it paused, then getPauseTime().
    void applicationWillEnterForeground() override;
    // Keys no screen took: M and S turn the sound switches anywhere.
    void applicationDidReceiveKey(const engine::KeyEvent& event) override;

    // The asset folders searched, in order, before the asset root itself.
    static const std::vector<std::string>& searchOrder();

    // Writes the local time now into the six "paue..." keys.
    static void savePauseTime();
    // Writes "pauelife" and "pauetimeRemain" from the stored time and the local time now.
    static void getPauseTime();

  private:
    // The running game scene, when it is in play, pauses itself and opens its pause dialog.
    static void pauseRunningLevel();

    bool musicPausedHere_ = false;
};
