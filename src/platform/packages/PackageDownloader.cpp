/*
 * Downloads packages with libcurl's multi interface from the frame loop, starting no thread of its
 * own. fetch only queues a job; at FrameStart a new job is tried against the cache and otherwise
 * becomes a transfer, then curl is driven once and calls writeBody and onProgress from there. A
 * finished body is checked in its part file, renamed into the cache and reported through the
 * shared PackageRequest. Jobs whose request has done_ set are erased at the end of that pass.
 */
#include "platform/packages/PackageDownloader.h"

#include "platform/core/Engine.h"
#include "platform/packages/LoadedPackage.h"
#include "platform/packages/PackageFile.h"
#include "platform/packages/Sha256.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>

namespace qf {

namespace fs = std::filesystem;

namespace {

bool startsWithScheme(std::string_view address, std::string_view scheme) {
    if (address.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    return true;
}

bool supportedAddress(std::string_view address) {
    return startsWithScheme(address, "http://") || startsWithScheme(address, "https://") ||
           startsWithScheme(address, "file://");
}

bool hasControlCharacter(std::string_view text) {
    // Without the cast, bytes of UTF-8 text above 0x7f would be negative where char is signed, and
    // would count as control characters.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

/// The file's bytes, or none when it cannot be read or is larger than a package may be.
std::optional<std::string> readSmallFile(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // The size is tested before the buffer is made, so an oversized file costs no memory.
    if (ec || size > maxPackageBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read, as when the file shrinks after its size was taken, is a failure; the rest of
    // the buffer would be zero bytes.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
    return bytes;
}

// Shared by all downloaders in the process. Called from startTransfer, so packages served from the
// cache do not need curl to be set up.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// One fetch from queue to outcome. curl holds the job's address for its callbacks and error buffer
// while a transfer runs, so jobs sit behind unique_ptr and stay put when the list grows or
// shrinks. `easy` and `out` belong to the job until finishTransfer or abandon releases them.
struct PackageDownloader::Job {
    std::shared_ptr<PackageRequest> request;
    std::string sha256;
    fs::path file;
    fs::path part;
    bool begun = false;
    CURL* easy = nullptr;
    std::FILE* out = nullptr;
    std::size_t received = 0;
    bool tooLarge = false;
    char curlError[CURL_ERROR_SIZE] = {};
};

std::size_t PackageDownloader::writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    const size_t bytes = size * count;
    // Counted here as well as limited through curl's option, because a server need not announce a
    // length. tooLarge keeps the real reason for finishTransfer.
    if (job->received + bytes > maxPackageBytes) {
        job->tooLarge = true;
        return 0; // aborts the transfer
    }
    if (std::fwrite(data, 1, bytes, job->out) != bytes) return 0;
    job->received += bytes;
    return bytes;
}

int PackageDownloader::onProgress(void* user, std::int64_t total, std::int64_t now, std::int64_t,
                                  std::int64_t) {
    auto* job = static_cast<Job*>(user);
    // The total is 0 while the length is unknown, and progress then stays as it was. With 500 of
    // 1000 bytes it becomes 0.5.
    if (total > 0 && now >= 0) {
        // 1 is kept for the finished, checked package.
        job->request->progress_ =
            std::min(static_cast<float>(static_cast<double>(now) / static_cast<double>(total)), 0.999f);
    }
    // Any value other than 0 would make curl abort the transfer.
    return 0;
}

PackageDownloader::PackageDownloader(Engine& engine, fs::path cacheFolder)
    : engine_(engine), cache_(std::move(cacheFolder)) {}

PackageDownloader::~PackageDownloader() {
    // Each transfer has to leave the multi handle before that handle is cleaned up.
    for (auto& job : jobs_) abandon(*job);
    jobs_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<PackageRequest> PackageDownloader::fetch(std::string address, std::int64_t version,
                                                         std::string sha256) {
    auto request = std::make_shared<PackageRequest>(address, version);
    // Lowered so that a digest given in capitals passes the text comparison in check.
    std::transform(sha256.begin(), sha256.end(), sha256.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    auto job = std::make_unique<Job>();
    job->request = request;
    job->sha256 = std::move(sha256);
    // Refused at once, but reported done on the next frame like any other outcome.
    if (!supportedAddress(address) || hasControlCharacter(address))
        request->error_ =
            "unsupported package address \"" + address + "\" (http://, https:// or file:// only)";
    else if (!job->sha256.empty() && !isSha256Hex(job->sha256))
        request->error_ = "the SHA-256 given for " + address + " is not 64 hex digits";
    jobs_.push_back(std::move(job));
    return request;
}

// Holds a reference so the package stays loaded after its caller lets go of it. Null and packages
// already held are ignored.
void PackageDownloader::keepLoaded(std::shared_ptr<LoadedPackage> package) {
    if (package && std::find(kept_.begin(), kept_.end(), package) == kept_.end())
        kept_.push_back(std::move(package));
}

int PackageDownloader::clearCache() {
    const int removed = cache_.clear();
    engine_.log().debug("packages: cache cleared (" + std::to_string(removed) + " files)");
    return removed;
}

void PackageDownloader::onFrame(FrameStage stage, double) {
    if (stage != FrameStage::FrameStart || jobs_.empty()) return;
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
        Job& job = *jobs_[i];
        // A count of 1 means that only the job still holds the request, so dropping every other
        // reference is how a caller cancels.
        if (job.request.use_count() == 1 && !job.request->done_)
            abandon(job); // nobody is waiting
        else if (!job.begun)
            begin(job);
    }
    if (multi_) {
        int running = 0;
        // Does the work that is ready and returns without waiting for the network, so a transfer
        // is spread over many frames.
        curl_multi_perform(static_cast<CURLM*>(multi_), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message belongs to its transfer: read it before the transfer is cleaned up.
            CURL* easy = message->easy_handle;
            const int result = message->data.result;
            for (auto& job : jobs_)
                if (job->easy == easy) {
                    finishTransfer(*job, result);
                    break;
                }
        }
    }
    // Erased only now, because jobs finish while the loops above are still walking the list.
    std::erase_if(jobs_, [](const std::unique_ptr<Job>& job) { return job->request->done_; });
}

void PackageDownloader::begin(Job& job) {
    // Set before anything can fail, so onFrame starts a job once.
    job.begun = true;
    // complete takes the string by value, so the copy exists before error_ is overwritten.
    if (!job.request->error_.empty()) return complete(job, job.request->error_);
    if (std::string problem = cache_.prepare(); !problem.empty()) return complete(job, problem);
    job.file = cache_.fileFor(job.request->address_, job.request->version_);
    job.part = cache_.partFileFor(job.request->address_, job.request->version_);
    if (takeFromCache(job)) return;
    startTransfer(job);
}

// A hit is more than a look at the file: check also loads the package into the request. False
// sends begin on to the download.
bool PackageDownloader::takeFromCache(Job& job) {
    std::error_code ec;
    if (!fs::is_regular_file(job.file, ec)) return false;
    if (std::string problem = check(job, job.file); !problem.empty()) {
        // A cached copy that no longer reads (a disk fault, or a digest the list now gives
        // differently) is fetched again; the address's new download replaces it only once checked.
        engine_.log().warning("packages: the cached copy of " + job.request->address_ + " is not usable (" +
                              problem + "); downloading it again");
        return false;
    }
    job.request->fromCache_ = true;
    complete(job, {});
    return true;
}

void PackageDownloader::startTransfer(Job& job) {
    initCurlOnce();
    if (!multi_) multi_ = curl_multi_init();
    // Opening for writing empties a part file left by an earlier run. It comes before the curl
    // handle is made, so a failure here has no handle to release.
    job.out = std::fopen(job.part.c_str(), "wb");
    if (!job.out) return complete(job, "cannot write " + job.part.string());
    CURL* easy = curl_easy_init();
    job.easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, job.request->address_.c_str());
    // Keeps curl from using signals for its timeouts, which do not mix well with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server must not be able to send the download to a local file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Makes an HTTP status of 400 or above a failed transfer; otherwise the server's error page
    // would be stored as the body.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 20L);
    // Ends a transfer that stays below 1 byte a second for 30 seconds. There is no limit on the
    // total time, so a large package on a slow line can still finish.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxPackageBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "quietfoot");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &job);
    // curl leaves the progress callback off unless this is set to 0.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job.curlError);
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    engine_.log().debug("packages: downloading " + job.request->address_);
}

void PackageDownloader::finishTransfer(Job& job, int curlResult) {
    const auto result = static_cast<CURLcode>(curlResult);
    long status = 0;
    // The status has to be read while the handle exists, and the handle must leave the multi
    // handle before its cleanup.
    curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), job.easy);
    curl_easy_cleanup(job.easy);
    job.easy = nullptr;
    // Closing writes out buffered bytes, so a full disk may show only here. It also has to come
    // before check reads the part file by its path.
    const bool written = std::fclose(job.out) == 0;
    job.out = nullptr;
    std::string problem;
    // Tested first, since curl reports the stop made by writeBody merely as a write error.
    if (job.tooLarge) {
        problem = "larger than " + std::to_string(maxPackageBytes) + " bytes";
    } else if (result != CURLE_OK) {
        // curl does not fill the buffer for every failure, so its general text for the code stands
        // in.
        problem = job.curlError[0] ? job.curlError : curl_easy_strerror(result);
        // The status is added only when the message lacks it; one that already ends in "404" is
        // left alone.
        if (result == CURLE_HTTP_RETURNED_ERROR && status > 0 &&
            problem.find(std::to_string(status)) == std::string::npos)
            problem += " (HTTP " + std::to_string(status) + ")";
    } else if (!written) {
        problem = "cannot write " + job.part.string();
    } else {
        problem = check(job, job.part);
    }
    std::error_code ec;
    if (problem.empty()) {
        // Takes the place of an older cached copy under the same name, such as one that
        // takeFromCache turned down.
        fs::rename(job.part, job.file, ec);
        if (ec) problem = "cannot store " + job.file.string() + ": " + ec.message();
    }
    if (!problem.empty()) {
        fs::remove(job.part, ec);
        // check has already stored the package when only the rename fails, so it is dropped to
        // keep a failed request from carrying one.
        job.request->package_.reset();
        return complete(job, "download of " + job.request->address_ + " failed: " + problem);
    }
    complete(job, {});
}

// Goes through size, digest (skipped when none was given), package format and finally a full build
// of the content. The package built by that last step is the one the request receives, so it is
// not loaded a second time. An empty string means success.
std::string PackageDownloader::check(Job& job, const fs::path& file) {
    auto bytes = readSmallFile(file);
    if (!bytes) return "cannot read " + file.string() + " (missing, unreadable or too large)";
    if (!job.sha256.empty() && sha256Hex(*bytes) != job.sha256)
        return "its SHA-256 is not the one given with the address";
    const std::string name = job.request->address_;
    auto read = readPackage(*bytes, name);
    if (auto* error = std::get_if<PackageError>(&read)) return error->text();
    auto loaded = LoadedPackage::load(engine_, std::get<PackageContents>(std::move(read)), name);
    if (auto* error = std::get_if<PackageError>(&loaded)) return error->text();
    job.request->package_ = std::get<std::shared_ptr<LoadedPackage>>(std::move(loaded));
    return {};
}

// The single end for success and failure alike, told apart by whether error_ is empty. A failed
// request keeps the progress it had reached.
void PackageDownloader::complete(Job& job, std::string error) {
    PackageRequest& request = *job.request;
    request.error_ = std::move(error);
    request.done_ = true;
    request.progress_ = request.error_.empty() ? 1.0f : request.progress_;
    if (!request.error_.empty()) engine_.log().warning("packages: " + request.error_);
}

void PackageDownloader::abandon(Job& job) {
    // The handle goes before the file is closed, so curl cannot call writeBody with a closed file.
    if (job.easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), job.easy);
        curl_easy_cleanup(job.easy);
        job.easy = nullptr;
    }
    if (job.out) {
        std::fclose(job.out);
        job.out = nullptr;
        std::error_code ec;
        // Reached only when this job had its part file open; a job that was still queued removes
        // nothing.
        fs::remove(job.part, ec);
    }
    job.request->error_ = "cancelled";
    job.request->done_ = true;
}

} // namespace qf
