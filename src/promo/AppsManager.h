// The promotion catalogue: the list of our other apps, cached in the player record so it is there
// at once on the next launch, fetched again from the promotion server at every launch, with each
// app's icon stored as "app_icon_%d.png" in the writable folder.
//
// Process-wide, made on first use. Everything runs on the main thread: the requests' completions
// arrive from the HTTP client's step and the retries from the director's scheduler, so a failed
// request waits out its backoff in game time and never spins.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/HttpClient.h"
#include "engine/net/RetryBackoff.h"
#include "engine/scene/Node.h"
#include "promo/AppDetail.h"

// How long the catalogue's requests may take and how they are retried.
struct PromoRequestSettings {
    double catalogueConnectSeconds = 300;
    double catalogueTransferSeconds = 300;
    double iconConnectSeconds = 30;
    double iconTransferSeconds = 120;
    // A server that drips its answer is given up on, like one that never answers.
    long lowSpeedBytesPerSecond = 16;
    long lowSpeedSeconds = 30;
    engine::RetryBackoffSettings backoff;
};

class AppsManager {
  public:
    static constexpr const char* kCataloguePath = "/vartemoPromotion/vartemoiosgame/giftList.xml";
    static constexpr const char* kIconPathFormat = "/vartemoPromotion/vartemoiosgame/%s";
    static constexpr const char* kXMLTag = "XMLGet";

    static AppsManager* getInstance();

    // The launch's start of the catalogue (the loading screen runs it once): forgets the
    // listener, reads the cached text and asks the server for a fresh one.
    void start();

    // Where the catalogue is fetched from ("http://host:port"); empty, nothing is fetched.
    void setServerAddress(std::string address);
    const std::string& serverAddress() const { return server_; }
    void setRequestSettings(const PromoRequestSettings& settings) { settings_ = settings; }

    void parseXML();
    void downloadXML();
    void downloadIcon();
    void downLoadIcon(int index);
    void onGetXMLFinished(engine::HttpClient& client, const engine::HttpResponse& response);
    void onGetIconFinished(engine::HttpClient& client, const engine::HttpResponse& response);

    std::string getXMLContent() const;
    void setXMLContent(const std::string& text);

    std::vector<AppDetail> getApps() const { return apps_; }

    // One listener at a time, told when the catalogue or an icon has arrived. The catalogue
    // holds the target while it is registered; a dialog removes itself when it closes.
    void setListener(engine::Node* target, std::function<void()> callback);
    void removeListener(const engine::Node* target);
    const engine::Node* listenerTarget() const { return listenerTarget_.get(); }

    // A request in flight (a retry waiting its turn is not): the driver waits on this.
    bool busy() const;
    // Every request sent since the last reset.
    int requestsSent() const { return requestsSent_; }

    // Back to the first state, for tests: no apps, no listener, no address, nothing pending.
    void reset();

  private:
    AppsManager();
    engine::HttpClient::RequestId send(const std::string& path, const std::string& tag,
                                       double connectSeconds, double transferSeconds,
                                       std::size_t maxBytes,
                                       void (AppsManager::*done)(engine::HttpClient&,
                                                                 const engine::HttpResponse&));
    void retryLater(const std::string& key, engine::RetryBackoff& backoff,
                    std::function<void()> retry);
    void storeIcon(int index, const std::string& body);
    void forgetIcons();
    void tellListener();

    std::string server_;
    PromoRequestSettings settings_;
    std::vector<AppDetail> apps_;
    engine::Ref<engine::Node> listenerTarget_;
    std::function<void()> listenerCallback_;
    // The retries' timers hang on this node; it is on no screen, so they run whatever shows.
    engine::Ref<engine::Node> timers_;
    engine::RetryBackoff catalogueBackoff_;
    std::map<int, engine::RetryBackoff> iconBackoffs_;
    engine::HttpClient::RequestId catalogueRequest_ = 0;
    std::map<int, engine::HttpClient::RequestId> iconRequests_;
    int requestsSent_ = 0;
};
