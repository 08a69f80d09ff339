// The browser's HTTP backend: each transfer is one fetch of the browser, run by its own event
// loop on the main thread, so nothing waits for it; its end is reported at the client's next step.
// The request's limits hold as on the desktop: the whole transfer's time-out is the fetch's own,
// the body cap is counted as the bytes arrive and ends the fetch, and a server that does not let
// this page's origin read its answer (no CORS headers) fails with status 0, as the browser
// reports it, rather than hanging.
#include <emscripten/fetch.h>

#include <cstring>
#include <map>
#include <utility>

#include "engine/HttpBackend.h"
#include "engine/Log.h"

namespace engine {
namespace {

class HttpFetch : public HttpBackend {
  public:
    ~HttpFetch() override { stop(); }

    bool start(std::uint64_t id, HttpRequest request) override;
    void cancel(std::uint64_t id) override;
    std::vector<Finished> takeFinished() override { return std::exchange(finished_, {}); }
    void stop() override;

  private:
    struct Transfer {
        HttpFetch* owner = nullptr;
        std::uint64_t id = 0;
        HttpRequest request;
        emscripten_fetch_t* fetch = nullptr;
        bool overCap = false;
    };

    static void onEnd(emscripten_fetch_t* fetch);
    static void onProgress(emscripten_fetch_t* fetch);
    void end(Transfer& transfer, emscripten_fetch_t* fetch);

    std::map<std::uint64_t, std::unique_ptr<Transfer>> running_;
    std::vector<Finished> finished_;
    bool stopped_ = false;
};

void close(emscripten_fetch_t* fetch) {
    if (!fetch) return;
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);
}

// A fetch with no time-out would never end against a server that accepts and never answers, so
// a non-positive setting expires at once, as on the desktop.
unsigned milliseconds(double seconds) {
    return seconds > 0 ? static_cast<unsigned>(seconds * 1000.0) : 1;
}

std::string describeFailure(const HttpRequest& request, const emscripten_fetch_t& fetch,
                            bool overCap) {
    if (overCap) return "body larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    if (fetch.status == 0) {
        return "no answer: the server cannot be reached, took too long, or does not let this "
               "page read it (no CORS headers)";
    }
    if (fetch.status < 200 || fetch.status > 299)
        return "HTTP status " + std::to_string(fetch.status);
    return {};
}

bool HttpFetch::start(std::uint64_t id, HttpRequest request) {
    request.onComplete = nullptr;
    if (request.url.rfind("http://", 0) != 0 && request.url.rfind("https://", 0) != 0) {
        log("http: [%s] request could not be set up", request.url.c_str());
        return false;
    }
    if (stopped_) return true;  // kept, never run
    auto transfer = std::make_unique<Transfer>();
    transfer->owner = this;
    transfer->id = id;
    transfer->request = std::move(request);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = milliseconds(transfer->request.transferTimeoutSeconds);
    attr.onsuccess = &HttpFetch::onEnd;
    attr.onerror = &HttpFetch::onEnd;
    attr.onprogress = &HttpFetch::onProgress;
    attr.userData = transfer.get();
    const std::string url = transfer->request.url;
    running_.emplace(id, std::move(transfer));
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    // A fetch refused at once has ended already, from inside the call.
    if (auto it = running_.find(id); it != running_.end()) it->second->fetch = fetch;
    return true;
}

// A fetch closed by the game (cancelled, over its cap, stopped) reports its end once more, from
// the close itself; it has no transfer by then.
void HttpFetch::onProgress(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (!transfer) return;
    // totalBytes is what the server announced, which it may omit or lie about; dataOffset plus
    // numBytes is what has come.
    const std::size_t arrived = static_cast<std::size_t>(fetch->dataOffset + fetch->numBytes);
    if (arrived <= transfer->request.maxBodyBytes &&
        fetch->totalBytes <= transfer->request.maxBodyBytes)
        return;
    transfer->overCap = true;
    transfer->owner->end(*transfer, fetch);
}

void HttpFetch::onEnd(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (!transfer) return;
    transfer->owner->end(*transfer, fetch);
}

void HttpFetch::end(Transfer& transfer, emscripten_fetch_t* fetch) {
    HttpResponse r;
    r.url = transfer.request.url;
    r.tag = transfer.request.tag;
    r.statusCode = fetch->status;
    r.error = describeFailure(transfer.request, *fetch, transfer.overCap);
    if (r.error.empty() &&
        static_cast<std::size_t>(fetch->numBytes) > transfer.request.maxBodyBytes) {
        r.error = describeFailure(transfer.request, *fetch, true);
    }
    r.succeeded = r.error.empty();
    if (r.succeeded) r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    finished_.push_back({transfer.id, std::move(r)});
    const std::uint64_t id = transfer.id;
    close(fetch);  // also ends a fetch still running (over its cap)
    running_.erase(id);
}

void HttpFetch::cancel(std::uint64_t id) {
    auto it = running_.find(id);
    if (it == running_.end()) return;  // already ended; the client drops its report
    close(it->second->fetch);
    running_.erase(it);
}

void HttpFetch::stop() {
    stopped_ = true;
    for (auto& [id, transfer] : running_) close(transfer->fetch);
    running_.clear();
}

}  // namespace

std::unique_ptr<HttpBackend> makeHttpBackend() {
    return std::make_unique<HttpFetch>();
}

}  // namespace engine
