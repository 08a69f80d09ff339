// The focus's walk through the buttons: round in both directions, and in reading order.
#include "ui/ButtonFocus.h"

#include <gtest/gtest.h>

#include "ui/KeyActions.h"

namespace {

TEST(ButtonFocus, TheFocusGoesRound) {
    const struct {
        int count, current, step, next;
    } cases[] = {
        {3, -1, 1, 0}, {3, -1, -1, 2}, {3, 0, 1, 1},   {3, 2, 1, 0},
        {3, 0, -1, 2}, {1, 0, 1, 0},   {0, -1, 1, -1}, {3, 7, 1, 0},  // a stale place starts over
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::nextFocus(c.count, c.current, c.step), c.next)
            << c.count << " " << c.current << " " << c.step;
    }
}

// Along a path the ends stop the focus instead.
TEST(ButtonFocus, APathsEndsStopTheFocus) {
    const struct {
        int count, current, step, next;
    } cases[] = {
        {3, 2, 1, 2}, {3, 0, -1, 0}, {3, 1, 1, 2}, {3, 1, -1, 0}, {3, -1, 1, 0}, {0, -1, 1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::nextFocus(c.count, c.current, c.step, false), c.next)
            << c.count << " " << c.current << " " << c.step;
    }
}

// Rows from the top, left to right; centres a little off one another share a row.
TEST(ButtonFocus, ButtonsAreVisitedInReadingOrder) {
    const std::vector<engine::Vec2> pause = {
        {360, 800}, {360, 680}, {250, 420}, {360, 560}, {430, 415}};
    EXPECT_EQ(ui::readingOrder(pause), (std::vector<size_t>{0, 1, 3, 2, 4}));
    EXPECT_TRUE(ui::readingOrder({}).empty());
}

TEST(ButtonFocus, TheDialogsKeys) {
    using engine::Key;
    using ui::KeyAction;
    const struct {
        engine::KeyEvent event;
        KeyAction action;
    } table[] = {
        {{Key::Tab}, KeyAction::FocusNext},
        {{Key::Tab, true, false, true}, KeyAction::FocusPrevious},  // with Shift
        {{Key::Right}, KeyAction::FocusNext},
        {{Key::Down}, KeyAction::FocusNext},
        {{Key::Left}, KeyAction::FocusPrevious},
        {{Key::Up}, KeyAction::FocusPrevious},
        {{Key::PadDown}, KeyAction::FocusNext},
        {{Key::PadUp}, KeyAction::FocusPrevious},
        {{Key::Return}, KeyAction::Press},
        {{Key::PadA}, KeyAction::Press},
        {{Key::Space}, KeyAction::None},
        {{Key::M}, KeyAction::None},
    };
    for (const auto& row : table) {
        EXPECT_EQ(ui::dialogKeyAction(row.event), row.action) << static_cast<int>(row.event.key);
    }
}

}  // namespace
