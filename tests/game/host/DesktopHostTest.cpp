// The host bridge without a JVM: the desktop host logs each call, answers isExistApp from its
// setting, and QZ_JniManage announces every call with its log line.
#include "host/DesktopHost.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "host/QZ_JniManage.h"

namespace {

const std::string kHost = QZ_JniManage::kHostClass;

// The sink holds a pointer to this object, so the destructor must take it out before the lines go
// away. It sets no sink at all rather than bringing back an earlier one.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
};

TEST(DesktopHost, AnnouncesAndLogsEveryCallShape) {
    QZ_JniManage& manage = *QZ_JniManage::sharedManage();
    // The manager is shared by the whole process, so the host is kept and put back. The checks in
    // between are EXPECTs, which carry on after a failure; an ASSERT would return and leave the
    // replacement host in place.
    const auto previous = manage.host();
    manage.setHost(std::make_shared<DesktopHost>(std::vector<std::string>{"com.vartemo.fox"}));
    LogCapture log;
    manage.getStaticMethod(kHost, "ShowBanner");
    manage.getStaticMethodWithP(kHost, "UpdateLeaderboards", 42);
    // The argument holds a line break. It is logged as \x0a, so one call cannot spread over
    // several log lines.
    manage.getStaticMethodWithString_P(kHost, "openApp", "com.x\n; rm -rf /");
    EXPECT_TRUE(manage.getStaticMethodWithBool_PR(kHost, "isExistApp", "com.vartemo.fox"));
    EXPECT_FALSE(manage.getStaticMethodWithBool_PR(kHost, "isExistApp", "com.other"));
    manage.setHost(previous);
    // Each call gives the manager's announcement first and then the host's own line. Only openApp
    // adds a third, for the name it refuses.
    EXPECT_EQ(
        log.lines,
        (std::vector<std::string>{
            "===com/qz/Pipplefox/Pipplefox=======ShowBanner===========",
            "host: [desktop] com/qz/Pipplefox/Pipplefox.ShowBanner()",
            "===com/qz/Pipplefox/Pipplefox=======UpdateLeaderboards===========",
            "host: [desktop] com/qz/Pipplefox/Pipplefox.UpdateLeaderboards(42)",
            "===com/qz/Pipplefox/Pipplefox=======openApp===========",
            "host: [desktop] com/qz/Pipplefox/Pipplefox.openApp(\"com.x\\x0a; rm -rf /\")",
            // A name from the promotion server that is no package name makes no page to open.
            "host: [desktop] \"com.x\\x0a; rm -rf /\" is no package name; no page opened",
            "===com/qz/Pipplefox/Pipplefox=======isExistApp===========",
            "host: [desktop] com/qz/Pipplefox/Pipplefox.isExistApp(\"com.vartemo.fox\") -> true",
            "===com/qz/Pipplefox/Pipplefox=======isExistApp===========",
            "host: [desktop] com/qz/Pipplefox/Pipplefox.isExistApp(\"com.other\") -> false",
        }));
}

TEST(DesktopHost, NoAppIsInstalledByDefault) {
    QZ_JniManage& manage = *QZ_JniManage::sharedManage();
    // The answers below depend on which host is set, so the test stops here if it is another kind.
    ASSERT_NE(dynamic_cast<DesktopHost*>(manage.host().get()), nullptr)
        << "no JVM here: the desktop host serves";
    EXPECT_FALSE(manage.getStaticMethodWithBool_PR(kHost, "isExistApp", "com.vartemo.fox"));
    EXPECT_FALSE(manage.getStaticMethodWithBool_PR(kHost, "isExistApp", ""));
}

TEST(DesktopHost, OnlyIsExistAppAnswersTrue) {
    DesktopHost host({"com.vartemo.fox"});
    EXPECT_FALSE(host.callBoolWithString(kHost, "openApp", "com.vartemo.fox"));
    EXPECT_TRUE(host.callBoolWithString(kHost, "isExistApp", "com.vartemo.fox"));
    // The name is one letter short of the listed one: names must match whole, not by their
    // beginning.
    EXPECT_FALSE(host.callBoolWithString(kHost, "isExistApp", "com.vartemo.fo"));
}

TEST(DesktopHost, ParsesAPackageList) {
    EXPECT_EQ(DesktopHost::parsePackageList(""), std::vector<std::string>{});
    EXPECT_EQ(DesktopHost::parsePackageList("com.a"), std::vector<std::string>{"com.a"});
    // Blanks around a name are trimmed and the empty entry between the two commas is dropped,
    // leaving three names. For the same reason an empty text gives an empty list, not a list with
    // one empty name.
    EXPECT_EQ(DesktopHost::parsePackageList(" com.a , com.b,,com.c "),
              (std::vector<std::string>{"com.a", "com.b", "com.c"}));
}

}  // namespace
