// The HTTP client against a real, misbehaving server on 127.0.0.1.
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/HttpTestServer.h"
#include "support/TestSupport.h"

namespace {

using namespace std::literals;
using Clock = std::chrono::steady_clock;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// The steady clock is not moved by changes of the wall clock, so the time limits measured with it
// hold even if the system time is set during a run.
double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class HttpClientTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, so all tests share both servers. The directory
    // has to exist before the certificate is written into it, and the HTTPS server can only start
    // once the certificate and key paths are known.
    static void SetUpTestSuite() {
        server_ = new testsupport::HttpTestServer();
        tlsDir_ = new testsupport::TempDir();
        tlsCertificate_ = testsupport::makeSelfSignedCertificate(tlsDir_->path());
        tlsServer_ = new testsupport::HttpTestServer(tlsCertificate_.cert, tlsCertificate_.key);
    }
    // Goes backwards through the set-up: the HTTPS server ends before the directory that holds its
    // certificate and key is deleted. The pointers are cleared so that nothing is left pointing at
    // deleted objects.
    static void TearDownTestSuite() {
        delete tlsServer_;
        delete tlsDir_;
        delete server_;
        tlsServer_ = nullptr;
        tlsDir_ = nullptr;
        server_ = nullptr;
    }
    // A fatal failure here keeps the test body from running. The certificate is checked before the
    // HTTPS port, so a failure of openssl is reported as such and not as a server that did not
    // start.
    void SetUp() override {
        ASSERT_NE(server_->port(), 0) << "test server did not start";
        // openssl is a build dependency (scripts/install-deps), so HTTPS is always tested.
        ASSERT_FALSE(tlsCertificate_.cert.empty()) << "openssl could not make a certificate";
        ASSERT_NE(tlsServer_->port(), 0) << "HTTPS test server did not start";
    }

    // The tag is derived from the path, so a completion can be matched to its request: "/ok" gives
    // "tag:/ok". Both time-outs lie under the 15 s that fetch() waits by default, so a stalled
    // request ends by its own limit before the loop gives up.
    static HttpRequest request(const std::string& path) {
        HttpRequest r;
        r.url = server_->url(path);
        r.tag = "tag:" + path;
        r.connectTimeoutSeconds = 5;
        r.transferTimeoutSeconds = 10;
        return r;
    }

    // Steps like the director would, a frame every 5 ms, for at most `limit` seconds.
    std::optional<HttpResponse> fetch(HttpRequest r, double limit = 15) {
        // Stays empty when no completion arrives, which callers check before they look at the
        // response.
        std::optional<HttpResponse> got;
        int calls = 0;
        const std::thread::id mainThread = std::this_thread::get_id();
        // Replaces any callback the caller had set. The thread check holds the client to running
        // completions on the thread that calls step(), even though a worker does the transfers.
        r.onComplete = [&](const HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            got = response;
            ++calls;
        };
        // An id of 0 means there is nothing to step for, so whatever the callback has delivered by
        // then, if anything, is the result.
        if (client_.send(std::move(r)) == 0) return got;
        Clock::time_point start = Clock::now();
        // Each turn sleeps at least 5 ms, so 10000 turns take 50 s or more; with the default limit
        // the clock ends the loop first, at 15 s.
        for (int i = 0; i < 10000 && !got && secondsSince(start) < limit; ++i) {
            client_.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (int i = 0; i < 3; ++i) client_.step();  // a second completion would show up here
        EXPECT_LE(calls, 1);
        return got;
    }

    static testsupport::HttpTestServer* server_;
    // Serves HTTPS with a certificate signed by itself, which the client must refuse.
    static testsupport::HttpTestServer* tlsServer_;
    static testsupport::TempDir* tlsDir_;
    static testsupport::SelfSignedCertificate tlsCertificate_;
    // The framework builds a new fixture object for each test, so every test starts with its own
    // client and no requests left over from the one before.
    HttpClient client_;
};

testsupport::HttpTestServer* HttpClientTest::server_ = nullptr;
testsupport::HttpTestServer* HttpClientTest::tlsServer_ = nullptr;
testsupport::TempDir* HttpClientTest::tlsDir_ = nullptr;
testsupport::SelfSignedCertificate HttpClientTest::tlsCertificate_;

// One row of the table below: a server path, a change to the request and what the response must
// look like. A status of 0 is a real expectation, that no HTTP status was received, which is why
// "not checked" needs -1.
struct Outcome {
    const char* name;
    const char* path;
    bool succeeded;
    long status;                           // -1: not checked
    std::optional<std::string_view> body;  // nullopt: not checked
    const char* errorPart;                 // nullptr: only "some error" when failed
    // Called without a null check, so a row that needs no change must name noChange.
    void (*adjust)(HttpRequest&);
};

void noChange(HttpRequest&) {}
void shortTimeout(HttpRequest& r) {
    r.transferTimeoutSeconds = 1;
}
// The total time-out is raised to 60 s so that it cannot be what ends the request; only the
// low-speed rule can stop the transfer within the 8 s the test allows.
void slowLimit(HttpRequest& r) {
    r.transferTimeoutSeconds = 60;
    r.lowSpeedBytesPerSecond = 100;
    r.lowSpeedSeconds = 1;
}
// 64 * 1024 is 65536, the number the BodyOverCap row expects in the error text; change both
// together.
void smallCap(HttpRequest& r) {
    r.maxBodyBytes = 64 * 1024;
}

// The sv suffix keeps the zero byte inside the first body: the view is 16 bytes long, where a
// plain literal would end after "hello". The rows for five and six redirects fix the limit from
// both sides, and the 404 row shows that a failed request still hands over its status and body.
const Outcome kOutcomes[] = {
    {"Ok", "/ok", true, 200, "hello\0pipplefox\xff"sv, nullptr, noChange},
    {"NotFound", "/notfound", false, 404, "missing", "HTTP status 404", noChange},
    {"ServerError", "/error", false, 500, std::nullopt, "HTTP status 500", noChange},
    {"NeverAnswers", "/silent", false, 0, "", "timed out", shortTimeout},
    {"Trickle", "/trickle", false, 200, std::nullopt, "too slow", slowLimit},
    {"BodyOverCap", "/big", false, 200, std::nullopt, "body larger than 65536 bytes", smallCap},
    {"DeclaredBodyOverCap", "/big-declared", false, 200, "", nullptr, smallCap},
    {"Truncated", "/truncated", false, 200, std::nullopt, nullptr, noChange},
    {"FiveRedirects", "/hops/5", true, 200, "landed", nullptr, noChange},
    {"SixRedirects", "/hops/6", false, -1, std::nullopt, "redirects", noChange},
    {"RedirectLoop", "/loop", false, -1, std::nullopt, "redirects", noChange},
    {"RedirectToFile", "/to-file", false, -1, "", "file", noChange},
    {"Garbage", "/garbage", false, 0, std::nullopt, nullptr, noChange},
};

TEST_F(HttpClientTest, EachServerBehaviourGivesItsOutcome) {
    for (const Outcome& o : kOutcomes) {
        SCOPED_TRACE(o.name);
        HttpRequest r = request(o.path);
        // The change is applied before the cap is read, so rows with smallCap are held to 65536
        // bytes and the others to the request's default.
        o.adjust(r);
        std::size_t cap = r.maxBodyBytes;
        Clock::time_point start = Clock::now();
        std::optional<HttpResponse> response = fetch(r);
        // Fatal, because the checks below dereference the response; a missing completion therefore
        // also ends the rest of the table.
        ASSERT_TRUE(response.has_value()) << "no completion";
        EXPECT_EQ(response->tag, std::string("tag:") + o.path);
        EXPECT_EQ(response->succeeded, o.succeeded) << response->error;
        if (o.status >= 0) {
            EXPECT_EQ(response->statusCode, o.status);
        }
        if (o.body) {
            EXPECT_EQ(response->body, *o.body);
        }
        EXPECT_LE(response->body.size(), cap);
        // Ties the two fields together: the error text is empty exactly when the request
        // succeeded.
        EXPECT_EQ(response->error.empty(), o.succeeded) << response->error;
        if (o.errorPart) {
            EXPECT_NE(response->error.find(o.errorPart), std::string::npos) << response->error;
        }
        // Time-outs are the request's, not the 15 s the loop would allow.
        EXPECT_LT(secondsSince(start), 8.0);
    }
}

TEST_F(HttpClientTest, ConnectionRefusedFails) {
    HttpRequest r = request("/ok");
    // Only the URL changes; the time-outs and tag from request() stay. With no listener there is
    // no HTTP answer, hence the status of 0 below.
    r.url = "http://127.0.0.1:" + std::to_string(testsupport::closedPort()) + "/ok";
    std::optional<HttpResponse> response = fetch(r);
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->succeeded);
    EXPECT_EQ(response->statusCode, 0);
    EXPECT_FALSE(response->error.empty());
}

// A refused scheme must still be reported through the completion like any other failure, so
// callers need only one error path. The empty body shows that nothing was read from the URL.
TEST_F(HttpClientTest, NonWebSchemesAreRefusedUpFront) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        HttpRequest r = request("/ok");
        r.url = url;
        std::optional<HttpResponse> response = fetch(r);
        ASSERT_TRUE(response.has_value());
        EXPECT_FALSE(response->succeeded);
        EXPECT_TRUE(response->body.empty());
    }
}

TEST_F(HttpClientTest, UntrustedCertificateIsRefused) {
    HttpRequest r = request("/ok");
    r.url = tlsServer_->url("/ok");
    std::optional<HttpResponse> response = fetch(r);
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->succeeded);
    EXPECT_TRUE(response->body.empty());
    // The text is checked so that a time-out or a refused connection cannot pass for a rejected
    // certificate.
    EXPECT_NE(response->error.find("certificate"), std::string::npos) << response->error;
}

TEST_F(HttpClientTest, StepNeverWaitsOnAPendingRequest) {
    HttpRequest r = request("/silent");
    r.transferTimeoutSeconds = 5;
    bool completed = false;
    r.onComplete = [&](const HttpResponse&) { completed = true; };
    HttpClient::RequestId id = client_.send(r);
    ASSERT_NE(id, 0u);
    // Ten turns sleep about 0.2 s in all, and even with steps at their 0.2 s limit they take
    // little over 2 s, so the 5 s time-out cannot have ended the request when it is checked below.
    for (int i = 0; i < 10; ++i) {
        Clock::time_point start = Clock::now();
        client_.step();
        // A step that waited on the socket would sit here until the 5 s time-out.
        EXPECT_LT(secondsSince(start), 0.2) << "step " << i;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(client_.isPending(id));
    EXPECT_FALSE(completed);
}

TEST_F(HttpClientTest, StepNeverWaitsOnSecureHandshakes) {
    // Each handshake reads the system's certificate authorities and checks the server's chain;
    // enough of them at once would hold one step far past a frame if the step did that work.
    constexpr int kAtOnce = 16;
    std::vector<std::string> errors;
    for (int i = 0; i < kAtOnce; ++i) {
        HttpRequest r = request("/ok");
        r.url = tlsServer_->url("/ok");
        r.onComplete = [&](const HttpResponse& response) { errors.push_back(response.error); };
        ASSERT_NE(client_.send(r), 0u);
    }
    Clock::time_point begun = Clock::now();
    // Ends when all 16 errors are in or after 20 s, which is twice the transfer time-out that
    // request() sets.
    for (int i = 0; errors.size() < kAtOnce && secondsSince(begun) < 20; ++i) {
        Clock::time_point start = Clock::now();
        client_.step();
        EXPECT_LT(secondsSince(start), 0.2) << "step " << i;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(errors.size(), static_cast<std::size_t>(kAtOnce));
    for (const std::string& error : errors)
        EXPECT_NE(error.find("certificate"), std::string::npos) << error;
    EXPECT_EQ(client_.pendingCount(), 0u);
}

TEST_F(HttpClientTest, CancelledRequestNeverCompletes) {
    int completions = 0;
    HttpRequest silent = request("/silent");
    silent.onComplete = [&](const HttpResponse&) { ++completions; };
    HttpClient::RequestId id = client_.send(silent);
    client_.step();
    // The first cancel finds the request and removes it; the second gets false because the id is
    // no longer pending.
    EXPECT_TRUE(client_.cancel(id));
    EXPECT_FALSE(client_.cancel(id));
    EXPECT_EQ(client_.pendingCount(), 0u);
    // A request that has already finished on the wire but is not yet reported is dropped too.
    HttpRequest ok = request("/ok");
    ok.onComplete = [&](const HttpResponse&) { ++completions; };
    HttpClient::RequestId okId = client_.send(ok);
    // No step() runs during this wait, so the answer can arrive but its completion cannot be
    // delivered before the cancel.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    client_.cancel(okId);
    // About 0.2 s of further steps gives a completion that wrongly survived its cancel the chance
    // to be counted.
    for (int i = 0; i < 20; ++i) {
        client_.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(completions, 0);
}

TEST_F(HttpClientTest, DestroyingTheClientDropsPendingCompletions) {
    // Declared outside the block so that it outlives the client, whose callbacks refer to it until
    // the closing brace destroys them.
    int completions = 0;
    {
        HttpClient local;
        // The secure ones are still shaking hands on the worker when it is told to stop.
        for (const std::string& url :
             {server_->url("/silent"), server_->url("/ok"), server_->url("/trickle"),
              tlsServer_->url("/ok"), tlsServer_->url("/silent")}) {
            HttpRequest r = request("/");
            r.url = url;
            r.onComplete = [&](const HttpResponse&) { ++completions; };
            local.send(r);
        }
        local.step();
        EXPECT_EQ(local.pendingCount(), 5u);
    }
    EXPECT_EQ(completions, 0);
}

TEST_F(HttpClientTest, CompletionCanRetryAndCancel) {
    // The promotion catalogue sends its next request from inside a completion.
    std::vector<std::string> seen;
    HttpClient::RequestId doomed = 0;
    // Captured by reference and filled in only after send() returns. The callback still sees the
    // right id, because it runs from step() in the loop below.
    HttpClient::RequestId firstId = 0;
    HttpRequest first = request("/notfound");
    first.onComplete = [&](const HttpResponse& response) {
        seen.push_back(response.tag);
        // Its own request has already ended: cancelling it is a harmless no.
        EXPECT_FALSE(client_.isPending(firstId));
        EXPECT_FALSE(client_.cancel(firstId));
        client_.cancel(doomed);
        HttpRequest again = request("/ok");
        again.onComplete = [&](const HttpResponse& retry) { seen.push_back(retry.tag); };
        client_.send(again);
    };
    firstId = client_.send(first);
    // The path never answers, so this request can only leave the client by the cancel inside the
    // first completion. Were that cancel lost, the pending count at the end would not be 0.
    HttpRequest other = request("/silent");
    other.onComplete = [&](const HttpResponse& r) { seen.push_back(r.tag); };
    doomed = client_.send(other);
    Clock::time_point start = Clock::now();
    for (int i = 0; i < 2000 && seen.size() < 2 && secondsSince(start) < 10; ++i) {
        client_.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"tag:/notfound", "tag:/ok"}));
    EXPECT_EQ(client_.pendingCount(), 0u);
}

}  // namespace
