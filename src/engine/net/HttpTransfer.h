// One HTTP GET on its libcurl handle: set up on the main thread, then run by the client's worker.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

struct HttpTransfer {
    // Null (after a log line) when libcurl refuses the request's settings. The request's
    // completion is not kept: it belongs to the main thread.
    static std::unique_ptr<HttpTransfer> create(std::uint64_t id, HttpRequest request);
    ~HttpTransfer();

    // What the transfer came back with, once libcurl has ended it with `code`; takes the body.
    HttpResponse takeResponse(CURLcode code);

    std::uint64_t id = 0;
    CURL* easy = nullptr;
    HttpRequest request;
    std::string body;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
