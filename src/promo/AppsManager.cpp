// The promotion catalogue.
#include "promo/AppsManager.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/IniFile.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "promo/AppsXMLParser.h"
#include "promo/IconRules.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"

namespace {

// Keeps the list of promoted apps and fetches it and its icons over HTTP. start loads the text
// cached in the record, then asks the server; an answer that holds apps replaces the cached text,
// is parsed into apps_ and sets off the icon requests. Those requests, their backoffs and their
// retry timers are keyed by the app's index in apps_. Failed requests are retried through timers_,
// and a single listener is told when a new catalogue or icon has been stored.
constexpr const char* kCatalogueRetry = "catalogue";

// Devices that went offline together should not all come back in the same second.
std::uint64_t backoffSeed(int which) {
    // The catalogue passes 0 and each icon its index plus 1. Without the factor, `which` 1 in one
    // second would give the same seed as 0 in the next; 31 keeps values up to 30 apart.
    return static_cast<std::uint64_t>(engine::Clock::epochSeconds()) * 31 + which;
}

std::string iconRetryKey(int index) {
    return "icon-" + std::to_string(index);
}

}  // namespace

AppsManager* AppsManager::getInstance() {
    // Request and timer callbacks hold a plain pointer to the manager, so it has to outlive them.
    // reset assigns over the same object and keeps that pointer valid.
    static AppsManager* manager = new AppsManager();  // lives until the process ends
    return manager;
}

AppsManager::AppsManager() : timers_(engine::Node::create()), catalogueBackoff_(backoffSeed(0)) {}

// Drops the listener, then parses the cached text first so that a list is there before the server
// answers, or if it does not.
void AppsManager::start() {
    listenerTarget_ = nullptr;
    listenerCallback_ = nullptr;
    parseXML();
    downloadXML();
}

void AppsManager::setServerAddress(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    // send puts the path straight after the address. An address of nothing but slashes ends up
    // empty, which turns downloads off.
    server_ = std::move(address);
}

std::string AppsManager::getXMLContent() const {
    return record::record().get(record::kAppsXmlReservoir);
}

void AppsManager::setXMLContent(const std::string& text) {
    record::record().set(record::kAppsXmlReservoir, text);
}

void AppsManager::parseXML() {
    const std::string text = getXMLContent();
    // Without cached text apps_ stays as it is.
    if (text.empty()) return;
    apps_ = AppsXMLParser::parseWithString(text)->getInfo();
}

engine::HttpClient::RequestId AppsManager::send(
    const std::string& path, const std::string& tag, double connectSeconds, double transferSeconds,
    std::size_t maxBytes,
    void (AppsManager::*done)(engine::HttpClient&, const engine::HttpResponse&)) {
    engine::HttpRequest request;
    request.url = server_ + path;
    request.tag = tag;
    request.connectTimeoutSeconds = connectSeconds;
    request.transferTimeoutSeconds = transferSeconds;
    request.lowSpeedBytesPerSecond = settings_.lowSpeedBytesPerSecond;
    request.lowSpeedSeconds = settings_.lowSpeedSeconds;
    request.maxBodyBytes = maxBytes;
    request.onComplete = [this, done](const engine::HttpResponse& response) {
        (this->*done)(engine::HttpClient::shared(), response);
    };
    ++requestsSent_;
    return engine::HttpClient::shared().send(std::move(request));
}

void AppsManager::downloadXML() {
    if (server_.empty()) {
        engine::log("promo: [catalogue] no server address set; the cached list serves");
        return;
    }
    // A retry still waiting, or a request still under way, gives way to this one, so that one
    // catalogue request runs at a time.
    timers_->unschedule(kCatalogueRetry);
    if (catalogueRequest_) engine::HttpClient::shared().cancel(catalogueRequest_);
    catalogueRequest_ = send(kCataloguePath, kXMLTag, settings_.catalogueConnectSeconds,
                             settings_.catalogueTransferSeconds, kMaxCatalogueBytes,
                             &AppsManager::onGetXMLFinished);
}

void AppsManager::retryLater(const std::string& key, engine::RetryBackoff& backoff,
                             std::function<void()> retry) {
    const double delay = backoff.failed(0.0);  // measured from now
    timers_->scheduleOnce([retry = std::move(retry)](float) { retry(); }, static_cast<float>(delay),
                          key);
    // timers_ is added to no scene here, so its timers are resumed by hand instead of by a scene
    // being entered.
    engine::Director::instance().getScheduler().resumeTarget(timers_.get());
}

void AppsManager::onGetXMLFinished(engine::HttpClient&, const engine::HttpResponse& response) {
    // Cleared before anything else, so busy() no longer counts this request and the retry does not
    // try to cancel one that has ended.
    catalogueRequest_ = 0;
    if (!response.succeeded) {
        engine::log("promo: [catalogue] %s failed (%s); trying again later", response.url.c_str(),
                    response.error.c_str());
        retryLater(kCatalogueRetry, catalogueBackoff_, [this] { downloadXML(); });
        return;
    }
    if (response.tag != kXMLTag) return;
    catalogueBackoff_.succeeded();
    // Garbage from the server must not replace a good list the player already has.
    if (!AppsXMLParser::parseWithString(response.body)->worthKeeping()) {
        engine::log("promo: [catalogue] the server's text holds no app; the cached list stays");
        return;
    }
    // The order matters: parseXML reads the text back from the record, downloadIcon walks the new
    // apps_, and the listener is told once the new list is in place.
    setXMLContent(response.body);
    parseXML();
    downloadIcon();
    tellListener();
}

void AppsManager::forgetIcons() {
    for (const auto& [index, id] : iconRequests_) {
        engine::HttpClient::shared().cancel(id);
        timers_->unschedule(iconRetryKey(index));
    }
    // An icon waiting for its retry has left iconRequests_ but still has a backoff, so this loop
    // stops the timers the first one does not reach.
    for (const auto& [index, backoff] : iconBackoffs_) timers_->unschedule(iconRetryKey(index));
    iconRequests_.clear();
    iconBackoffs_.clear();
}

void AppsManager::downloadIcon() {
    // Answers for the list before this one would land on whatever app now has their index.
    forgetIcons();
    for (int i = 0; i < static_cast<int>(apps_.size()); ++i) downLoadIcon(i);
}

void AppsManager::downLoadIcon(int index) {
    if (index < 0 || index >= static_cast<int>(apps_.size()) || server_.empty()) return;
    const AppDetail& app = apps_[index];
    const std::optional<std::string> name = iconRequestName(app.icon_imagePath);
    if (!name) {
        engine::log("promo: [icon] app %d names no plain file (\"%s\"); its icon is skipped",
                    app.appid, engine::printableForLog(app.icon_imagePath).c_str());
        return;
    }
    // Room for three characters per byte of the name and 64 for the rest of the path; snprintf
    // cuts off anything longer instead of writing past the end.
    char path[kMaxIconNameBytes * 3 + 64];
    std::snprintf(path, sizeof path, kIconPathFormat, name->c_str());
    engine::log("=====%s", (server_ + path).c_str());
    // try_emplace keeps a backoff that is already there, so a retry carries on from the earlier
    // failures. onGetIconFinished drops an answer whose index has no backoff.
    iconBackoffs_.try_emplace(index, backoffSeed(index + 1));
    iconRequests_[index] =
        send(path, std::to_string(index), settings_.iconConnectSeconds,
             settings_.iconTransferSeconds, kMaxIconBytes, &AppsManager::onGetIconFinished);
}

void AppsManager::onGetIconFinished(engine::HttpClient&, const engine::HttpResponse& response) {
    if (response.tag.empty()) return;
    const int index = std::atoi(response.tag.c_str());
    // Erased whether the request succeeded or not; a retry enters a new id.
    iconRequests_.erase(index);
    auto backoff = iconBackoffs_.find(index);
    // Also protects storeIcon, which uses the index on apps_ unchecked.
    if (backoff == iconBackoffs_.end() || index >= static_cast<int>(apps_.size())) return;
    if (!response.succeeded) {
        engine::log("promo: [icon] %s failed (%s); trying again later", response.url.c_str(),
                    response.error.c_str());
        retryLater(iconRetryKey(index), backoff->second, [this, index] { downLoadIcon(index); });
        return;
    }
    backoff->second.succeeded();
    storeIcon(index, response.body);
}

void AppsManager::storeIcon(int index, const std::string& body) {
    const AppDetail& app = apps_[index];
    // The request itself succeeded, so a rejected body sets no retry; the icon is asked for again
    // with the next catalogue accepted.
    if (std::string problem = iconBodyProblem(body); !problem.empty()) {
        engine::log("promo: [icon] app %d: the server's icon is %s; not kept", app.appid,
                    problem.c_str());
        return;
    }
    // The promotion dialog builds the same path from the app's id, which is how it finds the icon.
    const std::filesystem::path file =
        std::filesystem::path(engine::FileUtils::instance().getWritablePath()) /
        iconFileName(app.appid);
    // Written beside and renamed into place: a half-written icon is never shown.
    if (!engine::writeFileAtomically(file.string(), body)) {
        engine::log("promo: [icon] %s cannot be written; skipped", file.c_str());
        return;
    }
    tellListener();
}

void AppsManager::setListener(engine::Node* target, std::function<void()> callback) {
    // There is one listener slot, so a second call replaces the first.
    listenerTarget_ = target;
    listenerCallback_ = std::move(callback);
}

void AppsManager::removeListener(const engine::Node* target) {
    // A dialog that closes late cannot remove the listener of one registered after it.
    if (listenerTarget_.get() != target) return;
    listenerTarget_ = nullptr;
    listenerCallback_ = nullptr;
}

void AppsManager::tellListener() {
    if (!listenerCallback_) return;
    // The callback may unregister its own listener; keep both alive until it returns.
    engine::Ref<engine::Node> target = listenerTarget_;
    std::function<void()> callback = listenerCallback_;
    callback();
}

bool AppsManager::busy() const {
    // A retry waiting on its timer does not count as busy, since its request has already been
    // taken out.
    return catalogueRequest_ != 0 || !iconRequests_.empty();
}

// Requests are cancelled and timers stopped while their ids and the timer node are still at hand;
// the assignment at the end replaces both.
void AppsManager::reset() {
    forgetIcons();
    if (catalogueRequest_) engine::HttpClient::shared().cancel(catalogueRequest_);
    timers_->unscheduleAllSelectors();
    *this = AppsManager();
}
