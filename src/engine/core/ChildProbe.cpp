// Questions answered in a child process.
#include "engine/core/ChildProbe.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Runs a piece of work in a forked child and brings its text back through a pipe. start() leaves
// the parent holding the child's pid and the pipe's read end, and answer() reads to end of file,
// reaps the child and checks its exit status. In both fields -1 means nothing is owned, and
// finish() returns them to that state, so the destructor and a move assignment can call it at any
// stage.
void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// Reads until the writer closes its end; false when time runs out first.
bool readToEnd(int fd, int timeoutMs, std::string& out) {
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so interrupted calls and partial reads do not extend it: with
    // 200 ms allowed and 150 gone, the next poll waits at most 50.
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[512];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return true;
        out.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

ChildProbe ChildProbe::start(const std::string& what, const std::function<std::string()>& work) {
    ChildProbe probe;
    probe.what_ = what;
    int ends[2];
    if (::pipe(ends) != 0) {
        log("probe: [%s] no pipe: errno %d", what.c_str(), errno);
        return probe;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        writeAll(ends[1], work());
        // Straight out: the parent's exit handlers and buffers are not the child's to run.
        ::_exit(0);
    }
    ::close(ends[1]);
    // The parent's write end had to be closed first: while it stays open, readToEnd() cannot see
    // end of file, even after the child has exited.
    if (pid < 0) {
        log("probe: [%s] no child: errno %d", what.c_str(), errno);
        ::close(ends[0]);
        return probe;
    }
    probe.pid_ = pid;
    probe.fd_ = ends[0];
    return probe;
}

ChildProbe::ChildProbe(ChildProbe&& other) noexcept
    : what_(std::move(other.what_)),
      pid_(std::exchange(other.pid_, -1)),
      fd_(std::exchange(other.fd_, -1)) {}

ChildProbe& ChildProbe::operator=(ChildProbe&& other) noexcept {
    if (this != &other) {
        // Lets go of the child and pipe held so far, whose pid and descriptor would otherwise be
        // lost when overwritten.
        finish();
        what_ = std::move(other.what_);
        pid_ = std::exchange(other.pid_, -1);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

ChildProbe::~ChildProbe() {
    finish();
}

void ChildProbe::finish() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // The guard matters: kill() with -1 would signal every process this one may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

std::optional<std::string> ChildProbe::answer(int timeoutMs) {
    if (!started()) return std::nullopt;
    std::string text;
    const bool closed = readToEnd(fd_, timeoutMs, text);
    if (!closed) {
        log("probe: [%s] no answer within %d ms", what_.c_str(), timeoutMs);
        finish();
        return std::nullopt;
    }
    int status = 0;
    const bool reaped = ::waitpid(pid_, &status, 0) == pid_;
    // Already reaped, so finish() must only close the pipe; the system may have given this pid to
    // another process.
    pid_ = -1;
    finish();
    // A crash closes the pipe too, so end of file alone does not prove the text is complete.
    if (!reaped || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        log("probe: [%s] the child failed (status %d)", what_.c_str(), status);
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
