// Non-blocking HTTP GET: the transfers run on the platform's backend (libcurl on its own thread,
// or the browser's fetch), and their completions on the main thread, from step(), once per
// director step.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

namespace engine {

class HttpBackend;  // what runs the transfers

class HttpClient {
  public:
    using RequestId = std::uint64_t;  // 0 is never a valid id

    HttpClient();
    // Cancels everything still pending and stops the backend; no completion runs afterwards.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The process-wide client; the runner steps it as a director frame service.
    static HttpClient& shared();

    // Starts a GET. Returns 0 (and logs) when the request cannot even be set up.
    RequestId send(HttpRequest request);
    // Drops a pending request without calling its completion. False if it was not pending.
    bool cancel(RequestId id);
    void cancelAll();

    // Runs, in the order they ended, the completions of the transfers that ended since the last
    // step; never waits on the network. Completions may send and cancel requests; they must not
    // destroy the client.
    void step();

    bool isPending(RequestId id) const;
    std::size_t pendingCount() const { return pending_.size(); }

  private:
    void finish(RequestId id, const HttpResponse& response);

    std::unique_ptr<HttpBackend> worker_;
    // Every request sent and neither reported nor cancelled. Completions stay on the main
    // thread: they hold the game's objects, whose reference counts are not atomic.
    std::map<RequestId, HttpRequest::Completion> pending_;
    RequestId nextId_ = 1;
    bool stepping_ = false;
};

}  // namespace engine
