// The promotion catalogue across launches of the real binary, against a real server on 127.0.0.1
// serving a copy of the built sample (three apps and their icons). A first launch fetches the
// catalogue, keeps its text in the record and stores each icon as "app_icon_N.png" in the user
// folder; a later launch's title promotes the next app the device does not have, from the cached
// list; and with no server address nothing is asked of any server while the cache still serves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameRun.h"
#include "engine/HttpTestServer.h"

namespace {

using e2e::GameRun;
using e2e::readFile;
using nlohmann::json;

const std::string kFolder = "vartemoPromotion/vartemoiosgame/";
const std::string kCursorKey = "__current__app__push__index__key__";

struct SampleApp {
    int appid;
    std::string title;
    std::string package;
    std::string icon;
};
// The catalogue the asset build writes into promo-sample, in its order.
const std::vector<SampleApp> kSample = {
    {1, "Pipple Garden", "com.qz.pipplegarden", "garden.png"},
    {2, "Fox Run", "com.qz.foxrun", "foxrun.png"},
    {3, "Star Drop", "com.qz.stardrop", "stardrop.png"},
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first node of this type in the tree, or null.
const json* findType(const json& node, const std::string& type) {
    if (node["type"] == type) return &node;
    for (const json& child : node["children"]) {
        if (const json* found = findType(child, type)) return found;
    }
    return nullptr;
}

int countType(const json& node, const std::string& type) {
    int count = node["type"] == type ? 1 : 0;
    for (const json& child : node["children"]) count += countType(child, type);
    return count;
}

bool holds(const json& node, const std::string& field, const std::string& value) {
    if (node.contains(field) && node[field] == value) return true;
    for (const json& child : node["children"]) {
        if (holds(child, field, value)) return true;
    }
    return false;
}

std::string isExistAppLine(const std::string& package, bool installed) {
    return "host: [desktop] com/qz/Pipplefox/Pipplefox.isExistApp(\"" + package + "\") -> " +
           (installed ? "true" : "false");
}

class PromotionRun : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy(testsupport::assetDir() / "promo-sample", served_.path(),
                              std::filesystem::copy_options::recursive);
        server_ = std::make_unique<testsupport::HttpTestServer>(
            "tests/game/promo/promo_test_server.py",
            std::vector<std::string>{served_.path().string()});
        ASSERT_NE(server_->port(), 0);
    }

    std::string address() const { return server_->url(""); }
    std::string servedFile(const std::string& name) const {
        return readFile(served_.path() / kFolder / name);
    }
    // Every path asked of the server so far, in order.
    std::vector<std::string> requests() const {
        return linesOf(readFile(served_.path() / "requests.log"));
    }

    // One launch to the title and until the catalogue's requests have ended; the log of this
    // launch alone is returned. Each is a new day for the desktop's one promotion a day.
    std::string launch(const std::string& script, const std::vector<std::string>& arguments) {
        return launchOnTheDay("store promotionDay 0\n" + script, arguments);
    }
    std::string launchOnTheDay(const std::string& script,
                               const std::vector<std::string>& arguments) {
        std::filesystem::remove(game_.file("game.log"));
        e2e::RunResult run = game_.run(script, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return readFile(game_.file("game.log"));
    }
    std::string dump(const std::string& command, const std::string& file) const {
        return command + " " + game_.file(file).string() + "\n";
    }
    json dumped(const std::string& file) const { return json::parse(readFile(game_.file(file))); }
    // The first launch: the record is made and the catalogue fetched with every icon.
    void fetchCatalogue() {
        launch("wait 2\npromo-wait 10\n" + dump("dump-store", "store.json"),
               {"--promo-server", address()});
    }

    testsupport::TempDir served_;
    std::unique_ptr<testsupport::HttpTestServer> server_;
    GameRun game_;
};

TEST_F(PromotionRun, AFirstLaunchCachesTheCatalogueAndStoresEveryIcon) {
    fetchCatalogue();
    EXPECT_EQ(dumped("store.json")["__apps__xml__reservoir__key__"], servedFile("giftList.xml"));
    std::vector<std::string> icons;
    for (const SampleApp& app : kSample) {
        icons.push_back("/" + kFolder + app.icon);
        const std::filesystem::path stored =
            game_.userDir() / ("app_icon_" + std::to_string(app.appid) + ".png");
        ASSERT_TRUE(std::filesystem::is_regular_file(stored)) << stored;
        EXPECT_EQ(readFile(stored), servedFile(app.icon)) << stored;
    }
    // The catalogue first, then each icon once; the icons' requests race each other.
    std::vector<std::string> asked = requests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "/" + kFolder + "giftList.xml");
    asked.erase(asked.begin());
    std::sort(asked.begin(), asked.end());
    std::sort(icons.begin(), icons.end());
    EXPECT_EQ(asked, icons);
}

// Each title of a later launch moves the cursor on from where the last one left it, asking the
// host about each candidate until one is not installed.
TEST_F(PromotionRun, ALaterTitlePromotesTheNextAppNotInstalledFromTheCache) {
    fetchCatalogue();
    struct Case {
        std::string installed;
        std::vector<std::string> tries;  // isExistApp lines, in order
        std::string shown;               // the dialog's title, "" for no dialog
        int cursor;
    };
    const std::vector<Case> cases = {
        {"", {isExistAppLine("com.qz.foxrun", false)}, "Fox Run", 1},
        {"com.qz.foxrun",
         {isExistAppLine("com.qz.foxrun", true), isExistAppLine("com.qz.stardrop", false)},
         "Star Drop",
         2},
        {"com.qz.foxrun,com.qz.stardrop,com.qz.pipplegarden",
         {isExistAppLine("com.qz.foxrun", true), isExistAppLine("com.qz.stardrop", true),
          isExistAppLine("com.qz.pipplegarden", true)},
         "",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("installed: " + c.installed);
        std::vector<std::string> arguments = {"--promo-server", address()};
        if (!c.installed.empty())
            arguments.insert(arguments.end(), {"--installed-apps", c.installed});
        const std::string log =
            launch("store " + kCursorKey + " 0\nwait 2\n" + dump("dump-tree", "title.json") +
                       "promo-wait 10\n" + dump("dump-store", "store.json"),
                   arguments);
        size_t at = 0;
        for (const std::string& line : c.tries) {
            at = log.find(line, at);
            ASSERT_NE(at, std::string::npos) << line << "\n" << log;
            at += line.size();
        }
        EXPECT_EQ(log.find(".isExistApp(\"", at), std::string::npos) << "a try too many\n" << log;
        const json title = dumped("title.json");
        ASSERT_NE(findType(title, "MainCoverLayer"), nullptr);
        const json* dialog = findType(title, "AppPushDialogLayer");
        if (c.shown.empty()) {
            EXPECT_EQ(dialog, nullptr);
        } else {
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(holds(*dialog, "text", c.shown));
            const SampleApp& app = kSample[c.cursor];
            EXPECT_TRUE(holds(*dialog, "image", "app_icon_" + std::to_string(app.appid) + ".png"));
        }
        EXPECT_EQ(dumped("store.json")[kCursorKey], c.cursor);
    }
}

TEST_F(PromotionRun, WithoutAnAddressNothingIsFetchedAndTheCachedCatalogueServes) {
    fetchCatalogue();
    const std::vector<std::string> before = requests();
    ASSERT_FALSE(before.empty());
    const std::string log = launch(
        "store " + kCursorKey + " 2\nwait 2\npromo-wait 10\n" + dump("dump-tree", "title.json"),
        {"--installed-apps", "com.qz.pipplegarden"});
    EXPECT_NE(log.find("promo: [catalogue] no server address set; the cached list serves"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("=====http"), std::string::npos) << log;
    EXPECT_EQ(requests(), before);
    // From cursor 2 the title wraps to the first app, installed, and passes on to the second.
    const json title = dumped("title.json");
    const json* dialog = findType(title, "AppPushDialogLayer");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(holds(*dialog, "text", "Fox Run"));
}

// The driver's promo command over the title's own dialog leaves that one alone, so a picture
// of the title shows the dimming a player sees; over a screen without one it opens one.
TEST_F(PromotionRun, ThePromoCommandOpensNoSecondDialogOverTheTitlesOwn) {
    fetchCatalogue();
    const std::string log =
        launch("wait 2\npromo-wait 10\npromo\nwait 1\n" + dump("dump-tree", "title.json") +
                   "map\nwait 1\npromo\n" + "wait 1\n" + dump("dump-tree", "map.json"),
               {"--promo-server", address()});
    EXPECT_EQ(countType(dumped("title.json"), "AppPushDialogLayer"), 1);
    EXPECT_NE(log.find("promo: [dialog] one is open already"), std::string::npos) << log;
    EXPECT_EQ(countType(dumped("map.json"), "AppPushDialogLayer"), 1);
}

// The back key closes the promotion dialog over the title; the next one leaves the game.
TEST_F(PromotionRun, TheBackKeyClosesThePromotionDialogBeforeItLeavesTheTitle) {
    fetchCatalogue();
    const std::string log =
        launch("wait 2\n" + dump("dump-tree", "open.json") + "back\nwait 0.5\n" +
                   dump("dump-tree", "closed.json") + "log-mark one back key\nback\nwait 0.5\n",
               {});
    ASSERT_NE(findType(dumped("open.json"), "AppPushDialogLayer"), nullptr);
    const json closed = dumped("closed.json");
    EXPECT_EQ(findType(closed, "AppPushDialogLayer"), nullptr);
    EXPECT_NE(findType(closed, "MainCoverLayer"), nullptr);
    const size_t mark = log.find("one back key");
    ASSERT_NE(mark, std::string::npos) << log;
    EXPECT_EQ(log.find("Pipplefox.ExitWithRate()"), log.find("Pipplefox.ExitWithRate()", mark))
        << log;
    EXPECT_NE(log.find("Pipplefox.ExitWithRate()", mark), std::string::npos) << log;
}

// A desktop player comes back to the title often: the promotion shows on the first title of a day,
// not on a later one that day, in the same run or the next, and again on the next day.
TEST_F(PromotionRun, TheDesktopShowsOnePromotionADay) {
    fetchCatalogue();
    const struct {
        const char* day;
        int dialogs;  // on the title at launch, then on the title again after the map
    } launches[] = {
        {"2027-03-01 09:00:00", 1}, {"2027-03-01 21:30:00", 0}, {"2027-03-02 08:00:00", 1}};
    for (const auto& l : launches) {
        SCOPED_TRACE(l.day);
        launchOnTheDay(std::string("clock ") + l.day + "\nwait 2\n" +
                           dump("dump-tree", "first.json") + "map\nwait 1\nback\nwait 1\n" +
                           dump("dump-tree", "again.json") + dump("dump-store", "store.json"),
                       {});
        EXPECT_EQ(countType(dumped("first.json"), "AppPushDialogLayer"), l.dialogs);
        ASSERT_NE(findType(dumped("again.json"), "MainCoverLayer"), nullptr);
        EXPECT_EQ(countType(dumped("again.json"), "AppPushDialogLayer"), 0);
    }
    EXPECT_EQ(dumped("store.json")["promotionDay"], 20270302);
}

}  // namespace
