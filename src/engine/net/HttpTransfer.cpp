// One HTTP GET on its libcurl handle: the limits it runs under and how its outcome reads.
#include "engine/net/HttpTransfer.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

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

std::unique_ptr<HttpTransfer> HttpTransfer::create(std::uint64_t id, HttpRequest request) {
    auto transfer = std::make_unique<HttpTransfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    transfer->request.onComplete = nullptr;
    transfer->easy = curl_easy_init();
    const std::string& url = transfer->request.url;
    if (!transfer->easy || url.empty() || !configure(transfer->easy, *transfer)) {
        log("http: [%s] request could not be set up", url.c_str());
        return nullptr;
    }
    return transfer;
}

HttpTransfer::~HttpTransfer() {
    if (easy) curl_easy_cleanup(easy);
}

HttpResponse HttpTransfer::takeResponse(CURLcode code) {
    HttpResponse r;
    r.url = request.url;
    r.tag = request.tag;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.statusCode);
    r.error = describeFailure(*this, code, r.statusCode);
    r.succeeded = r.error.empty();
    r.body = std::move(body);
    return r;
}

}  // namespace engine
