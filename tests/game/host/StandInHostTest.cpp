// What the desktop's and the browser's hosts share, through a platform of the test's own that
// keeps the pages it is asked to open: rate opens the game's store page, the promotion's Get It
// the app's, a name that is no package name opens nothing, and the buttons that open pages are
// served only where pages can be opened.
#include "host/StandInHost.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/QZ_JniManage.h"

namespace {

const std::string kHost = QZ_JniManage::kHostClass;
const std::string kStore = "https://play.google.com/store/apps/details?id=";

class KeptPages : public StandInHost {
  public:
    explicit KeptPages(bool opens) : StandInHost({}), opens_(opens) {}
    std::vector<std::string> opened;

  protected:
    const char* platform() const override { return "test"; }
    bool canOpenPages() const override { return opens_; }
    void openPage(const std::string& url) override { opened.push_back(url); }

  private:
    bool opens_;
};

TEST(StandInHost, RateAndGetItOpenStorePages) {
    KeptPages host(true);
    host.callVoid(kHost, "comment");
    host.callWithString(kHost, "openApp", "com.vartemo.fox_run");
    EXPECT_EQ(host.opened, (std::vector<std::string>{kStore + "com.qz.Pipplefox",
                                                     kStore + "com.vartemo.fox_run"}));
}

TEST(StandInHost, ANameThatIsNoPackageOpensNothing) {
    KeptPages host(true);
    for (const char* name : {"", "fox", "com..fox", "com.fox/../x", "javascript:alert(1)",
                             "com.fox\"); window.close(); (\"", "https://example.com/x"}) {
        host.callWithString(kHost, "openApp", name);
    }
    EXPECT_EQ(host.opened, std::vector<std::string>{});
}

TEST(StandInHost, OtherCallsOpenNothing) {
    KeptPages host(true);
    host.callVoid(kHost, "ShowBanner");
    host.callVoid(kHost, "share");
    host.callWithInt(kHost, "UpdateLeaderboards", 3);
    host.callWithString(kHost, "isExistApp", "com.vartemo.fox");
    EXPECT_EQ(host.opened, std::vector<std::string>{});
}

TEST(StandInHost, ServesThePageButtonsOnlyWherePagesOpen) {
    struct Case {
        const char* method;
        bool withPages;
        bool withoutPages;
    };
    for (const Case& c : {Case{"comment", true, false}, Case{"openApp", true, false},
                          Case{"share", false, false}, Case{"ShowLeaderboards", false, false},
                          Case{"getIconFree", false, false}, Case{"ShowBanner", true, true}}) {
        EXPECT_EQ(KeptPages(true).serves(c.method), c.withPages) << c.method;
        EXPECT_EQ(KeptPages(false).serves(c.method), c.withoutPages) << c.method;
    }
}

TEST(StandInHost, TheGameStartsWithThisPlatformsHost) {
    const auto host = StandInHost::forThisPlatform({"com.vartemo.fox"});
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->isDesktop());
    EXPECT_TRUE(host->callBoolWithString(kHost, "isExistApp", "com.vartemo.fox"));
    EXPECT_NE(dynamic_cast<StandInHost*>(QZ_JniManage::sharedManage()->host().get()), nullptr);
}

}  // namespace
