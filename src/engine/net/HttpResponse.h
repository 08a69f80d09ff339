// What an HTTP request came back with, handed to its completion on the main thread.
#pragma once

#include <string>

namespace engine {

struct HttpResponse {
    std::string url;  // as requested
    std::string tag;  // the request's tag
    // True only for a 2xx status with the whole body received.
    bool succeeded = false;
    long statusCode = 0;  // 0 when no HTTP status line arrived
    std::string body;     // raw bytes, possibly binary (an icon)
    std::string error;    // empty when succeeded
};

}  // namespace engine
