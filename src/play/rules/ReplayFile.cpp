// Writing and reading the replay text.
#include "play/rules/ReplayFile.h"
#include "engine/core/FloatText.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdio>

#include "engine/core/QuotedText.h"
#include "play/rules/Rand48.h"
#include "record/RecordKeys.h"

namespace {

using Kind = engine::TapedInput::Kind;

// How much of a value from the file a message shows.
constexpr std::size_t kShownBytes = 32;

// A value from the file as a message shows it: as it is when short and plain, else quoted, cut.
std::string shown(std::string_view text) {
    // Empty text passes as plain and is shown as nothing. A space or a byte outside ASCII makes
    // the text quoted, whether char is signed or not.
    const bool plain =
        text.size() <= kShownBytes &&
        std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
    return plain ? std::string(text) : engine::quoted(text, kShownBytes);
}

// Year, month, day, hour, minute and second of a moment that can happen (a leap second too).
bool realMoment(const int c[6]) {
    // The month must be checked here, before it serves as an index into kDays below.
    if (c[0] < 1970 || c[1] < 1 || c[1] > 12 || c[2] < 1) return false;
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (c[0] % 4 == 0 && c[0] % 100 != 0) || c[0] % 400 == 0;
    // The comparison adds one day in a leap February: 2024 gives 28 + 1 = 29, while 2100 stays at
    // 28.
    const int days = kDays[c[1] - 1] + (c[1] == 2 && leap);
    return c[2] <= days && c[3] >= 0 && c[3] <= 23 && c[4] >= 0 && c[4] <= 59 && c[5] >= 0 &&
           c[5] <= 60;
}

// The order must match the values of Kind, since writeReplay indexes this table by kind and
// Reader::input casts the found index back. The bound of 5 in that search goes with the number of
// names here.
constexpr const char* kKindNames[] = {"down", "move", "up", "cancel", "back"};
constexpr const char* kResults[] = {"won", "lost", "left"};

std::string number(float value) {
    char text[32];
    auto [end, ec] = engine::toChars(text, text + sizeof text, value);
    // The string is built from the end pointer that toChars returns, so no terminating zero is
    // needed.
    return std::string(text, end);
}

// Splits at each single space. Two spaces in a row give an empty field, which upsets the callers'
// field counts, and an empty line gives one empty field, so f[0] can always be read.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (;;) {
        const size_t space = line.find(' ');
        out.push_back(line.substr(0, space));
        if (space == std::string_view::npos) return out;
        line.remove_prefix(space + 1);
    }
}

// Takes the text only as a whole: "12" parses, while "12x" stops before the end and gives none, as
// do empty text and a number that overflows T.
template <class T>
std::optional<T> parsed(std::string_view text, int base = 10) {
    T value{};
    const char* end = text.data() + text.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        r = engine::fromChars(text.data(), end, value);
    } else {
        r = std::from_chars(text.data(), end, value, base);
    }
    if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // Only NaN differs from itself, and the two bounds keep out infinities along with huge
        // values.
        if (!(value == value) || value > 1e9f || value < -1e9f) return std::nullopt;
    }
    return value;
}

// Reads the text once, front to back. The methods report failure by returning false or none with
// the reason in problem_, and the first failure ends the reading. run() moves the results out, so
// a Reader serves for one run, and the text must outlive it because the lines and fields are views
// into it.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    ReplayReading run() {
        if (!header()) return refused();
        // The loop goes on after the "end" line on purpose: one more line then reaches body(),
        // which refuses it. nextLine() returns false both at the end of the text and on a bad
        // line, and problem_ tells the two apart.
        while (problem_.empty() && nextLine()) {
            if (!body()) break;
        }
        if (problem_.empty() && !ended_) problem_ = "the replay ends before its \"end\" line";
        if (!problem_.empty()) return refused();
        return {std::move(replay_), {}};
    }

  private:
    ReplayReading refused() { return {std::nullopt, std::move(problem_)}; }

    bool nextLine() {
        if (text_.empty()) return false;
        const size_t newline = text_.find('\n');
        // Counted before the line is checked, so a message about a bad line carries its own
        // number, from 1.
        ++lineNumber_;
        if (newline == std::string_view::npos) {
            // A last line without a line end may have lost digits, and a shortened number would
            // still parse, so it is refused.
            return fail("the line is cut short (no line end)");
        }
        line_ = text_.substr(0, newline);
        text_.remove_prefix(newline + 1);
        // A replay that went through a tool with other line ends reads the same.
        if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
        // Every value the game writes is printable text; a stray carriage return or other control
        // byte inside a line would not survive being written back, so the file is refused.
        const auto control = [](char c) {
            return static_cast<unsigned char>(c) < ' ' || c == 0x7f;
        };
        if (std::any_of(line_.begin(), line_.end(), control)) {
            return fail("the line holds a control character");
        }
        return true;
    }

    bool fail(const std::string& why) {
        // The first reason is kept, as later failures may just follow from it.
        if (problem_.empty()) problem_ = "line " + std::to_string(lineNumber_) + ": " + why;
        return false;
    }

    // The fields of the next line, which must be the named one with this many values.
    std::optional<std::vector<std::string_view>> expect(const char* name, size_t values) {
        if (!nextLine()) {
            // An empty problem_ means the text ran out; otherwise nextLine() has already given a
            // more exact reason, which stays.
            if (problem_.empty())
                problem_ = std::string("the replay ends before its \"") + name + "\" line";
            return std::nullopt;
        }
        std::vector<std::string_view> f = fields(line_);
        if (f[0] != name) {
            fail(std::string("\"") + name + "\" expected");
            return std::nullopt;
        }
        if (f.size() != values + 1) {
            fail(std::string("\"") + name + "\" wants " + std::to_string(values) + " values");
            return std::nullopt;
        }
        return f;
    }

    bool header() {
        auto format = expect("pipplefox-replay", 1);
        if (!format) {
            // The line number is 0 for an empty text and 1 for a wrong first line; both get this
            // message in place of the one from expect().
            if (lineNumber_ <= 1) problem_ = "not a pipplefox replay";
            return false;
        }
        const auto version = parsed<int>((*format)[1]);
        // A version that does not parse is an empty optional, which differs from every number, so
        // it takes this branch too.
        if (version != kReplayFormat) {
            std::string by;
            // The next line is read just to name the game version in the message. If it is bad,
            // the reason that expect() stores is overwritten below.
            if (auto game = expect("game", 1)) by = " by pipplefox " + shown((*game)[1]);
            problem_ = "recorded in replay format " + shown((*format)[1]) + by +
                       "; this game plays format " + std::to_string(kReplayFormat);
            return false;
        }
        auto game = expect("game", 1);
        if (!game) return false;
        replay_.gameVersion = std::string((*game)[1]);
        auto level = expect("level", 1);
        if (!level) return false;
        auto levelNumber = parsed<int>((*level)[1]);
        if (!levelNumber || *levelNumber < 1) return fail("the level must be a number from 1");
        replay_.level = *levelNumber;
        auto seed = expect("seed", 1);
        if (!seed) return false;
        auto seedValue = parsed<long>((*seed)[1]);
        if (!seedValue) return fail("the seed is not a number");
        replay_.seed = *seedValue;
        auto draws = expect("draws", 1);
        if (!draws) return false;
        auto count = parsed<int>((*draws)[1]);
        // The upper limit is the largest count that rand48DrawsBetween looks for.
        if (!count || *count < 0 || *count > kMostDrawsCounted) {
            return fail("the draws want a count from 0 to " + std::to_string(kMostDrawsCounted));
        }
        replay_.skippedDraws = *count;
        // The calls read lines as they go, so their order is the order of the lines in the file,
        // and the first failure stops the rest.
        return clock() && visible() && recordValues();
    }

    bool clock() {
        auto f = expect("clock", 2);
        if (!f) return false;
        int c[6];
        // The split at spaces parted the date from the time; they are joined again for a single
        // scan.
        const std::string when = std::string((*f)[1]) + " " + std::string((*f)[2]);
        char tail = 0;
        // The seventh conversion catches anything after the seconds: "12:30:451" reads 45, then
        // "1" as the tail, which makes 7 instead of 6.
        if (std::sscanf(when.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &c[0], &c[1], &c[2], &c[3],
                        &c[4], &c[5], &tail) != 6) {
            return fail("the clock wants YYYY-MM-DD HH:MM:SS");
        }
        // The scan alone would take month 13 or a negative number, so the ranges are checked
        // separately.
        if (!realMoment(c)) return fail("the clock " + when + " is no moment of the calendar");
        for (size_t i = 0; i < 6; ++i) replay_.clock[i] = c[i];
        return true;
    }

    bool visible() {
        auto f = expect("visible", 2);
        if (!f) return false;
        auto w = parsed<float>((*f)[1]), h = parsed<float>((*f)[2]);
        if (!w || !h || *w <= 0 || *h <= 0) return fail("the visible area wants two sizes");
        replay_.visibleWidth = *w;
        replay_.visibleHeight = *h;
        return true;
    }

    bool recordValues() {
        // The lines must come in the order of replayRecordKeys(), because the values are kept by
        // position without their keys.
        for (const std::string& key : replayRecordKeys()) {
            auto f = expect("record", 2);
            if (!f) return false;
            if ((*f)[1] != key) return fail("the record value \"" + key + "\" expected");
            auto value = parsed<std::int32_t>((*f)[2]);
            if (!value) return fail("the record value is not a number");
            replay_.recordValues.push_back(*value);
        }
        return true;
    }

    bool body() {
        // Reached when a line follows "end", even an empty one.
        if (ended_) return fail("nothing may follow the \"end\" line");
        std::vector<std::string_view> f = fields(line_);
        if (f[0] == "input") return input(f);
        if (f[0] == "end") return end(f);
        return fail("\"input\" or \"end\" expected");
    }

    std::optional<std::uint64_t> step(std::string_view text) {
        auto value = parsed<std::uint64_t>(text);
        if (!value) {
            fail("the step is not a number");
            return std::nullopt;
        }
        // Equal steps are allowed, so several inputs can share one: 5, 5, 9 passes and 9, 5 does
        // not. The "end" line goes through here too, so it cannot lie before the last input.
        if (*value < lastStep_) {
            fail("the steps go backwards");
            return std::nullopt;
        }
        lastStep_ = *value;
        return value;
    }

    bool input(const std::vector<std::string_view>& f) {
        if (f.size() < 3) return fail("an input wants its step and kind");
        auto at = step(f[1]);
        if (!at) return false;
        int kind = 0;
        while (kind < 5 && f[2] != kKindNames[kind]) ++kind;
        // The search stops at 5 when no name matched, so the cast below gets an index from 0 to 4.
        if (kind == 5) return fail("unknown input " + engine::quoted(f[2], kShownBytes));
        engine::TapedInput taped{*at, static_cast<Kind>(kind), {}};
        if (taped.kind == Kind::Back) {
            if (f.size() != 3) return fail("\"back\" takes no point");
        } else {
            // The field count is tested before f[3] and f[4] are touched; a wrong count gives none
            // and ends in the same message as a bad number.
            auto x = f.size() == 5 ? parsed<float>(f[3]) : std::nullopt;
            auto y = f.size() == 5 ? parsed<float>(f[4]) : std::nullopt;
            if (!x || !y) return fail("a touch wants a point X Y");
            taped.point = {*x, *y};
        }
        replay_.inputs.push_back(taped);
        return true;
    }

    bool end(const std::vector<std::string_view>& f) {
        if (f.size() != 5) return fail("\"end\" wants RESULT STEP SCORE DIGEST");
        bool known = false;
        for (const char* result : kResults) known = known || f[1] == result;
        if (!known) return fail("the result must be won, lost or left");
        auto at = step(f[2]);
        if (!at) return false;
        auto score = parsed<int>(f[3]);
        if (!score || *score < 0) return fail("the score is not a number");
        // Exactly 16 digits are wanted, as writeReplay pads them, and 16 hex digits always fit in
        // 64 bits.
        auto digest = f[4].size() == 16 ? parsed<std::uint64_t>(f[4], 16) : std::nullopt;
        if (!digest) return fail("the board digest wants 16 hex digits");
        replay_.end = {std::string(f[1]), *at, *score, *digest};
        // Set only once the whole line is accepted; run() refuses a text that never gets here.
        ended_ = true;
        return true;
    }

    // What is still unread; nextLine() cuts each line off its front.
    std::string_view text_;
    std::string_view line_;
    int lineNumber_ = 0;
    // Empty as long as nothing has gone wrong, which run() uses as its test for success.
    std::string problem_;
    Replay replay_;
    // The highest step so far, shared by the inputs and the end line.
    std::uint64_t lastStep_ = 0;
    bool ended_ = false;
};

}  // namespace

// Built on the first call and then reused. The order is part of the file format: three fixed keys,
// then a count and an enable key for each booster from 1, so 2 boosters would make 3 + 4 = 7 keys.
// Adding or moving a key changes which files readReplay accepts.
const std::vector<std::string>& replayRecordKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> names = {record::kNutTotalCount.name, record::kPassLevel.name,
                                          record::kLifeCount.name};
        for (int booster = 1; booster <= record::kBoosterCount; ++booster) {
            names.push_back(record::bombCountKey(booster).name);
            names.push_back(record::bombItemEnableKey(booster).name);
        }
        return names;
    }();
    return keys;
}

// Writes the lines in the order in which Reader expects them, with single spaces between the
// fields, so a change here needs the same change there. The game version must hold no space or
// line break, or its line would not read back as one value.
std::string writeReplay(const Replay& r) {
    char line[128];
    std::string out = "pipplefox-replay " + std::to_string(kReplayFormat) + "\n";
    out += "game " + r.gameVersion + "\n";
    out += "level " + std::to_string(r.level) + "\n";
    out += "seed " + std::to_string(r.seed) + "\n";
    out += "draws " + std::to_string(r.skippedDraws) + "\n";
    std::snprintf(line, sizeof line, "clock %04d-%02d-%02d %02d:%02d:%02d\n", r.clock[0],
                  r.clock[1], r.clock[2], r.clock[3], r.clock[4], r.clock[5]);
    out += line;
    out += "visible " + number(r.visibleWidth) + " " + number(r.visibleHeight) + "\n";
    const std::vector<std::string>& keys = replayRecordKeys();
    // The loop below indexes both lists with the same i, so there must be a value for each key, in
    // key order.
    assert(r.recordValues.size() == keys.size() && "a replay holds every record value");
    for (size_t i = 0; i < keys.size(); ++i) {
        out += "record " + keys[i] + " " + std::to_string(r.recordValues[i]) + "\n";
    }
    for (const engine::TapedInput& input : r.inputs) {
        out +=
            "input " + std::to_string(input.step) + " " + kKindNames[static_cast<int>(input.kind)];
        // "back" is written without a point because Reader::input refuses one there.
        if (input.kind != Kind::Back) {
            out += " " + number(input.point.x) + " " + number(input.point.y);
        }
        out += "\n";
    }
    // The digest is padded with zeros to 16 digits, the exact length the reader wants. The casts
    // make the 64-bit values match %llu and %llx on platforms where std::uint64_t is another type.
    std::snprintf(line, sizeof line, "end %s %llu %d %016llx\n", r.end.result.c_str(),
                  static_cast<unsigned long long>(r.end.step), r.end.score,
                  static_cast<unsigned long long>(r.end.digest));
    return out + line;
}

// The text needs to live only during this call, since the replay holds its own copies of the
// strings.
ReplayReading readReplay(std::string_view text) {
    return Reader(text).run();
}
