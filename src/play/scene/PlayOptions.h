// The player's options for the play field (settings.ini's [play] section): the aim preview and
// the hint key and its on-screen button. Every option off leaves the game exactly as it always
// played. Process-wide, set by the launch from the settings file; the in-game keys change them and
// hand the change on to whoever keeps the file (the shell, through the services table).
#pragma once

#include <optional>
#include <string>

enum class AimPreviewMode { Off, FirstBounce, Full };

struct PlayOptions {
    AimPreviewMode aimPreview = AimPreviewMode::Off;
    bool hints = true;
    // A button beside the fox that asks for the hint as the H key does. Off unless asked for:
    // the level's screen shows nothing it did not always show.
    bool hintButton = false;

    bool operator==(const PlayOptions&) const = default;
};

// "off", "first-bounce", "full", and back; nothing for any other text.
const char* aimPreviewModeName(AimPreviewMode mode);
std::optional<AimPreviewMode> aimPreviewModeNamed(const std::string& name);
// off -> first-bounce -> full -> off: what the preview key steps through.
AimPreviewMode nextAimPreviewMode(AimPreviewMode mode);

// Whoever keeps the options (the shell writes them back to the settings file), provided in the
// services table at start-up; without it a change lasts until the game ends.
class PlayOptionsKeeper {
  public:
    virtual ~PlayOptionsKeeper() = default;
    virtual void keep(const PlayOptions& options) = 0;
};

PlayOptions& playOptions();
// Hands the options, just changed by an in-game key, to their keeper.
void playOptionsChanged();
