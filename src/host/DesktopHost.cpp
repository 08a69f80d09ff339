// The desktop host: logs each host call; knows installed apps only from its setting.
#include "host/DesktopHost.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "host/PageOpener.h"
#include "record/PlayerRecord.h"

DesktopHost::DesktopHost(std::vector<std::string> installedPackages)
    : installedPackages_(std::move(installedPackages)) {}

std::vector<std::string> DesktopHost::parsePackageList(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (!name.empty()) names.emplace_back(name);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return names;
}

void DesktopHost::callVoid(const std::string& classPath, const std::string& name) {
    engine::log("host: [desktop] %s.%s()", classPath.c_str(), name.c_str());
    if (name == kExitWithRate) quitGame();
    if (name == "comment") host::openPage(*host::storePage(kGamePackage));
}

bool DesktopHost::serves(const std::string& name) const {
    if (name == "ShowLeaderboards" || name == "share" || name == "getIconFree") return false;
    if (name == "comment" || name == "openApp") {
        return host::findOnPath(host::kPageOpener).has_value();
    }
    return true;
}

// A desktop has no rating prompt to offer on the way out: the player asked to leave, so the
// game ends, its record made durable first.
void DesktopHost::quitGame() {
    record::record().flush();
    engine::log("host: [desktop] the player left from the title; the game ends");
    engine::Director::instance().end();
}

void DesktopHost::callWithInt(const std::string& classPath, const std::string& name, int value) {
    engine::log("host: [desktop] %s.%s(%d)", classPath.c_str(), name.c_str(), value);
}

void DesktopHost::callWithString(const std::string& classPath, const std::string& name,
                                 const std::string& value) {
    engine::log("host: [desktop] %s.%s(\"%s\")", classPath.c_str(), name.c_str(),
                engine::printableForLog(value).c_str());
    if (name != "openApp") return;
    // The name comes from the promotion server: only a well-formed package name makes a page.
    if (const std::optional<std::string> page = host::storePage(value)) {
        host::openPage(*page);
    } else {
        engine::log("host: [desktop] \"%s\" is no package name; no page opened",
                    engine::printableForLog(value).c_str());
    }
}

bool DesktopHost::callBoolWithString(const std::string& classPath, const std::string& name,
                                     const std::string& value) {
    const bool installed = name == "isExistApp" &&
                           std::find(installedPackages_.begin(), installedPackages_.end(), value) !=
                               installedPackages_.end();
    engine::log("host: [desktop] %s.%s(\"%s\") -> %s", classPath.c_str(), name.c_str(),
                engine::printableForLog(value).c_str(), installed ? "true" : "false");
    return installed;
}
