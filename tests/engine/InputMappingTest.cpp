// Window points to design points: a mouse or finger position in output pixels (y down) maps
// through the launch resolution policy and the letterbox of a resized window to the design
// point drawn under it.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/ResolutionPolicy.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

struct MappingCase {
    const char* name;
    Size frame;  // the drawing surface at launch
    Size design;
    ResolutionPolicy policy;
    Size output;  // the drawing surface now
    Vec2 pixel;
    Vec2 expected;
};

class InputMappingTest : public ::testing::TestWithParam<MappingCase> {
  protected:
    void SetUp() override {
        const MappingCase& c = GetParam();
        director().reset();
        director().setFrameSize(c.frame);
        director().setDesignResolutionSize(c.design.width, c.design.height, c.policy);
    }
    void TearDown() override { director().reset(); }
    static Director& director() { return Director::instance(); }
};

TEST_P(InputMappingTest, APixelMapsToTheDesignPointDrawnUnderIt) {
    const MappingCase& c = GetParam();
    Vec2 p = director().outputToDesign(c.pixel, c.output);
    EXPECT_NEAR(p.x, c.expected.x, 2e-3);
    EXPECT_NEAR(p.y, c.expected.y, 2e-3);
    // And the renderer draws that design point at that pixel.
    Viewport v = director().viewportForOutput(c.output);
    EXPECT_NEAR(v.originX + c.expected.x * v.scaleX, c.pixel.x, 2e-3);
    EXPECT_NEAR(v.originY - c.expected.y * v.scaleY, c.pixel.y, 2e-3);
}

constexpr Size kDesign{720, 1280};
constexpr auto kShowAll = ResolutionPolicy::ShowAll;
constexpr auto kExactFit = ResolutionPolicy::ExactFit;

INSTANTIATE_TEST_SUITE_P(
    Policies, InputMappingTest,
    ::testing::Values(
        // The frame the design was made for: one pixel per unit, y flipped.
        MappingCase{
            "same_size_lower_left", {720, 1280}, kDesign, kShowAll, {720, 1280}, {0, 1280}, {0, 0}},
        MappingCase{"same_size_centre",
                    {720, 1280},
                    kDesign,
                    kShowAll,
                    {720, 1280},
                    {360, 640},
                    {360, 640}},
        // Show all on a wider frame: scale 0.8, bars of 96 pixels left and right.
        MappingCase{"show_all_bars_lower_left",
                    {768, 1024},
                    kDesign,
                    kShowAll,
                    {768, 1024},
                    {96, 1024},
                    {0, 0}},
        MappingCase{"show_all_bars_upper_right",
                    {768, 1024},
                    kDesign,
                    kShowAll,
                    {768, 1024},
                    {672, 0},
                    {720, 1280}},
        MappingCase{"show_all_bar_is_outside",
                    {768, 1024},
                    kDesign,
                    kShowAll,
                    {768, 1024},
                    {48, 512},
                    {-60, 640}},
        // A window resized to a square after launch letterboxes the launch frame: scale
        // 1000/1280, centred with 218.75 pixels each side.
        MappingCase{"show_all_resized_lower_left",
                    {720, 1280},
                    kDesign,
                    kShowAll,
                    {1000, 1000},
                    {218.75f, 1000},
                    {0, 0}},
        MappingCase{"show_all_resized_centre",
                    {720, 1280},
                    kDesign,
                    kShowAll,
                    {1000, 1000},
                    {500, 500},
                    {360, 640}},
        MappingCase{"show_all_resized_upper_right",
                    {720, 1280},
                    kDesign,
                    kShowAll,
                    {1000, 1000},
                    {781.25f, 0},
                    {720, 1280}},
        // Exact fit on a tall phone: x by 1.5, y by 1.828125.
        MappingCase{"exact_fit_lower_left",
                    {1080, 2340},
                    kDesign,
                    kExactFit,
                    {1080, 2340},
                    {0, 2340},
                    {0, 0}},
        MappingCase{"exact_fit_point",
                    {1080, 2340},
                    kDesign,
                    kExactFit,
                    {1080, 2340},
                    {150, 2340 - 1.828125f * 100},
                    {100, 100}},
        MappingCase{"exact_fit_upper_right",
                    {1080, 2340},
                    kDesign,
                    kExactFit,
                    {1080, 2340},
                    {1080, 0},
                    {720, 1280}},
        // The stretched frame letterboxed into a square window keeps its stretch: the
        // frame shrinks by 1080/2340 and is centred.
        MappingCase{"exact_fit_resized_lower_left",
                    {1080, 2340},
                    kDesign,
                    kExactFit,
                    {1080, 1080},
                    {540 - 1080 * (1080.0f / 2340) / 2, 1080},
                    {0, 0}},
        MappingCase{"exact_fit_resized_point",
                    {1080, 2340},
                    kDesign,
                    kExactFit,
                    {1080, 1080},
                    {540 - 1080 * (1080.0f / 2340) / 2 + 150 * (1080.0f / 2340),
                     1080 - 1.828125f * 100 * (1080.0f / 2340)},
                    {100, 100}}),
    testsupport::CaseName());

// The launch rule on a wider frame shortens the design height and shows it all; the top of
// the frame is the top of that shortened design area.
TEST(InputMappingLaunch, TheShortenedDesignHeightReachesTheFrameTop) {
    Director& d = Director::instance();
    d.reset();
    Size frame{768, 1024};
    LaunchResolution launch = chooseLaunchResolution(frame, kDesign);
    d.setFrameSize(frame);
    d.setDesignResolutionSize(launch.design.width, launch.design.height, launch.policy);
    Vec2 top = d.outputToDesign({768, 0}, frame);
    EXPECT_FLOAT_EQ(top.x, 720);
    EXPECT_NEAR(top.y, 959.99994f, 1e-3);
    Vec2 bottom = d.outputToDesign({0, 1024}, frame);
    EXPECT_NEAR(bottom.x, 0, 1e-4);
    EXPECT_NEAR(bottom.y, 0, 1e-4);
    d.reset();
}

}  // namespace
