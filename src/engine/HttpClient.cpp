// Non-blocking HTTP GET on libcurl's multi interface, stepped once per frame on the main thread.
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <cassert>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {

struct HttpTransfer {
    HttpClient::RequestId id = 0;
    CURL* easy = nullptr;
    HttpRequest request;
    std::string body;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~HttpTransfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // A synchronous resolver would stall a frame on every new host name.
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        if (!(info->features & CURL_VERSION_ASYNCHDNS))
            log("http: [libcurl %s] resolver is not asynchronous; name look-ups block frames",
                info->version);
    });
}

// Counts every byte as it arrives: the cap must hold even when the server lies about or omits
// Content-Length, which libcurl itself only checks up front.
size_t onBodyBytes(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpTransfer*>(user);
    size_t bytes = size * count;
    if (bytes > transfer->request.maxBodyBytes - transfer->body.size()) {
        transfer->overCap = true;
        return 0;  // anything short of `bytes` aborts the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// libcurl reads 0 as "no time-out"; a request without a limit could hang forever, so a
// non-positive setting expires at once instead.
long milliseconds(double seconds) {
    return seconds > 0 ? static_cast<long>(seconds * 1000.0) : 1;
}

bool configure(CURL* easy, HttpTransfer& t) {
    const HttpRequest& r = t.request;
    bool ok = true;
    auto set = [&](CURLoption option, auto value) {
        ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, r.url.c_str());
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_NOSIGNAL, 1L);
    // Only the web: a redirect must never reach file://, ftp:// or anything else.
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_CONNECTTIMEOUT_MS, milliseconds(r.connectTimeoutSeconds));
    set(CURLOPT_TIMEOUT_MS, milliseconds(r.transferTimeoutSeconds));
    set(CURLOPT_LOW_SPEED_LIMIT, r.lowSpeedBytesPerSecond);
    set(CURLOPT_LOW_SPEED_TIME, r.lowSpeedSeconds);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
    set(CURLOPT_USERAGENT, "pipplefox");
    set(CURLOPT_WRITEFUNCTION, &onBodyBytes);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    set(CURLOPT_ERRORBUFFER, t.errorText);
    set(CURLOPT_PRIVATE, static_cast<void*>(&t));
    return ok;
}

std::string describeFailure(const HttpTransfer& t, CURLcode code, long status) {
    if (t.overCap) return "body larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
    if (code != CURLE_OK) return t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    if (status < 200 || status > 299) return "HTTP status " + std::to_string(status);
    return {};
}

}  // namespace

HttpClient::HttpClient() {
    initCurlOnce();
    multi_ = curl_multi_init();
    assert(multi_ && "curl_multi_init failed");
}

HttpClient::~HttpClient() {
    assert(!stepping_ && "an HTTP completion must not destroy its client");
    cancelAll();
    curl_multi_cleanup(multi_);
}

HttpClient& HttpClient::shared() {
    // Never destroyed: transfers may still be pending when the process exits.
    static HttpClient* client = new HttpClient();
    return *client;
}

HttpClient::RequestId HttpClient::send(HttpRequest request) {
    auto transfer = std::make_unique<HttpTransfer>();
    transfer->request = std::move(request);
    transfer->easy = curl_easy_init();
    const std::string& url = transfer->request.url;
    if (!transfer->easy || url.empty() || !configure(transfer->easy, *transfer)) {
        log("http: [%s] request could not be set up", url.c_str());
        return 0;
    }
    if (curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
        log("http: [%s] request could not be started", url.c_str());
        return 0;
    }
    RequestId id = nextId_++;
    transfer->id = id;
    transfers_.emplace(id, std::move(transfer));
    return id;
}

bool HttpClient::cancel(RequestId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return false;
    curl_multi_remove_handle(multi_, it->second->easy);
    transfers_.erase(it);
    return true;
}

void HttpClient::cancelAll() {
    for (auto& [id, transfer] : transfers_) curl_multi_remove_handle(multi_, transfer->easy);
    transfers_.clear();
}

bool HttpClient::isPending(RequestId id) const {
    return transfers_.count(id) != 0;
}

void HttpClient::step() {
    assert(!stepping_ && "HttpClient::step is not re-entrant");
    stepping_ = true;
    int running = 0;
    // perform only: with the threaded resolver and non-blocking sockets it never waits.
    curl_multi_perform(multi_, &running);

    std::vector<std::pair<RequestId, int>> ended;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        ended.emplace_back(static_cast<HttpTransfer*>(owner)->id, message->data.result);
    }
    // Completions run after the message walk, one by one; an earlier one may cancel a later one.
    for (auto [id, code] : ended) finish(id, code);
    stepping_ = false;
}

void HttpClient::finish(RequestId id, int curlCode) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    std::unique_ptr<HttpTransfer> transfer = std::move(it->second);
    transfers_.erase(it);
    curl_multi_remove_handle(multi_, transfer->easy);

    HttpResponse response;
    response.url = transfer->request.url;
    response.tag = transfer->request.tag;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
    response.error =
        describeFailure(*transfer, static_cast<CURLcode>(curlCode), response.statusCode);
    response.succeeded = response.error.empty();
    response.body = std::move(transfer->body);
    if (!response.succeeded)
        log("http: [%s] failed: %s", response.url.c_str(), response.error.c_str());

    HttpRequest::Completion completion = std::move(transfer->request.onComplete);
    transfer.reset();
    if (completion) completion(response);
}

}  // namespace engine
