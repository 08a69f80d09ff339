// settings.ini's [play] section: the aim preview, the hint key and the hint button. Read at launch
// beside the window settings, and written back when an in-game key changes them.
#pragma once

#include <string>
#include <utility>

#include "engine/IniFile.h"
#include "play/scene/PlayOptions.h"

namespace shell {

// The options the section holds; a value the game does not know keeps that key's default and
// is named in `problem` ("play.hints wants on or off, got \"maybe\"").
struct PlayOptionsRead {
    PlayOptions options;
    std::string problem;
};
PlayOptionsRead playOptionsFromIni(const engine::IniSections& sections);
// `sections` with its [play] section set to `options`.
engine::IniSections withPlayOptions(engine::IniSections sections, const PlayOptions& options);

// Reads FOLDER/settings.ini's [play] section (the window settings have made sure the file is
// there and readable). A file without one gets it appended with the defaults, so the player
// finds the keys to edit; a bad value is logged and its default used.
PlayOptions loadPlayOptions(const std::string& folder);
// Sets the [play] section of FOLDER/settings.ini, keeping the other sections.
void savePlayOptions(const std::string& folder, const PlayOptions& options);

// The keeper of the options an in-game key changes: savePlayOptions into its folder.
class PlaySettingsKeeper : public PlayOptionsKeeper {
  public:
    explicit PlaySettingsKeeper(std::string folder) : folder_(std::move(folder)) {}
    void keep(const PlayOptions& options) override { savePlayOptions(folder_, options); }

  private:
    std::string folder_;
};

}  // namespace shell
