// SDL stays inside the engine's backends: only they include SDL's headers, the backend headers
// (engine/MODULE/Sdl*.h) are included only by engine sources, and every other header of the source
// tree names no SDL type.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The files that talk to SDL and its libraries, relative to src/.
const std::set<std::string> kSdlFiles = {
    "engine/sdl/RunnerOnSdl.cpp",        // events, library start and end
    "engine/sdl/WindowRunner.cpp",       // the window and its time
    "engine/sdl/WindowShape.cpp",        // the window's size hints and fullscreen, X11's too
    "engine/sdl/HeadlessRunner.cpp",     // the dummy video driver
    "engine/sdl/SdlClipboard.cpp",       // the clipboard
    "engine/core/FileUtils.cpp",         // the per-user folder
    "engine/sdl/GamePads.cpp",           // game controllers
    "engine/sdl/SdlKeys.cpp",            // SDL's keys and controller buttons
    "engine/media/Label.cpp",            // SDL_ttf
    "engine/sdl/MixerAudioBackend.cpp",  // SDL_mixer
    "engine/render/SdlImage.h",          // surfaces into engine images
    "engine/sdl/SdlRenderer.cpp",        // drawing and screenshots
    "engine/sdl/SdlRenderer.h",
    "engine/sdl/SdlTriangles.cpp",  // the renderer's triangles, kept to sizes SDL draws right
    "engine/sdl/SdlTriangles.h",
    "engine/scene/TextureCache.cpp",  // SDL_image
};
// The runners' and the controllers' headers keep SDL's types as opaque pointers, declared, not
// included.
const std::set<std::string> kOpaqueSdlHeaders = {
    "engine/sdl/RunnerOnSdl.h", "engine/sdl/WindowRunner.h", "engine/sdl/WindowShape.h",
    "engine/sdl/GamePads.h"};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string withoutComments(const std::string& text) {
    return std::regex_replace(text, std::regex("//[^\n]*"), "");
}

TEST(SdlBoundary, OnlyTheBackendsSeeSdl) {
    const fs::path src = testsupport::sourceDir() / "src";
    const std::regex sdlInclude(R"(#\s*include\s*<SDL)");
    const std::regex backendInclude(R"(#\s*include\s*"(engine/\w+/Sdl\w+\.h)\")");
    const std::regex sdlName(R"(\bSDL_\w+)");
    int scanned = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& path = entry.path();
        if (path.extension() != ".h" && path.extension() != ".cpp") continue;
        ++scanned;
        const std::string name = fs::relative(path, src).generic_string();
        const std::string code = withoutComments(readFile(path));
        const bool header = path.extension() == ".h";
        const bool engineSource = !header && name.starts_with("engine/");
        if (!kSdlFiles.count(name)) {
            EXPECT_FALSE(std::regex_search(code, sdlInclude)) << name << " includes an SDL header";
        }
        std::smatch backend;
        if (!engineSource && std::regex_search(code, backend, backendInclude))
            ADD_FAILURE() << name << " includes the backend header " << backend[1];
        if (header && !kSdlFiles.count(name) && !kOpaqueSdlHeaders.count(name)) {
            EXPECT_FALSE(std::regex_search(code, sdlName)) << name << " names an SDL type";
        }
    }
    EXPECT_GT(scanned, 100) << "the source tree was not found at " << src;
}

}  // namespace
