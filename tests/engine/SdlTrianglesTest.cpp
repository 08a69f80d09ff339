// A picture's triangle too big for the sums of SDL's software renderer is drawn as pieces that
// each fit, cover it exactly and show the same picture point at every corner; one that fits is
// left whole.
#include "engine/SdlTriangles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    SDL_FPoint a, b, c;  // window pixels; their picture points are the upper left, upper right
                         // and lower left corners
    int width, height;   // the picture's texels
    bool whole;
};

double doubledArea(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
    return std::fabs(static_cast<double>(b.x - a.x) * (c.y - a.y) -
                     static_cast<double>(b.y - a.y) * (c.x - a.x));
}

class SdlTrianglesTest : public ::testing::TestWithParam<Case> {};

TEST_P(SdlTrianglesTest, PiecesFitCoverTheTriangleAndShowTheSamePicture) {
    const Case& c = GetParam();
    const SDL_Color tint{255, 255, 255, 200};
    std::vector<SDL_Vertex> vertices = {
        {c.a, tint, {0, 0}}, {c.b, tint, {1, 0}}, {c.c, tint, {0, 1}}};
    std::vector<int> indices;
    engine::addSoftwareTriangle(vertices, indices, 0, 1, 2, c.width, c.height);
    ASSERT_EQ(indices.size() % 3, 0u);
    const size_t pieces = indices.size() / 3;
    if (c.whole) {
        EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(vertices.size(), 3u);
        return;
    }
    EXPECT_GT(pieces, 1u);
    // The picture point is an affine function of the window point: u along a-b, v along a-c.
    const double e1x = c.b.x - c.a.x, e1y = c.b.y - c.a.y, e2x = c.c.x - c.a.x, e2y = c.c.y - c.a.y,
                 det = e1x * e2y - e1y * e2x;
    double covered = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const SDL_Vertex &p = vertices[indices[i]], &q = vertices[indices[i + 1]],
                         &r = vertices[indices[i + 2]];
        EXPECT_TRUE(engine::softwareDrawsWhole(p, q, r, c.width, c.height)) << "piece " << i / 3;
        covered += doubledArea(p.position, q.position, r.position);
        for (const SDL_Vertex* v : {&p, &q, &r}) {
            const double dx = v->position.x - c.a.x, dy = v->position.y - c.a.y;
            EXPECT_NEAR(v->tex_coord.x, (dx * e2y - dy * e2x) / det, 1e-5);
            EXPECT_NEAR(v->tex_coord.y, (e1x * dy - e1y * dx) / det, 1e-5);
            EXPECT_EQ(v->color.a, tint.a);
        }
    }
    EXPECT_NEAR(covered, doubledArea(c.a, c.b, c.c), doubledArea(c.a, c.b, c.c) * 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SdlTrianglesTest,
    ::testing::Values(
        // The result dialog's light at its own size in a 720-wide window fits as it is.
        Case{"light_at_720", {0, 0}, {720, 0}, {0, 720}, 720, 720, true},
        // At 1080 pixels from a picture resampled to 1080: what overflowed.
        Case{"light_at_1080", {1080, 8.57f}, {0, 8.57f}, {1080, 1088.57f}, 1080, 1080, false},
        Case{"light_turned_at_1922", {200, 100}, {1900, 1000}, {-700, 1800}, 1922, 1922, false},
        // A long thin sliver of a tall picture, its area small but its texels many.
        Case{"thin_sliver", {0, 0}, {5, 0}, {0, 3400}, 64, 30000, false},
        Case{"small_sprite", {10, 10}, {110, 10}, {10, 110}, 100, 100, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
