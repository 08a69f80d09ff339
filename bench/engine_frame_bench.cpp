// One headless frame (actions, timers, visit, draw) of 2,000 sprites, and stepping 10,000
// running actions.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/SdlRenderer.h"

using namespace engine;

namespace {

// Opaque white pixels made in memory, so this benchmark reads no asset files.
Ref<Texture> smallTexture() {
    return Texture::create(Image(8, 8, {255, 255, 255, 255}), "bench:8x8");
}

// The sprites share one texture, and a quarter of them keep turning, so a timed step covers both
// action updates and drawing.
void SpriteFrame2000(benchmark::State& state) {
    setLogQuiet(true);
    Director& d = Director::instance();
    d.reset();
    auto renderer = HeadlessRenderer::create(720, 1280);
    d.setFrameSize({720, 1280});
    d.setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
    d.setRenderer(renderer.get());
    Ref<Scene> scene = Scene::create();
    d.runWithScene(scene);
    Ref<Texture> texture = smallTexture();
    for (int i = 0; i < 2000; ++i) {
        Ref<Sprite> s = Sprite::createWithTexture(texture);
        // Lays out 40 columns by 50 rows; the integer division picks the row. The last sprite, i =
        // 1999, is at column 39, row 49, giving (711, 1237), so every position lies inside the
        // 720x1280 design area.
        s->setPosition(static_cast<float>(i % 40) * 18 + 9, static_cast<float>(i / 40) * 25 + 12);
        s->setRotation(static_cast<float>(i % 90));
        // Every fourth sprite spins, 500 in all; the others keep their fixed angle of 0 to 89
        // degrees.
        if (i % 4 == 0) s->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
        scene->addChild(s);
    }
    // One step before timing keeps the first frame's work out of the results.
    d.mainLoopStep(1.0f / 60);
    for (auto _ : state) d.mainLoopStep(1.0f / 60);
    state.counters["quads"] = renderer->lastFrameQuads();
    state.counters["batches"] = renderer->lastFrameBatches();
    // The renderer is a local that the director knows by raw pointer, so it must be detached
    // before this function returns.
    d.reset();
    d.setRenderer(nullptr);
}
BENCHMARK(SpriteFrame2000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Gives 2,500 plain nodes four actions each, which makes the 10,000. Each is wrapped in
// RepeatForever, so none finishes and the load stays constant however many iterations run. With no
// renderer set, the steps leave drawing out.
void StepActions10000(benchmark::State& state) {
    Director& d = Director::instance();
    d.reset();
    d.setRenderer(nullptr);
    Ref<Scene> scene = Scene::create();
    d.runWithScene(scene);
    for (int i = 0; i < 2500; ++i) {
        Ref<Node> n = Node::create();
        scene->addChild(n);
        n->runAction(RepeatForever::create(MoveBy::create(1.0f, {10, 0})));
        n->runAction(RepeatForever::create(RotateBy::create(2.0f, 90)));
        // The sequence counts as one of the four actions; it ends at scale 1, so each later round
        // starts from the same size.
        n->runAction(RepeatForever::create(
            Sequence::create({ScaleTo::create(0.5f, 2), ScaleTo::create(0.5f, 1)})));
        n->runAction(RepeatForever::create(FadeTo::create(0.7f, 10)));
    }
    d.mainLoopStep(1.0f / 60);
    for (auto _ : state) d.mainLoopStep(1.0f / 60);
    d.reset();
}
BENCHMARK(StepActions10000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
