#pragma once
// PackageDownloader: the service that fetches content packages into the cache and loads them,
// driven from the frame loop (stage FrameStart) on libcurl's multi interface, so no frame waits
// for the network: each frame moves what the sockets have ready and no more.
//
//   auto request = engine.service<PackageDownloader>().fetch("http://127.0.0.1:8000/NightProps.qfpk", 5);
//   ... each frame: request->progress(); once request->isDone(): request->error() or request->package()
//
// A fetch whose address and version are in the cache takes the cached file (checked again as it
// is read). Otherwise the package is downloaded to a ".part" file, then checked: the transfer
// finished, the package file reads cleanly (every entry's size and SHA-256), it matches the
// SHA-256 given with the address (if one is), and its templates and scenes build. Only then is it
// renamed into place. A cut, truncated, garbled or mismatching download removes its part file and
// leaves any cached copy as it was.
//
// Addresses are http://, https:// or file:// (redirects may lead to http or https only); the cache
// file's name is a hash of the address (PackageCache.h).

#include "platform/core/EngineService.h"
#include "platform/packages/PackageCache.h"
#include "platform/packages/PackageRequest.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qf {

class Engine;
class LoadedPackage;

class PackageDownloader : public EngineService {
public:
    PackageDownloader(Engine& engine, std::filesystem::path cacheFolder);
    ~PackageDownloader() override;

    /// Starts a cached fetch; `sha256` (64 hex digits, or empty) is the whole file's expected digest.
    std::shared_ptr<PackageRequest> fetch(std::string address, std::int64_t version, std::string sha256 = {});
    const PackageCache& cache() const { return cache_; }
    /// Empties the cache (cached packages and part files only); returns the files removed.
    int clearCache();
    /// Holds a package loaded for the rest of the run (packages whose scenes are opened by name).
    void keepLoaded(std::shared_ptr<LoadedPackage> package);
    /// Fetches not yet done.
    std::size_t activeCount() const { return jobs_.size(); }

    void onFrame(FrameStage stage, double dt) override;

    struct Job; ///< one fetch, with its transfer

private:
    static std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* job);
    static int onProgress(void* job, std::int64_t total, std::int64_t now, std::int64_t, std::int64_t);

    void begin(Job& job);
    bool takeFromCache(Job& job);
    void startTransfer(Job& job);
    void finishTransfer(Job& job, int curlResult);
    std::string check(Job& job, const std::filesystem::path& file);
    void complete(Job& job, std::string error);
    void abandon(Job& job);

    Engine& engine_;
    PackageCache cache_;
    void* multi_ = nullptr; ///< the CURLM handle, made on the first download
    std::vector<std::unique_ptr<Job>> jobs_;
    std::vector<std::shared_ptr<LoadedPackage>> kept_;
};

} // namespace qf
