// Opening the game's and the apps' pages on the desktop: which addresses and package names make a
// page, the opener found on PATH (and none when PATH has none), and the opener started with the
// address as its one argument, no shell between, by a fake opener that writes what it was given.
#include "host/PageOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "host/DesktopHost.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(PageOpener, OnlyHttpAndHttpsPagesOpen) {
    const struct {
        const char* url;
        bool page;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.qz.Pipplefox", true},
        {"http://example.org/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://a.example/ x", false},
        {"https://a.example/\n--help", false},
        {"https://a.example/'$(reboot)'", false},
        {"--help", false},
        {"HTTPS://a.example/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(host::isWebPage(c.url), c.page) << c.url;
}

TEST(PageOpener, OnlyAWellFormedPackageNameMakesAStorePage) {
    EXPECT_EQ(host::storePage("com.qz.foxrun"),
              "https://play.google.com/store/apps/details?id=com.qz.foxrun");
    EXPECT_EQ(host::storePage("a.b_2"), "https://play.google.com/store/apps/details?id=a.b_2");
    for (const char* bad : {"", "com", "com.", ".com", "com..x", "com.1x", "com.x&y=1", "com.x y",
                            "com.x\n", "../../etc"}) {
        EXPECT_FALSE(host::storePage(bad)) << bad;
    }
}

// PATH set for a test and put back after it.
class PathFolder {
  public:
    explicit PathFolder(const fs::path& folder) {
        if (const char* old = std::getenv("PATH")) old_ = old;
        ::setenv("PATH", folder.c_str(), 1);
    }
    ~PathFolder() {
        if (old_) {
            ::setenv("PATH", old_->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }

  private:
    std::optional<std::string> old_;
};

// An opener that writes each argument on a line of `record`.
void writeFakeOpener(const fs::path& folder, const fs::path& record) {
    const fs::path opener = folder / host::kPageOpener;
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                          << record.string() << ".part'\n/bin/mv '" << record.string() << ".part' '"
                          << record.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
}

std::string waitForFile(const fs::path& file) {
    for (int i = 0; i < 500 && !fs::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PageOpener, WithoutAnOpenerOnPathNothingOpensAndTheHostDoesNotOfferIt) {
    testsupport::TempDir empty;
    PathFolder path(empty.path());
    EXPECT_FALSE(host::findOnPath(host::kPageOpener));
    EXPECT_FALSE(host::openPage("https://a.example/"));
    const DesktopHost desktop;
    EXPECT_FALSE(desktop.serves("comment"));
    EXPECT_FALSE(desktop.serves("openApp"));
}

TEST(PageOpener, TheOpenerGetsTheAddressAsItsOneArgument) {
    testsupport::TempDir bin;
    const fs::path record = bin.path() / "opened.txt";
    writeFakeOpener(bin.path(), record);
    PathFolder path(bin.path());
    EXPECT_EQ(host::findOnPath(host::kPageOpener), (bin.path() / host::kPageOpener).string());
    const DesktopHost desktop;
    EXPECT_TRUE(desktop.serves("comment"));
    EXPECT_TRUE(desktop.serves("openApp"));
    // What a shell would split or expand reaches the opener whole: there is no shell.
    ASSERT_TRUE(host::openPage("https://a.example/?q=$(id)&x=1;y"));
    EXPECT_EQ(waitForFile(record), "https://a.example/?q=$(id)&x=1;y\n");
    fs::remove(record);
    // A file that is no page is never handed over.
    EXPECT_FALSE(host::openPage("file:///etc/passwd"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(record));
}

TEST(PageOpener, AnOpenerThatCannotRunIsPassedOver) {
    testsupport::TempDir bin;
    std::ofstream(bin.path() / host::kPageOpener) << "not a program\n";
    fs::permissions(bin.path() / host::kPageOpener, fs::perms::owner_read);
    PathFolder path(bin.path());
    EXPECT_FALSE(host::findOnPath(host::kPageOpener));
}

}  // namespace
