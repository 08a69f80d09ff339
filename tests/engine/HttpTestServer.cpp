// Runs http_test_server.py as a child process for the length of a test suite.
#include "engine/HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/TestSupport.h"

namespace testsupport {
namespace {

// Reads "PORT <n>\n" from the child, giving up after ten seconds.
int readPort(int fd) {
    // Each round polls for at most 100 ms, so 100 rounds bound the wait. A round that reads data
    // counts too, and the line may arrive in several pieces, which is why they are appended until
    // a newline shows up.
    std::string line;
    for (int i = 0; i < 100 && line.find('\n') == std::string::npos; ++i) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buffer[64];
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A child that dies early, such as one that exits with 127 because execv failed, gives end
        // of file here and ends the wait at once.
        if (n <= 0) break;
        line.append(buffer, static_cast<size_t>(n));
    }
    int port = 0;
    return std::sscanf(line.c_str(), "PORT %d", &port) == 1 ? port : 0;
}

}  // namespace

HttpTestServer::HttpTestServer(const std::string& tlsCert, const std::string& tlsKey)
    : HttpTestServer("tests/engine/http_test_server.py",
                     tlsCert.empty() ? std::vector<std::string>{}
                                     : std::vector<std::string>{"--tls", tlsCert, tlsKey}) {
    // Set in the body because a delegating constructor cannot also initialise members. url() picks
    // its scheme from it.
    tls_ = !tlsCert.empty();
}

HttpTestServer::HttpTestServer(const std::string& script, const std::vector<std::string>& args) {
    int toChild[2], fromChild[2];
    // Returning here leaves pid_ at -1 and port_ at 0, so the caller sees a failed start and the
    // destructor signals no process.
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
    std::string python = pythonExecutable();
    std::vector<std::string> words = {python, (sourceDir() / script).string()};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers refer to the strings in words, so words must not change from here until execv.
    // The array is built before the fork and ends in the null pointer that execv requires.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(fromChild[1], STDOUT_FILENO);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        ::execv(python.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // Held open for the life of the object, since the script serves until its stdin closes.
    stdinFd_ = toChild[1];
    // The parent's copy of the write end must already be closed, or readPort would not see end of
    // file when the child exits.
    if (pid_ > 0) port_ = readPort(fromChild[0]);
    ::close(fromChild[0]);
}

HttpTestServer::~HttpTestServer() {
    if (stdinFd_ >= 0) ::close(stdinFd_);
    // The guard matters: kill with -1 would signal every process this user may signal, and 0 the
    // whole process group.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::string HttpTestServer::url(const std::string& path) const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // sin_port stays zero, so bind picks a free port and getsockname reads back which one. The
    // socket never listens.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

SelfSignedCertificate makeSelfSignedCertificate(const std::filesystem::path& dir) {
    SelfSignedCertificate made{(dir / "cert.pem").string(), (dir / "key.pem").string()};
    // The key is left without a passphrase so that a server can load it unattended, and the
    // address goes into subjectAltName because clients match an IP there.
    std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
        " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        made.key + "' -out '" + made.cert + "' >/dev/null 2>&1";
    // Callers must check for the empty paths: HttpTestServer takes an empty certificate to mean
    // plain HTTP.
    if (std::system(command.c_str()) != 0) return {};
    return made;
}

}  // namespace testsupport
