// Web pages opened on a desktop with its opener (`xdg-open`): found on PATH, started directly
// (no shell) with the address as its one argument, and only for http and https addresses, so a
// name from the promotion server can never become a command or a local file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

inline constexpr const char* kPageOpener = "xdg-open";

// The first executable file named `program` in the folders of PATH; none when there is none.
std::optional<std::string> findOnPath(std::string_view program);
// An http:// or https:// address with a host and nothing a terminal or an opener would take
// for something else (spaces, control characters, quotes).
bool isWebPage(std::string_view url);
// isWebPage, and when it is not, logged as a page not opened.
bool opensAsWebPage(const std::string& url);
// The store page of an app by its package name ("com.qz.foxrun"); none for a name that is not
// one (letters, digits and '_' in two or more dot-separated parts, each starting with a letter).
std::optional<std::string> storePage(std::string_view packageName);
// Starts the opener on the page and does not wait for it (it is reaped when it ends). False,
// and logged, for an address that is not a web page or when there is no opener.
bool openPage(const std::string& url);

}  // namespace host
