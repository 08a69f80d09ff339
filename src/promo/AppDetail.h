// One promoted app of the catalogue: what the promotion dialog shows and asks the host about.
#pragma once

#include <cstdint>
#include <string>

struct AppDetail {
    std::string title;
    std::string icon_imagePath;  // the icon's file name on the promotion server
    std::string packagename;     // the app's package name on the device
    std::int32_t appid = 0;      // names the icon file on the device

    bool operator==(const AppDetail&) const = default;
};
