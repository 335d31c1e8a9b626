#pragma once
// LoadAssetBundles: fetches the scene's list of content packages one after another when it is
// created, each through the package cache under a version number, and then either spawns the
// listed object templates of each package into the scene (unloading the package, keeping the
// copies) or, with canLoadScene, keeps every package loaded so that its scenes open by name.
// It shows which package is being fetched (2/3), the download's bar and percentage, the error
// panel at the first failure (the routine ends there) and, at the end, the continue button or the
// removal of the loading overlay. Retry reloads the scene; continue opens a scene by name or index.
//
// Cache versions: the package at index i uses version × i, except the first, which uses
// `version` itself. With the plain product the first package would always be cached under 0, so
// raising `version` could never ship a changed first package; the others keep their numbers, so
// packages already cached under them are still found.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qf {

class LoadedPackage;
class PackageRequest;
class UiImage;
class UiText;

class LoadAssetBundles : public Component {
public:
    struct AssetBundleData {
        std::string bundleName;
        std::string url;
        std::vector<std::string> prefabName;
        /// The package file's SHA-256 as the list knows it (64 hex digits), or empty: not checked.
        std::string sha256;
        std::shared_ptr<LoadedPackage> assetbundle; ///< set once its download has completed
        std::shared_ptr<PackageRequest> www;        ///< the cached download of this package

        static void describe(TypeInfo<AssetBundleData>& t);
    };

    int version = 5;
    Ref<SceneObject> errorDownloadDb;
    Ref<UiImage> downloadProgress;
    Ref<UiText> downloadProgressText;
    bool showContinue = false;
    Ref<SceneObject> continueButtonSplash;
    Ref<UiText> countText;
    std::vector<AssetBundleData> assetBundleData;
    Ref<SceneObject> loadingObjGameplay;
    bool canLoadScene = false;
    int indexOfDownloadableFiles = 0;
    bool removeCache = false;

    static void describe(TypeInfo<LoadAssetBundles>& t);

    void onCreate() override;
    void onUpdate() override;

    Routine GetAssetBundle();
    void LoadSceneMethod(const LoadedPackage& assetBundle);
    void ResumeDownLoad();
    void BtnContinue(const std::string& sceneName);
    void BtnContinue(int sceneNumber);

    /// The cache version of the package at `index`.
    std::int64_t cacheVersion(int index) const;

private:
    void showError();
    void spawnTemplates(AssetBundleData& entry);
    int shownPercent_ = -1;
};

} // namespace qf
