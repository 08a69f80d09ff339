// The play field's options and their names in the settings file.
#include "play/scene/PlayOptions.h"

#include "ui/Services.h"

namespace {

// Translates aim preview modes to and from their names through one table, cycles them, and holds
// the shared options, which a registered keeper receives after a change.
struct ModeName {
    AimPreviewMode mode;
    const char* name;
};
constexpr ModeName kModeNames[] = {{AimPreviewMode::Off, "off"},
                                   {AimPreviewMode::FirstBounce, "first-bounce"},
                                   {AimPreviewMode::Full, "full"}};

}  // namespace

const char* aimPreviewModeName(AimPreviewMode mode) {
    for (const ModeName& m : kModeNames) {
        if (m.mode == mode) return m.name;
    }
    return "off";
}

// The match is exact and case-sensitive: "full" gives Full, while "Full" or an empty name gives
// nullopt.
std::optional<AimPreviewMode> aimPreviewModeNamed(const std::string& name) {
    for (const ModeName& m : kModeNames) {
        if (name == m.name) return m.mode;
    }
    return std::nullopt;
}

AimPreviewMode nextAimPreviewMode(AimPreviewMode mode) {
    switch (mode) {
        case AimPreviewMode::Off:
            return AimPreviewMode::FirstBounce;
        case AimPreviewMode::FirstBounce:
            return AimPreviewMode::Full;
        case AimPreviewMode::Full:
            return AimPreviewMode::Off;
    }
    return AimPreviewMode::Off;
}

// Built on the first call and returned by reference; editing it does not itself notify the keeper,
// so playOptionsChanged must follow.
PlayOptions& playOptions() {
    static PlayOptions options;
    return options;
}

void playOptionsChanged() {
    if (PlayOptionsKeeper* keeper = ui::services().find<PlayOptionsKeeper>()) {
        keeper->keep(playOptions());
    }
}
