// The host bridge against a real JVM started in this process: every host method arrives with its
// argument, failed lookups call nothing, and the gold reward from Java threads loses no nut.
#include <jni.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "host/QZ_JniManage.h"
#include "support/TestSupport.h"

// Declared here because no header offers it and no library is loaded from Java: the test calls the
// entry point by hand.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

const std::string kHost = QZ_JniManage::kHostClass;
// The fox lies outside the basic plane, so it takes four bytes in UTF-8 and a surrogate pair in a
// Java string. JNI's own modified UTF-8 writes it differently, in six bytes, so this name shows up
// a conversion that merely passes bytes along.
const std::string kFoxPackage =
    "com.\xe7\x8b\x90\xe7\x8b\xb8.\xf0\x9f\xa6\x8a";  // "com.狐狸.🦊"

// One JVM per process: made on first use, with the host class and the recording services compiled
// from source, and handed to the game as the runtime would (JNI_OnLoad).
struct Jvm {
    // Has to outlive the JVM, which reads class files from it on first use, not all at the start.
    testsupport::TempDir classes;
    // Null after construction means that some step of the setup failed; SetUp checks this before
    // anything touches `env`.
    JavaVM* vm = nullptr;
    // Valid only on the thread that created the JVM, so the helpers below must be called from the
    // test's main thread.
    JNIEnv* env = nullptr;

    Jvm() {
        const auto src = testsupport::sourceDir();
        const std::string command =
            std::string("'") + PIPPLEFOX_JAVAC + "' -encoding UTF-8 -d '" +
            classes.path().string() + "' '" +
            (src / "android/src/com/qz/Pipplefox/Pipplefox.java").string() + "' '" +
            (src / "tests/game/host/jvm/RecordingServices.java").string() + "'";
        if (std::system(command.c_str()) != 0) return;
        std::string classPath = "-Djava.class.path=" + classes.path().string();
        // The options point into `classPath`, which must stay alive and unchanged until
        // JNI_CreateJavaVM returns. -Xcheck:jni has the JVM check the arguments and state of JNI
        // calls.
        JavaVMOption options[] = {{classPath.data(), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr}};
        // The 2 must match the length of `options`; JNI_FALSE makes an unrecognized option fail
        // the creation.
        JavaVMInitArgs args{JNI_VERSION_1_8, 2, options, JNI_FALSE};
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) vm = nullptr;
        if (vm && JNI_OnLoad(vm, nullptr) != JNI_VERSION_1_6) vm = nullptr;
    }

    // Returns a local reference that the caller deletes. This thread never returns to Java, so
    // local references would otherwise pile up.
    jclass services() {
        jclass cls = env->FindClass("RecordingServices");
        EXPECT_NE(cls, nullptr);
        return cls;
    }

    // `a` and `b` are passed whatever the descriptor: JNI reads only as many arguments as the
    // method's signature names, so "()V" ignores both.
    void callServices(const char* name, const char* descriptor, jint a = 0, jint b = 0) {
        jclass cls = services();
        env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, name, descriptor), a, b);
        EXPECT_FALSE(env->ExceptionCheck()) << name;
        env->DeleteLocalRef(cls);
    }

    // The calls the host received since the last drain, one per line, in UTF-8 made by Java.
    std::vector<std::string> drain() {
        jclass cls = services();
        // Fetched as bytes because JNI's string functions would give modified UTF-8, and the fox
        // would then not compare equal to kFoxPackage.
        auto bytes = static_cast<jbyteArray>(
            env->CallStaticObjectMethod(cls, env->GetStaticMethodID(cls, "drain", "()[B")));
        EXPECT_FALSE(env->ExceptionCheck());
        std::string text(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
        env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                                reinterpret_cast<jbyte*>(text.data()));
        env->DeleteLocalRef(bytes);
        env->DeleteLocalRef(cls);
        std::vector<std::string> lines;
        // "a\nb" gives "a" and "b"; empty text gives no lines at all. A newline at the very end
        // would add an empty last entry.
        for (size_t start = 0; !text.empty();) {
            size_t end = text.find('\n', start);
            lines.push_back(text.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return lines;
    }
};

// A failed start is kept as well: the constructor is not run again, and each test then stops in
// SetUp.
Jvm& jvm() {
    static Jvm* instance = new Jvm();  // the JVM cannot be destroyed and made again
    return *instance;
}

using testsupport::LogCapture;

class HostJvm : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(jvm().vm, nullptr) << "no JVM could be started";
        jvm().callServices("install", "()V");
        // The JVM and its recorder are shared by all the tests, so calls left over from an earlier
        // one are thrown away here.
        jvm().drain();
    }
    QZ_JniManage& manage = *QZ_JniManage::sharedManage();
};

TEST_F(HostJvm, EveryHostMethodArrivesWithItsArgument) {
    LogCapture log;
    for (const char* name : {"ShowBanner", "DismissBanner", "ShowInterstitialMap",
                             "ShowInterstitialPause", "ShowInterstitialPass", "ShowLeaderboards",
                             "ExitWithRate", "comment", "share", "getIconFree"})
        manage.getStaticMethod(kHost, name);
    manage.getStaticMethodWithP(kHost, "UpdateLeaderboards", 37);
    EXPECT_TRUE(manage.getStaticMethodWithBool_PR(kHost, "isExistApp", "com.vartemo.fox"));
    EXPECT_TRUE(manage.getStaticMethodWithBool_PR(kHost, "isExistApp", kFoxPackage));
    EXPECT_FALSE(manage.getStaticMethodWithBool_PR(kHost, "isExistApp", "com.other"));
    manage.getStaticMethodWithString_P(kHost, "openApp", kFoxPackage);
    manage.getStaticMethodWithString_P(kHost, "openApp", "bad\xff");

    // The order is that of the calls above, and the names on the two sides differ: getIconFree,
    // for one, arrives as showOfferWall.
    const std::vector<std::string> expected = {
        "showBanner",
        "dismissBanner",
        "showInterstitial:map",
        "showInterstitial:pause",
        "showInterstitial:pass",
        "showLeaderboards",
        "exitWithRate",
        "comment",
        "share",
        "showOfferWall",
        "updateLeaderboards:37",
        "isAppInstalled:com.vartemo.fox",
        "isAppInstalled:" + kFoxPackage,
        "isAppInstalled:com.other",
        "openApp:" + kFoxPackage,
        "openApp:bad\xef\xbf\xbd",  // a stray byte arrives as the replacement character
    };
    EXPECT_EQ(jvm().drain(), expected);
    EXPECT_TRUE(log.contains("===com/qz/Pipplefox/Pipplefox=======ShowBanner==========="));
    EXPECT_TRUE(log.contains("===com/qz/Pipplefox/Pipplefox=======isExistApp==========="));
}

TEST_F(HostJvm, FailedLookupsCallNothingAndAnswerFalse) {
    LogCapture log;
    manage.getStaticMethod(kHost, "NoSuchMethod");
    manage.getStaticMethodWithP(kHost, "ShowBanner", 3);  // exists, but takes no integer
    manage.getStaticMethodWithString_P("com/qz/Missing", "openApp", "com.vartemo.fox");
    EXPECT_FALSE(
        manage.getStaticMethodWithBool_PR("com/qz/Missing", "isExistApp", "com.vartemo.fox"));
    EXPECT_FALSE(manage.getStaticMethodWithBool_PR(kHost, "openApp",
                                                   "com.vartemo.fox"));  // wrong result type
    EXPECT_FALSE(
        manage.getStaticMethodWithBool_PR(kHost, "isExistApp", "boom"));  // the host throws
    // An exception left pending would make later JNI calls on this thread invalid, so the bridge
    // has to clear it.
    EXPECT_FALSE(jvm().env->ExceptionCheck());
    // Of the calls above only "boom" got as far as the host, which records the call before it
    // throws.
    EXPECT_EQ(jvm().drain(), (std::vector<std::string>{"isAppInstalled:boom"}));
    EXPECT_TRUE(log.contains("[com/qz/Pipplefox/Pipplefox.NoSuchMethod] no static method ()V"));
    EXPECT_TRUE(log.contains("[com/qz/Missing] class not found"));
    EXPECT_TRUE(log.contains("raised an exception"));
    // The bridge still works afterwards.
    manage.getStaticMethod(kHost, "share");
    EXPECT_EQ(jvm().drain(), (std::vector<std::string>{"share"}));
}

TEST_F(HostJvm, CallsFromAnotherThreadAttachIt) {
    std::thread worker([&] {
        manage.getStaticMethodWithP(kHost, "UpdateLeaderboards", 5);
        EXPECT_TRUE(manage.getStaticMethodWithBool_PR(kHost, "isExistApp", "com.vartemo.fox"));
    });
    // The join comes before the drain, so both calls are already recorded when the list is read.
    worker.join();
    EXPECT_EQ(jvm().drain(),
              (std::vector<std::string>{"updateLeaderboards:5", "isAppInstalled:com.vartemo.fox"}));
}

TEST_F(HostJvm, GoldFromJavaThreadsRacingTheGameLosesNothing) {
    testsupport::TempDir dir;
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    ASSERT_TRUE(store.open((dir.path() / "record.db").string()));
    store.setIntegerForKey("nutTotalCount", 20);

    // Atomic because the sink can run on several rewarding threads at once.
    std::atomic<int> rewardLines = 0;
    engine::setLogQuiet(true);
    engine::setLogSink(
        [&](const std::string& line) { rewardLines += line == "gold add----1--seccess"; });
    constexpr int kThreads = 4, kRewards = 10000, kGameAdds = 10000;
    jvm().callServices("startRewarders", "(II)V", kThreads, kRewards);
    // Even turns take 1 and odd turns add 3, so 10000 turns add 5000 * 3 - 5000 = 10000, which is
    // kGameAdds.
    for (int i = 0; i < kGameAdds; ++i) store.addIntegerForKey("nutTotalCount", i % 2 ? 3 : -1);
    // The threads must be finished before the sink is removed and the total read; the sink refers
    // to the local `rewardLines`.
    jvm().callServices("joinRewarders", "()V");
    engine::setLogSink(nullptr);
    engine::setLogQuiet(false);

    // 20 + 4 * 10000 + 10000 = 50020; an update lost between a read and its write would leave a
    // different total.
    EXPECT_EQ(store.getIntegerForKey("nutTotalCount"), 20 + kThreads * kRewards + kGameAdds);
    EXPECT_EQ(rewardLines.load(), kThreads * kRewards);
    // Closed while `dir`, which holds the record file, still exists.
    store.close();
}

}  // namespace
