// The catalogue and the dialog against a real promotion server on 127.0.0.1 started by the test:
// the list and icons arriving, the cache serving the next launch, a server down then up, hostile
// answers, and the dialog's choice of app through the desktop host.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/HttpTestServer.h"
#include "engine/core/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "game/ui/UiFixture.h"
#include "host/DesktopHost.h"
#include "host/QZ_JniManage.h"
#include "promo/AppPushDialogLayer.h"
#include "promo/AppsManager.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "shell/GameApp.h"

namespace {

namespace fs = std::filesystem;
// Path below the served root that put() writes into; SetUp() creates it first, because an ofstream
// does not make missing directories.
constexpr const char* kFolder = "vartemoPromotion/vartemoiosgame";

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets its own served and user folders, so no cached list or icon passes from one test
// to the next. The server starts only when a test calls startServer(), which lets a test begin
// with nothing listening.
class PromoTest : public uitest::UiTest {
  protected:
    // Root handed to the server script. It holds kFolder, and requests.log is read from here too.
    testsupport::TempDir served;
    // The game's writable folder: downloaded icons and the record's database land here.
    testsupport::TempDir user;
    std::unique_ptr<testsupport::HttpTestServer> server;

    void SetUp() override {
        UiTest::SetUp();
        engine::FileUtils::instance().setSearchPaths(GameApp::searchOrder());
        engine::FileUtils::instance().setWritablePath(user.path().string());
        engine::KeyValueStore::shared().open((user.path() / "UserDefault.sqlite").string());
        fs::create_directories(served.path() / kFolder);
        // Limits of two and three seconds make a silent or dripping answer fail well inside the 20
        // seconds settle() allows.
        PromoRequestSettings fast;
        fast.catalogueConnectSeconds = fast.catalogueTransferSeconds = 3;
        fast.iconConnectSeconds = fast.iconTransferSeconds = 3;
        fast.lowSpeedSeconds = 2;
        AppsManager::getInstance()->setRequestSettings(fast);
    }
    // The port goes to the script as text and the one really in use is read back. A fixed port
    // lets a server come up at an address the manager has already been failing on. The ASSERT
    // leaves only this helper, not the calling test.
    void startServer(int port = 0) {
        server = std::make_unique<testsupport::HttpTestServer>(
            "tests/game/promo/promo_test_server.py",
            std::vector<std::string>{served.path().string(), std::to_string(port)});
        ASSERT_NE(server->port(), 0);
        AppsManager::getInstance()->setServerAddress(server->url(""));
    }
    // Replaces any earlier file of that name. The temporary stream closes at the end of the
    // statement, so the bytes are written out before the next request.
    void put(const std::string& name, const std::string& bytes) {
        std::ofstream(served.path() / kFolder / name, std::ios::binary) << bytes;
    }
    // The misbehaviour sits in a file beside the served one, such as giftList.xml.behave holding
    // "error"; deleting that file brings back normal answers.
    void behave(const std::string& name, const std::string& how) { put(name + ".behave", how); }
    // Frames until the catalogue has no request in flight (bounded in real time).
    void settle() {
        // The limit is wall-clock time because the server is a real process, while step() only
        // advances the game's frames.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            step();
            engine::HttpClient::shared().step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (AppsManager::getInstance()->busy() && std::chrono::steady_clock::now() < until);
        // This frame runs whether the loop ended idle or at the limit. A timeout is not reported
        // here, so a test that cares must check busy() itself.
        step();
    }
    // Counts log lines by their ending, so a file is found whatever folder was asked for; each
    // match adds 1, and a missing log gives 0.
    int requestsFor(const std::string& name) const {
        std::ifstream in(served.path() / "requests.log");
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.ends_with(name);
        return n;
    }
    // The picture is written to the fixture's overlay folder and read back, which gives real PNG
    // bytes to serve.
    std::string pngBytes(const std::string& name) {
        writePng(name, 64, 64);
        return readFile(overlay.path() / name);
    }
    // The values go into the XML unescaped, so callers must pass text without markup characters.
    static std::string gift(int appid, const std::string& icon, const std::string& package) {
        return "<gift><title>App " + std::to_string(appid) + "</title><icon_imagePath>" + icon +
               "</icon_imagePath><appid>" + std::to_string(appid) + "</appid><packagename>" +
               package + "</packagename></gift>";
    }
    // The third gift has no appid on purpose: it must still be listed, with id 0, and its icon
    // saved as app_icon_0.png.
    void serveThreeApps() {
        put("giftList.xml", "<giftList>" + gift(1, "a.png", "com.a") + gift(2, "b.png", "com.b") +
                                "<gift><title>No id</title><icon_imagePath>c.png</icon_imagePath>"
                                "<packagename>com.c</packagename></gift></giftList>");
        for (const char* icon : {"a.png", "b.png", "c.png"}) put(icon, pngBytes(icon));
    }
    fs::path icon(int appid) const {
        return user.path() / ("app_icon_" + std::to_string(appid) + ".png");
    }
};

TEST_F(PromoTest, ListAndIconsArriveAndTheCacheServesTheNextLaunch) {
    startServer();
    serveThreeApps();
    AppsManager* apps = AppsManager::getInstance();
    apps->start();
    settle();
    const std::vector<AppDetail> list = apps->getApps();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].packagename, "com.a");
    EXPECT_EQ(list[2].appid, 0);
    EXPECT_EQ(readFile(icon(1)), readFile(served.path() / kFolder / "a.png"));
    EXPECT_TRUE(fs::exists(icon(0)));
    // The next launch, server gone: the cached text serves at once.
    server.reset();
    apps->reset();
    // Nothing listens on this port, so a list can come only from the text saved by the first
    // launch.
    apps->setServerAddress("http://127.0.0.1:" + std::to_string(testsupport::closedPort()));
    apps->start();
    // Checked before any frame has run, so the list must be ready when start() returns.
    EXPECT_EQ(apps->getApps(), list);
}

TEST_F(PromoTest, ServerDownBacksOffThenTheListArrives) {
    const int port = testsupport::closedPort();
    AppsManager* apps = AppsManager::getInstance();
    apps->setServerAddress("http://127.0.0.1:" + std::to_string(port));
    apps->start();
    // Ten virtual minutes, each failure answered before the next frame.
    for (int frame = 0; frame < 600 * 60; ++frame) {
        // Only the HTTP client is stepped here, so virtual time stands still while a request is in
        // flight and real network delay does not count towards the waits between retries.
        while (apps->busy()) {
            engine::HttpClient::shared().step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        step();
    }
    const int sent = apps->requestsSent();
    // 10 to 18 requests in 600 virtual seconds means one every 33 to 60 seconds on average;
    // retrying on every frame would send thousands.
    EXPECT_GE(sent, 10);
    EXPECT_LE(sent, 18);
    EXPECT_TRUE(apps->getApps().empty());
    EXPECT_EQ(AppPushDialogLayer::create(), nullptr);  // first launch offline: no dialog
    // The files go in before the server starts, so the first request to get through already finds
    // the whole list.
    serveThreeApps();
    startServer(port);
    // A settle() is at least two frames, so the 7800 rounds allow 260 virtual seconds or more for
    // the pending retry to come due.
    for (int frame = 0; frame < 130 * 60 && apps->getApps().empty(); ++frame) settle();
    EXPECT_EQ(apps->getApps().size(), 3u);
    // The loop stops as soon as the list is there; the icons may still be on their way.
    settle();
    EXPECT_TRUE(fs::exists(icon(2)));
    std::printf("catalogue requests with the server down for 600 virtual s: %d\n", sent);
}

TEST_F(PromoTest, HostileAnswersEndAndKeepNothingBad) {
    startServer();
    const std::string goodList = "<giftList>" + gift(1, "a.png", "com.a") + "</giftList>";
    // A good list is stored beforehand, so a failed catalogue has something it could wrongly
    // overwrite.
    record::record().set(record::kAppsXmlReservoir, goodList);
    struct Case {
        const char* catalogue;  // how giftList.xml misbehaves, "" for not at all
        const char* iconName;
        const char* iconHow;  // how the icon misbehaves, "" to serve a text file
    };
    // The first six cases break the catalogue itself, the next three serve a good list with a bad
    // icon, and the last two name an icon outside the served folder.
    const Case cases[] = {
        {"error", "a.png", ""},
        {"silent", "a.png", ""},
        {"drip", "a.png", ""},
        {"endless", "a.png", ""},
        {"loop", "a.png", ""},
        {"to-file", "a.png", ""},
        {"", "a.png", "huge"},
        {"", "a.png", ""},
        {"", "a.png", "endless"},
        {"", "../../etc/passwd", ""},
        {"", "http://elsewhere/x.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.catalogue) + " / " + c.iconName + " " + c.iconHow);
        // Emptying the folder also removes the .behave files of the case before, which would
        // otherwise carry over.
        fs::remove_all(served.path() / kFolder);
        fs::create_directories(served.path() / kFolder);
        fs::remove(icon(1));
        put("giftList.xml", "<giftList>" + gift(1, c.iconName, "com.a") + "</giftList>");
        if (*c.catalogue) behave("giftList.xml", c.catalogue);
        put("a.png", "this is not a picture");
        if (*c.iconHow) behave("a.png", c.iconHow);
        AppsManager::getInstance()->reset();
        AppsManager::getInstance()->setServerAddress(server->url(""));
        // Address and limits are both given again between reset() and start(), so every case runs
        // under the same short limits.
        AppsManager::getInstance()->setRequestSettings([] {
            PromoRequestSettings s;
            s.catalogueConnectSeconds = s.catalogueTransferSeconds = 3;
            s.iconConnectSeconds = s.iconTransferSeconds = 3;
            s.lowSpeedSeconds = 2;
            return s;
        }());
        AppsManager::getInstance()->start();
        settle();
        // Shows that settle() ended because the requests did, not because its 20 seconds ran out.
        EXPECT_FALSE(AppsManager::getInstance()->busy());
        EXPECT_FALSE(fs::exists(icon(1)));
        // Looks for the prefix rather than one name, so an icon saved under another id or left
        // half-written is caught as well.
        for (const auto& entry : fs::directory_iterator(user.path())) {
            EXPECT_FALSE(entry.path().filename().string().starts_with("app_icon_")) << entry.path();
        }
        if (*c.catalogue) {
            EXPECT_EQ(record::record().get(record::kAppsXmlReservoir), goodList);
        }
        if (std::string(c.iconName) != "a.png") {
            // The log lies above kFolder and survives the clearing between cases, so this covers
            // every request made so far.
            EXPECT_EQ(requestsFor("passwd") + requestsFor("x.png"), 0);
        }
        // A case with a well-formed list may have stored that list, so the good one is put back
        // for the next round.
        record::record().set(record::kAppsXmlReservoir, goodList);
    }
}

TEST_F(PromoTest, DialogChoosesTheNextAppNotInstalledAndStoresTheCursor) {
    record::record().set(record::kAppsXmlReservoir, "<l>" + gift(10, "a.png", "com.a") +
                                                        gift(11, "b.png", "com.b") +
                                                        gift(12, "c.png", "com.c") + "</l>");
    AppsManager::getInstance()->start();  // no address: the cache serves
    QZ_JniManage::sharedManage()->setHost(
        std::make_shared<DesktopHost>(std::vector<std::string>{"com.b"}));
    // The search starts after the cursor: from 0 it tries index 1, com.b, which is installed, then
    // index 2, com.c, which is chosen and stored as 2. com.a is free too but comes last.
    record::record().set(record::kCurrentAppPushIndex, 0);
    engine::Ref<AppPushDialogLayer> dialog = AppPushDialogLayer::create();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->chosenApp().packagename, "com.c");
    EXPECT_EQ(record::record().get(record::kCurrentAppPushIndex), 2);
    // All installed: no dialog, the cursor has gone round all three.
    QZ_JniManage::sharedManage()->setHost(
        std::make_shared<DesktopHost>(std::vector<std::string>{"com.a", "com.b", "com.c"}));
    EXPECT_EQ(AppPushDialogLayer::create(), nullptr);
    EXPECT_EQ(record::record().get(record::kCurrentAppPushIndex), 2);
}

TEST_F(PromoTest, OneAppShowsEveryTimeAndItsLateIconAppears) {
    startServer();
    put("giftList.xml", "<l>" + gift(5, "a.png", "com.a") + "</l>");
    put("a.png", pngBytes("a.png"));
    // With the catalogue failing, the app comes from the stored list alone and its icon has not
    // arrived yet.
    behave("giftList.xml", "error");
    AppsManager* apps = AppsManager::getInstance();
    record::record().set(record::kAppsXmlReservoir, "<l>" + gift(5, "a.png", "com.a") + "</l>");
    apps->start();
    for (int i = 0; i < 3; ++i) {
        engine::Ref<AppPushDialogLayer> again = AppPushDialogLayer::create();
        ASSERT_NE(again, nullptr);
        // With one app the next index after 0 wraps round to 0, so the same app is offered each
        // time.
        EXPECT_EQ(record::record().get(record::kCurrentAppPushIndex), 0);
    }
    engine::Ref<AppPushDialogLayer> shown = AppPushDialogLayer::create();
    scene->addChild(shown, AppPushDialogLayer::kDepth);
    EXPECT_EQ(apps->listenerTarget(), shown.get());
    EXPECT_EQ(shown->iconSprite()->getTexture(), nullptr);
    fs::remove(served.path() / kFolder / "giftList.xml.behave");
    // Waits for the retry that fetches the list and then for the icon, in at most 200 rounds.
    for (int i = 0; i < 200 && !shown->iconSprite()->getTexture(); ++i) settle();
    ASSERT_NE(shown->iconSprite()->getTexture(), nullptr);
    // Width on screen is content width times scale, so the check does not depend on the picture's
    // own size.
    EXPECT_FLOAT_EQ(shown->iconSprite()->getContentSize().width * shown->iconSprite()->getScaleX(),
                    AppPushDialogLayer::kIconWidth);
    // Closed before its icon comes: it is no longer told.
    fs::remove(icon(5));
    engine::Ref<AppPushDialogLayer> closed = AppPushDialogLayer::create();
    scene->addChild(closed, AppPushDialogLayer::kDepth);
    // The newest dialog takes over as listener although the earlier one is still in the scene.
    EXPECT_EQ(apps->listenerTarget(), closed.get());
    closed->buttonTouch(closed->menu()->getChildByTag(AppPushDialogLayer::kCloseTag));
    EXPECT_EQ(closed->getParent(), nullptr);
    // Closing leaves no listener at all; it does not go back to the earlier dialog.
    EXPECT_EQ(apps->listenerTarget(), nullptr);
}

}  // namespace
