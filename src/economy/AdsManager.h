#pragma once
// AdsManager: the persistent manager of the app's first scene. On the first launch it shows the
// consent prompt and holds the advertising SDK back until the player answers; afterwards it moves
// on to `nextSceneName`. It hands the stored answer to the SDK as three flags, starts it, shows
// rewarded videos on request and pays their reward when a video finishes, with a message through
// the generic popup. It also holds two page links and validates analytics event names.
//
//   if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedAd("cash", 500);

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string>

namespace qf {

class AdsManager : public Component {
public:
    std::string moreGamesLink;
    std::string PrivacyPolicyLink;
    Ref<SceneObject> adsConcentPopup; ///< the consent prompt; not below the manager's object
    std::string nextSceneName = "LoadNextScene";
    float timeToLoadNextScene = 3.0f; ///< seconds, on launches where consent was already answered
    bool dontShowDB = true;           ///< while true, the video events show no generic popups

    static inline ClassWide<std::string> _rewardType;
    static inline ClassWide<int> _reward;
    /// Whether the pending reward was paid already: a video pays at most once (see OnRewardedEvent).
    static inline ClassWide<bool> _rewardPaid{true};

    /// The cached manager if it still exists, else the first active one in the loaded scenes.
    static AdsManager* Instance();

    static void describe(TypeInfo<AdsManager>& t);

    void onCreate() override;
    void onStart() override;

    void AcceptConsent();
    void RejectConsent();
    void SetConsentYes();
    void LoadNextScene();
    void ResetDbShowBool();
    bool ShowRewardedAd(const std::string& rewardType, int reward);
    bool checkRewardedVideo();
    void LogEvent(const std::string& Information);
    /// The SDK's rewarded-video event handler.
    void OnRewardedEvent(int code, const std::string& error);

private:
    static inline ClassWide<Ref<AdsManager>> cached;

    void answerConsent(int answer);
    void payReward();
    void showPopup(const std::string& name, const std::string& heading, const std::string& description);
};

} // namespace qf
