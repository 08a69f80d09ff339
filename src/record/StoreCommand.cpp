// "store KEY VALUE".
#include "record/StoreCommand.h"

#include <variant>

#include "record/PlayerRecord.h"
#include "record/RecordValueText.h"

namespace record {
namespace {

// The key is looked up before the text is parsed, because its table type decides how the text is
// read. An unknown key or unreadable text returns a message with nothing stored; nullopt means the
// value was set.
std::optional<std::string> store(engine::ScriptHost&, const engine::ScriptCommand& command) {
    const std::string& name = command.text(0);
    const std::string& text = command.text(1);
    const KeyInfo* key = findKey(name);
    if (!key) return "the player record has no key \"" + name + "\"";
    std::optional<engine::KeyValueStore::Value> value = parseValue(key->type, text);
    if (!value) {
        return name + " takes " + typeName(key->type) + ", not \"" + text + "\"";
    }
    // The visit turns the type held at run time into T, so the Key<T> given to set() has the type
    // of its value.
    std::visit(
        [&name](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            record().set(Key<T>{name}, v);
        },
        *value);
    return std::nullopt;
}

}  // namespace

void registerStoreCommand(engine::ScriptCommandSet& commands, std::function<void()> beforeStoring) {
    commands.add("store", {{engine::ScriptArg::Word, "KEY"}, {engine::ScriptArg::Text, "VALUE"}},
                 [beforeStoring](engine::ScriptHost& host, const engine::ScriptCommand& command) {
                     // An empty function is skipped, since calling one throws.
                     if (beforeStoring) beforeStoring();
                     return store(host, command);
                 });
}

}  // namespace record
