// Non-blocking HTTP GET on libcurl's multi interface, stepped once per director step on the
// main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

namespace engine {

struct HttpTransfer;  // one request in flight; defined with the client

class HttpClient {
  public:
    using RequestId = std::uint64_t;  // 0 is never a valid id

    HttpClient();
    // Cancels everything still pending; no completion runs afterwards.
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

    // Moves every transfer forward without waiting and runs the completions of those that ended.
    // Completions may send and cancel requests; they must not destroy the client.
    void step();

    bool isPending(RequestId id) const;
    std::size_t pendingCount() const { return transfers_.size(); }

  private:
    void finish(RequestId id, int curlCode);

    void* multi_ = nullptr;
    std::map<RequestId, std::unique_ptr<HttpTransfer>> transfers_;
    RequestId nextId_ = 1;
    bool stepping_ = false;
};

}  // namespace engine
