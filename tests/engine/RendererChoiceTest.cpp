// The window's renderer: OpenGL drawn in software gives way to SDL's software renderer unless gl
// is asked for, and only a present that really waits for the display counts as vsync.
#include <gtest/gtest.h>

#include "engine/render/RendererChoice.h"

namespace {

using engine::RendererRequest;

// The request is weighed first: gl keeps the accelerated renderer even on llvmpipe, and software
// turns it down even on a real card. Under auto the OpenGL renderer's name decides.
TEST(RendererChoice, SoftwareGlGivesWayUnlessGlIsAskedFor) {
    struct Case {
        RendererRequest request;
        const char* driver;
        // Empty when there is no name to go by; the reason then leaves out the "on ..." part.
        const char* glRenderer;
        bool keepAccelerated;
        const char* reason;
    };
    const char* llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
    // The software rasterizers are recognised inside longer names, with version details around
    // them. An empty name is no evidence of software drawing, so auto keeps the accelerated
    // renderer for it.
    const Case cases[] = {
        {RendererRequest::Auto, "opengl", llvmpipe, false,
         "opengl on llvmpipe (LLVM 15.0.6, 256 bits) draws in software; SDL's software renderer "
         "costs less"},
        {RendererRequest::Auto, "opengles2", "softpipe", false,
         "opengles2 on softpipe draws in software; SDL's software renderer costs less"},
        {RendererRequest::Auto, "opengl", "Software Rasterizer (swrast)", false,
         "opengl on Software Rasterizer (swrast) draws in software; SDL's software renderer "
         "costs less"},
        {RendererRequest::Auto, "opengl", "AMD Radeon RX 6600 (radeonsi, navi23)", true,
         "opengl on AMD Radeon RX 6600 (radeonsi, navi23), accelerated"},
        {RendererRequest::Auto, "opengl", "", true, "opengl, accelerated"},
        {RendererRequest::Auto, "vulkan", "", true, "vulkan, accelerated"},
        {RendererRequest::Gl, "opengl", llvmpipe, true,
         "opengl on llvmpipe (LLVM 15.0.6, 256 bits), asked for"},
        {RendererRequest::Software, "opengl", "Mesa Intel(R) UHD Graphics 620", false,
         "software asked for"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const engine::RendererVerdict verdict =
            engine::judgeAccelerated(c.request, c.driver, c.glRenderer);
        EXPECT_EQ(verdict.keepAccelerated, c.keepAccelerated);
        // The whole sentence is compared, so a change to the wording of a reason has to be made
        // here too.
        EXPECT_EQ(verdict.reason, c.reason);
    }
}

// Names match exactly, including case: "Software" and "opengl" are refused. A refused name leaves
// the caller's value as it was.
TEST(RendererChoice, RequestsAreReadByName) {
    struct Case {
        const char* text;
        bool ok;
        RendererRequest request;
    };
    const Case cases[] = {
        {"auto", true, RendererRequest::Auto},
        {"gl", true, RendererRequest::Gl},
        {"software", true, RendererRequest::Software},
        {"opengl", false, RendererRequest::Gl},
        {"", false, RendererRequest::Gl},
        {"Software", false, RendererRequest::Gl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from Gl makes both outcomes visible: the auto and software rows must overwrite
        // it, and the refused rows must still find it there.
        RendererRequest request = RendererRequest::Gl;
        EXPECT_EQ(engine::parseRendererRequest(c.text, request), c.ok);
        EXPECT_EQ(request, c.request);
    }
}

// The driver and the OpenGL renderer each take one line, and each line ends with a line break. Two
// empty lines are a complete answer and yield an empty ProbedRenderer, which is different from no
// answer at all.
TEST(RendererChoice, AProbeAnswerTravelsAsTwoLines) {
    const engine::ProbedRenderer probed{"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"};
    EXPECT_EQ(engine::parseProbeAnswer(engine::probeAnswerText(probed)), probed);
    EXPECT_EQ(engine::parseProbeAnswer("\n\n"), engine::ProbedRenderer{});
    // Answers that stop early are refused as a whole, even "opengl\nllvmpipe", which lacks only
    // its last line break: without it, a name cut in the middle could not be told from a full one.
    // A third line is refused as well.
    for (const char* cut : {"", "opengl", "opengl\n", "opengl\nllvmpipe", "a\nb\nc\n"}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(engine::parseProbeAnswer(cut).has_value());
    }
}

// Only auto lets a probe's answer settle the renderer, and only on software: OpenGL on a card,
// or a probe that failed, leaves the window to open the accelerated renderer and judge it as
// it always has.
TEST(RendererChoice, AProbeSettlesOnlyOnSoftware) {
    struct Case {
        RendererRequest request;
        // No value stands for a probe that failed. A present but empty ProbedRenderer means the
        // probe ran and found no accelerated renderer, and that does settle the choice under auto.
        std::optional<engine::ProbedRenderer> probed;
        const char* settled;  // nullptr: the window judges for itself
    };
    const engine::ProbedRenderer llvmpipe{"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"};
    const Case cases[] = {
        {RendererRequest::Auto, llvmpipe,
         "opengl on llvmpipe (LLVM 15.0.6, 256 bits) draws in software; SDL's software renderer "
         "costs less"},
        {RendererRequest::Auto, engine::ProbedRenderer{}, "no accelerated one"},
        {RendererRequest::Auto, engine::ProbedRenderer{"opengl", "AMD Radeon RX 6600"}, nullptr},
        {RendererRequest::Auto, std::nullopt, nullptr},
        {RendererRequest::Gl, llvmpipe, nullptr},
        {RendererRequest::Software, llvmpipe, nullptr},
    };
    for (const Case& c : cases) {
        // `settled` may be null, and a null pointer cannot serve as trace text, so those rows get
        // a label of their own.
        SCOPED_TRACE(c.settled ? c.settled : "left to the window");
        const std::optional<engine::RendererVerdict> verdict =
            engine::verdictFromProbe(c.request, c.probed);
        // Stops the test when verdict and expectation disagree on whether there is one. Past the
        // `continue` below, both the verdict and `settled` are therefore present and can be read.
        ASSERT_EQ(verdict.has_value(), c.settled != nullptr);
        if (!verdict) continue;
        // A verdict reached from a probe always turns the accelerated renderer down in these rows;
        // keeping it is left to the window, shown by having no verdict.
        EXPECT_FALSE(verdict->keepAccelerated);
        EXPECT_EQ(verdict->reason, c.settled);
    }
}

// SDL's software renderer reports vsync and still presents at once: its frames are slept out.
TEST(RendererChoice, OnlyAPresentThatWaitsCountsAsVsync) {
    // `vsyncFlag` is what the renderer reports and `waits` is what may be relied on for pacing.
    // They differ in one row, software with the flag set. For the OpenGL drivers the flag is taken
    // at its word.
    struct Case {
        const char* driver;
        bool vsyncFlag;
        bool waits;
    };
    const Case cases[] = {
        {"opengl", true, true},    {"opengl", false, false},   {"opengles2", true, true},
        {"software", true, false}, {"software", false, false},
    };
    for (const Case& c : cases) {
        // The first operand is made a std::string because two plain character pointers cannot be
        // joined with +.
        SCOPED_TRACE(std::string(c.driver) + (c.vsyncFlag ? " with" : " without") + " the flag");
        EXPECT_EQ(engine::presentWaitsForDisplay(c.driver, c.vsyncFlag), c.waits);
    }
}

}  // namespace
