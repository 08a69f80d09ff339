// The command line of the pipplefox executable.
#include "shell/CommandLine.h"

#include <charconv>

namespace shell {
namespace {

// A whole positive number and nothing else ("12", not "12x" or "-3").
std::optional<int> positiveNumber(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

std::optional<engine::Size> frameSize(std::string_view text) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto w = positiveNumber(text.substr(0, x)), h = positiveNumber(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return engine::Size{static_cast<float>(*w), static_cast<float>(*h)};
}

// "a,b,c" into its names; an empty name (",a" or "a,,b") is a typo.
std::optional<std::vector<std::string>> nameList(std::string_view text) {
    std::vector<std::string> names;
    for (;;) {
        size_t comma = text.find(',');
        std::string_view name = text.substr(0, comma);
        if (name.empty()) return std::nullopt;
        names.emplace_back(name);
        if (comma == std::string_view::npos) return names;
        text.remove_prefix(comma + 1);
    }
}

class Parser {
  public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    CommandLine run() {
        while (i_ < args_.size() && error_.empty()) option(args_[i_++]);
        if (error_.empty() && !o_.script.empty() && !o_.headless) {
            error_ = "--script needs --headless";
        }
        if (!error_.empty()) return {std::nullopt, error_};
        return {o_, {}};
    }

  private:
    void option(const std::string& arg) {
        if (arg == "--headless") {
            o_.headless = true;
        } else if (arg == "--script") {
            text(arg, o_.script);
        } else if (arg == "--assets") {
            text(arg, o_.assets);
        } else if (arg == "--overlay") {
            text(arg, o_.overlays.emplace_back());
        } else if (arg == "--userdir") {
            text(arg, o_.userDir);
        } else if (arg == "--log") {
            text(arg, o_.logFile);
        } else if (arg == "--screenshot") {
            text(arg, o_.screenshot);
        } else if (arg == "--frame") {
            if (auto v = value(arg)) o_.frame = checked(arg, *v, frameSize(*v), "WxH");
        } else if (arg == "--frames") {
            if (auto v = value(arg)) o_.frames = checked(arg, *v, positiveNumber(*v), "N > 0");
        } else if (arg == "--level") {
            if (auto v = value(arg)) o_.level = checked(arg, *v, positiveNumber(*v), "N > 0");
        } else if (arg == "--installed-apps") {
            if (auto v = value(arg)) o_.installedApps = checked(arg, *v, nameList(*v), "a,b,...");
        } else {
            error_ = "unknown option \"" + arg + "\"";
        }
    }

    std::optional<std::string> value(const std::string& arg) {
        if (i_ >= args_.size() || args_[i_].empty()) {
            error_ = arg + " needs a value";
            return std::nullopt;
        }
        return args_[i_++];
    }

    void text(const std::string& arg, std::string& out) {
        if (auto v = value(arg)) out = *v;
    }

    template <typename T>
    T checked(const std::string& arg, const std::string& given, std::optional<T> parsed,
              const char* shape) {
        if (parsed) return *parsed;
        error_ = arg + " wants " + shape + ", got \"" + given + "\"";
        return T{};
    }

    const std::vector<std::string>& args_;
    size_t i_ = 0;
    LaunchOptions o_;
    std::string error_;
};

LaunchOptions& current() {
    static LaunchOptions options;
    return options;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    return Parser(args).run();
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
    return parseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

const char* commandLineUsage() {
    return "usage: pipplefox [--headless [--script FILE | --frames N --screenshot FILE]]\n"
           "                 [--assets DIR] [--overlay DIR]... [--userdir DIR] [--frame WxH]\n"
           "                 [--log FILE] [--installed-apps a,b,...] [--level N]\n";
}

void setLaunchOptions(LaunchOptions options) {
    current() = std::move(options);
}

const LaunchOptions& launchOptions() {
    return current();
}

}  // namespace shell
