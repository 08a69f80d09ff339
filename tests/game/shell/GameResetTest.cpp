// The game's one reset: every game-wide value set by a test is back to its first state, the
// engine's own reset runs with it, and every way into game-wide state a header of the game
// declares is named in the reset's list.
#include "shell/GameReset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "host/DesktopHost.h"
#include "host/QZ_JniManage.h"
#include "play/scene/GameGlobals.h"
#include "shell/CommandLine.h"
#include "shell/GameApp.h"
#include "support/TestSupport.h"
#include "ui/KeyActions.h"
#include "ui/PromotionCatalogue.h"
#include "ui/ScreenRegistry.h"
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
    GameApp::setFirstSceneFactory([&made] {
        made = true;
        return engine::Scene::create();
    });
    QZ_JniManage& manage = *QZ_JniManage::sharedManage();
    manage.setHost(std::make_shared<DesktopHost>(std::vector<std::string>{"com.vartemo.fox"}));
    shell::LaunchOptions options;
    options.level = 7;
    options.headless = true;
    shell::setLaunchOptions(options);
    director.pause();
    director.end();
    ui::setPromotionCatalogue({nullptr, [] { return std::size_t{3}; }});
    ui::screens().add(ui::Screen::LevelMap, [](int) { return engine::Scene::create(); });
    ui::dialogs().add(ui::Dialog::Pause, [](engine::Node& parent, int) {
        engine::Ref<engine::Node> dialog = engine::Node::create();
        parent.addChild(dialog);
        return dialog;
    });
    ui::setKeyboardBindings({{engine::Key::F, ui::KeyAction::Fire}});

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
    EXPECT_EQ(ui::keyAction(engine::Key::F), ui::KeyAction::None);
    EXPECT_EQ(ui::keyAction(engine::Key::Space), ui::KeyAction::Fire);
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

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What holds game-wide state, found in a header by what declares a way into it: a class's one
// instance, a global variable, a function handing out a shared value to change, a setter of a
// process-wide value, a reset of state kept in a source file.
struct StatePattern {
    const char* what;
    std::regex declaration;  // its first group is the name the reset must use
    const char* use;         // how the reset uses the name ("%" stands for it)
};

// Found by the patterns but holding nothing of their own, each with where its state is kept.
const std::map<std::string, const char*> kHoldNothing = {
    {"QZ_AnimationManage", "builds animations from pictures the engine's caches hold"},
    {"record", "reads and writes through the engine's store, which the engine's reset closes"},
    {"setSwitch", "writes the player record"},
    {"setUpFirstScene", "goes through GameApp::setFirstSceneFactory and setFirstScenePictures"},
    {"setInstalledApps", "sets the host through QZ_JniManage"},
    {"resetGameForTests", "is the reset itself"},
};

// A value added to the game without joining the reset would leak one test's state into the next;
// its declaration in a header is enough to be caught here.
TEST(GameReset, NamesEveryGameWideValueTheGameDeclares) {
    const std::filesystem::path src = testsupport::sourceDir() / "src";
    const std::string resetList = readFile(src / "shell" / "GameReset.cpp");
    ASSERT_FALSE(resetList.empty());
    const StatePattern patterns[] = {
        {"one instance", std::regex(R"(static\s+(\w+)\s*[&*]\s*\w+\s*\(\s*\)\s*;)"), "%::"},
        {"global variable", std::regex(R"(\nextern\s+(?!const\b)[\w:<>]+\s+(\w+)\s*;)"), "% ="},
        {"shared value", std::regex(R"(\n[\w:<>]+\s*&\s*(\w+)\s*\(\s*\)\s*;)"), "%()"},
        {"setter", std::regex(R"((?:\n|static\s+)void\s+(set\w+)\s*\()"), "%("},
        {"reset", std::regex(R"((?:\n|static\s+)void\s+((?:reset|forget)\w*)\s*\(\s*\)\s*;)"),
         "%()"},
    };
    struct Found {
        std::string use;  // how the reset must use the name
        const char* what;
    };
    std::map<std::string, Found> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::filesystem::path& path = entry.path();
        // The engine's own reset guards the engine's.
        const std::string relative = std::filesystem::relative(path, src).generic_string();
        if (path.extension() != ".h" || relative.starts_with("engine/")) continue;
        const std::string header = "\n" + readFile(path);
        for (const StatePattern& pattern : patterns) {
            for (std::sregex_iterator it(header.begin(), header.end(), pattern.declaration), end;
                 it != end; ++it) {
                const std::string name = (*it)[1].str();
                found[name] = {std::regex_replace(pattern.use, std::regex("%"), name),
                               pattern.what};
            }
        }
    }
    EXPECT_GE(found.size(), 20u) << "the patterns no longer find the game's values";
    for (const auto& [name, value] : found) {
        if (kHoldNothing.count(name)) continue;
        EXPECT_NE(resetList.find(value.use), std::string::npos)
            << name << ", a " << value.what
            << ", holds game-wide state the game's reset does not name (as \"" << value.use
            << "\")";
    }
    for (const auto& [name, why] : kHoldNothing)
        EXPECT_TRUE(found.count(name))
            << name << " (which " << why << ") is no longer declared; drop it from the list";
}

}  // namespace
