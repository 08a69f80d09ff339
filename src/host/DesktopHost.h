// The host on a desktop: pages open with the desktop's opener (`xdg-open`), and the share line
// goes to the clipboard, the player's to paste where they like.
#pragma once

#include "host/StandInHost.h"

class DesktopHost : public StandInHost {
  public:
    explicit DesktopHost(std::vector<std::string> installedPackages = {})
        : StandInHost(std::move(installedPackages)) {}

    void shareLine(const std::string& line, ShareDone done) override;

  protected:
    const char* platform() const override { return "desktop"; }
    bool canOpenPages() const override;
    void openPage(const std::string& url) override;
};
