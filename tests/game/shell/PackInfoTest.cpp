// A pack's pack.ini read from its text and from a real folder, and the folder name its player
// record gets.
#include "shell/PackInfo.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TestSupport.h"

namespace {

TEST(PackInfo, ReadsNameAndAuthorOrSaysWhyNot) {
    struct Case {
        const char* text;
        const char* name;
        const char* author;
        bool broken;
    };
    // A missing name or author reads as "?" and is no error, and neither is empty text. A name
    // under another section is not taken. Only the header without its closing bracket sets the
    // error, and the fields still read "?".
    const Case cases[] = {
        {"[pack]\nname = Woods 2\nauthor = QA\n", "Woods 2", "QA", false},
        {"[pack]\nauthor = QA\n", "?", "QA", false},
        {"[other]\nname = Woods\n", "?", "?", false},
        {"", "?", "?", false},
        {"[pack\nname = Woods\n", "?", "?", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const shell::PackInfo info = shell::packInfoFromText(c.text);
        EXPECT_EQ(info.name, c.name);
        EXPECT_EQ(info.author, c.author);
        EXPECT_EQ(!info.error.empty(), c.broken) << info.error;
    }

    testsupport::TempDir dir;
    // Read before the file exists and again after it is written, so a folder without pack.ini
    // behaves like empty text.
    EXPECT_EQ(shell::readPackInfo(dir.path().string()).name, "?") << "no pack.ini at all";
    std::ofstream(dir.path() / "pack.ini") << "[pack]\nname = Lake\n";
    EXPECT_EQ(shell::readPackInfo(dir.path().string()).name, "Lake");
}

TEST(PackInfo, FolderNameIsOneSafeShortName) {
    struct Case {
        std::string name;
        const char* folder;
        std::string expected;
    };
    // Spaces, dots and slashes each become an underscore, so "../../etc" turns its first six
    // characters into six of them and cannot leave the folder. This goes by byte: each accented
    // letter has two and gives two underscores. With "?" or no name, the last part of the folder's
    // path is used, or "pack" when there is none.
    const Case cases[] = {
        {"Woods 2", "/p/w", "Woods_2"},
        {"?", "/packs/lake-1/", "lake-1"},
        {"", "/packs/lake-1", "lake-1"},
        {"..", "/p", "__"},
        {"../../etc", "/p", "______etc"},
        {"", "/", "pack"},
        {"Lac \xc3\xa9t\xc3\xa9", "/p", "Lac___t__"},
        {std::string(300, 'a'), "/p", std::string(shell::kPackFolderNameMax, 'a')},
    };
    for (const Case& c : cases) {
        // Cut to 20 characters to keep the 300-letter case readable in a failure message.
        SCOPED_TRACE(c.name.substr(0, 20));
        EXPECT_EQ(shell::packFolderName(c.name, c.folder), c.expected);
    }
}

}  // namespace
