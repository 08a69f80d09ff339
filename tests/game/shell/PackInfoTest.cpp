// A pack's pack.ini read from its text and from a real folder, and the folder name its player
// record gets.
#include "shell/PackInfo.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/TestSupport.h"

namespace {

// A value that is not given reads as "?", and that alone is no error: empty text and a file with
// only another section both pass. Only the header without its closing bracket sets `error`, and
// the name after it is not taken.
TEST(PackInfo, ReadsNameAndAuthorOrSaysWhyNot) {
    struct Case {
        const char* text;
        const char* name;
        const char* author;
        bool broken;
    };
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
    EXPECT_EQ(shell::readPackInfo(dir.path().string()).name, "?") << "no pack.ini at all";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(dir.path() / "pack.ini") << "[pack]\nname = Lake\n";
    EXPECT_EQ(shell::readPackInfo(dir.path().string()).name, "Lake");
}

// A pack.ini from a player may be no file at all, or endless: each is broken, and read no further
// than its limit (a link to /dev/zero was read for 4 GB).
TEST(PackInfo, APackIniThatIsNoSmallPlainFileIsBroken) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        // Puts the row's obstacle at the path it is given, the place where pack.ini would be.
        std::function<void(const fs::path&)> make;
        const char* error;
    };
    // The looping link names "pack.ini" relative to its own folder and so points at itself; the
    // words in brackets are the system's text for that error. The pipe has no writer, so a plain
    // blocking open for reading would hang the test.
    const Case cases[] = {
        {"a link to an endless device",
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a plain file"},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a plain file"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "not a plain file"},
        {"a link that loops", [](const fs::path& p) { fs::create_symlink("pack.ini", p); },
         "cannot be read (Too many levels of symbolic links)"},
        {"one byte too big",
         [](const fs::path& p) {
             // The three pieces of text take 7, 11 and 2 bytes, which is the 20 subtracted below.
             // The filler brings the file to exactly the limit and the last newline makes it
             // 65537.
             std::ofstream(p) << "[pack]\nname = Big\n# "
                              << std::string(shell::kPackIniMaxBytes - 20, 'x') << "\n";
         },
         "larger than 65536 bytes"},
        {"a link to nothing", [](const fs::path& p) { fs::create_symlink("gone.ini", p); },
         "a link to nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        c.make(dir.path() / "pack.ini");
        EXPECT_EQ(shell::readPackInfo(dir.path().string()).error, c.error);
    }
}

// An empty or "?" name falls back to the last part of the folder's path, and to "pack" when there
// is none. Dots, slashes and spaces each become "_", so "../../etc" turns into six underscores and
// "etc" and cannot climb out of a folder. Replacement goes by byte: an accented letter of two
// bytes gives two underscores.
TEST(PackInfo, FolderNameIsOneSafeShortName) {
    struct Case {
        std::string name;
        const char* folder;
        std::string expected;
    };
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
        // Cut to 20 characters so that the 300-letter name does not fill the failure message.
        SCOPED_TRACE(c.name.substr(0, 20));
        EXPECT_EQ(shell::packFolderName(c.name, c.folder), c.expected);
    }
}

}  // namespace
