// The host on a desktop, where no Android runtime exists: every call is logged and nothing runs,
// except "ExitWithRate" (the back key on the title), which ends the game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/HostBridge.h"

class DesktopHost : public HostBridge {
  public:
    static constexpr const char* kExitWithRate = "ExitWithRate";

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

  private:
    static void quitGame();
    std::vector<std::string> installedPackages_;
};
