// The desktop's HTTP backend: the thread that runs an HttpClient's transfers on libcurl, so no
// frame waits on a name look-up, a handshake or the loading of certificate authorities.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/HttpBackend.h"

namespace engine {

struct HttpTransfer;

class HttpWorker : public HttpBackend {
  public:
    HttpWorker();
    // Stops the thread; every transfer still running is dropped.
    ~HttpWorker() override;
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // These never wait on the network: they leave word for the thread and wake it. The
    // transfer's libcurl handle is set up here, on the caller's thread.
    bool start(std::uint64_t id, HttpRequest request) override;
    void cancel(std::uint64_t id) override;
    std::vector<Finished> takeFinished() override;
    // Joins the thread.
    void stop() override;

  private:
    void run();
    // Hands the thread what start() and cancel() left; false once stop() has been asked for.
    bool takeOrders();
    void collectEnded();
    void report(std::vector<Finished> finished);

    void* multi_ = nullptr;
    // Owned by the thread alone.
    std::map<std::uint64_t, std::unique_ptr<HttpTransfer>> running_;

    std::mutex mutex_;  // guards the four below
    std::vector<std::unique_ptr<HttpTransfer>> toStart_;
    std::vector<std::uint64_t> toCancel_;
    std::vector<Finished> finished_;
    bool stopping_ = false;

    std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace engine
