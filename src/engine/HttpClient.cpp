// Non-blocking HTTP GET: requests go to the backend, completions run on the main thread.
#include "engine/HttpClient.h"

#include <cassert>
#include <cstdlib>
#include <utility>

#include "engine/HttpBackend.h"
#include "engine/Log.h"

namespace engine {

HttpClient::HttpClient() : worker_(makeHttpBackend()) {}

HttpClient::~HttpClient() {
    assert(!stepping_ && "an HTTP completion must not destroy its client");
    worker_.reset();
}

HttpClient& HttpClient::shared() {
    // Never destroyed: completions still pending at exit may hold objects already gone. Its
    // worker is joined at exit all the same, before the TLS library (which registered its own
    // clean-up earlier, when libcurl started) tears down under a handshake in progress.
    static HttpClient* client = [] {
        auto* made = new HttpClient();
        std::atexit([] { shared().worker_->stop(); });
        return made;
    }();
    return *client;
}

HttpClient::RequestId HttpClient::send(HttpRequest request) {
    HttpRequest::Completion completion = std::move(request.onComplete);
    if (!worker_->start(nextId_, std::move(request))) return 0;
    RequestId id = nextId_++;
    pending_.emplace(id, std::move(completion));
    return id;
}

bool HttpClient::cancel(RequestId id) {
    if (pending_.erase(id) == 0) return false;
    worker_->cancel(id);
    return true;
}

void HttpClient::cancelAll() {
    for (const auto& [id, completion] : pending_) worker_->cancel(id);
    pending_.clear();
}

bool HttpClient::isPending(RequestId id) const {
    return pending_.count(id) != 0;
}

void HttpClient::step() {
    assert(!stepping_ && "HttpClient::step is not re-entrant");
    stepping_ = true;
    // One by one from the list taken here: an earlier completion may cancel a later one.
    for (const HttpBackend::Finished& finished : worker_->takeFinished())
        finish(finished.id, finished.response);
    stepping_ = false;
}

void HttpClient::finish(RequestId id, const HttpResponse& response) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;  // cancelled after it ended on the worker
    HttpRequest::Completion completion = std::move(it->second);
    pending_.erase(it);
    if (!response.succeeded)
        log("http: [%s] failed: %s", response.url.c_str(), response.error.c_str());
    if (completion) completion(response);
}

}  // namespace engine
