// The game's one reset: every game-wide value set by a test is back to its first state, and the
// engine's own reset runs with it.
#include "shell/GameReset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "game/StandInServices.h"
#include "host/DesktopHost.h"
#include "host/QZ_JniManage.h"
#include "play/rules/ReplayFile.h"
#include "play/scene/GameGlobals.h"
#include "shell/CommandLine.h"
#include "shell/GameApp.h"
#include "shell/ReplayPlayback.h"
#include "shell/UserFolder.h"
#include "support/TestSupport.h"
#include "ui/DamagedInstall.h"
#include "ui/KeyActions.h"
#include "ui/PromotionCatalogue.h"
#include "ui/SaveNotice.h"
#include "ui/ScreenRegistry.h"
#include "ui/Services.h"
#include "ui/VisibleRect.h"

namespace {

TEST(GameReset, LeavesEveryGameWideValueAsALaunchFindsIt) {
    engine::Director& director = engine::Director::instance();
    director.setFrameSize({720, 1280});
    director.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
    shell::resetGameForTests();
    const engine::Rect fullFrame = VisibleRect::getVisibleRect();

    curLevel = 41;
    m_nScore = 9000;
    m_nNutCount = 3;
    guidLastPoint = {12, 34};
    selectMenuTag = 2;
    // The visible rectangle is kept from its first read, though the design area is now smaller.
    director.setDesignResolutionSize(640, 960, engine::ResolutionPolicy::ShowAll);
    ASSERT_EQ(VisibleRect::getVisibleRect(), fullFrame);
    bool made = false;
    ui::services().provide<LaunchScene>(std::make_shared<standins::MadeLaunch>([&made] {
        made = true;
        return engine::Scene::create();
    }));
    QZ_JniManage& manage = *QZ_JniManage::sharedManage();
    manage.setHost(std::make_shared<DesktopHost>(std::vector<std::string>{"com.vartemo.fox"}));
    shell::LaunchOptions options;
    options.level = 7;
    options.headless = true;
    shell::setLaunchOptions(options);
    director.pause();
    director.end();
    ui::services().provide<ui::PromotionCatalogue>(std::make_shared<standins::FixedCatalogue>(3));
    ui::screens().add(ui::Screen::LevelMap, [](int) { return engine::Scene::create(); });
    ui::dialogs().add(ui::Dialog::Pause, [](engine::Node& parent, int) {
        engine::Ref<engine::Node> dialog = engine::Node::create();
        parent.addChild(dialog);
        return dialog;
    });

    shell::resetGameForTests();

    EXPECT_EQ(curLevel, 0);
    EXPECT_EQ(m_nScore, 0);
    EXPECT_EQ(m_nNutCount, 0);
    EXPECT_EQ(guidLastPoint, engine::Vec2{});
    EXPECT_EQ(selectMenuTag, 0);
    EXPECT_NE(VisibleRect::getVisibleRect(), fullFrame);
    EXPECT_FALSE(manage.getStaticMethodWithBool_PR(QZ_JniManage::kHostClass, "isExistApp",
                                                   "com.vartemo.fox"));
    EXPECT_EQ(shell::launchOptions().level, std::nullopt);
    EXPECT_FALSE(shell::launchOptions().headless);
    EXPECT_FALSE(director.isPaused());  // the engine's reset ran too
    EXPECT_FALSE(director.hasEnded());
    EXPECT_EQ(ui::promotionAppCount(), 0u);
    EXPECT_FALSE(ui::screens().make(ui::Screen::LevelMap));
    engine::Ref<engine::Node> parent = engine::Node::create();
    EXPECT_FALSE(ui::dialogs().open(ui::Dialog::Pause, *parent));
    // A launch without a factory runs an empty scene of its own.
    testsupport::TempDir writable;
    engine::FileUtils::instance().setWritablePath(writable.path().string());
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    director.mainLoopStep(0);
    EXPECT_FALSE(made);

    director.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
    shell::resetGameForTests();
}

// The key bindings, the save notice, the damaged-install screen, a service, a playback's scratch
// folder and record, and a user folder found unwritable: each set, and gone after the reset.
TEST(GameReset, LeavesTheBindingsTheNoticeTheServicesAndThePlaybackAsALaunchFindsThem) {
    shell::resetGameForTests();
    testsupport::TempDir user;
    engine::FileUtils::instance().setWritablePath(user.path().string());
    engine::Director& director = engine::Director::instance();

    ui::setKeyboardBindings({{engine::Key::Z, ui::KeyAction::Back}});
    ASSERT_EQ(ui::keyAction(engine::Key::Z), ui::KeyAction::Back);
    ui::SaveNotice::attach(engine::KeyValueStore::shared());
    ASSERT_NE(director.getOverlay(), nullptr);
    ui::damagedInstallScene();
    ASSERT_TRUE(ui::installDamaged());
    ui::services().provide<ui::PromotionCatalogue>(std::make_shared<standins::FixedCatalogue>(2));
    ASSERT_EQ(ui::promotionAppCount(), 2u);
    Replay replay;
    replay.recordValues.assign(replayRecordKeys().size(), 0);
    replay.recordValues[0] = 777;  // the gold
    shell::preparePlayback(replay, true);
    const std::string scratch = engine::FileUtils::instance().getWritablePath();
    ASSERT_TRUE(std::filesystem::exists(scratch));
    std::ofstream(user.path() / "a-file") << "x";
    ASSERT_NE(shell::probeUserFolder((user.path() / "a-file" / "user").string()), "");
    ASSERT_FALSE(shell::userFolderWritable());

    shell::resetGameForTests();

    EXPECT_EQ(ui::keyAction(engine::Key::Z), ui::KeyAction::None);
    EXPECT_EQ(ui::keyAction(engine::Key::P), ui::KeyAction::Pause);
    EXPECT_EQ(director.getOverlay(), nullptr);
    EXPECT_FALSE(ui::installDamaged());
    EXPECT_EQ(ui::promotionAppCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(scratch));
    EXPECT_TRUE(shell::userFolderWritable());
    // No recorded record is left to restore over the next record.
    testsupport::TempDir next;
    ASSERT_TRUE(engine::KeyValueStore::shared().open((next.path() / "save.sqlite").string()));
    shell::restorePlaybackRecord();
    EXPECT_FALSE(engine::KeyValueStore::shared().hasKey("nutTotalCount"));
    shell::resetGameForTests();
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The line with every template's arguments taken out (std::function<void(int)> reads as
// std::function<>), so the parentheses left are a function's.
std::string withoutTemplateArguments(std::string line) {
    static const std::regex innermost("<[^<>]*>");
    for (std::string before; before != line;) {
        before = line;
        line = std::regex_replace(line, innermost, "<>");
    }
    return line;
}

// Where a file of the game keeps a process-wide value: a static inside a function or a class,
// or a variable at namespace scope that is not a constant.
bool keepsAProcessWideValue(const std::string& text) {
    static const std::regex inFunctionOrClass(
        R"re(^\s+static\s+(?!const\b|constexpr\b|inline\b)[^;()=]*\b\w+\s*)re"
        R"re((=[^;]*|\{[^;]*\})?;)re");
    static const std::regex atNamespaceScope(
        R"re(^(?!using\b|namespace\b|return\b|typedef\b|template\b|struct\b|class\b|enum\b))re"
        R"re((?!extern\b|static_assert\b|constexpr\b|const\b|inline\s+const|static\s+const))re"
        R"re([A-Za-z_][\w:<>,*& ]*[\w>*&]\s+\*?[\w:]+\s*(\[[^\]]*\])?\s*)re"
        R"re((=[^=;][^;]*|\{[^;]*\})?;)re");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        line = withoutTemplateArguments(line);
        if (std::regex_search(line, inFunctionOrClass) ||
            std::regex_search(line, atNamespaceScope)) {
            return true;
        }
    }
    return false;
}

// A value added to the game without joining the reset would leak one test's state into the
// next; the static or global that holds it is enough to be caught here.
TEST(GameReset, NamesEveryFileThatKeepsAGameWideValue) {
    const std::filesystem::path src = testsupport::sourceDir() / "src";
    const std::string resetList = readFile(src / "shell" / "GameReset.cpp");
    ASSERT_FALSE(resetList.empty());
    // Files whose process-wide value needs no reset, and why.
    const std::map<std::string, std::string> kept = {
        {"host/JniHost.cpp", "each thread's attachment to the device's VM; none on a desktop"},
        {"record/PlayerRecord.cpp", "its cache follows the store, which the engine reset closes"},
        {"ui/QZ_AnimationManage.cpp", "the manager holds no value"},
    };
    std::set<std::string> keeping;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::filesystem::path relative = entry.path().lexically_relative(src);
        const std::string ext = relative.extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        if (*relative.begin() == "engine" || relative == "main.cpp") continue;
        if (keepsAProcessWideValue(readFile(entry.path()))) keeping.insert(relative.string());
    }
    EXPECT_GE(keeping.size(), 15u) << "the patterns no longer find the game's values";
    for (const std::string& file : keeping) {
        if (kept.count(file)) continue;
        const std::string header = std::filesystem::path(file).replace_extension(".h").string();
        EXPECT_NE(resetList.find("#include \"" + header + "\""), std::string::npos)
            << file << " keeps a game-wide value that shell/GameReset.cpp does not reset";
    }
    for (const auto& [file, why] : kept) EXPECT_TRUE(keeping.count(file)) << file << ": " << why;
}

}  // namespace
