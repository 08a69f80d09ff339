// The thread that runs an HttpClient's transfers, so no frame waits on a name look-up, a
// handshake or the loading of certificate authorities.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/HttpResponse.h"

namespace engine {

struct HttpTransfer;

class HttpWorker {
  public:
    struct Finished {
        std::uint64_t id = 0;
        HttpResponse response;
    };

    HttpWorker();
    // Stops the thread; every transfer still running is dropped.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // These never wait on the network: they leave word for the thread and wake it.
    void start(std::unique_ptr<HttpTransfer> transfer);
    void cancel(std::uint64_t id);
    // Transfers that ended since the last call, in the order they ended.
    std::vector<Finished> takeFinished();
    // Joins the thread; later starts are kept but never run. Safe to call more than once.
    void stop();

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
