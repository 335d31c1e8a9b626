// What a content-package download in flight adds to a frame, and what running tweens cost.
#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"
#include "platform/packages/PackageDownloader.h"
#include "platform/tween/TweenSystem.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace qf {
namespace {

/// A server on 127.0.0.1 that answers one request with a long body trickled 1 KiB a millisecond,
/// so a download stays in flight for the whole benchmark.
class TrickleServer {
public:
    // The socket is bound and listening before the thread starts, so url() works as soon as the
    // constructor returns, and a client that connects before accept() runs waits in the backlog.
    TrickleServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // sin_port is still zero from the value initialisation, so the kernel picks a free port;
        // getsockname() below reads it back for url().
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters: the flag ends the sending loop, the shutdown wakes an accept() that no
    // client ever answered, and the join comes last because serve() uses the members until it
    // returns.
    ~TrickleServer() {
        stop_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/big.qfpk"; }

private:
    void serve() {
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        char request[4096];
        (void)!read(client, request, sizeof request);
        // At 1,024 bytes a chunk the promised body needs 58,594 chunks, each followed by a sleep
        // of at least 1 ms, so it cannot finish in under about 58 seconds.
        const std::string header = "HTTP/1.1 200 OK\r\nContent-Length: 60000000\r\n\r\n";
        (void)!write(client, header.data(), header.size());
        const std::string chunk(1024, 'x');
        while (!stop_) {
            if (write(client, chunk.data(), chunk.size()) < 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    // Written by the destroying thread while serve() polls it, hence atomic.
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// The process id keeps benchmark processes running at the same time out of each other's cache.
std::filesystem::path benchCache() {
    return std::filesystem::temp_directory_path() / ("qf-bench-packages-" + std::to_string(getpid()));
}

// The baseline for BM_FrameWhileDownloading: the same engine configuration with nothing being
// fetched. One frame runs untimed first, so first-frame work stays out of the figure.
void BM_FrameWithoutDownload(benchmark::State& state) {
    GameEngine engine(EngineConfig{.packageCacheDir = benchCache(), .echoLog = false});
    engine.runFrame(1.0 / 60.0);
    for (auto _ : state) engine.runFrame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithoutDownload)->Unit(benchmark::kMicrosecond);

void BM_FrameWhileDownloading(benchmark::State& state) {
    // Declared before the engine, so it is destroyed after it and the server outlives its client.
    TrickleServer server;
    GameEngine engine(EngineConfig{.packageCacheDir = benchCache(), .echoLog = false});
    auto request = engine.service<PackageDownloader>().fetch(server.url(), 0);
    // Until the answer has begun to come in.
    while (request->progress() <= 0.0f && !request->isDone()) engine.runFrame(1.0 / 60.0);
    for (auto _ : state) engine.runFrame(1.0 / 60.0);
    // 1 means the download outlasted the timed loop; 0 means it ended early, so some of the timed
    // frames may have had no download in them.
    state.counters["in_flight"] = request->isDone() ? 0.0 : 1.0;
    request.reset();
    engine.runFrame(1.0 / 60.0); // cancelled: its part file goes
    std::filesystem::remove_all(benchCache());
}
BENCHMARK(BM_FrameWhileDownloading)->Unit(benchmark::kMicrosecond);

// Two tweens on each of 100 objects make the 200. Ping-pong looping keeps them from running out,
// however many iterations the library chooses.
void BM_FrameWith200Tweens(benchmark::State& state) {
    GameEngine engine(EngineConfig{.echoLog = false});
    auto& tweens = engine.service<TweenSystem>();
    for (int i = 0; i < 100; ++i) {
        SceneObject& o = engine.createObject("T" + std::to_string(i));
        tweens.scale(o, {1.2f, 1.2f, 1.0f}, 0.7).setLoopPingPong().setEase(Ease::InOutSine);
        tweens.rotateAround(o, {0, 1, 0}, 90.0f, 2.0).setLoopPingPong().setEase(Ease::OutElastic);
    }
    engine.runFrame(1.0 / 60.0);
    for (auto _ : state) engine.runFrame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWith200Tweens)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qf
