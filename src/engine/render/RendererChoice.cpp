// Choosing the window's renderer.
#include "engine/render/RendererChoice.h"

namespace engine {

// Weighs a request against what is known of the accelerated renderer and gives a verdict with its
// reason. judgeAccelerated holds the rules. verdictFromProbe applies them to a child process's
// answer, which probeAnswerText writes and parseProbeAnswer reads back. No state is kept between
// calls.
bool parseRendererRequest(std::string_view text, RendererRequest& out) {
    if (text == "auto") {
        out = RendererRequest::Auto;
    } else if (text == "gl") {
        out = RendererRequest::Gl;
    } else if (text == "software") {
        out = RendererRequest::Software;
    } else {
        // `out` is left untouched here, so a value the caller put in it beforehand survives.
        return false;
    }
    return true;
}

bool isSoftwareGl(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast"}) {
        // Found anywhere in the string, since Mesa puts version details after the name; the match
        // is case-sensitive.
        if (glRenderer.find(name) != std::string_view::npos) return true;
    }
    return false;
}

RendererVerdict judgeAccelerated(RendererRequest request, std::string_view driver,
                                 std::string_view glRenderer) {
    const std::string on =
        std::string(driver) + (glRenderer.empty() ? "" : " on " + std::string(glRenderer));
    if (request == RendererRequest::Software) return {false, "software asked for"};
    if (request == RendererRequest::Gl) return {true, on + ", asked for"};
    // The prefix also takes in SDL's "opengles2"; a driver such as "direct3d11" is kept whatever
    // the string says.
    if (driver.starts_with("opengl") && isSoftwareGl(glRenderer)) {
        return {false, on + " draws in software; SDL's software renderer costs less"};
    }
    return {true, on + ", accelerated"};
}

std::string probeAnswerText(const ProbedRenderer& probed) {
    return probed.driver + "\n" + probed.glRenderer + "\n";
}

std::optional<ProbedRenderer> parseProbeAnswer(std::string_view text) {
    const size_t first = text.find('\n');
    if (first == std::string_view::npos) return std::nullopt;
    const size_t second = text.find('\n', first + 1);
    // The second newline must end the text: "opengl\nllvmpipe\n" has newlines at 6 and 15 and size
    // 16, so it passes, while an answer cut short before its last newline fails.
    if (second == std::string_view::npos || second + 1 != text.size()) return std::nullopt;
    return ProbedRenderer{std::string(text.substr(0, first)),
                          std::string(text.substr(first + 1, second - first - 1))};
}

std::optional<RendererVerdict> verdictFromProbe(RendererRequest request,
                                                const std::optional<ProbedRenderer>& probed) {
    if (request != RendererRequest::Auto || !probed) return std::nullopt;
    if (probed->driver.empty()) return RendererVerdict{false, "no accelerated one"};
    RendererVerdict verdict = judgeAccelerated(request, probed->driver, probed->glRenderer);
    // Only a refusal is settled here; a renderer worth keeping still has to be opened by the
    // window.
    if (verdict.keepAccelerated) return std::nullopt;
    return verdict;
}

bool presentWaitsForDisplay(std::string_view driver, bool vsyncFlag) {
    return vsyncFlag && driver != "software";
}

}  // namespace engine
