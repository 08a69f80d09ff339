// The triangles of a picture handed to SDL's software renderer. It finds each pixel's texel from
// sums of a corner's texel coordinate times the triangle's area, counted in quarter pixels, in
// 32 bits: once the area times the picture's size passes what they hold (a sprite about 800
// pixels a side, from a picture as big) they wrap, and it reads outside the picture, off the end
// of its memory at worst. So a triangle that big is drawn as smaller ones that cover it exactly.
// A backend header: the renderer's source and tests include it, game code never.
#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

// Whether SDL's software renderer draws the triangle of a picture `width` x `height` texels
// without its sums coming near their limit.
bool softwareDrawsWhole(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int width,
                        int height);

// Appends the triangle of corners a, b and c (indices into `vertices`) to `indices`, halved
// across its longest edge until every piece is drawn whole; the corners the halving makes are
// appended to `vertices`, their colour and picture point midway along the edge.
void addSoftwareTriangle(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int a, int b,
                         int c, int width, int height);

}  // namespace engine
