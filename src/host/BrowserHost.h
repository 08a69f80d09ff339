// The host in a browser tab: a page opens in a new tab, and the share line goes to the browser's
// share sheet (the Web Share API) where it has one, else to the page's clipboard.
#pragma once

#include "host/StandInHost.h"

class BrowserHost : public StandInHost {
  public:
    explicit BrowserHost(std::vector<std::string> installedPackages = {})
        : StandInHost(std::move(installedPackages)) {}

    void shareLine(const std::string& line, ShareDone done) override;

  protected:
    const char* platform() const override { return "browser"; }
    bool canOpenPages() const override { return true; }
    void openPage(const std::string& url) override;
};
