// The command line of the pipplefox executable.
#include "shell/CommandLine.h"

#include <algorithm>
#include <charconv>

#include "engine/core/QuotedText.h"

#ifndef PIPPLEFOX_VERSION
#error "the build names the game's version (PIPPLEFOX_VERSION)"
#endif

namespace shell {
namespace {

// A whole positive number and nothing else ("12", not "12x" or "-3").
std::optional<int> positiveNumber(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports a number too large for int through ec, and stops at the first character
    // that is no digit, which the end test catches. It takes no leading plus or blank, so "+5" and
    // " 5" are refused as well.
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

// A whole number from 0 up ("0", "12"; not "-3").
std::optional<int> countNumber(std::string_view text) {
    // Zero is let through only as this one spelling, since positiveNumber() refuses it; "00"
    // therefore still gives none, while "05" reads as 5.
    if (text == "0") return 0;
    return positiveNumber(text);
}

// The text is split at its first x, so "640x480" gives 640 and 480. In "640x480x2" the second part
// is "480x2", which positiveNumber() refuses, as it does an empty side in "640x".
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
        // Without a comma the count is npos, and substr then takes all that is left, so the last
        // name goes through the same steps as the others. The empty test comes before the return,
        // which is why "a," fails: after "a" is cut off, an empty name remains.
        std::string_view name = text.substr(0, comma);
        if (name.empty()) return std::nullopt;
        names.emplace_back(name);
        if (comma == std::string_view::npos) return names;
        text.remove_prefix(comma + 1);
    }
}

std::optional<engine::RendererRequest> rendererRequest(std::string_view text) {
    engine::RendererRequest request{};
    if (!engine::parseRendererRequest(text, request)) return std::nullopt;
    return request;
}

// This table only feeds commandLineHelp(); Parser::option() compares against its own literals. An
// option added, renamed or dropped has to be changed in both places, or the help and the parser
// disagree.
struct OptionHelp {
    const char* name;
    const char* help;
};

// The --help text, one line per option, in the order a player is likely to look for them.
constexpr OptionHelp kOptions[] = {
    {"--fullscreen", "fill the screen this run"},
    {"--windowed", "play in a window this run"},
    {"--no-sound", "no sound effects this run (the game's sound switch is kept)"},
    {"--no-music", "no music this run (the game's music switch is kept)"},
    {"--level N", "start on level N"},
    {"--userdir DIR", "keep the player record, settings.ini and pipplefox.log in DIR"},
    {"--datadir DIR", "read the game's pictures, sounds and levels from DIR"},
    {"--assets DIR", "the same as --datadir"},
    {"--overlay DIR", "look in DIR before the data folder (may be repeated)"},
    {"--promo-server URL", "fetch the promotion catalogue from URL (http or https)"},
    {"--verbose", "copy every log line to the terminal, not only trouble"},
    {"--log FILE", "also append the log to FILE"},
    {"--frame WxH", "lay the game out for a frame of W x H pixels"},
    {"--renderer KIND", "draw with auto (the default), gl or software"},
    {"--frame-stats FILE", "at exit, write frame times, processor time and memory to FILE"},
    {"--headless", "run without a window, on a virtual clock"},
    {"--script FILE", "run the driver script FILE (in a window, in real time)"},
    {"--frames N", "with --headless and no script: run N frames (60 without it)"},
    {"--screenshot FILE", "with --frames: save the last frame to FILE as PNG"},
    {"--export-save FILE", "write the player record to FILE (JSON) and exit"},
    {"--import-save FILE", "replace the player record with FILE's, keeping the old one; exit"},
    {"--replay FILE", "play the recorded attempt FILE back and check it ends the same"},
    {"--installed-apps a,b", "treat these apps as installed on this device"},
    {"--levels DIR",
     "play the level pack in DIR in place of the game's levels, with its own record"},
    {"--edit DIR", "edit the level pack in DIR (made if missing) in the level editor"},
    {"--check-levels DIR", "let the bot play every level file in DIR and report on each"},
    {"--jobs N", "with --check-levels: run at most N games at once (one per core without it)"},
    {"--runs N", "with --check-levels: play each level N times with each bot (4 without it)"},
    {"--seed-offset K", "with --check-levels: deal the runs from seed K on (0 without it)"},
    {"--help", "show this list and exit"},
    {"--version", "show the version and exit"},
};

// Serves for one pass over one argument list: i_ moves forward only, and error_ and request_ are
// never reset. The list is held by reference and must outlive the parser.
class Parser {
  public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    CommandLine run() {
        // The first error, --help or --version ends the reading, and what follows is not looked
        // at. So "--help --bogus" asks for the help, while "--bogus --help" is an error.
        while (i_ < args_.size() && error_.empty() && request_ == LaunchRequest::Run) {
            // The index moves on before option() runs, so value() finds the argument after the
            // option's name at i_.
            option(args_[i_++]);
        }
        // Clashes are looked for only after the loop, so the order in which the two options came
        // does not matter. An empty string means the option was not given, which holds because
        // value() refuses empty values. Each test first asks for an empty error_, so the earliest
        // problem is the one reported.
        if (error_.empty() && !o_.exportSave.empty() && !o_.importSave.empty()) {
            error_ = "--export-save and --import-save cannot run together";
        }
        if (error_.empty() && !o_.editPack.empty() &&
            (!o_.levelPack.empty() || !o_.checkLevels.empty() || !o_.replay.empty())) {
            error_ = "--edit runs alone, without --levels, --check-levels or --replay";
        }
        if (error_.empty() && !o_.replay.empty() && !o_.script.empty()) {
            error_ = "--replay and --script cannot run together";
        }
        // After an error the options are withheld altogether, so half-filled fields in o_ never
        // reach the caller.
        if (!error_.empty()) return {std::nullopt, error_, request_};
        return {o_, {}, request_};
    }

  private:
    void option(const std::string& arg) {
        if (arg == "--help") {
            request_ = LaunchRequest::Help;
        } else if (arg == "--version") {
            request_ = LaunchRequest::Version;
        } else if (arg == "--headless") {
            o_.headless = true;
        } else if (arg == "--fullscreen" || arg == "--windowed") {
            // Both switches write the same field, so the later one on the command line wins.
            o_.fullscreen = arg == "--fullscreen";
        } else if (arg == "--no-sound") {
            o_.noSound = true;
        } else if (arg == "--no-music") {
            o_.noMusic = true;
        } else if (arg == "--verbose") {
            o_.verbose = true;
        } else if (arg == "--script") {
            text(arg, o_.script);
        } else if (arg == "--datadir" || arg == "--assets") {
            text(arg, o_.assets);
        } else if (arg == "--overlay") {
            // The new slot is made before its value is read. If the value is missing, an empty
            // overlay stays behind, but error_ is then set and run() drops the options. Repeated
            // overlays keep their command-line order.
            text(arg, o_.overlays.emplace_back());
        } else if (arg == "--userdir") {
            text(arg, o_.userDir);
        } else if (arg == "--log") {
            text(arg, o_.logFile);
        } else if (arg == "--export-save") {
            text(arg, o_.exportSave);
        } else if (arg == "--import-save") {
            text(arg, o_.importSave);
        } else if (arg == "--replay") {
            text(arg, o_.replay);
        } else if (arg == "--screenshot") {
            text(arg, o_.screenshot);
        } else if (arg == "--frame") {
            if (auto v = value(arg)) o_.frame = checked(arg, *v, frameSize(*v), "WxH");
        } else if (arg == "--frames") {
            if (auto v = value(arg)) o_.frames = checked(arg, *v, positiveNumber(*v), "N > 0");
        } else if (arg == "--level") {
            if (auto v = value(arg)) o_.level = checked(arg, *v, positiveNumber(*v), "N > 0");
        } else if (arg == "--frame-stats") {
            text(arg, o_.frameStats);
        } else if (arg == "--renderer") {
            if (auto v = value(arg)) {
                o_.renderer = checked(arg, *v, rendererRequest(*v), "auto, gl or software");
            }
        } else if (arg == "--levels") {
            text(arg, o_.levelPack);
        } else if (arg == "--edit") {
            text(arg, o_.editPack);
        } else if (arg == "--check-levels") {
            text(arg, o_.checkLevels);
        } else if (arg == "--jobs") {
            if (auto v = value(arg)) o_.jobs = checked(arg, *v, positiveNumber(*v), "N > 0");
        } else if (arg == "--runs") {
            if (auto v = value(arg)) o_.runs = checked(arg, *v, positiveNumber(*v), "N > 0");
        } else if (arg == "--seed-offset") {
            if (auto v = value(arg)) o_.seedOffset = checked(arg, *v, countNumber(*v), "K >= 0");
        } else if (arg == "--installed-apps") {
            if (auto v = value(arg)) o_.installedApps = checked(arg, *v, nameList(*v), "a,b,...");
        } else if (arg == "--promo-server") {
            if (auto v = value(arg)) {
                o_.promoServer = checked(arg, *v, webAddress(*v), "an http:// or https:// URL");
            }
        } else {
            error_ = "unknown option " + engine::quoted(arg);
        }
    }

    // Takes the next argument and steps past it, whatever it begins with, so the loop in run()
    // never sees a value as an option. An empty argument counts as missing and is not consumed.
    std::optional<std::string> value(const std::string& arg) {
        if (i_ >= args_.size() || args_[i_].empty()) {
            error_ = arg + " needs a value";
            return std::nullopt;
        }
        return args_[i_++];
    }

    // On a missing value out keeps what it held, and error_ is left for run() to report.
    void text(const std::string& arg, std::string& out) {
        if (auto v = value(arg)) out = *v;
    }

    // The caller parses first and passes the outcome in, so one function words the error for every
    // kind of value. T{} on failure is only a filler for the assignment, since the error it comes
    // with makes run() discard the options.
    template <typename T>
    T checked(const std::string& arg, const std::string& given, std::optional<T> parsed,
              const char* shape) {
        if (parsed) return *parsed;
        error_ = arg + " wants " + shape + ", got " + engine::quoted(given);
        return T{};
    }

    const std::vector<std::string>& args_;
    size_t i_ = 0;
    LaunchOptions o_;
    std::string error_;
    LaunchRequest request_ = LaunchRequest::Run;
};

// The one object behind both setLaunchOptions() and launchOptions(). As a local static it is built
// on first call, so it can be used even while other static objects are being set up.
LaunchOptions& current() {
    static LaunchOptions options;
    return options;
}

}  // namespace

std::optional<std::string> webAddress(std::string_view text) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (text.substr(0, scheme.size()) != scheme) continue;
        std::string_view rest = text.substr(scheme.size());
        bool blank = rest.find_first_of(" \t\n") != std::string_view::npos;
        if (rest.empty() || rest.front() == '/' || blank) return std::nullopt;
        return std::string(text);
    }
    return std::nullopt;
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    return Parser(args).run();
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
    // Skips the program's name in argv[0]. With an argc of 0 there is no name to skip, and
    // starting at argv + 1 would put the start of the range past its end.
    return parseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

std::string commandLineHelp() {
    std::string help = "usage: pipplefox [OPTION]...\nPipplefox, a bubble shooter.\n\n";
    for (const OptionHelp& option : kOptions) {
        std::string name = option.name;
        // Pads the name to 23 columns so the help texts line up: "--level N" has 9 characters and
        // gets 14 spaces. A name of 22 or more would pass the column but still keep two spaces
        // before its text.
        name.resize(std::max<size_t>(name.size() + 2, 23), ' ');
        help += "  " + name + option.help + "\n";
    }
    return help;
}

const char* commandLineHint() {
    return "Try 'pipplefox --help' for every option.\n";
}

std::string versionLine() {
    return "pipplefox " + gameVersion() + "\n";
}

std::string gameVersion() {
    return PIPPLEFOX_VERSION;
}

// Replaces the whole set, not single fields. References already handed out by launchOptions() show
// the new values, because the object itself stays the same.
void setLaunchOptions(LaunchOptions options) {
    current() = std::move(options);
}

// Before the first setLaunchOptions() this gives default-constructed options.
const LaunchOptions& launchOptions() {
    return current();
}

}  // namespace shell
