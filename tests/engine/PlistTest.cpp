// Property lists: every value type read back, malformed and hostile files refused cleanly,
// and the lenient conversions level files rely on.
#include "engine/core/Plist.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "support/TestSupport.h"

namespace {

// The doctype names an external DTD but has no bracketed internal subset. The parser accepts this
// form, while the EntityBomb and ExternalEntity cases below, which do carry a subset, are refused.
const std::string kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// The body goes in unescaped, so callers pass finished markup with entities such as &amp; already
// written. An empty body leaves a plist element holding only line breaks, which is the NoValue
// case.
std::string wrap(const std::string& body) {
    return kHeader + "<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

TEST(Plist, ReadsEveryTypeNestedWithTheStandardDoctype) {
    const std::string doc = wrap(
        "<dict>\n"
        "  <key>name</key><string>Fish &amp; Chips</string>\n"
        "  <key>count</key><integer>-42</integer>\n"
        "  <key>ratio</key><real>2.5e-1</real>\n"
        "  <key>on</key><true/>\n"
        "  <key>off</key><false/>\n"
        "  <key>blob</key><data>\n    SGVs\n    bG8=\n  </data>\n"
        "  <key>when</key><date>2024-05-01T10:00:00Z</date>\n"
        "  <key>empty</key><string></string>\n"
        "  <key>list</key>\n  <array>\n    <integer>1</integer>\n    <array/>\n"
        "    <dict>\n    </dict>\n  </array>\n"
        "</dict>");
    std::string error;
    // The error text is streamed into the assertion below, so a refused document shows the
    // parser's own reason.
    const auto root = engine::parsePlist(doc, &error);
    ASSERT_TRUE(root) << error;
    ASSERT_TRUE(root->isDict());
    // Nine keys at the top level; the three values inside "list" belong to the array and do not
    // add to the count.
    EXPECT_EQ(root->size(), 9u);
    EXPECT_EQ(root->find("name")->asString(), "Fish & Chips");
    // The type is checked apart from the value because a string "-42" would also convert to -42
    // through asInteger.
    EXPECT_EQ(root->find("count")->type(), engine::PlistType::Integer);
    EXPECT_EQ(root->find("count")->asInteger(), -42);
    EXPECT_DOUBLE_EQ(root->find("ratio")->asDouble(), 0.25);
    EXPECT_TRUE(root->find("on")->asBool());
    EXPECT_EQ(root->find("off")->type(), engine::PlistType::Boolean);
    EXPECT_FALSE(root->find("off")->asBool());
    EXPECT_EQ(root->find("blob")->type(), engine::PlistType::Data);
    // The base64 is split over two indented lines: SGVs decodes to "Hel" and bG8= to "lo".
    // Whitespace inside the data is skipped, and asString hands back the decoded bytes, not the
    // base64 text.
    EXPECT_EQ(root->find("blob")->asString(), "Hello");
    EXPECT_EQ(root->find("when")->type(), engine::PlistType::Date);
    EXPECT_EQ(root->find("when")->asString(), "2024-05-01T10:00:00Z");
    EXPECT_EQ(root->find("empty")->asString(), "");
    const engine::PlistValue* list = root->find("list");
    ASSERT_TRUE(list && list->isArray());
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ(list->items()[0].asInt(), 1);
    // A self-closed array reads as an empty one, and the dict after it, holding nothing but a line
    // break and spaces, is an empty dict: whitespace between elements is not stray text.
    EXPECT_TRUE(list->items()[1].isArray());
    EXPECT_EQ(list->items()[1].size(), 0u);
    EXPECT_TRUE(list->items()[2].isDict());
    // An absent key gives a null pointer, not a default value, so code that is unsure of a key has
    // to test the pointer before converting.
    EXPECT_EQ(root->find("missing"), nullptr);
    // Keys keep file order.
    EXPECT_EQ(root->entries().front().key, "name");
    EXPECT_EQ(root->entries().back().key, "list");
}

// A row's cells may be written as integer or string elements; asInt gives the same kind of answer
// for both. Text with no leading number, like "x", reads as 0 instead of failing the file.
TEST(Plist, LevelRowsReadAliveWhetherIntegersOrStrings) {
    const auto root = engine::parsePlist(
        wrap("<dict><key>arry0</key><dict><key>arr0</key><integer>3</integer>"
             "<key>arr1</key><string>5</string><key>arr2</key><string>x</string></dict></dict>"));
    ASSERT_TRUE(root);
    const engine::PlistValue* row = root->find("arry0");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->find("arr0")->asInt(), 3);
    EXPECT_EQ(row->find("arr1")->asInt(), 5);
    EXPECT_EQ(row->find("arr2")->asInt(), 0);
}

TEST(Plist, RepeatedKeyKeepsTheLastValueAtTheFirstPosition) {
    const auto root = engine::parsePlist(
        wrap("<dict><key>a</key><integer>1</integer><key>b</key><integer>2</integer>"
             "<key>a</key><integer>3</integer></dict>"));
    ASSERT_TRUE(root);
    // Three pairs leave two entries: the second "a" overwrites the value 1 with 3 in place, so "a"
    // stays at index 0, ahead of "b".
    ASSERT_EQ(root->size(), 2u);
    EXPECT_EQ(root->entries()[0].key, "a");
    EXPECT_EQ(root->find("a")->asInt(), 3);
}

// Builds `depth` arrays, one inside the other, with the innermost empty. The enclosing plist
// element does not count towards the parser's limit, so deepArrays(64) holds exactly 64 counted
// levels.
std::string deepArrays(int depth) {
    std::string body;
    for (int i = 0; i < depth; ++i) body += "<array>";
    for (int i = 0; i < depth; ++i) body += "</array>";
    return wrap(body);
}

// The limit is exact: the deepest file it allows still reads, one level more is refused.
TEST(Plist, DepthLimitIsExact) {
    std::string error;
    auto deepest = engine::parsePlist(deepArrays(64), &error);
    ASSERT_TRUE(deepest) << error;
    const engine::PlistValue* inner = &*deepest;
    // The outermost array is level 1 already, so 63 steps inward reach the empty innermost array,
    // where the loop stops at 64. Counting the levels shows that the parser kept them all and did
    // not cut the tree short.
    int depth = 1;
    while (!inner->items().empty()) {
        inner = &inner->items().front();
        ++depth;
    }
    EXPECT_EQ(depth, 64);
    EXPECT_FALSE(engine::parsePlist(deepArrays(65), &error));
    EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
}

// One refused document and a fragment its error must contain. PrintTo makes the test framework
// show just the name; otherwise a failure could dump the whole struct, and the OverSize document
// alone has 70000 characters of text.
struct Malformed {
    const char* name;
    std::string document;
    const char* messagePart;
    friend void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }
};

class PlistRefuses : public testing::TestWithParam<Malformed> {};

TEST_P(PlistRefuses, WithACleanError) {
    std::string error;
    engine::PlistLimits limits;
    // Lowered to 65536 bytes so that the OverSize case can pass the limit with a 70000-character
    // string. The other documents are far smaller and fail for their own reasons.
    limits.maxBytes = 64 * 1024;
    EXPECT_FALSE(engine::parsePlist(GetParam().document, &error, limits));
    EXPECT_NE(error.find(GetParam().messagePart), std::string::npos) << error;
    // rfind with position 0 can match only at the start, so this demands that the message begins
    // with "line ". It holds even for the empty document and for one refused for its size.
    EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
}

// Numbers in integer elements are strict: trailing letters are refused, and so is
// 99999999999999999999, which is beyond the 64-bit maximum of about 9.2e18. The same text in a
// string element is accepted and converted leniently, as ConversionsTable shows. Both entity cases
// expect the complaint about the internal subset itself, not about what the entities expand to.
// BinaryGarbage gives its length explicitly: 8 characters and 3 raw bytes make 11.
INSTANTIATE_TEST_SUITE_P(
    Files, PlistRefuses,
    testing::Values(
        Malformed{"Empty", "", "no element found"},
        Malformed{"Unclosed", kHeader + "<plist><dict><key>a</key><string>x</string>",
                  "no element found"},
        Malformed{"BadNesting", wrap("<dict><key>a</key><array></dict></array>"), "mismatched"},
        Malformed{"NotPlistRoot", "<dict/>", "root element"},
        Malformed{"NoValue", wrap(""), "no value"},
        Malformed{"TwoRootValues", wrap("<dict/><array/>"), "more than one value"},
        Malformed{"KeyOutsideDict", wrap("<array><key>a</key></array>"), "outside a dictionary"},
        Malformed{"ValueWithoutKey", wrap("<dict><string>x</string></dict>"), "without a key"},
        Malformed{"KeyWithoutValue", wrap("<dict><key>a</key></dict>"), "has no value"},
        Malformed{"TwoKeys", wrap("<dict><key>a</key><key>b</key></dict>"), "two keys"},
        Malformed{"UnknownElement", wrap("<dict><key>a</key><float>1</float></dict>"),
                  "unknown element"},
        Malformed{"ElementInScalar", wrap("<string>a<b/></string>"), "inside a scalar"},
        Malformed{"StrayText", wrap("<array>junk</array>"), "text outside"},
        Malformed{"BadInteger", wrap("<integer>12abc</integer>"), "bad <integer>"},
        Malformed{"IntegerOverflow", wrap("<integer>99999999999999999999</integer>"),
                  "bad <integer>"},
        Malformed{"BadReal", wrap("<real>nan</real>"), "bad <real>"},
        Malformed{"TextInTrue", wrap("<true>yes</true>"), "<true/>"},
        Malformed{"BadBase64", wrap("<data>@@@@</data>"), "base64"},
        Malformed{"HugeDepth", deepArrays(100), "nested deeper than 64"},
        Malformed{"OverSize", wrap("<string>" + std::string(70000, 'x') + "</string>"),
                  "larger than 65536"},
        Malformed{"EntityBomb",
                  "<!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                  "<plist><string>&b;</string></plist>",
                  "DTD internal subsets"},
        Malformed{"ExternalEntity",
                  "<!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                  "<plist><string>&x;</string></plist>",
                  "DTD internal subsets"},
        Malformed{"BinaryGarbage", std::string("bplist00\x01\x02\xff", 11), "not well-formed"}),
    testsupport::CaseName());

TEST(Plist, ReadsAFileAndLogsAMissingOne) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "level_(1).plist").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before readPlistFile opens it.
    std::ofstream(path) << wrap("<dict><key>arry0</key><dict/></dict>");
    const auto root = engine::readPlistFile(path);
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->find("arry0"));

    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    const std::string missing = (dir.path() / "nope.plist").string();
    EXPECT_FALSE(engine::readPlistFile(missing));
    // The sink captures `lines` by reference, so it has to be removed before the vector goes out
    // of scope. This comes ahead of the ASSERT below, which returns from the test on failure and
    // would otherwise leave the sink in place.
    engine::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "plist: [" + missing + "] cannot open the file");
}

// One value and what its four conversions must return. `text` doubles as the label that names the
// row when a check fails.
struct Conversion {
    engine::PlistValue value;
    std::string text;
    std::int64_t integer;
    double real;
    bool flag;
};

TEST(PlistValue, ConversionsTable) {
    using V = engine::PlistValue;
    // asInteger stops at this limit when a number is too large, whether it comes from a 20-digit
    // string or from the real 1e30. asDouble still returns the large value.
    const std::int64_t big = std::numeric_limits<std::int64_t>::max();
    // Strings convert by their leading number, after optional spaces and a sign: "-7 apples" gives
    // -7, and the date gives 2024 because reading stops at the first dash. Fractions are cut
    // towards zero, so -3.75 becomes -3. As a flag, a nonzero number is true, and so are the words
    // "true" and "YES", although both read as 0 when asked for a number. Containers convert to
    // empty text, zero and false.
    const std::vector<Conversion> table = {
        {V::string("42"), "42", 42, 42, true},
        {V::string("-7 apples"), "-7 apples", -7, -7, true},
        {V::string("+3"), "+3", 3, 3, true},
        {V::string("  12"), "  12", 12, 12, true},
        {V::string("abc"), "abc", 0, 0, false},
        {V::string(""), "", 0, 0, false},
        {V::string("-"), "-", 0, 0, false},
        {V::string("2.9"), "2.9", 2, 2.9, true},
        {V::string("true"), "true", 0, 0, true},
        {V::string("YES"), "YES", 0, 0, true},
        {V::string("99999999999999999999"), "99999999999999999999", big, 1e20, true},
        {V::integer(-15), "-15", -15, -15, true},
        {V::integer(0), "0", 0, 0, false},
        {V::real(3.75), "3.75", 3, 3.75, true},
        {V::real(-3.75), "-3.75", -3, -3.75, true},
        {V::real(1e30), "1e+30", big, 1e30, true},
        {V::boolean(true), "true", 1, 1, true},
        {V::boolean(false), "false", 0, 0, false},
        {V::date("2024-05-01T10:00:00Z"), "2024-05-01T10:00:00Z", 2024, 2024, true},
        {V::array(), "", 0, 0, false},
        {V::dict(), "", 0, 0, false},
    };
    for (const Conversion& row : table) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.value.asString(), row.text);
        EXPECT_EQ(row.value.asInteger(), row.integer);
        EXPECT_DOUBLE_EQ(row.value.asDouble(), row.real);
        EXPECT_EQ(row.value.asBool(), row.flag);
    }
    // 99999999999 fits in 64 bits but not in a 32-bit int. asInt clamps it to the nearest limit;
    // plain narrowing would wrap it to 1215752191, a believable but wrong number.
    EXPECT_EQ(V::string("99999999999").asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(V::string("-99999999999").asInt(), std::numeric_limits<int>::min());
}

}  // namespace
