// The record's portable document: what an export holds, and each kind of bad document refused
// with the first bad entry named.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "record/RecordKeys.h"
#include "record/SaveDocument.h"

namespace {

using record::readSaveDocument;
using record::saveDocument;
using Value = engine::KeyValueStore::Value;

// A first launch's record with these entries over it.
record::SaveEntries recordWith(const record::SaveEntries& changes) {
    // The table of first-launch values is copied into a local map, so each test changes its own
    // record and the result holds every key the reader insists on.
    record::SaveEntries entries = record::firstLaunchEntries();
    // insert_or_assign replaces a first-launch value already stored under the key; a plain insert
    // would keep the old value and drop the test's change.
    for (const auto& [key, value] : changes) entries.insert_or_assign(key, value);
    return entries;
}

// A first launch's record without `key`, as a document.
std::string documentWithout(const char* key) {
    record::SaveEntries entries = record::firstLaunchEntries();
    // Erasing a key that is not there does nothing, and the document would then be complete and
    // accepted. Callers must therefore name a key that firstLaunchEntries really holds.
    entries.erase(key);
    return saveDocument(entries);
}

TEST(SaveDocument, EveryTypeReadsBackAsWritten) {
    // Integer, boolean, float and string each appear at least once. -215.5 has an exact binary
    // form, so the equality check below is not upset by rounding on the way through text. The
    // bytes c3 a9 are one valid UTF-8 character and must come back unchanged.
    const record::SaveEntries entries = recordWith({
        {"nutTotalCount", Value(std::int32_t(1234))},
        {"isRetry", Value(true)},
        {"scrollVieX", Value(-215.5f)},
        {"Music", Value(std::string("off"))},
        {"level_110_HightStar", Value(std::int32_t(3))},
        {"__apps__xml__reservoir__key__", Value(std::string("<apps>\xc3\xa9</apps>"))},
    });
    const std::string text = saveDocument(entries);
    // Parsing with the library directly checks the written form apart from our own reader, which
    // could otherwise share a mistake with the writer. The parsed document is const, so its
    // operator[] may name only entries that exist.
    const nlohmann::json document = nlohmann::json::parse(text);
    EXPECT_EQ(document["version"], 1);
    EXPECT_TRUE(document["record"]["nutTotalCount"].is_number_integer());
    EXPECT_TRUE(document["record"]["isRetry"].is_boolean());
    EXPECT_TRUE(document["record"]["scrollVieX"].is_number_float());
    const record::SaveReading back = readSaveDocument(text);
    // ASSERT ends the test when the document was refused, so the dereference on the next line is
    // not reached with empty entries; the reader's problem is printed instead.
    ASSERT_TRUE(back.entries) << back.problem;
    EXPECT_EQ(*back.entries, entries);
}

TEST(SaveDocument, KeysOutsideTheTableAreNotExported) {
    // These two entries are written without the first-launch record under them, so a size of 1 can
    // only be GameKey. The writer accepts such a partial record, but the reader would refuse it
    // for its missing keys, which is why the result is inspected as plain JSON.
    const std::string text = saveDocument(
        {{"someoneElsesKey", Value(std::int32_t(1))}, {"GameKey", Value(std::int32_t(2))}});
    const nlohmann::json document = nlohmann::json::parse(text);
    EXPECT_EQ(document["record"].size(), 1u);
    EXPECT_EQ(document["record"]["GameKey"], 2);
}

// A catalogue with a broken byte in it still exports; the byte becomes U+FFFD.
TEST(SaveDocument, InvalidUtf8IsReplacedNotFatal) {
    // The literal is split after \xff because a hex escape takes every hex digit that follows, and
    // "b" is one. The byte ff cannot occur in UTF-8, and the JSON library's dump throws on it
    // unless told to replace it.
    const std::string text =
        saveDocument(recordWith({{"__apps__xml__reservoir__key__", Value(std::string("a\xff"
                                                                                     "b"))}}));
    const record::SaveReading back = readSaveDocument(text);
    ASSERT_TRUE(back.entries) << back.problem;
    // U+FFFD takes three bytes, ef bf bd, so the three-byte string written comes back as five
    // bytes. Such a record does not read back equal to what was saved, hence the check of this one
    // entry alone.
    EXPECT_EQ(std::get<std::string>(back.entries->at("__apps__xml__reservoir__key__")),
              "a\xef\xbf\xbd"
              "b");
}

TEST(SaveDocument, RefusesTheFirstBadEntry) {
    struct Case {
        std::string document;
        const char* problem;
    };
    // Most rows break one rule. 4294967296 is 2^32, which would wrap to an acceptable 0 if it were
    // cut to 32 bits, so it is refused as no whole number, while -1 fits the type and fails on its
    // range. Levels run from 1 to 110, so level_0 and level_111 are unknown keys, and the star
    // total stops at 110 * 3 = 330. GameKey comes before lifeCount because capitals sort before
    // small letters.
    const Case cases[] = {
        {"{\"version\": 1, \"record\": {", "the file is not a JSON document"},
        {"[1, 2]", "the document is not a JSON object"},
        {"{\"record\": {}}", "the document has no \"version\" number"},
        {"{\"version\": \"1\", \"record\": {}}", "the document has no \"version\" number"},
        {"{\"version\": 2, \"record\": {}}", "version 2 is not one this game reads (it reads 1)"},
        {"{\"version\": 1}", "the document has no \"record\" object"},
        {"{\"version\": 1, \"record\": {}, \"extra\": 0}",
         "unknown entry \"extra\" beside the record"},
        {"{\"version\": 1, \"record\": {\"goldCoins\": 5}}",
         "\"goldCoins\": not a key of the record"},
        {"{\"version\": 1, \"record\": {\"level_111_HightStar\": 1}}",
         "\"level_111_HightStar\": not a key of the record"},
        {"{\"version\": 1, \"record\": {\"level_0_HightScore\": 1}}",
         "\"level_0_HightScore\": not a key of the record"},
        {"{\"version\": 1, \"record\": {\"nutTotalCount\": \"20\"}}",
         "\"nutTotalCount\": \"20\" is not a whole number"},
        {"{\"version\": 1, \"record\": {\"nutTotalCount\": 2.5}}",
         "\"nutTotalCount\": 2.5 is not a whole number"},
        {"{\"version\": 1, \"record\": {\"nutTotalCount\": 4294967296}}",
         "\"nutTotalCount\": 4294967296 is not a whole number"},
        {"{\"version\": 1, \"record\": {\"isRetry\": 1}}", "\"isRetry\": 1 is not true or false"},
        {"{\"version\": 1, \"record\": {\"scrollVieY\": null}}",
         "\"scrollVieY\": null is not a number"},
        {"{\"version\": 1, \"record\": {\"Music\": true}}", "\"Music\": true is not a string"},
        {"{\"version\": 1, \"record\": {\"nutTotalCount\": -1}}",
         "\"nutTotalCount\": -1 is outside 0..2147483647"},
        {"{\"version\": 1, \"record\": {\"lifeCount\": 6}}", "\"lifeCount\": 6 is outside 0..5"},
        {"{\"version\": 1, \"record\": {\"level_7_HightStar\": 4}}",
         "\"level_7_HightStar\": 4 is outside 0..3"},
        {"{\"version\": 1, \"record\": {\"level_7_HightScore\": -10}}",
         "\"level_7_HightScore\": -10 is outside 0..2147483647"},
        {"{\"version\": 1, \"record\": {\"BombCount3\": 10000}}",
         "\"BombCount3\": 10000 is outside 0..9999"},
        {"{\"version\": 1, \"record\": {\"passLevel\": 111}}",
         "\"passLevel\": 111 is outside 0..110"},
        {"{\"version\": 1, \"record\": {\"starTotalCount\": 331}}",
         "\"starTotalCount\": 331 is outside 0..330"},
        {"{\"version\": 1, \"record\": {\"month\": 13}}", "\"month\": 13 is outside 0..12"},
        {"{\"version\": 1, \"record\": {\"pauehour\": 24}}", "\"pauehour\": 24 is outside 0..23"},
        {"{\"version\": 1, \"record\": {\"pauetimeRemain\": -60}}",
         "\"pauetimeRemain\": -60 is outside -59..1800"},
        {"{\"version\": 1, \"record\": {\"SoundEffect\": \"loud\"}}",
         "\"SoundEffect\": \"loud\" is neither \"on\" nor \"off\""},
        // The first bad entry in the document's order (JSON objects are read sorted by key).
        {"{\"version\": 1, \"record\": {\"lifeCount\": 9, \"GameKey\": -1}}",
         "\"GameKey\": -1 is outside 0..2147483647"},
        // A key every record holds from its first launch on is never filled in: a document
        // without progress would wipe it.
        {documentWithout("passLevel"), "\"passLevel\": missing (every exported record has it)"},
        {documentWithout("level_57_HightScore"),
         "\"level_57_HightScore\": missing (every exported record has it)"},
        {"{\"version\": 1, \"record\": {}}",
         "\"isHaveSaveFileXml\": missing (every exported record has it)"},
        // A bad entry is named before a missing one.
        {"{\"version\": 1, \"record\": {\"passLevel\": -3}}",
         "\"passLevel\": -3 is outside 0..110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const record::SaveReading reading = readSaveDocument(c.document);
        // EXPECT rather than ASSERT lets the remaining rows run after one fails.
        EXPECT_FALSE(reading.entries);
        // The whole message is compared, so any change to the reader's wording has to be made in
        // the table too.
        EXPECT_EQ(reading.problem, c.problem);
    }
}

// Documents a player might be handed: each refused with a message of its own small size, and
// nothing recursing over a hostile nesting (the JSON writer would, until the stack ran out).
TEST(SaveDocument, HostileDocumentsAreRefusedWithShortWholeMessages) {
    // The head leaves two objects open, the document and its record. Rows built on it end in "}}"
    // to close both, so that they fail for the reason under test and not as broken JSON.
    const std::string head = "{\"version\": 1, \"record\": {";
    // 20 * 1024 * 1024 is 20971520, the byte count the two messages about this string must give.
    const std::string huge(20 * 1024 * 1024, 'x');
    // The expected problem is a std::string here because several are joined at run time; a const
    // char* into such a temporary would dangle once the table was built.
    struct Case {
        std::string document;
        std::string problem;
    };
    // The document and its record already take two levels, so nine arrays make eleven and pass the
    // limit of 8, while three make five and are refused only for their type. A long string is
    // quoted up to 64 characters, followed by its full size. A JSON parser that keeps the last of
    // two equal keys would quietly take lifeCount as 0, so repeats are refused by name. Control
    // bytes appear escaped: NUL as \0 and a newline as \x0a.
    const Case cases[] = {
        {head + "\"Music\": " + std::string(70000, '[') + std::string(70000, ']') + "}}",
         "the document nests deeper than 8 levels"},
        {head + "\"Music\": " + std::string(9, '[') + std::string(9, ']') + "}}",
         "the document nests deeper than 8 levels"},
        {head + "\"Music\": [[[1]]]}}", "\"Music\": an array is not a string"},
        {head + "\"Music\": {\"a\": 1}}}", "\"Music\": an object is not a string"},
        // Brackets inside a string nest nothing.
        {head + "\"Music\": \"" + std::string(40000, '[') + "\"}}",
         "\"Music\": \"" + std::string(64, '[') +
             "\"... (40000 bytes) is neither \"on\" nor \"off\""},
        {head + "\"lifeCount\": 5, \"lifeCount\": 0}}", "the document names \"lifeCount\" twice"},
        {"{\"version\": 1, \"version\": 1, \"record\": {}}",
         "the document names \"version\" twice"},
        {head + "\"Music\": \"of\\u0000f\"}}",
         "\"Music\": \"of\\0f\" is neither \"on\" nor \"off\""},
        {head + "\"" + huge + "\": 1}}",
         "\"" + std::string(64, 'x') + "\"... (20971520 bytes): not a key of the record"},
        {head + "\"nutTotalCount\": \"" + huge + "\"}}",
         "\"nutTotalCount\": \"" + std::string(64, 'x') +
             "\"... (20971520 bytes) is not a whole number"},
        {"{\"version\": 1, \"record\": {}, \"a\\nb\": 0}",
         "unknown entry \"a\\x0ab\" beside the record"},
    };
    for (const Case& c : cases) {
        // Only the first 80 characters go into the trace, which keeps a 20 MiB document out of the
        // output of a failing test. substr stops at the end of a shorter document.
        SCOPED_TRACE(c.document.substr(0, 80));
        const record::SaveReading reading = readSaveDocument(c.document);
        EXPECT_FALSE(reading.entries);
        EXPECT_EQ(reading.problem, c.problem);
    }
}

TEST(SaveDocument, TheEdgesOfEachRangeAreAccepted) {
    // A complete export is the base, since a document holding just the edge values would be
    // refused for its missing keys.
    nlohmann::json document = nlohmann::json::parse(saveDocument(record::firstLaunchEntries()));
    // Several values sit right beside one refused above: pauetimeRemain -59 against -60, passLevel
    // 110 against 111, BombCount6 9999 against 10000 for BombCount3. 1e30 is large but still
    // within the reach of a float.
    const nlohmann::json edges = nlohmann::json::parse(R"({"lifeCount": 0, "pauelife": 5,
        "pauetimeRemain": -59, "level_1_HightStar": 3, "level_110_HightScore": 2147483647,
        "BombCount6": 9999, "passLevel": 110, "second": 60, "Music": "on", "scrollVieX": 1e30})");
    // update overwrites keys the record already has and adds the others.
    document["record"].update(edges);
    const record::SaveReading reading = readSaveDocument(document.dump());
    ASSERT_TRUE(reading.entries) << reading.problem;
    for (const auto& [key, value] : edges.items()) {
        SCOPED_TRACE(key);
        // Presence is enough to check, because one refused value would have left entries empty and
        // stopped the test above.
        EXPECT_TRUE(reading.entries->contains(key));
    }
    // Ten edge keys went in but the record grew by three: the other seven replaced first-launch
    // values. Giving one of those three a first-launch value changes this number.
    EXPECT_EQ(reading.entries->size(), record::firstLaunchEntries().size() + 3);
}

// A true export lacks the keys its machine never wrote; each of them belongs to a group the import
// can name, and a document without them is read.
TEST(SaveDocument, OnlyKeysTheGameWritesLaterMayBeMissing) {
    for (const record::KeyInfo& row : record::keyTable()) {
        SCOPED_TRACE(row.name);
        // The two sides are booleans, so "not equal" means exactly one holds. A row with both a
        // first-launch value and a group fails, and so does a row with neither. A new row in the
        // key table must keep to this.
        EXPECT_NE(row.firstLaunch.has_value(), row.group != nullptr);
    }
    const record::SaveReading reading =
        readSaveDocument(saveDocument(record::firstLaunchEntries()));
    ASSERT_TRUE(reading.entries) << reading.problem;
    // Equality shows that the reader adds nothing: keys absent from the document stay absent from
    // the entries and are not given a default.
    EXPECT_EQ(*reading.entries, record::firstLaunchEntries());
}

}  // namespace
