// The thread that runs an HttpClient's transfers on libcurl's multi interface.
#include "engine/HttpWorker.h"

#include <curl/curl.h>

#include <cassert>
#include <utility>

#include "engine/HttpTransfer.h"
#include "engine/Log.h"

namespace engine {
namespace {

// start(), cancel() and stop() wake the thread at once; this only bounds a lost wake-up.
constexpr int kIdlePollMilliseconds = 1000;

// libcurl's global set-up must come before its other calls and happen once per process, however
// many workers there are. makeMulti() calls this, so it is done before a worker's thread starts.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // A synchronous resolver stalls the worker on every new host name, and with it every
        // other request in flight.
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        if (!(info->features & CURL_VERSION_ASYNCHDNS))
            log("http: [libcurl %s] resolver is not asynchronous; name look-ups hold up requests",
                info->version);
    });
}

CURLM* makeMulti() {
    initCurlOnce();
    CURLM* multi = curl_multi_init();
    assert(multi && "curl_multi_init failed");
    return multi;
}

}  // namespace

// The thread may enter run() before this constructor returns, so multi_, the mutex and the lists
// it uses must be declared ahead of thread_.
HttpWorker::HttpWorker() : multi_(makeMulti()), thread_([this] { run(); }) {}

HttpWorker::~HttpWorker() {
    stop();
    // After stop() no other thread touches the lists. Transfers queued but never taken are freed
    // here, and run() has already emptied running_, so the multi handle goes last.
    toStart_.clear();
    curl_multi_cleanup(multi_);
}

// HttpFetch.cpp defines the same function, so a build links one of the two files.
std::unique_ptr<HttpBackend> makeHttpBackend() {
    return std::make_unique<HttpWorker>();
}

// The transfer is set up on the calling thread, so a bad request is refused at once and never
// queued. After stop() a request is still accepted but stays in toStart_ until the destructor.
bool HttpWorker::start(std::uint64_t id, HttpRequest request) {
    std::unique_ptr<HttpTransfer> transfer = HttpTransfer::create(id, std::move(request));
    if (!transfer) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        toStart_.push_back(std::move(transfer));
    }
    // A wake-up sent while the thread is not polling makes its next poll return at once, so an
    // order placed just before the poll is not held up.
    curl_multi_wakeup(multi_);
    return true;
}

// Takes effect only when the thread next takes its orders; a transfer that ends before then is
// still reported, and the client ignores that id.
void HttpWorker::cancel(std::uint64_t id) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        toCancel_.push_back(id);
    }
    curl_multi_wakeup(multi_);
}

std::vector<HttpWorker::Finished> HttpWorker::takeFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(finished_, {});
}

void HttpWorker::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    // A second call finds the thread already joined and does nothing more. The worker thread must
    // not call this, as it would wait for itself.
    if (thread_.joinable()) thread_.join();
}

void HttpWorker::run() {
    while (takeOrders()) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        collectEnded();
        // Sleeps until a socket is ready, a libcurl timer is due, a wake-up comes or the idle
        // limit passes.
        curl_multi_poll(multi_, nullptr, 0, kIdlePollMilliseconds, nullptr);
    }
    // Each easy handle must leave the multi before its transfer is destroyed.
    for (auto& [id, transfer] : running_) curl_multi_remove_handle(multi_, transfer->easy);
    running_.clear();
}

bool HttpWorker::takeOrders() {
    std::vector<std::unique_ptr<HttpTransfer>> starts;
    std::vector<std::uint64_t> cancels;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return false;
        // Both queues are swapped out so that the libcurl calls below run without the lock and
        // start() or cancel() on the main thread barely waits.
        starts.swap(toStart_);
        cancels.swap(toCancel_);
    }
    // Starts first: a request cancelled right after it was sent arrives in the same batch.
    std::vector<Finished> refused;
    for (std::unique_ptr<HttpTransfer>& transfer : starts) {
        if (curl_multi_add_handle(multi_, transfer->easy) == CURLM_OK) {
            std::uint64_t id = transfer->id;
            running_.emplace(id, std::move(transfer));
        } else {
            // A request libcurl will not take still gets a failed response, so its completion runs
            // rather than staying pending for good.
            refused.push_back({transfer->id, transfer->takeResponse(CURLE_FAILED_INIT)});
        }
    }
    for (std::uint64_t id : cancels) {
        auto it = running_.find(id);
        if (it == running_.end()) continue;  // already ended; the client drops its report
        curl_multi_remove_handle(multi_, it->second->easy);
        running_.erase(it);
    }
    // Must stay outside the locked block above, since report() locks the same mutex, which is not
    // recursive.
    if (!refused.empty()) report(std::move(refused));
    return true;
}

void HttpWorker::collectEnded() {
    std::vector<std::pair<HttpTransfer*, CURLcode>> ended;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        ended.emplace_back(static_cast<HttpTransfer*>(owner), message->data.result);
    }
    if (ended.empty()) return;
    // Handles leave the multi only after the message walk, which removal would disturb.
    std::vector<Finished> finished;
    for (auto [transfer, code] : ended) {
        // The order matters: the handle leaves the multi, the response is taken, and only then
        // does erase destroy the transfer, after which the pointer is dead.
        curl_multi_remove_handle(multi_, transfer->easy);
        finished.push_back({transfer->id, transfer->takeResponse(code)});
        running_.erase(transfer->id);
    }
    report(std::move(finished));
}

void HttpWorker::report(std::vector<Finished> finished) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Appending keeps the order in which transfers ended, even when several batches come in before
    // the client's next step.
    for (Finished& f : finished) finished_.push_back(std::move(f));
}

}  // namespace engine
