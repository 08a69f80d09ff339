// A question asked in a child process: its answer comes back whole through the pipe, and a child
// that dies, fails or hangs gives no answer instead of a wrong one.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "engine/core/ChildProbe.h"

namespace {

TEST(ChildProbe, TheChildsAnswerComesBackWhole) {
    const std::string big(100000, 'x');  // more than a pipe holds at once
    for (const std::string& said : {std::string("opengl\nllvmpipe\n"), std::string(), big}) {
        engine::ChildProbe probe = engine::ChildProbe::start("test", [&] { return said; });
        ASSERT_TRUE(probe.started());
        const std::optional<std::string> heard = probe.answer(10000);
        ASSERT_TRUE(heard.has_value());
        EXPECT_EQ(*heard, said);
        EXPECT_FALSE(probe.answer(10000).has_value()) << "the child is gone after its answer";
    }
}

TEST(ChildProbe, AChildThatDiesOrFailsGivesNoAnswer) {
    const std::function<std::string()> failures[] = {
        [] {
            ::raise(SIGKILL);
            return std::string("never written");
        },
        [] {
            ::_exit(3);
            return std::string("never written");
        },
    };
    for (const auto& fail : failures) {
        engine::ChildProbe probe = engine::ChildProbe::start("test", fail);
        ASSERT_TRUE(probe.started());
        EXPECT_FALSE(probe.answer(10000).has_value());
    }
}

// A stuck child is given up on and ended, so the game starts anyway.
TEST(ChildProbe, AChildStuckPastTheTimeGivesNoAnswer) {
    engine::ChildProbe probe = engine::ChildProbe::start("test", [] {
        ::pause();
        return std::string("late\n");
    });
    ASSERT_TRUE(probe.started());
    EXPECT_FALSE(probe.answer(50).has_value());
}

}  // namespace
