// The longest HttpClient::step() while HTTPS requests are in flight: a step is part of a frame,
// so anything it spends on certificates or handshakes is a frame the player sees stall.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/HttpTestServer.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// Sends `concurrent` HTTPS requests at once to a local server and steps the client a frame at a
// time until every one has ended. The server's certificate is its own, so each request runs the
// whole handshake and its verification against the system's authorities, then fails; a trusted
// server costs the client the same certificate work.
void LongestStepDuringHttps(benchmark::State& state) {
    setLogQuiet(true);
    const int concurrent = static_cast<int>(state.range(0));
    const bool freshClient = state.range(1) != 0;
    testsupport::TempDir dir;
    testsupport::SelfSignedCertificate made = testsupport::makeSelfSignedCertificate(dir.path());
    testsupport::HttpTestServer server(made.cert, made.key);
    if (made.cert.empty() || server.port() == 0) {
        state.SkipWithError("no local HTTPS server");
        return;
    }
    HttpClient kept;
    double longest = 0, longestSum = 0;
    for (auto _ : state) {
        HttpClient fresh;
        HttpClient& client = freshClient ? fresh : kept;
        int left = concurrent;
        for (int i = 0; i < concurrent; ++i) {
            HttpRequest r;
            r.url = server.url("/ok");
            r.onComplete = [&left](const HttpResponse&) { --left; };
            client.send(r);
        }
        double iterationLongest = 0;
        while (left > 0) {
            Clock::time_point start = Clock::now();
            client.step();
            std::chrono::duration<double, std::milli> spent = Clock::now() - start;
            iterationLongest = std::max(iterationLongest, spent.count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        longest = std::max(longest, iterationLongest);
        longestSum += iterationLongest;
    }
    state.counters["longest_step_ms"] = longest;
    state.counters["mean_longest_step_ms"] =
        benchmark::Counter(longestSum, benchmark::Counter::kAvgIterations);
}
// {requests at once, a new client each time (1) or one kept across them (0)}
BENCHMARK(LongestStepDuringHttps)
    ->ArgsProduct({{1, 3}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
