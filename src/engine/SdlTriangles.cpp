// Splitting a picture's triangles to sizes SDL's software renderer draws correctly.
#include "engine/SdlTriangles.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {
namespace {

// The sums overflow at 2^31 once the doubled area in pixels times the largest texel coordinate
// passes 2^29 (quarter pixels make the area four times as large); an eighth of that is kept to
// spare for the rounding of corners to SDL's grid.
constexpr double kLargestProduct = (1 << 29) / 8 * 7;

double doubledArea(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
    return std::fabs(static_cast<double>(b.x - a.x) * (c.y - a.y) -
                     static_cast<double>(b.y - a.y) * (c.x - a.x));
}

double largestTexel(const SDL_Vertex& v, int width, int height) {
    return std::max(std::fabs(v.tex_coord.x * width), std::fabs(v.tex_coord.y * height)) + 1;
}

double squaredLength(const SDL_FPoint& a, const SDL_FPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

Uint8 midway(Uint8 a, Uint8 b) {
    return static_cast<Uint8>((a + b + 1) / 2);
}

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2};
    m.color = {midway(a.color.r, b.color.r), midway(a.color.g, b.color.g),
               midway(a.color.b, b.color.b), midway(a.color.a, b.color.a)};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2};
    return m;
}

}  // namespace

bool softwareDrawsWhole(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int width,
                        int height) {
    const double texel = std::max({largestTexel(a, width, height), largestTexel(b, width, height),
                                   largestTexel(c, width, height)});
    return doubledArea(a.position, b.position, c.position) * texel <= kLargestProduct;
}

void addSoftwareTriangle(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int a, int b,
                         int c, int width, int height) {
    if (softwareDrawsWhole(vertices[a], vertices[b], vertices[c], width, height)) {
        indices.insert(indices.end(), {a, b, c});
        return;
    }
    // Turned so that a-b is the longest edge: halving it keeps the pieces from growing thin.
    const double ab = squaredLength(vertices[a].position, vertices[b].position);
    const double bc = squaredLength(vertices[b].position, vertices[c].position);
    const double ca = squaredLength(vertices[c].position, vertices[a].position);
    if (bc >= ab && bc >= ca) {
        std::tie(a, b, c) = std::tuple(b, c, a);
    } else if (ca >= ab && ca >= bc) {
        std::tie(a, b, c) = std::tuple(c, a, b);
    }
    const int m = static_cast<int>(vertices.size());
    vertices.push_back(midpoint(vertices[a], vertices[b]));
    addSoftwareTriangle(vertices, indices, a, m, c, width, height);
    addSoftwareTriangle(vertices, indices, m, b, c, width, height);
}

}  // namespace engine
