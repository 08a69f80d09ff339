// The node tree: drawing order by z and arrival, transforms through rotated and
// non-uniformly scaled ancestors, hit tests, enter/exit, and the JSON dump.
#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/NodeDump.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

std::vector<int> tagsOf(const Node& n) {
    std::vector<int> tags;
    for (const Ref<Node>& c : n.getChildren()) tags.push_back(c->getTag());
    return tags;
}

TEST(Node, ChildrenDrawByZThenByArrival) {
    Ref<Node> root = Node::create();
    const int zs[] = {1, 0, 1, -1, 0, 1};
    for (int i = 0; i < 6; ++i) root->addChild(Node::create(), zs[i], i);
    EXPECT_EQ(tagsOf(*root), (std::vector<int>{3, 1, 4, 0, 2, 5}));
    // Reordering counts as a new arrival among equals.
    root->reorderChild(root->getChildByTag(0), 1);
    EXPECT_EQ(tagsOf(*root), (std::vector<int>{3, 1, 4, 2, 5, 0}));
    root->getChildByTag(3)->setLocalZOrder(2);
    EXPECT_EQ(tagsOf(*root), (std::vector<int>{1, 4, 2, 5, 0, 3}));
    root->removeChildByTag(4);
    EXPECT_EQ(root->getChildByTag(4), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 5u);
}

TEST(Node, WorldTransformThroughRotatedAndStretchedAncestors) {
    Ref<Node> grand = Node::create();
    grand->setPosition(100, 200);
    grand->setScale(2, 0.5f);
    Ref<Node> parent = Node::create();
    parent->setPosition(10, 20);
    parent->setRotation(90);  // clockwise: local +x points down the screen
    grand->addChild(parent);
    Ref<Node> child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(30, 0);
    parent->addChild(child);

    // The child's anchor is at (30, 0) in the parent: turned clockwise to (0, -30), then
    // shifted by (10, 20) to (10, -10) in the grandparent, then scaled and moved.
    Vec2 anchorWorld = child->convertToWorldSpace(child->getAnchorPointInPoints());
    EXPECT_NEAR(anchorWorld.x, 100 + 2 * 10, 1e-4);
    EXPECT_NEAR(anchorWorld.y, 200 + 0.5f * -10, 1e-4);
    // The child's lower left corner (-20, -10 from its anchor) lands at
    // parent (10, -10) -> turned (-10, -10) + (10, 20) = (0, 10) -> world (100, 205).
    Vec2 corner = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, 100, 1e-4);
    EXPECT_NEAR(corner.y, 205, 1e-4);

    // Hit test: the inverse maps world points back into the content rectangle.
    for (Vec2 local : {Vec2{1, 1}, Vec2{39, 19}, Vec2{20, 10}}) {
        Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace(local));
        EXPECT_NEAR(back.x, local.x, 1e-3);
        EXPECT_NEAR(back.y, local.y, 1e-3);
    }
    Vec2 outside = child->convertToNodeSpace({100 + 2 * 10 + 30, 195});
    EXPECT_FALSE((Rect{0, 0, 40, 20}.containsPoint(outside)));
}

TEST(Node, IgnoredAnchorPlacesTheCornerButTurnsAroundTheAnchor) {
    Ref<Node> n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setIgnoreAnchorPointForPosition(true);
    n->setPosition(10, 10);
    Vec2 corner = n->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, 10, 1e-4);
    EXPECT_NEAR(corner.y, 10, 1e-4);
    n->setRotation(180);
    Vec2 turned = n->convertToWorldSpace({0, 0});
    EXPECT_NEAR(turned.x, 110, 1e-3);
    EXPECT_NEAR(turned.y, 60, 1e-3);
}

struct Recorder : Node {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onEnter() override {
        log->push_back("enter " + name);
        Node::onEnter();
    }
    void onExit() override {
        log->push_back("exit " + name);
        Node::onExit();
    }
};

Ref<Recorder> recorder(std::vector<std::string>& log, const std::string& name) {
    Ref<Recorder> r = makeRef<Recorder>();
    r->log = &log;
    r->name = name;
    return r;
}

class NodeSceneTest : public EngineTest {
  protected:
    std::vector<std::string> log;
};

TEST_F(NodeSceneTest, EnterAndExitGoDownTheTreeAndReparentingWorks) {
    Ref<Recorder> a = recorder(log, "a");
    Ref<Recorder> b = recorder(log, "b");
    a->addChild(b);
    EXPECT_TRUE(log.empty());
    scene->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b"}));
    EXPECT_TRUE(b->isRunning());
    log.clear();
    // Moving b under the scene: it leaves and enters again, keeping its actions' pause state.
    b->removeFromParent(false);
    scene->addChild(b);
    EXPECT_EQ(log, (std::vector<std::string>{"exit b", "enter b"}));
    EXPECT_EQ(b->getParent(), scene.get());
    log.clear();
    scene->removeAllChildren();
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit b"}));
    EXPECT_FALSE(a->isRunning());
}

TEST_F(NodeSceneTest, DumpListsFieldsAndChildrenInDrawingOrder) {
    Ref<Node> n = Node::create();
    n->setContentSize({20, 10});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(50, 60);
    n->setTag(9);
    Ref<Node> back = Node::create();
    back->setTag(1);
    Ref<Node> front = Node::create();
    front->setTag(2);
    n->addChild(front, 5);
    n->addChild(back, -5);
    scene->addChild(n, 3);
    nlohmann::json j = dumpTree(*n);
    EXPECT_EQ(j["type"], "Node");
    EXPECT_EQ(j["tag"], 9);
    EXPECT_EQ(j["z"], 3);
    EXPECT_FLOAT_EQ(j["x"].get<float>(), 50);
    EXPECT_FLOAT_EQ(j["y"].get<float>(), 60);
    EXPECT_EQ(j["w"], 20);
    ASSERT_EQ(j["children"].size(), 2u);
    EXPECT_EQ(j["children"][0]["tag"], 1);
    EXPECT_EQ(j["children"][1]["tag"], 2);
    EXPECT_FLOAT_EQ(j["children"][0]["x"].get<float>(), 40);  // the parent's lower left corner
}

}  // namespace
