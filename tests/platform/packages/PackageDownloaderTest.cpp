/*
 * Checks fetching packages from file and HTTP addresses, the cache that keeps them, and what a
 * failed fetch leaves behind. A fetch returns a request at once, and the work moves on only as
 * frames run, so the tests step frames until the request is done and then read its error, package
 * and origin. The cache is keyed by address and version together, which is why tests change the
 * version number to force or avoid a download. The test server counts its downloads and can be
 * told to misbehave.
 */
#include "platform/packages/PackageDownloader.h"
#include "platform/packages/LoadedPackage.h"
#include "platform/packages/PackagesWorld.h"
#include "platform/packages/Sha256.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace qf::test {
namespace {

namespace fs = std::filesystem;

// Adds frame-driven waiting to the packages world, whose server, cache and engine the tests use.
class DownloaderTest : public PackagesWorld {
protected:
    PackageDownloader& downloader() { return engine().service<PackageDownloader>(); }

    /// Runs frames, a millisecond apart, until the request is done (10 s at most).
    void waitFor(const PackageRequest& request) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request.isDone() && std::chrono::steady_clock::now() < end) {
            world->frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_TRUE(request.isDone()) << request.address();
    }
};

TEST_F(DownloaderTest, AFileAddressIsLoadedStoredAndThenTakenFromTheCache) {
    auto first = downloader().fetch(fileUrl(shippedPackage()), 0);
    EXPECT_FALSE(first->isDone()); // never within the call
    waitFor(*first);
    // Checked before package() is dereferenced, because a failed request has a null package.
    ASSERT_EQ(first->error(), "");
    EXPECT_FLOAT_EQ(first->progress(), 1.0f);
    EXPECT_FALSE(first->fromCache());
    const LoadedPackage& package = *first->package();
    EXPECT_EQ(package.name(), "NightProps");
    EXPECT_EQ(package.templateNames(), (std::vector<std::string>{"Lantern", "Pumpkin", "Scarecrow"}));
    EXPECT_EQ(package.scenePaths(), (std::vector<std::string>{"scenes/BonusYard.json"}));
    EXPECT_TRUE(engine().service<SceneManager>().hasPackageScene("BonusYard"));
    ASSERT_EQ(cacheListing().size(), 1u);

    auto again = downloader().fetch(fileUrl(shippedPackage()), 0);
    waitFor(*again);
    EXPECT_EQ(again->error(), "");
    EXPECT_TRUE(again->fromCache());
}

TEST_F(DownloaderTest, AnHttpDownloadIsCachedByAddressAndVersion) {
    // Downloads are counted from this baseline: the first fetch adds one, the cached one none, and
    // version 6 one more.
    const int before = server().downloads();
    auto request = downloader().fetch(server().url("NightProps.qfpk"), 5);
    waitFor(*request);
    ASSERT_EQ(request->error(), "");
    auto cached = downloader().fetch(server().url("NightProps.qfpk"), 5);
    waitFor(*cached);
    EXPECT_TRUE(cached->fromCache());
    EXPECT_EQ(server().downloads(), before + 1);
    auto newer = downloader().fetch(server().url("NightProps.qfpk"), 6); // a new version is fetched again
    waitFor(*newer);
    EXPECT_FALSE(newer->fromCache());
    EXPECT_EQ(server().downloads(), before + 2);
    // The cache's names are hashes: nothing of the address reaches the file system.
    for (const std::string& entry : cacheListing())
        EXPECT_EQ(entry.find("NightProps"), std::string::npos) << entry;
    // Versions 5 and 6 of the same address are separate entries, so two are removed.
    EXPECT_EQ(downloader().clearCache(), 2);
    EXPECT_TRUE(cacheListing().empty());
}

// Version 1 is stored first as the good copy. The faulty fetches ask for version 2, which the
// cache cannot answer, so they must reach the server.
TEST_F(DownloaderTest, EveryFaultFailsWithoutTouchingTheCache) {
    auto good = downloader().fetch(server().url("NightProps.qfpk"), 1);
    waitFor(*good);
    ASSERT_EQ(good->error(), "");
    const auto listing = cacheListing();
    struct Case {
        const char* fault;
        const char* expected; ///< part of the error text
    };
    const Case cases[] = {
        {"404", "404"},
        {"cut", "download of " /* the transfer ends early */},
        {"truncate", "cut short"},
        {"garbage", "not a package"},
    };
    for (const Case& c : cases) {
        // The fault stays set during the fetch of version 1 below, so that fetch succeeds only if
        // the cache answers it.
        server().setFault(c.fault);
        auto failed = downloader().fetch(server().url("NightProps.qfpk"), 2);
        waitFor(*failed);
        EXPECT_NE(failed->error().find(c.expected), std::string::npos) << c.fault << ": " << failed->error();
        EXPECT_EQ(failed->package(), nullptr) << c.fault;
        EXPECT_EQ(cacheListing(), listing) << c.fault; // no part file, no new package
        // The good copy is still the one a fetch of its version gets, without a download.
        auto cached = downloader().fetch(server().url("NightProps.qfpk"), 1);
        waitFor(*cached);
        EXPECT_TRUE(cached->fromCache()) << c.fault;
        EXPECT_EQ(cached->error(), "") << c.fault;
    }
}

TEST_F(DownloaderTest, AGivenDigestMustMatchAndBadAddressesAreRefused) {
    // Sixty-four characters is the right length for a SHA-256 in hex, so this fails on the
    // comparison and not on its form.
    auto wrong = downloader().fetch(server().url("NightProps.qfpk"), 0, std::string(64, 'a'));
    waitFor(*wrong);
    EXPECT_NE(wrong->error().find("SHA-256 is not the one given"), std::string::npos) << wrong->error();
    EXPECT_TRUE(cacheListing().empty());

    // The expected digest is computed from the shipped file, so it follows the package when that
    // changes. Binary mode keeps the bytes exact.
    std::ifstream in(shippedPackage(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto right = downloader().fetch(server().url("NightProps.qfpk"), 0, sha256Hex(bytes));
    waitFor(*right);
    EXPECT_EQ(right->error(), "");

    // A bare path, two unsupported schemes, and an HTTP address holding a line break. Refusal
    // arrives through the request's error like other failures, so it is waited for too.
    for (const char* address : {"/etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "http://127.0.0.1/\n"}) {
        auto refused = downloader().fetch(address, 0);
        waitFor(*refused);
        EXPECT_NE(refused->error().find("unsupported package address"), std::string::npos) << address;
    }
}

TEST_F(DownloaderTest, ASlowDownloadRisesFrameByFrameWithoutHoldingAFrame) {
    server().setFault("slow");
    auto request = downloader().fetch(server().url("NightProps.qfpk"), 0);
    float last = 0.0f;
    int rises = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->isDone() && std::chrono::steady_clock::now() < end) {
        world->frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Only increases short of 1.0 count: progress of 0, 0.2, 0.2, 0.5, 1.0 would give two
        // rises. A download that arrived in one jump would give none.
        if (request->progress() > last && request->progress() < 1.0f) ++rises;
        last = request->progress();
    }
    EXPECT_EQ(request->error(), "");
    EXPECT_GE(rises, 3); // seen part-way more than once: frames went on while it came in
}

TEST_F(DownloaderTest, DroppingARequestCancelsItAndRemovesItsPartFile) {
    server().setFault("slow");
    auto request = downloader().fetch(server().url("NightProps.qfpk"), 0);
    world->frames(3);
    EXPECT_EQ(downloader().activeCount(), 1u);
    // Letting go of the handle is the whole cancellation, so the downloader must not keep the
    // request alive itself. The next frame clears it away.
    request.reset();
    world->frames(1);
    EXPECT_EQ(downloader().activeCount(), 0u);
    EXPECT_TRUE(cacheListing().empty());
}

TEST_F(DownloaderTest, ADamagedCachedCopyIsFetchedAgain) {
    auto first = downloader().fetch(server().url("NightProps.qfpk"), 3);
    waitFor(*first);
    const fs::path file = downloader().cache().fileFor(server().url("NightProps.qfpk"), 3);
    // The stream is a temporary, closed at the end of this statement, so the damaged bytes are
    // written before the next fetch looks at the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "QFPK 1\ngarbled";
    auto again = downloader().fetch(server().url("NightProps.qfpk"), 3);
    waitFor(*again);
    EXPECT_EQ(again->error(), "");
    EXPECT_FALSE(again->fromCache());
    // The fresh download replaced the damaged file under the same name, at its full size.
    EXPECT_EQ(fs::file_size(file), fs::file_size(shippedPackage()));
}

} // namespace
} // namespace qf::test
