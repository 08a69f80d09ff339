// A window of another shape than the launch frame shows the frame letterboxed: what the scene
// draws beyond the frame stays in the bars' colour; a window of the frame's own shape is filled.
#include "HeadlessFixture.h"
#include "engine/scene/LayerColor.h"

using namespace engine;

namespace {

class LetterboxTest : public enginetest::HeadlessTest {
  protected:
    // Draws a white sheet far larger than the design on an output of `size` pixels.
    SDL_Surface* drawOn(int width, int height) {
        output = HeadlessRenderer::create(width, height);
        director().setRenderer(output.get());
        Ref<LayerColor> sheet = LayerColor::create({255, 255, 255, 255}, 5000, 5000);
        sheet->setPosition(-2000, -2000);
        scene->addChild(sheet);
        step();
        return output->surface();
    }
    static Uint8 redAt(SDL_Surface* s, int x, int y) {
        Uint32 value = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
        return c.r;
    }
    void TearDown() override {
        director().setRenderer(renderer.get());
        HeadlessTest::TearDown();
        output.reset();
    }
    std::unique_ptr<HeadlessRenderer> output;
};

// 720 x 1280 into 1000 x 800: scaled by 0.625 to 450 x 800, bars of 275 either side.
TEST_F(LetterboxTest, AWiderWindowShowsBarsBesideTheFrame) {
    SDL_Surface* s = drawOn(1000, 800);
    ASSERT_TRUE(s);
    for (int y : {0, 400, 799}) {
        EXPECT_EQ(redAt(s, 10, y), 0) << y;
        EXPECT_EQ(redAt(s, 273, y), 0) << y;
        EXPECT_EQ(redAt(s, 277, y), 255) << y;
        EXPECT_EQ(redAt(s, 722, y), 255) << y;
        EXPECT_EQ(redAt(s, 727, y), 0) << y;
        EXPECT_EQ(redAt(s, 990, y), 0) << y;
    }
}

TEST_F(LetterboxTest, AWindowOfTheFramesShapeIsFilled) {
    SDL_Surface* s = drawOn(360, 640);
    ASSERT_TRUE(s);
    for (int x : {0, 180, 359}) {
        EXPECT_EQ(redAt(s, x, 0), 255) << x;
        EXPECT_EQ(redAt(s, x, 639), 255) << x;
    }
}

}  // namespace
