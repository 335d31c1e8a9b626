/*
 * Runs the downloads in one routine, started by onCreate, while onUpdate draws their progress each
 * frame. The two meet in indexOfDownloadableFiles and the current entry's www: the routine stores
 * the request there and onUpdate reads it. The index moves on only once an entry has been fully
 * handled, so after a failure it still points at the entry that failed. Leaving the screen goes
 * through the scene manager, either by reloading the active scene or by opening another.
 */
#include "ui/LoadAssetBundles.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/packages/LoadedPackage.h"
#include "platform/packages/PackageDownloader.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AppServices.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <cmath>

namespace qf {

void LoadAssetBundles::AssetBundleData::describe(TypeInfo<AssetBundleData>& t) {
    t.field("bundleName", &AssetBundleData::bundleName);
    t.field("url", &AssetBundleData::url);
    t.field("prefabName", &AssetBundleData::prefabName);
    t.field("sha256", &AssetBundleData::sha256);
}

void LoadAssetBundles::describe(TypeInfo<LoadAssetBundles>& t) {
    t.field("version", &LoadAssetBundles::version);
    t.field("errorDownloadDb", &LoadAssetBundles::errorDownloadDb);
    t.field("downloadProgress", &LoadAssetBundles::downloadProgress);
    t.field("downloadProgressText", &LoadAssetBundles::downloadProgressText);
    t.field("showContinue", &LoadAssetBundles::showContinue);
    t.field("continueButtonSplash", &LoadAssetBundles::continueButtonSplash);
    t.field("countText", &LoadAssetBundles::countText);
    t.field("assetBundleData", &LoadAssetBundles::assetBundleData);
    t.field("loadingObjGameplay", &LoadAssetBundles::loadingObjGameplay);
    t.field("canLoadScene", &LoadAssetBundles::canLoadScene);
    t.field("indexOfDownloadableFiles", &LoadAssetBundles::indexOfDownloadableFiles);
    t.field("removeCache", &LoadAssetBundles::removeCache);
    t.handler("ResumeDownLoad", &LoadAssetBundles::ResumeDownLoad);
    t.handler("BtnContinue",
              static_cast<void (LoadAssetBundles::*)(const std::string&)>(&LoadAssetBundles::BtnContinue));
    t.handler("BtnContinue", static_cast<void (LoadAssetBundles::*)(int)>(&LoadAssetBundles::BtnContinue));
}

std::int64_t LoadAssetBundles::cacheVersion(int index) const {
    // With version 5, indexes 0, 1, 2 and 3 give 5, 5, 10 and 15. The cast comes before the
    // multiplication, so the product is computed in 64 bits and cannot overflow an int.
    return index == 0 ? version : static_cast<std::int64_t>(version) * index;
}

void LoadAssetBundles::onCreate() {
    engine().app().setScreenSleepTimeout(-1); // never sleep while packages come in
    // Emptying the cache is for development runs only, never on a player's device.
    if (removeCache && engine().app().isAuthoringTool()) engine().service<PackageDownloader>().clearCache();
    // Started after the optional clearing, so that the first fetch is not requested ahead of it.
    startRoutine("GetAssetBundle", GetAssetBundle());
}

Routine LoadAssetBundles::GetAssetBundle() {
    Log& log = engine().log();
    indexOfDownloadableFiles = 0;
    while (true) {
        // Counted afresh on each pass, since the list may change while the routine is suspended.
        // An empty list goes straight to the finishing steps.
        const int count = static_cast<int>(assetBundleData.size());
        if (indexOfDownloadableFiles >= count) {
            if (SceneObject* button = continueButtonSplash.get(); button && showContinue)
                button->setActive(true);
            if (SceneObject* overlay = loadingObjGameplay.get()) overlay->setActive(false);
            co_return;
        }
        const int index = indexOfDownloadableFiles;
        if (UiText* counter = countText.get())
            counter->text = std::to_string(index + 1) + "/" + std::to_string(count);
        log.debug("Dowloading Started");
        log.debug(std::to_string(index) + " Check ValueOfLoop");
        {
            // The block keeps this reference from living on into the wait below, where an edit of
            // the list could reallocate the vector and leave it dangling.
            AssetBundleData& entry = assetBundleData[static_cast<std::size_t>(index)];
            entry.www =
                engine().service<PackageDownloader>().fetch(entry.url, cacheVersion(index), entry.sha256);
        }
        // The routine holds its own share of the request, so it stays alive while being polled
        // even if its entry is removed or reset.
        std::shared_ptr<PackageRequest> request = assetBundleData[static_cast<std::size_t>(index)].www;
        while (!request->isDone()) co_await nextFrame();
        // The list may have been edited while the download ran; the entry is looked up again.
        if (index >= static_cast<int>(assetBundleData.size())) co_return;
        AssetBundleData& entry = assetBundleData[static_cast<std::size_t>(index)];
        // The error text is checked before the package is taken, and a request that reports no
        // error but yields no package counts as a failure too. Either way the routine ends, and
        // later entries are not fetched.
        if (!request->error().empty()) co_return showError();
        entry.assetbundle = request->package();
        if (!entry.assetbundle) co_return showError();
        if (canLoadScene) {
            // This call only logs the scene paths. It is keepLoaded that holds on to the package,
            // which is not unloaded on this branch.
            LoadSceneMethod(*entry.assetbundle);
            engine().service<PackageDownloader>().keepLoaded(entry.assetbundle);
        } else {
            spawnTemplates(entry);
        }
        ++indexOfDownloadableFiles;
    }
}

void LoadAssetBundles::spawnTemplates(AssetBundleData& entry) {
    Log& log = engine().log();
    LoadedPackage& package = *entry.assetbundle;
    for (const std::string& name : entry.prefabName) {
        log.debug("PrefebName" + name);
        // A name the package lacks is logged and skipped, so one bad name does not stop the
        // remaining templates or the following packages.
        SceneObject* spawned = package.instantiate(name);
        if (!spawned) {
            log.warning("LoadAssetBundles: package \"" + package.name() + "\" has no template \"" + name +
                        "\"");
            continue;
        }
        log.debug("AssetBundleObj: " + spawned->name);
    }
    log.debug("BundleName: " + package.name());
    package.unload();
    // Drops the entry's share of the finished request. entry.assetbundle stays set, so a non-null
    // pointer there does not mean that the package is still loaded.
    entry.www.reset();
    log.debug(" Spawned");
}

void LoadAssetBundles::showError() {
    if (SceneObject* panel = errorDownloadDb.get()) panel->setActive(true);
}

void LoadAssetBundles::LoadSceneMethod(const LoadedPackage& assetBundle) {
    Log& log = engine().log();
    const auto& paths = assetBundle.scenePaths();
    log.debug(std::to_string(paths.size()));
    for (const std::string& path : paths) log.debug(path);
}

void LoadAssetBundles::onUpdate() {
    UiImage* bar = downloadProgress.get();
    // A missing or hidden bar ends the update here, so the percentage text also stands still
    // without it.
    if (!bar || !bar->object().activeInHierarchy()) return;
    // Once the last entry is done the index equals the list's size, which would be out of range
    // for the lookup below.
    if (indexOfDownloadableFiles < 0 || indexOfDownloadableFiles >= static_cast<int>(assetBundleData.size()))
        return;
    const auto& request = assetBundleData[static_cast<std::size_t>(indexOfDownloadableFiles)].www;
    if (!request) {
        engine().log().debug("Catch");
        return;
    }
    const float progress = request->progress();
    bar->fillAmount = progress;
    // Cut, not rounded: a progress of 0.376 gives 37, and 100 appears only when the progress
    // reaches 1. As shownPercent_ starts at -1, the first 0 is written too.
    const int percent = static_cast<int>(std::trunc(progress * 100.0f));
    // The text is rebuilt only when the number changes, so a steady download allocates nothing.
    if (UiText* label = downloadProgressText.get(); label && percent != shownPercent_) {
        label->text = std::to_string(percent) + "%";
        shownPercent_ = percent;
    }
}

// The routine has ended by the time an error is shown, so there is nothing left to resume: the
// scene is loaded again, and the component created with it starts from the first entry.
void LoadAssetBundles::ResumeDownLoad() {
    auto& scenes = engine().service<SceneManager>();
    scenes.load(scenes.activeSceneName());
}

void LoadAssetBundles::BtnContinue(const std::string& sceneName) {
    engine().service<SceneManager>().load(sceneName);
}

void LoadAssetBundles::BtnContinue(int sceneNumber) {
    engine().service<SceneManager>().load(sceneNumber);
}

} // namespace qf
