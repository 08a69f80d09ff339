// A question answered in a short-lived child process, for what would leave lasting weight in
// the game's own process (a graphics driver it only wants the name of). The child runs the
// work, writes its answer into a pipe and leaves; the game reads the answer when it needs it,
// in the meantime doing its own work.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace engine {

class ChildProbe {
  public:
    // Forks a child that writes what `work` returns and exits. Called before the process opens
    // its connection to the window system, which a child must not share. A probe that cannot
    // start (no pipe, no fork) logs a line and answers nothing.
    static ChildProbe start(const std::string& what, const std::function<std::string()>& work);
    ChildProbe() = default;
    ChildProbe(ChildProbe&& other) noexcept;
    ChildProbe& operator=(ChildProbe&& other) noexcept;
    ChildProbe(const ChildProbe&) = delete;
    ChildProbe& operator=(const ChildProbe&) = delete;
    // A child still running is ended and reaped.
    ~ChildProbe();

    // The child's whole answer once it has closed its end; nothing (and a log line) when it died
    // before answering, exited with a failure, or is still at it after timeoutMs. Only the first
    // call waits: the child is gone afterwards.
    std::optional<std::string> answer(int timeoutMs);
    bool started() const { return pid_ > 0; }

  private:
    void finish();

    std::string what_;
    pid_t pid_ = -1;
    int fd_ = -1;
};

}  // namespace engine
