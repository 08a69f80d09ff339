// Runs the real pipplefox binary headless under a driver script.
#include "GameRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace e2e {

RunResult GameRun::run(const std::string& script, const std::vector<std::string>& arguments) {
    std::filesystem::path scriptFile = file("script.txt");
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the game starts.
    std::ofstream(scriptFile) << script;
    std::string command = testsupport::gameBinary().string() + " --headless --script '" +
                          scriptFile.string() + "' --userdir '" + userDir().string() +
                          "' --assets '" + testsupport::assetDir().string() + "' --frame " +
                          frame_ + " --log '" + file("game.log").string() + "'";
    for (const std::string& dir : overlays_) command += " --overlay '" + dir + "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    // popen's "r" mode pipes stdout only; script errors on stderr must join it to reach `output`.
    command += " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    int status = pclose(pipe);
    // The raw wait status is not the exit code: on Linux an exit with 2 arrives as 512. Without a
    // normal exit, exitCode stays -1.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace e2e
