// One HTTP GET request: where to, how it is recognised, how long and how much it may take.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/net/HttpResponse.h"

namespace engine {

struct HttpRequest {
    // Called on the main thread, from HttpClient::step(), exactly once unless cancelled.
    using Completion = std::function<void(const HttpResponse& response)>;

    std::string url;
    std::string tag;  // handed back unchanged in the response
    double connectTimeoutSeconds = 30.0;
    // The whole transfer, connection included; a server that accepts and never answers ends here.
    double transferTimeoutSeconds = 30.0;
    // A transfer slower than this many bytes per second for lowSpeedSeconds is dropped.
    long lowSpeedBytesPerSecond = 1;
    long lowSpeedSeconds = 30;
    // Bodies larger than this abort the transfer; counted as the bytes arrive.
    std::size_t maxBodyBytes = 4u * 1024u * 1024u;
    Completion onComplete;
};

}  // namespace engine
