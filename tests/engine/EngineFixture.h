// A running scene on a freshly reset engine, stepped by hand, for the engine's scene tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/run/EngineReset.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace enginetest {

// Gives scene tests a reset engine with an empty running scene, where time passes only when a test
// steps the director.
inline constexpr float kFrame = 1.0f / 60;

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::resetForTests();
        director().setFrameSize({720, 1280});
        director().setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
        scene = engine::Scene::create();
        director().runWithScene(scene);
        // A step of no time lets the director start the scene before the test body runs.
        director().mainLoopStep(0);
        ASSERT_TRUE(scene->isRunning());
    }
    void TearDown() override { engine::resetForTests(); }

    static engine::Director& director() { return engine::Director::instance(); }
    static void step(float dt = kFrame, int frames = 1) {
        for (int i = 0; i < frames; ++i) director().mainLoopStep(dt);
    }

    // Still held while TearDown resets the engine; released later, with the fixture object.
    engine::Ref<engine::Scene> scene;
};

}  // namespace enginetest
