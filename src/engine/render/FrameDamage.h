// The window pixels one frame's drawing changes from the frame on screen. Quads are paired in
// drawing order between the two frames when they draw the same: the same texture, blend mode
// and clip, and the same pixel copy, or for a quad drawn as geometry the same corners bit for
// bit. A pixel no unpaired quad touches is drawn by the same quads in the same order in both
// frames, so it stays as it is: only the pixels of unpaired quads, old and new, are drawn
// again. A board sliding a fraction of a pixel a frame changes nothing until it crosses one.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/render/DamageRects.h"
#include "engine/render/DrawList.h"

namespace engine {

// How the target draws a quad (SdlRenderer::howDrawn).
struct QuadDrawing {
    // Drawn as a copy of these pixels of the texture's upload onto these of the target, in the
    // quad's one colour; nothing when drawn as geometry.
    struct Copy {
        PixelRect from, at;
    };
    std::optional<Copy> copy;
    // Whether, cut by a clip, it draws inside the clip exactly what it draws whole. A scaled
    // copy in SDL's software renderer does not: it resamples from where the cut falls.
    bool exactWhenCut = true;
    // Drawn as a turned sprite from corners on whole window pixels (the origin and its two
    // neighbours, TiltedQuad's onWholePixels): with the same corners, picture points and colour
    // it draws the same pixels, however its corners moved within them.
    struct OnPixels {
        int x[3], y[3];
        bool operator==(const OnPixels&) const = default;
    };
    std::optional<OnPixels> onPixels = std::nullopt;
    // The window pixels it covers with its own, hiding what was drawn there before it (a
    // dialog's box, an opaque background); empty when it hides nothing. Only a quad of at least
    // kLeastHiding pixels is taken as hiding: the solid middle of a bubble would only cost the
    // bookkeeping time.
    PixelRect hides = {};
    static constexpr long kLeastHiding = 64 * 64;
};
// `corners` are four.
using HowDrawn = std::function<QuadDrawing(const Texture* texture, const Vertex* corners)>;

// A quad drawn the same in both frames that hides what lies beneath it (QuadDrawing::hides) leaves
// out of the damage the quads drawn before it, changed or not, that it hides whole: a guide hand
// moving behind a dialog's box changes no pixel of the window.
// At most maxRects rectangles holding every pixel that may differ, grown so no quad that is not
// exact when cut straddles one's edge; empty when nothing changes. Nothing when the frame must
// be drawn whole: another clear colour or viewport, or growing does not settle.
std::optional<std::vector<PixelRect>> frameDamage(const DrawList& shown, const DrawList& next,
                                                  const PixelRect& output, const HowDrawn& howDrawn,
                                                  int maxRects);

}  // namespace engine
