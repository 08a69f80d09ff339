// The host where no phone's host application exists (a desktop, a browser tab): every call is
// logged; "ExitWithRate" (the back key on the title) ends the game, and "comment" (rate) and
// "openApp" open the game's or the app's store page in the platform's browser. The leaderboards,
// sharing and the offer wall are not served: the game stands in for them with its own records,
// its share line and its gift. What differs between platforms is how a page is opened and how
// the share line reaches the player's other apps.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostBridge.h"

class StandInHost : public HostBridge {
  public:
    static constexpr const char* kExitWithRate = "ExitWithRate";
    // The game's own package: its store page is what "comment" (rate) opens.
    static constexpr const char* kGamePackage = "com.qz.Pipplefox";

    // The stand-in host of the platform the game was built for, chosen once when the game
    // starts: the browser's in a page, the desktop's elsewhere. isExistApp answers true only for
    // the package names given (none by default).
    static std::shared_ptr<StandInHost> forThisPlatform(std::vector<std::string> installed = {});

    // Reads a comma-separated list of package names, such as a command-line setting gives.
    static std::vector<std::string> parsePackageList(std::string_view list);

    void callVoid(const std::string& classPath, const std::string& name) override;
    void callWithInt(const std::string& classPath, const std::string& name, int value) override;
    void callWithString(const std::string& classPath, const std::string& name,
                        const std::string& value) override;
    bool callBoolWithString(const std::string& classPath, const std::string& name,
                            const std::string& value) override;
    bool serves(const std::string& name) const override;
    bool isDesktop() const override { return true; }

  protected:
    explicit StandInHost(std::vector<std::string> installedPackages);
    // The platform's word in the log ("desktop", "browser").
    virtual const char* platform() const = 0;
    // Whether a page can be opened at all; where not, the buttons that ask for one are not shown.
    virtual bool canOpenPages() const = 0;
    // Opens an http or https page (the store pages this host makes are nothing else).
    virtual void openPage(const std::string& url) = 0;

  private:
    void quitGame() const;
    void openStorePage(const std::string& packageName);
    std::vector<std::string> installedPackages_;
};
