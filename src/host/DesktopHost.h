// The host on a desktop, where no Android runtime exists: every call is logged; "ExitWithRate"
// (the back key on the title) ends the game, and "comment" (rate) and "openApp" open the game's
// or the app's store page with the desktop's opener. The leaderboards, sharing and the offer wall
// are not served: the game stands in for them with its own records, clipboard and gift.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/HostBridge.h"

class DesktopHost : public HostBridge {
  public:
    static constexpr const char* kExitWithRate = "ExitWithRate";
    // The game's own package: its store page is what "comment" (rate) opens.
    static constexpr const char* kGamePackage = "com.qz.Pipplefox";

    // isExistApp answers true only for these package names (none by default).
    explicit DesktopHost(std::vector<std::string> installedPackages = {});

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

  private:
    static void quitGame();
    std::vector<std::string> installedPackages_;
};
