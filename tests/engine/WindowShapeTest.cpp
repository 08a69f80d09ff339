// The size a window opens at: the saved one while some display holds it, else the default, else
// the default's shape fitted into the biggest display.
#include "engine/WindowShape.h"

#include <gtest/gtest.h>

namespace {

using engine::Size;

TEST(WindowShape, ASizeNoDisplayHoldsGivesWayToTheDefault) {
    const Size fallback{450, 800};
    const struct {
        const char* name;
        Size asked;
        std::vector<Size> usable;
        Size opened;
    } cases[] = {
        {"held", {900, 700}, {{1920, 1050}}, {900, 700}},
        {"held by the second display", {2400, 1300}, {{1920, 1050}, {2560, 1400}}, {2400, 1300}},
        {"a 4K size on a smaller screen", {3840, 2160}, {{1920, 1050}}, {450, 800}},
        {"too tall for the screen", {450, 1600}, {{1920, 1050}}, {450, 800}},
        {"even the default is too big", {3840, 2160}, {{800, 600}}, {337, 600}},
        {"no display known", {3840, 2160}, {}, {3840, 2160}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Size opened = engine::openingSize(c.asked, fallback, c.usable);
        EXPECT_EQ(opened.width, c.opened.width);
        EXPECT_EQ(opened.height, c.opened.height);
    }
}

}  // namespace
