#pragma once
// PackageRequest: one cached download of a content package, watched from the frame loop: its
// progress (0..1), whether it is done, its error text (empty when fine) and, once done without an
// error, the loaded package. PackageDownloader makes and drives them; dropping every hold on a
// request that is still running cancels it.

#include <cstdint>
#include <memory>
#include <string>

namespace qf {

class LoadedPackage;

class PackageRequest {
public:
    PackageRequest(std::string address, std::int64_t version)
        : address_(std::move(address)), version_(version) {}

    const std::string& address() const { return address_; }
    std::int64_t version() const { return version_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& error() const { return error_; }
    const std::shared_ptr<LoadedPackage>& package() const { return package_; }
    /// True when the package came from the cache without a download.
    bool fromCache() const { return fromCache_; }
    /// Lets go of the package (a package's objects outlive it; its templates go with the last hold).
    void release() { package_.reset(); }

private:
    friend class PackageDownloader;

    std::string address_;
    std::int64_t version_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool fromCache_ = false;
    std::string error_;
    std::shared_ptr<LoadedPackage> package_;
};

} // namespace qf
