// Copying an opaque picture row by row.
#include "engine/render/SolidCopy.h"

#include <cstring>

namespace engine {

bool copiesSolidInto(const PixelLayout& l) {
    return l.red == 16 && l.green == 8 && l.blue == 0 && (l.alpha == 24 || l.alpha < 0);
}

void copySolid(const PixelPlane& target, const TexelPlane& picture, const PixelRect& from,
               const PixelRect& at, const PixelRect& clip) {
    // Where the copy lands, and the texels that land there: the picture's own, no further.
    const PixelRect inPicture = intersect(from, {0, 0, picture.width, picture.height});
    const PixelRect shown{at.x + inPicture.x - from.x, at.y + inPicture.y - from.y, inPicture.w,
                          inPicture.h};
    const PixelRect area = intersect(intersect(shown, clip), {0, 0, target.width, target.height});
    if (area.empty()) return;
    const int dx = inPicture.x - shown.x, dy = inPicture.y - shown.y;  // texel = pixel + (dx, dy)
    const bool keepsAlpha = target.layout.alpha >= 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint32_t* row = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch + area.x;
        const uint32_t* texels =
            picture.texels + static_cast<ptrdiff_t>(y + dy) * picture.pitch + area.x + dx;
        if (keepsAlpha) {
            std::memcpy(row, texels, static_cast<size_t>(area.w) * 4);
            continue;
        }
        for (int x = 0; x < area.w; ++x) row[x] = texels[x] & 0x00FFFFFFu;
    }
}

}  // namespace engine
