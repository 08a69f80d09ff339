// Which renderer a window draws with. OpenGL that is itself drawn in software (Mesa's llvmpipe,
// softpipe or swrast, as on a machine without a graphics card or under a virtual display) costs
// far more than SDL's own software renderer for the same picture, so it is set aside for that.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RendererRequest {
    Auto,      // the accelerated renderer, unless its OpenGL runs in software
    Gl,        // the accelerated renderer whatever it runs on
    Software,  // SDL's software renderer
};

// "auto", "gl" or "software"; false for anything else.
bool parseRendererRequest(std::string_view text, RendererRequest& out);

// Whether an OpenGL renderer string names a software rasteriser.
bool isSoftwareGl(std::string_view glRenderer);

struct RendererVerdict {
    bool keepAccelerated = true;
    std::string reason;  // for the log: why this renderer
};
// The accelerated renderer SDL made (its driver name, and for an OpenGL one the GL_RENDERER
// string; empty when unknown), judged against the request.
RendererVerdict judgeAccelerated(RendererRequest request, std::string_view driver,
                                 std::string_view glRenderer);

// What the accelerated renderer is, as a child process found it (ChildProbe) so the game never
// loads an OpenGL it will not use: its driver name ("" when none could be made) and, for an
// OpenGL one, the GL_RENDERER string.
struct ProbedRenderer {
    std::string driver;
    std::string glRenderer;
    bool operator==(const ProbedRenderer&) const = default;
};
// The child's answer as it travels through the pipe, and read back; nothing for text that is not
// a whole answer (a child that died while writing it).
std::string probeAnswerText(const ProbedRenderer& probed);
std::optional<ProbedRenderer> parseProbeAnswer(std::string_view text);
// The verdict a probe's answer settles without the window opening the accelerated renderer: SDL's
// software renderer when auto finds OpenGL drawn in software, or no accelerated renderer at all.
// Nothing when the window must open it and judge it itself: another request, OpenGL on a real
// graphics card, or no answer (the probe failed), which is the way without a probe.
std::optional<RendererVerdict> verdictFromProbe(RendererRequest request,
                                                const std::optional<ProbedRenderer>& probed);

// Whether a renderer's present really waits for the display: it says so in its flags, and it is
// not SDL's software renderer, which reports vsync and still presents at once.
bool presentWaitsForDisplay(std::string_view driver, bool vsyncFlag);

}  // namespace engine
