// Paths of tags from the running scene, and "tap-node" on them: the top one of two matching
// chains is taken, a hidden node is refused, and the tap lands on the node's centre.
#include <string>
#include <variant>

#include "UiFixture.h"
#include "engine/run/Script.h"
#include "engine/scene/Menu.h"
#include "ui/QZ_MenuItemImage.h"
#include "ui/TapNodeCommand.h"

using namespace engine;

namespace {

// Touches go to the director's queue, frames to its loop: what the headless driver does.
class DirectorHost : public ScriptHost {
  public:
    void stepFrame() override { Director::instance().mainLoopStep(1.0f / 60); }
    void settleScene() override {}
    void touchDown(float x, float y) override { queue(TouchPhase::Began, x, y); }
    void touchMove(float x, float y) override { queue(TouchPhase::Moved, x, y); }
    void touchUp(float x, float y) override { queue(TouchPhase::Ended, x, y); }
    void backKey() override {}
    void enterBackground() override {}
    void enterForeground() override {}
    void setClock(const ScriptDateTime&) override {}
    bool dumpTree(const std::string&) override { return false; }
    bool dumpStore(const std::string&) override { return false; }
    bool screenshot(const std::string&) override { return false; }
    void logMark(const std::string&) override {}

  private:
    // Only queues the touch; it takes effect when the director's loop next steps, so a test must
    // run frames before it reads tappedAt.
    static void queue(TouchPhase phase, float x, float y) {
        Director::instance().queueTouch(phase, {x, y});
    }
};

class TapNodeTest : public uitest::UiTest {
  protected:
    // Two dialogs' worth of 300/400/500, the second drawn over the first.
    void SetUp() override {
        UiTest::SetUp();
        writePng("button.png", 100, 60);
        // Both passes build the same chain of tags and differ only in height. The pass for 900 is
        // added to the scene last, so it is the top one, and the y stored by its callback tells
        // which button was hit.
        for (float y : {300.0f, 900.0f}) {
            Ref<Node> box = Node::create();
            box->setTag(300);
            Ref<QZ_MenuItemImage> button = QZ_MenuItemImage::create(
                "button.png", "", [this, y](Node*) { tappedAt.push_back(y); });
            button->setTag(500);
            button->setPosition(200, y);
            Ref<Menu> menu = Menu::create({button});
            menu->setTag(400);
            // With the menu at the origin, and neither the box nor the dialog moved, the button's
            // position is also its place in the scene.
            menu->setPosition(0, 0);
            box->addChild(menu);
            // The dialog has no tag, so the box tagged 300 is a grandchild of the scene and the
            // first tag of a path has to be searched for below the scene's direct children.
            Ref<Node> dialog = Node::create();
            dialog->addChild(box);
            scene->addChild(dialog);
            buttons.push_back(button);
        }
        ui::registerTapNodeCommand(commands);
        step();
    }
    // Parses one script line and calls the handler registered under its name, as a script run
    // would. The answer is nullopt when the command succeeded and the error text when it was
    // refused.
    std::optional<std::string> run(const std::string& line) {
        ScriptParseResult parsed = ScriptParser(commands).parse(line);
        EXPECT_TRUE(parsed.ok());
        const ScriptCommand& command = parsed.commands.at(0);
        return commands.find(command.name)->handler(host, command);
    }
    ScriptCommandSet commands;
    DirectorHost host;
    std::vector<Ref<QZ_MenuItemImage>> buttons;
    std::vector<float> tappedAt;
};

TEST_F(TapNodeTest, ThePathLeadsToTheTopNodeOfItsChain) {
    const auto found = ui::nodeAtTagPath(*scene, "300/400/500");
    ASSERT_TRUE(std::holds_alternative<Node*>(found));
    EXPECT_EQ(std::get<Node*>(found), buttons[1].get());
    struct Case {
        const char* path;
        const char* error;
    };
    // The first four paths are malformed and are quoted back whole. The others are well formed but
    // lead nowhere: a missing first tag is reported against the scene, a later one against the
    // part already matched, so 300/401 names 401 under 300.
    const Case errors[] = {
        {"", "\"\" is not a path of tags such as 300/400/500"},
        {"300//500", "\"300//500\" is not a path of tags such as 300/400/500"},
        {"300/400/", "\"300/400/\" is not a path of tags such as 300/400/500"},
        {"3x", "\"3x\" is not a path of tags such as 300/400/500"},
        {"301", "no node tagged 301 in the running scene"},
        {"300/401", "no child tagged 401 under 300"},
        {"300/400/500/1", "no child tagged 1 under 300/400/500"},
    };
    for (const Case& c : errors) {
        SCOPED_TRACE(c.path);
        const auto result = ui::nodeAtTagPath(*scene, c.path);
        ASSERT_TRUE(std::holds_alternative<std::string>(result));
        EXPECT_EQ(std::get<std::string>(result), c.error);
    }
}

TEST_F(TapNodeTest, TheTapLandsOnTheNodesCentre) {
    EXPECT_EQ(run("tap-node 300/400/500"), std::nullopt);
    step(2);
    // Exactly one entry is expected, so this also fails if the lower button at 300 was hit or the
    // tap fired twice.
    EXPECT_EQ(tappedAt, std::vector<float>{900});
}

TEST_F(TapNodeTest, AHiddenNodeOrOneUnderAHiddenParentIsNotTapped) {
    // The second round hides the menu while the button's own flag stays on, so the command has to
    // look at ancestors too. The lower chain stays visible throughout, yet the answer is a refusal
    // and not a tap on that one.
    for (Node* hidden : {static_cast<Node*>(buttons[1].get()), buttons[1]->getParent()}) {
        hidden->setVisible(false);
        EXPECT_EQ(run("tap-node 300/400/500"), "the node at 300/400/500 is not visible");
        hidden->setVisible(true);
    }
    // Frames are run so that a touch queued despite the refusal would reach a button and show up
    // in tappedAt.
    step(3);
    EXPECT_TRUE(tappedAt.empty());
}

}  // namespace
