// What the desktop's and the browser's hosts do alike: log each call, answer isExistApp from the
// setting, end the game on the title's back key and open store pages.
#include "host/StandInHost.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "host/PageOpener.h"
#include "record/PlayerRecord.h"

StandInHost::StandInHost(std::vector<std::string> installedPackages)
    : installedPackages_(std::move(installedPackages)) {}

std::vector<std::string> StandInHost::parsePackageList(std::string_view list) {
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

void StandInHost::callVoid(const std::string& classPath, const std::string& name) {
    engine::log("host: [%s] %s.%s()", platform(), classPath.c_str(), name.c_str());
    if (name == kExitWithRate) quitGame();
    if (name == "comment") openStorePage(kGamePackage);
}

bool StandInHost::serves(const std::string& name) const {
    if (name == "ShowLeaderboards" || name == "share" || name == "getIconFree") return false;
    if (name == "comment" || name == "openApp") return canOpenPages();
    return true;
}

// No rating prompt to offer on the way out: the player asked to leave, so the game ends, its
// record made durable first.
void StandInHost::quitGame() const {
    record::record().flush();
    engine::log("host: [%s] the player left from the title; the game ends", platform());
    engine::Director::instance().end();
}

void StandInHost::callWithInt(const std::string& classPath, const std::string& name, int value) {
    engine::log("host: [%s] %s.%s(%d)", platform(), classPath.c_str(), name.c_str(), value);
}

void StandInHost::callWithString(const std::string& classPath, const std::string& name,
                                 const std::string& value) {
    engine::log("host: [%s] %s.%s(\"%s\")", platform(), classPath.c_str(), name.c_str(),
                engine::printableForLog(value).c_str());
    if (name == "openApp") openStorePage(value);
}

// The name comes from the promotion server: only a well-formed package name makes a page.
void StandInHost::openStorePage(const std::string& packageName) {
    if (const std::optional<std::string> page = host::storePage(packageName)) {
        openPage(*page);
    } else {
        engine::log("host: [%s] \"%s\" is no package name; no page opened", platform(),
                    engine::printableForLog(packageName).c_str());
    }
}

bool StandInHost::callBoolWithString(const std::string& classPath, const std::string& name,
                                     const std::string& value) {
    const bool installed = name == "isExistApp" &&
                           std::find(installedPackages_.begin(), installedPackages_.end(), value) !=
                               installedPackages_.end();
    engine::log("host: [%s] %s.%s(\"%s\") -> %s", platform(), classPath.c_str(), name.c_str(),
                engine::printableForLog(value).c_str(), installed ? "true" : "false");
    return installed;
}
