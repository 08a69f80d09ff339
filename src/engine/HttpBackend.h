// What runs an HttpClient's transfers: libcurl on its own thread on the desktop, the browser's
// fetch on the main thread in the browser. The client sets requests up and runs their completions;
// the backend only moves bytes, under each request's time-outs and body cap, and never makes a
// frame wait on the network.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

namespace engine {

class HttpBackend {
  public:
    struct Finished {
        std::uint64_t id = 0;
        HttpResponse response;
    };

    virtual ~HttpBackend() = default;
    // False (after a log line) when the request cannot even be set up. The request's completion
    // is not kept: it belongs to the client.
    virtual bool start(std::uint64_t id, HttpRequest request) = 0;
    virtual void cancel(std::uint64_t id) = 0;
    // Transfers that ended since the last call, in the order they ended.
    virtual std::vector<Finished> takeFinished() = 0;
    // Drops every transfer still running; later starts are kept but never run. Safe to call
    // more than once.
    virtual void stop() = 0;
};

// The backend of the platform the game was built for.
std::unique_ptr<HttpBackend> makeHttpBackend();

}  // namespace engine
