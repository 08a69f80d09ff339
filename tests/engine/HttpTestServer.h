// Runs http_test_server.py as a child process for the length of a test suite.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class HttpTestServer {
  public:
    // Starts the server and waits (bounded) for it to report its port; port() is 0 on failure.
    // With a certificate and key it serves HTTPS.
    HttpTestServer(const std::string& tlsCert = {}, const std::string& tlsKey = {});
    // Another server script of the tests (a path under the source tree) with its arguments; it
    // too prints "PORT <n>" and serves until its stdin closes.
    HttpTestServer(const std::string& script, const std::vector<std::string>& args);
    // Kills the server and reaps it.
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;  // http:// or https:// as it serves

  private:
    pid_t pid_ = -1;
    int stdinFd_ = -1;
    int port_ = 0;
    bool tls_ = false;
};

// A port on 127.0.0.1 that nothing listens on (bound, then closed).
int closedPort();

// A certificate for 127.0.0.1 signed by itself, and its key, for a server nobody trusts.
struct SelfSignedCertificate {
    std::string cert;
    std::string key;
};
// Writes both into `dir` with openssl (a build dependency); empty paths when openssl fails.
SelfSignedCertificate makeSelfSignedCertificate(const std::filesystem::path& dir);

}  // namespace testsupport
