// TrueType labels: "Arial" resolves to Liberation Sans and draws real glyphs, a new string
// resizes the label, and a width wraps long text into lines inside the box.
#include <SDL_ttf.h>

#include <filesystem>

#include "HeadlessFixture.h"
#include "engine/media/Label.h"

using namespace engine;

namespace {

class LabelTest : public enginetest::HeadlessTest {
  protected:
    // Fonts stay open for the process otherwise, as the runner closes them at shutdown.
    void TearDown() override {
        HeadlessTest::TearDown();
        Label::closeFonts();
        TTF_Quit();
    }
    Ref<Label> addLabel(const std::string& text, Size dimensions = {}) {
        Ref<Label> label = Label::create(text, "Arial", 32, dimensions);
        if (label) {
            label->setAnchorPoint({0, 0});
            label->setPosition(40, 600);
            scene->addChild(label);
        }
        return label;
    }
};

TEST_F(LabelTest, ArialIsLiberationSansAndDrawsGlyphs) {
    EXPECT_EQ(std::filesystem::path(Label::fontPathFor("Arial")).filename(),
              "LiberationSans-Regular.ttf");
    Ref<Label> label = addLabel("Pipplefox 123");
    ASSERT_TRUE(label);
    Size size = label->getContentSize();
    EXPECT_GT(size.width, 150);
    EXPECT_GT(size.height, 25);
    step();
    Rect box{40, 600, size.width, size.height};
    int lit = litPixels(box);
    // Glyphs cover part of their box, never all of it, and nothing is drawn beyond it.
    int samples = static_cast<int>(size.width / 2) * static_cast<int>(size.height / 2);
    EXPECT_GT(lit, samples / 20);
    EXPECT_LT(lit, samples * 3 / 4);
    EXPECT_EQ(litPixels(Rect{40, 600 + size.height + 2, 400, 60}), 0);
    EXPECT_EQ(litPixels(Rect{40 + size.width + 2, 600, 200, size.height}), 0);
}

TEST_F(LabelTest, SetStringResizesTheLabelAndRedrawsIt) {
    Ref<Label> label = addLabel("1");
    ASSERT_TRUE(label);
    Size one = label->getContentSize();
    label->setString("1000000");
    Size seven = label->getContentSize();
    // Liberation Sans digits share one advance, so seven of them are about seven times one.
    EXPECT_NEAR(seven.width / one.width, 7, 0.6);
    EXPECT_EQ(seven.height, one.height);
    step();
    EXPECT_GT(litPixels(Rect{40 + one.width * 4, 600, one.width * 3, one.height}), 10);

    label->setString("");
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(label->getContentSize().height, one.height) << "an empty label keeps its line";
    step();
    EXPECT_EQ(litPixels(Rect{40, 600, seven.width, seven.height}), 0);
}

TEST_F(LabelTest, AWidthWrapsLongTextIntoLinesInsideTheBox) {
    const std::string text = "the fox jumps over every bubble on the board";
    Ref<Label> single = Label::create(text, "Arial", 32);
    ASSERT_TRUE(single);
    Ref<Label> wrapped = addLabel(text, Size{240, 0});
    ASSERT_TRUE(wrapped);
    Size box = wrapped->getContentSize();
    EXPECT_EQ(box.width, 240);
    float lineHeight = single->getContentSize().height;
    // A line of about 240 units holds a fraction of the text: at least three lines result.
    EXPECT_GE(box.height, lineHeight * 3 - 1);
    step();
    EXPECT_GT(litPixels(Rect{40, 600, 240, lineHeight}), 20) << "bottom line";
    EXPECT_GT(litPixels(Rect{40, 600 + box.height - lineHeight, 240, lineHeight}), 20)
        << "top line";
    EXPECT_EQ(litPixels(Rect{40 + 242, 600, 300, box.height}), 0) << "nothing beyond the width";

    // A fixed height is kept whatever the text needs.
    wrapped->setDimensions(Size{240, 400});
    EXPECT_EQ(wrapped->getContentSize(), (Size{240, 400}));
}

}  // namespace
