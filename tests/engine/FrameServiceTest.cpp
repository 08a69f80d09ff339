// The director's frame services: stepped once per frame, in order, paused or not, before the
// timers, safe to add and remove while they run, and kept across a reset.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"

namespace {

using enginetest::EngineTest;

class FrameServiceTest : public EngineTest {
  protected:
    void TearDown() override {
        for (int id : ids) director().removeFrameService(id);
        EngineTest::TearDown();
    }
    int add(engine::Director::FrameService service) {
        ids.push_back(director().addFrameService(std::move(service)));
        return ids.back();
    }
    std::vector<int> ids;
    std::string trace;
};

TEST_F(FrameServiceTest, RunOncePerFrameInOrderBeforeTimersAndWhilePaused) {
    add([this] { trace += "a"; });
    add([this] { trace += "b"; });
    scene->schedule([this](float) { trace += "t"; }, "timer");
    step();
    director().pause();
    step();
    director().resume();
    EXPECT_EQ(trace, "abtab");
}

TEST_F(FrameServiceTest, RemovedDuringAFrameIsNotCalledAgainAndAddedRunsFromTheNextFrame) {
    int second = 0;
    add([&] {
        trace += "a";
        director().removeFrameService(second);
        if (trace.size() == 1) add([this] { trace += "n"; });
    });
    second = add([this] { trace += "b"; });
    step();
    step();
    EXPECT_EQ(trace, "aan");
}

TEST_F(FrameServiceTest, AServiceMayRemoveItselfAndResetKeepsTheOthers) {
    int self = 0;
    self = add([&] {
        trace += "s";
        director().removeFrameService(self);
    });
    add([this] { trace += "k"; });
    step();
    director().reset();
    step();
    EXPECT_EQ(trace, "skk");
}

}  // namespace
