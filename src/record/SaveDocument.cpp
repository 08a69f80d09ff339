// The player record as a versioned JSON document, and the checks a document passes before it
// replaces the record.
#include "record/SaveDocument.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/JsonNesting.h"
#include "engine/QuotedText.h"
#include "record/RecordKeys.h"

namespace record {
namespace {

using Value = engine::KeyValueStore::Value;
using nlohmann::json;

constexpr std::size_t kInteger = 0;
constexpr std::size_t kBool = 1;
constexpr std::size_t kFloat = 2;
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

const KeyInfo* tableRow(std::string_view name) {
    for (const KeyInfo& row : keyTable()) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

json toJson(const Value& value) {
    return std::visit([](const auto& v) { return json(v); }, value);
}

const char* typeName(std::size_t type) {
    switch (type) {
        case kInteger:
            return "a whole number";
        case kBool:
            return "true or false";
        case kFloat:
            return "a number";
        default:
            return "a string";
    }
}

// The value of a key of the given type, or none when the JSON value is of another type.
std::optional<Value> fromJson(const json& value, std::size_t type) {
    switch (type) {
        case kInteger:
            if (!value.is_number_integer()) return std::nullopt;
            if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::uint64_t(kMaxInt)
                                           : value.get<std::int64_t>() < INT32_MIN ||
                                                 value.get<std::int64_t>() > kMaxInt) {
                return std::nullopt;
            }
            return Value(value.get<std::int32_t>());
        case kBool:
            if (!value.is_boolean()) return std::nullopt;
            return Value(value.get<bool>());
        case kFloat:
            if (!value.is_number()) return std::nullopt;
            return Value(value.get<float>());
        default:
            if (!value.is_string()) return std::nullopt;
            return Value(value.get<std::string>());
    }
}

// A value as a message names it: short ones whole, strings quoted and cut, containers by kind
// (writing out a deep one would recurse as deep as it goes).
std::string describe(const json& value) {
    if (value.is_string()) return engine::quoted(value.get_ref<const std::string&>());
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return value.dump();
}

// A document is two objects deep; the reader refuses anything deeper than this before parsing,
// so no JSON code ever recurses over a hostile nesting.
constexpr int kMaxNesting = 8;

// The document parsed, with the first key that an object of it holds twice (JSON readers keep
// one of the two in silence, so which value the player meant is unknowable).
json parseDocument(const std::string& text, std::string& duplicate) {
    std::vector<std::set<std::string>> keysAt(kMaxNesting + 2);
    const json::parser_callback_t check = [&](int depth, json::parse_event_t event, json& parsed) {
        const auto at = static_cast<std::size_t>(depth);
        if (at >= keysAt.size()) return true;
        if (event == json::parse_event_t::object_start && at + 1 < keysAt.size()) {
            keysAt[at + 1].clear();
        } else if (event == json::parse_event_t::key) {
            const std::string& key = parsed.get_ref<const std::string&>();
            if (!keysAt[at].insert(key).second && duplicate.empty()) duplicate = key;
        }
        return true;
    };
    return json::parse(text, check, false);
}

struct Range {
    std::int32_t low, high;
};

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The values the game itself can leave in an integer key. Counts of things the player owns are
// capped far above anything play reaches, so a generous record still moves; what the rules bound
// (lives, stars, levels, the fields of a time) is bound here too.
Range integerRange(std::string_view key) {
    constexpr int kMaxStars = 3;
    // Boosters are bought and won one at a time; no player holds ten thousand.
    constexpr std::int32_t kMaxBoosterStock = 9999;
    if (key == kLifeCount.name || key == kPauseLife.name) return {0, 5};
    if (key == kPassLevel.name) return {0, kLevelCount};
    if (key == kStarTotalCount.name) return {0, kLevelCount * kMaxStars};
    // The seconds of a 30-minute period, which the return from the background may leave
    // slightly negative.
    if (key == kPauseTimeRemain.name) return {-59, 30 * 60};
    const auto isStock = [key](const Booster& booster) { return key == booster.stockKey; };
    if (std::any_of(kBoosters.begin(), kBoosters.end(), isStock)) return {0, kMaxBoosterStock};
    if (endsWith(key, "_HightStar")) return {0, kMaxStars};
    const TimeKeys* times[] = {&kCountdownTime, &kPauseTime};
    // Zero is the first launch's "never"; a real moment has its calendar bounds.
    constexpr Range kTimeRanges[] = {{0, 9999}, {0, 12}, {0, 31}, {0, 23}, {0, 59}, {0, 60}};
    for (const TimeKeys* keys : times) {
        for (std::size_t i = 0; i < keys->size(); ++i) {
            if ((*keys)[i].name == key) return kTimeRanges[i];
        }
    }
    // Gold, treasure keys, best scores and the promotion index: counts.
    return {0, kMaxInt};
}

}  // namespace

std::string saveValueProblem(const std::string& key, const Value& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        const Range range = integerRange(key);
        if (*number < range.low || *number > range.high) {
            return std::to_string(*number) + " is outside " + std::to_string(range.low) + ".." +
                   std::to_string(range.high);
        }
    }
    if (const auto* number = std::get_if<float>(&value); number && !std::isfinite(*number)) {
        return "is not a finite number";
    }
    const bool isSwitch = key == kMusic.name || key == kSoundEffect.name;
    if (const auto* text = std::get_if<std::string>(&value);
        isSwitch && *text != "on" && *text != "off") {
        return engine::quoted(*text) + " is neither \"on\" nor \"off\"";
    }
    return {};
}

std::string saveDocument(const SaveEntries& entries) {
    json values = json::object();
    for (const KeyInfo& row : keyTable()) {
        auto found = entries.find(row.name);
        if (found != entries.end()) values[row.name] = toJson(found->second);
    }
    const json document = {{"version", kSaveDocumentVersion}, {"record", std::move(values)}};
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

SaveReading readSaveDocument(const std::string& text) {
    if (engine::jsonNestsDeeperThan(text, kMaxNesting)) {
        return {std::nullopt,
                "the document nests deeper than " + std::to_string(kMaxNesting) + " levels"};
    }
    std::string duplicate;
    const json document = parseDocument(text, duplicate);
    if (document.is_discarded()) return {std::nullopt, "the file is not a JSON document"};
    if (!duplicate.empty())
        return {std::nullopt, "the document names " + engine::quoted(duplicate) + " twice"};
    if (!document.is_object()) return {std::nullopt, "the document is not a JSON object"};
    auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer()) {
        return {std::nullopt, "the document has no \"version\" number"};
    }
    if (*version != kSaveDocumentVersion) {
        return {std::nullopt, "version " + describe(*version) +
                                  " is not one this game reads (it reads " +
                                  std::to_string(kSaveDocumentVersion) + ")"};
    }
    for (const auto& [name, ignored] : document.items()) {
        if (name != "version" && name != "record") {
            return {std::nullopt, "unknown entry " + engine::quoted(name) + " beside the record"};
        }
    }
    auto values = document.find("record");
    if (values == document.end() || !values->is_object()) {
        return {std::nullopt, "the document has no \"record\" object"};
    }
    SaveEntries entries;
    for (const auto& [name, given] : values->items()) {
        const KeyInfo* row = tableRow(name);
        if (!row) return {std::nullopt, engine::quoted(name) + ": not a key of the record"};
        std::optional<Value> value = fromJson(given, row->type);
        if (!value) {
            return {std::nullopt,
                    "\"" + name + "\": " + describe(given) + " is not " + typeName(row->type)};
        }
        if (std::string why = saveValueProblem(name, *value); !why.empty()) {
            return {std::nullopt, "\"" + name + "\": " + why};
        }
        entries.emplace(name, std::move(*value));
    }
    for (const KeyInfo& row : keyTable()) {
        if (row.firstLaunch && !entries.contains(row.name)) {
            return {std::nullopt, "\"" + row.name + "\": missing (every exported record has it)"};
        }
    }
    return {std::move(entries), {}};
}

namespace {

// Calls use(key) with the typed key of a table row.
template <class Use>
void withTypedKey(const KeyInfo& row, Use&& use) {
    switch (row.type) {
        case kInteger:
            return use(IntKey{row.name});
        case kBool:
            return use(BoolKey{row.name});
        case kFloat:
            return use(FloatKey{row.name});
        default:
            return use(StringKey{row.name});
    }
}

template <class T>
const T& valueOf(const Key<T>&, const Value& value) {
    return std::get<T>(value);
}

}  // namespace

SaveEntries recordEntries(PlayerRecord& record) {
    SaveEntries entries;
    for (const KeyInfo& row : keyTable()) {
        withTypedKey(row, [&](const auto& key) {
            if (auto value = record.find(key)) entries.emplace(row.name, Value(*value));
        });
    }
    return entries;
}

SaveEntries firstLaunchEntries() {
    SaveEntries entries;
    for (const KeyInfo& row : keyTable()) {
        if (row.firstLaunch) entries.emplace(row.name, *row.firstLaunch);
    }
    return entries;
}

std::vector<std::string> keptRecordValues(PlayerRecord& record, const SaveEntries& entries) {
    const SaveEntries held = recordEntries(record);
    // Groups in the table's order, each with the names it keeps.
    std::vector<std::pair<std::string, std::string>> groups;
    for (const KeyInfo& row : keyTable()) {
        if (!row.group || !held.contains(row.name) || entries.contains(row.name)) continue;
        if (groups.empty() || groups.back().first != row.group) groups.push_back({row.group, {}});
        std::string& names = groups.back().second;
        names += (names.empty() ? "\"" : ", \"") + row.name + "\"";
    }
    std::vector<std::string> lines;
    for (const auto& [what, names] : groups) {
        lines.push_back("the document has no " + what + "; this record's " + names + " kept");
    }
    return lines;
}

bool replaceRecord(PlayerRecord& record, const SaveEntries& entries) {
    return record.transaction([&] {
        for (const KeyInfo& row : keyTable()) {
            auto found = entries.find(row.name);
            if (found == entries.end()) continue;
            withTypedKey(row,
                         [&](const auto& key) { record.set(key, valueOf(key, found->second)); });
        }
    });
}

}  // namespace record
