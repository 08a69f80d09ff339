// Skipping unchanged frames, and drawing only what changed.
#include "engine/sdl/FrameRedraw.h"

#include <optional>
#include <utility>

#include "engine/render/FrameDamage.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {
namespace {

// Each area costs a pass over the frame's quads, though the ones outside it never reach SDL:
// more, smaller areas draw fewer pixels than a few large ones.
constexpr int kMaxAreas = 16;
// Past this share of the target, one whole drawing costs about what the areas do.
constexpr float kMostOfTheTarget = 0.6f;

}  // namespace

bool FrameRedraw::show(DrawList& frame, Renderer& target) {
    const bool drawn = !valid_ || !frame.drawsTheSameAs(shown_);
    if (drawn) frame.replay(target);
    std::swap(frame, shown_);
    valid_ = true;
    return drawn;
}

std::vector<PixelRect> FrameRedraw::showChanges(DrawList& frame, SdlRenderer& target) {
    const Size size = target.outputSize();
    const PixelRect whole{0, 0, static_cast<int>(size.width), static_cast<int>(size.height)};
    std::optional<std::vector<PixelRect>> areas;
    if (valid_) {
        if (frame.drawsTheSameAs(shown_)) {
            std::swap(frame, shown_);
            return {};
        }
        areas = frameDamage(
            shown_, frame, whole,
            [&target](const Texture* t, const Vertex* q) { return target.howDrawn(t, q); },
            kMaxAreas);
    }
    if (!areas || coversMostOf(*areas, whole, kMostOfTheTarget)) areas = {whole};
    if (*areas == std::vector<PixelRect>{whole}) {
        frame.replay(target);
    } else {
        for (const PixelRect& area : *areas) {
            target.setDamageClip(&area);
            frame.replay(target);
        }
        target.setDamageClip(nullptr);
    }
    std::swap(frame, shown_);
    valid_ = true;
    return *areas;
}

}  // namespace engine
