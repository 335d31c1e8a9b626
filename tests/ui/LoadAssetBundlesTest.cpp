/*
 * Runs the package downloader inside a real scene, from the download list to the spawned objects
 * or the opened scene. Each test describes the list as JSON, writes it into a scene named
 * "Downloads" and loads it, which starts the work. Frames are then pumped in real time until
 * either the Continue or the Error object becomes active, and the test inspects the display texts,
 * the log, the scene's objects and the server's download count. The package cache outlives a scene
 * reload, and the retry test depends on that.
 */
#include "ui/LoadAssetBundles.h"
#include "platform/packages/LoadedPackage.h"
#include "platform/packages/PackageDownloader.h"
#include "platform/packages/PackagesWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace qf::test {
namespace {

/// The scene "Downloads": a LoadAssetBundles with its display, over `entries`.
Json downloadsScene(const Json& entries, bool canLoadScene = false) {
    // Builds one display object. "Error" and "Continue" are created inactive, so either of them
    // turning active later marks the end of a run.
    auto ui = [](const char* name, Json components, bool active = true) {
        return Json{{"name", name}, {"active", active}, {"components", std::move(components)}};
    };
    // The component's fields name other objects in this scene. Those names must match the objects
    // listed below them and the strings that the tests look up.
    return Json{
        {"objects", Json::array({
                        Json{{"name", "Downloader"},
                             {"components", Json::array({Json{{"type", "LoadAssetBundles"},
                                                              {"fields",
                                                               {{"errorDownloadDb", "Error"},
                                                                {"downloadProgress", "Bar"},
                                                                {"downloadProgressText", "Percent"},
                                                                {"showContinue", true},
                                                                {"continueButtonSplash", "Continue"},
                                                                {"countText", "Count"},
                                                                {"loadingObjGameplay", "Loading"},
                                                                {"canLoadScene", canLoadScene},
                                                                {"assetBundleData", entries}}}}})}},
                        ui("Error", Json::array(), false),
                        ui("Bar", Json::array({Json{{"type", "UiImage"}, {"fields", {{"fillAmount", 0}}}}})),
                        ui("Percent", Json::array({Json{{"type", "UiText"}}})),
                        ui("Count", Json::array({Json{{"type", "UiText"}}})),
                        ui("Continue", Json::array(), false),
                        ui("Loading", Json::array()),
                    })}};
}

// The bundle name is the same for each entry; the tests tell packages apart by URL. An empty
// template list makes the package one of scenes instead of objects to spawn.
Json bundleEntry(const std::string& url, std::vector<std::string> templates = {}) {
    return Json{{"bundleName", "test"}, {"url", url}, {"prefabName", templates}};
}

class LoadAssetBundlesTest : public PackagesWorld {
protected:
    // The order matters: spawning and the log lines are both expected to follow it.
    const std::vector<std::string> props{"Lantern", "Pumpkin", "Scarecrow"};

    // Loads the scene at once; an empty result from loadNow means success. The download may
    // already be finished on return, as it is for an empty list.
    void load(const Json& entries, bool canLoadScene = false) {
        writeScene("Downloads", downloadsScene(entries, canLoadScene));
        ASSERT_TRUE(engine().service<SceneManager>().loadNow("Downloads").empty());
        logFrom = engine().log().size();
    }
    // Looked up afresh on each call because a retry reloads the scene and replaces the component.
    // A reference kept across the reload would dangle.
    LoadAssetBundles& downloader() { return *engine().findComponent<LoadAssetBundles>(); }
    bool active(const char* name) {
        // A missing object counts as inactive, so this can be polled while scenes change.
        SceneObject* o = engine().sceneRoot().findChild(name);
        return o && o->activeInHierarchy();
    }
    std::string text(const char* name) {
        // There is no null check here: the object must exist and carry a UiText.
        return engine().sceneRoot().findChild(name)->component<UiText>()->text;
    }
    /// Frames a millisecond apart until `done` holds (10 s at most).
    template <class Done>
    void runUntil(Done done) {
        // The limit is measured on the wall clock because transfers run in real time and not in
        // frame time. The short sleep in the loop gives them time to advance between frames.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            world->frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more, so a condition met by the very last frame still passes. A failure here
        // leaves this helper but does not stop the calling test.
        ASSERT_TRUE(done());
    }
    void runToEnd() {
        // Stops on success and on failure alike, so the caller must check which of the two objects
        // is showing.
        runUntil([&] { return active("Continue") || active("Error"); });
    }
    /// Debug lines written since the scene loaded.
    std::vector<std::string> debugLines() const {
        std::vector<std::string> lines;
        // The rfind calls with position 0 are prefix tests. They drop the engine's own scene and
        // package messages and leave the downloader's lines.
        for (const auto& line : world->engine.log().lines())
            if (line.level == LogLevel::Debug && line.text.rfind("scene:", 0) != 0 &&
                line.text.rfind("packages:", 0) != 0)
                lines.push_back(line.text);
        return lines;
    }
    std::vector<std::string> topNames() {
        std::vector<std::string> names;
        // Keeps child order and repeated names, since tests check both.
        for (const auto& child : engine().sceneRoot().children()) names.push_back(child->name);
        return names;
    }

    std::size_t logFrom = 0;
};

TEST_F(LoadAssetBundlesTest, AThreeTemplatePackageIsSpawnedInOrderWithTheLogLinesAndUnloaded) {
    load(Json::array({bundleEntry(server().url("NightProps.qfpk"), props)}));
    runToEnd();
    EXPECT_TRUE(active("Continue"));
    EXPECT_FALSE(active("Loading"));
    EXPECT_FALSE(active("Error"));
    EXPECT_EQ(text("Count"), "1/1");
    // The index has moved past the only entry and now equals the list length, which is the
    // finished state.
    EXPECT_EQ(downloader().indexOfDownloadableFiles, 1);
    // An exact match, spelling and the leading space included. The name in the last but one line
    // is the package's own, not the "test" given in the entry.
    EXPECT_EQ(debugLines(),
              (std::vector<std::string>{"Dowloading Started", "0 Check ValueOfLoop", "PrefebNameLantern",
                                        "AssetBundleObj: Lantern", "PrefebNamePumpkin",
                                        "AssetBundleObj: Pumpkin", "PrefebNameScarecrow",
                                        "AssetBundleObj: Scarecrow", "BundleName: NightProps", " Spawned"}));
    const auto names = topNames();
    ASSERT_GE(names.size(), 3u);
    // Spawned objects are appended after the scene's own, so the last three names are the
    // templates in list order. The size check above keeps end() - 3 inside the vector.
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()), props);
    const auto& spawned = downloader().assetBundleData[0];
    EXPECT_EQ(spawned.www, nullptr); // released
    ASSERT_NE(spawned.assetbundle, nullptr);
    // The package object is still held by the entry, but its contents have been unloaded.
    EXPECT_FALSE(spawned.assetbundle->isLoaded());
    EXPECT_TRUE(engine().sceneRoot().findChild("Scarecrow")->activeInHierarchy()); // the copies stay
    EXPECT_FALSE(engine().service<SceneManager>().hasPackageScene("BonusYard"));
}

TEST_F(LoadAssetBundlesTest, AFailureStopsAtThatPackageAndRetryTakesTheFirstFromTheCache) {
    // The first package is on the server, the second is not there yet, and the third is read
    // through a file URL and so never adds to the server's count.
    load(Json::array({bundleEntry(server().url("NightProps.qfpk"), {"Pumpkin"}),
                      bundleEntry(server().url("Late.qfpk"), props),
                      bundleEntry(fileUrl(shippedPackage()), props)}));
    const int before = server().downloads();
    runToEnd();
    EXPECT_TRUE(active("Error"));
    EXPECT_FALSE(active("Continue"));
    EXPECT_TRUE(active("Loading")); // the overlay stays
    // The counter shows the entry being worked on, so it stops at 2 when the second one fails.
    EXPECT_EQ(text("Count"), "2/3");
    EXPECT_NE(engine().sceneRoot().findChild("Pumpkin"), nullptr); // the first package's objects stay
    // One request for the first package and one for the missing file: a failed request counts too.
    EXPECT_EQ(server().downloads(), before + 2);
    EXPECT_FALSE(engine().log().contains(LogLevel::Debug, "2 Check ValueOfLoop")); // nothing later is fetched

    // The second package appears on the server; retry reloads the scene and starts again.
    std::filesystem::copy_file(shippedPackage(), served() / "Late.qfpk",
                               std::filesystem::copy_options::overwrite_existing);
    downloader().ResumeDownLoad();
    // Lets the reload take place first. The old scene's Error object is still active, and without
    // this frame runToEnd would stop at once on it.
    world->frames(1);
    runToEnd();
    std::filesystem::remove(served() / "Late.qfpk");
    EXPECT_TRUE(active("Continue"));
    EXPECT_EQ(text("Count"), "3/3");
    // Of the three entries only the second reaches the server on the retry, so the total goes from
    // 2 to 3.
    EXPECT_EQ(server().downloads(), before + 3); // the first came from the cache
    EXPECT_TRUE(downloader().assetBundleData[0].assetbundle != nullptr);
    const auto names = topNames();
    // One copy comes from the second package and one from the third; the first entry spawns just
    // "Pumpkin".
    EXPECT_EQ(std::count(names.begin(), names.end(), "Scarecrow"), 2);
}

TEST_F(LoadAssetBundlesTest, AnEmptyListFinishesAtOnceAndLeavesTheCounter) {
    load(Json::array());
    // No frame has been run since the load, so an empty list is finished within the load itself.
    EXPECT_TRUE(active("Continue"));
    EXPECT_FALSE(active("Loading"));
    EXPECT_EQ(text("Count"), "");
    // Further frames with nothing to download must not make the progress code log its "Catch"
    // line.
    world->frames(2);
    EXPECT_FALSE(engine().log().contains(LogLevel::Debug, "Catch"));
}

TEST_F(LoadAssetBundlesTest, CacheVersionsAreTheProductExceptTheFirstWhichFollowsTheVersion) {
    load(Json::array());
    LoadAssetBundles& d = downloader();
    // With the starting version 5, index 1 gives 5 x 1 = 5 and index 2 gives 5 x 2 = 10. Index 0
    // would give 0, so it takes the version itself.
    EXPECT_EQ(d.cacheVersion(0), 5);
    EXPECT_EQ(d.cacheVersion(1), 5);
    EXPECT_EQ(d.cacheVersion(2), 10);
    d.version = 6; // raising the version fetches every package again, the first too
    EXPECT_EQ(d.cacheVersion(0), 6);
    EXPECT_EQ(d.cacheVersion(1), 6);
    EXPECT_EQ(d.cacheVersion(2), 12);
    d.version = 2'000'000'000;
    // 2,000,000,000 x 3 does not fit in 32 bits, so the product has to be formed in a wider type.
    EXPECT_EQ(d.cacheVersion(3), 6'000'000'000); // no overflow into another package's number
}

TEST_F(LoadAssetBundlesTest, TheBarAndPercentFollowTheDownloadOnlyWhileTheBarShows) {
    // Set before the load, because the download starts with the scene and must last long enough to
    // be watched halfway.
    server().setFault("slow");
    load(Json::array({bundleEntry(server().url("NightProps.qfpk"), {"Lantern"})}));
    const auto& bar = *engine().sceneRoot().findChild("Bar")->component<UiImage>();
    runUntil([&] { return bar.fillAmount > 0.3f; });
    const float shown = bar.fillAmount;
    // Usable only while the entry still holds its request. The request is released once the
    // package has been spawned, so it is not read after runToEnd.
    const auto& request = *downloader().assetBundleData[0].www;
    EXPECT_FLOAT_EQ(shown, request.progress());
    // The percentage is cut and not rounded: a fill of 0.317 reads "31%".
    EXPECT_EQ(text("Percent"), std::to_string(static_cast<int>(shown * 100.0f)) + "%");

    engine().sceneRoot().findChild("Bar")->setActive(false);
    // Waits until the transfer is clearly further on, so an unchanged fill means the hidden bar
    // was skipped and not that nothing had arrived.
    runUntil([&] { return request.progress() > shown + 0.1f; });
    EXPECT_FLOAT_EQ(bar.fillAmount, shown);
    engine().sceneRoot().findChild("Bar")->setActive(true);
    runToEnd();
    const float last = bar.fillAmount;
    world->frames(3); // the index equals the list length: nothing changes any more
    EXPECT_FLOAT_EQ(bar.fillAmount, last);
}

TEST_F(LoadAssetBundlesTest, APackageOfScenesStaysLoadedAndItsSceneOpensByName) {
    load(Json::array({bundleEntry(fileUrl(shippedPackage()))}), true);
    runToEnd();
    // Without templates nothing is spawned; the package's scene path is logged instead.
    EXPECT_EQ(debugLines(), (std::vector<std::string>{"Dowloading Started", "0 Check ValueOfLoop", "1",
                                                      "scenes/BonusYard.json"}));
    // The explicit std::string picks the overload that opens a scene by name; the integer overload
    // takes a build index.
    downloader().BtnContinue(std::string("BonusYard"));
    world->frames(1);
    EXPECT_EQ(engine().service<SceneManager>().activeSceneName(), "BonusYard");
    EXPECT_NE(engine().sceneRoot().findChild("Bonfire"), nullptr);
    // Still loaded after its downloader's scene went: it can be opened again.
    EXPECT_TRUE(engine().service<SceneManager>().hasPackageScene("BonusYard"));
}

TEST_F(LoadAssetBundlesTest, ContinueByBuildIndexAndAMissingTemplateIsNamed) {
    // The missing template comes first on purpose: "Lantern" must still be spawned after the
    // warning.
    load(Json::array({bundleEntry(fileUrl(shippedPackage()), {"Ghost", "Lantern"})}));
    runToEnd();
    EXPECT_TRUE(
        engine().log().contains(LogLevel::Warning, "package \"NightProps\" has no template \"Ghost\""));
    EXPECT_NE(engine().sceneRoot().findChild("Lantern"), nullptr);
    downloader().BtnContinue(1);
    world->frames(1);
    EXPECT_EQ(engine().service<SceneManager>().activeSceneName(), "Other");
}

} // namespace
} // namespace qf::test
