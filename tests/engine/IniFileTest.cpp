// The INI reader on good and broken texts, the writer read back, and the atomic write.
#include "engine/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TestSupport.h"

namespace {

using engine::IniSections;
using engine::parseIni;

TEST(IniFile, ReadsSectionsKeysAndComments) {
    struct Case {
        const char* text;
        IniSections sections;
    };
    const Case cases[] = {
        {"", {}},
        {"# only a comment\n; and another\n\n", {}},
        {"[window]\nwidth=450\n", {{"window", {{"width", "450"}}}}},
        {"  [ window ]  \r\n  width  =  450  \r\n", {{"window", {{"width", "450"}}}}},
        {"[a]\nk = v # not a comment\n[b]\nk =\n",
         {{"a", {{"k", "v # not a comment"}}}, {"b", {{"k", ""}}}}},
        {"[a]\nurl = http://x/?q=1\n", {{"a", {{"url", "http://x/?q=1"}}}}},
        {"[empty]\n[a.b-c_d]\nx=1", {{"empty", {}}, {"a.b-c_d", {{"x", "1"}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::IniRead read = parseIni(c.text);
        // Fatal, because the next line dereferences the sections, which are absent when the text
        // is refused.
        ASSERT_TRUE(read.sections) << read.error;
        EXPECT_EQ(*read.sections, c.sections);
    }
}

TEST(IniFile, RefusesBrokenTextsNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"width = 450\n", "line 1: key \"width\" before any [section]"},
        {"[window]\nwidth 450\n", "line 2: neither [section] nor key = value"},
        {"[window\n", "line 1: bad section header"},
        {"[]\n", "line 1: bad section header"},
        {"[two words]\n", "line 1: bad section header"},
        {"[a]\n\n= 3\n", "line 3: bad key name \"\""},
        {"[a]\nmy key = 3\n", "line 2: bad key name \"my key\""},
        {"[a]\nk = 1\nk = 2\n", "line 3: key \"k\" given twice"},
        {"[a]\n[b]\n[a]\n", "line 3: section [a] given twice"},
        {"[a]\n\x01\x02\n", "line 2: neither [section] nor key = value"},
    };
    for (auto [text, error] : cases) {
        SCOPED_TRACE(text);
        engine::IniRead read = parseIni(text);
        EXPECT_FALSE(read.sections);
        EXPECT_EQ(read.error, error);
    }
}

// Each key with the line it stands on, counting comments and blank lines.
TEST(IniFile, KnowsTheLineOfEveryKey) {
    const engine::IniRead read = parseIni(
        "# settings\n[window]\nwidth = 450\n\n[keys]\n"
        "; mine\nfire = Space\nswap = Tab\n");
    ASSERT_TRUE(read.sections) << read.error;
    EXPECT_EQ(read.lines,
              (engine::IniLines{{"window", {{"width", 3}}}, {"keys", {{"fire", 7}, {"swap", 8}}}}));
    EXPECT_TRUE(parseIni("[a]\nk = 1\nk = 2\n").lines.empty()) << "a broken text has none";
}

// Compares the parsed sections and not the text, so the writer may change its layout as long as
// the reader gets the same keys and values back.
TEST(IniFile, WrittenTextReadsBackTheSame) {
    const IniSections sections = {{"window", {{"fullscreen", "true"}, {"x", "-20"}}},
                                  {"promo", {{"server", "https://a.example/c.xml"}}}};
    engine::IniRead read = parseIni(engine::formatIni(sections));
    ASSERT_TRUE(read.sections) << read.error;
    EXPECT_EQ(*read.sections, sections);
}

// The new contents replace the old in one rename; no temporary is left behind, and a folder that
// is not there changes nothing.
TEST(IniFile, AtomicWriteReplacesTheFileWhole) {
    testsupport::TempDir dir;
    const std::filesystem::path file = dir.path() / "settings.ini";
    // The temporary stream closes at the end of the statement, so the old contents are on disk
    // before the replacement. They are longer than "new", so a write over them without truncation
    // would leave a tail behind.
    std::ofstream(file) << "old contents that are longer than the new ones";
    ASSERT_TRUE(engine::writeFileAtomically(file.string(), "new"));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "new");
    // One entry means that only settings.ini is in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_FALSE(engine::writeFileAtomically((dir.path() / "absent" / "x.ini").string(), "x"));
}

}  // namespace

TEST(IniFile, EditSetsValuesInPlaceAndKeepsEveryOtherLine) {
    struct Case {
        const char* name;
        const char* text;
        // Holds only the keys to set, not the whole file; whatever it does not name must come
        // through unchanged.
        IniSections changes;
        const char* edited;
    };
    // A changed line is written afresh as "key = value", so the spaces after "off" go. A new key
    // is placed before the blank line that ends its section, and a text without a final newline
    // gets one before the blank line and the new section.
    const Case cases[] = {
        {"a value changes on its own line, comments and blanks stay",
         "# mine\n[play]\n; the preview\naim_preview = off   \n\nhints = on\n",
         {{"play", {{"aim_preview", "full"}}}},
         "# mine\n[play]\n; the preview\naim_preview = full\n\nhints = on\n"},
        {"a new key goes after its section's last key, before the next section's comment",
         "[keys]\nfire = Space\n\n# window\n[window]\nwidth = 4\n",
         {{"keys", {{"swap", "Down"}}}},
         "[keys]\nfire = Space\nswap = Down\n\n# window\n[window]\nwidth = 4\n"},
        {"a new section goes at the end after a blank line",
         "# only my note",
         {{"play", {{"hints", "off"}}}},
         "# only my note\n\n[play]\nhints = off\n"},
        {"an empty text gets the section", "", {{"a", {{"k", "v"}}}}, "[a]\nk = v\n"},
        {"a key of the same name in another section is left alone",
         "[a]\nk = 1\n[b]\nk = 2\n",
         {{"b", {{"k", "3"}}}},
         "[a]\nk = 1\n[b]\nk = 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string edited = engine::editIni(c.text, c.changes);
        EXPECT_EQ(edited, c.edited);
        // Whatever the edit did, the result must still be a text the reader accepts.
        ASSERT_TRUE(parseIni(edited).sections);
    }
}
