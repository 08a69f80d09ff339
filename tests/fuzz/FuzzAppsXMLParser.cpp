// libFuzzer entry: arbitrary text as the promotion catalogue. Whatever the server sends, the
// apps found stay within the catalogue's caps, and they are the apps themselves: written out
// again as a plain catalogue, they read back the same.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "promo/AppsXMLParser.h"

namespace {

// Element text as XML writes it; a carriage return would otherwise come back as a line feed.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string field(std::string_view name, std::string_view text) {
    std::string out = "<";
    out.append(name).append(">").append(escaped(text)).append("</").append(name).append(">");
    return out;
}

std::string catalogueOf(const std::vector<AppDetail>& apps) {
    std::string out = "<giftList>";
    for (const AppDetail& app : apps) {
        out += "<gift>" + field("title", app.title) + field("icon_imagePath", app.icon_imagePath) +
               field("appid", std::to_string(app.appid)) + field("packagename", app.packagename) +
               "</gift>";
    }
    return out + "</giftList>";
}

bool withinCaps(const std::vector<AppDetail>& apps) {
    if (apps.size() > kMaxCatalogueApps) return false;
    for (const AppDetail& app : apps) {
        for (const std::string* text : {&app.title, &app.icon_imagePath, &app.packagename}) {
            if (text->size() > kMaxAppFieldBytes) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<AppDetail> apps = AppsXMLParser::parseWithString(text)->getInfo();
    if (!withinCaps(apps)) __builtin_trap();
    if (apps.empty()) return 0;
    const std::unique_ptr<AppsXMLParser> again = AppsXMLParser::parseWithString(catalogueOf(apps));
    if (!again->wellFormed() || again->getInfo() != apps) __builtin_trap();
    return 0;
}
