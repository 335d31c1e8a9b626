/*
 * Runs the consent step and the rewarded videos. On creation a stored answer leads straight to the
 * next scene; without one the manager switches itself off until AcceptConsent or RejectConsent
 * stores the answer and wakes it. Its start then passes the consent to the ads service and
 * connects the event handler. ShowRewardedAd records what is owed before the video is shown, and
 * the finish event pays it through payReward, so the request waits in class-wide fields between
 * the two calls.
 */
#include "economy/AdsManager.h"

#include "platform/ads/AdsNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AppServices.h"
#include "progress/Constants.h"
#include "ui/GenericPopup.h"

#include <algorithm>
#include <climits>

namespace qf {

namespace {
constexpr const char* consentKey = "isConsentYes";
constexpr double answerToNextScene = 1.0; ///< seconds from the consent answer to the next scene
constexpr double popupGuardSeconds = 3.0;

/// a + b held to the int range, as the store's other adding writers do.
int addHeld(int a, int b) {
    // Adds in long long, as the int sum could overflow before the clamp: 2147483600 + 100 gives
    // 2147483647.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

// For the log only; OnRewardedEvent decides by the number itself.
const char* eventName(int code) {
    switch (code) {
    case -1:
        return "load fail";
    case 0:
        return "close";
    case 1:
        return "finish";
    case 2:
        return "click";
    case 3:
        return "loaded";
    case 4:
        return "show success";
    case 5:
        return "show fail";
    default:
        return "unknown";
    }
}
} // namespace

// An empty or dead reference leads to a fresh search, so a search that found nothing is repeated
// on the next call.
AdsManager* AdsManager::Instance() {
    Ref<AdsManager>& known = cached.get();
    if (AdsManager* m = known.get()) return m;
    AdsManager* found = Engine::current().findComponent<AdsManager>();
    known = Ref<AdsManager>(found);
    return found;
}

void AdsManager::describe(TypeInfo<AdsManager>& t) {
    t.field("moreGamesLink", &AdsManager::moreGamesLink);
    t.field("PrivacyPolicyLink", &AdsManager::PrivacyPolicyLink);
    t.field("adsConcentPopup", &AdsManager::adsConcentPopup);
    t.field("nextSceneName", &AdsManager::nextSceneName);
    t.field("timeToLoadNextScene", &AdsManager::timeToLoadNextScene);
    t.field("dontShowDB", &AdsManager::dontShowDB);
    t.classField("_rewardType", AdsManager::_rewardType);
    t.classField("_reward", AdsManager::_reward);
    t.classField("_rewardPaid", AdsManager::_rewardPaid);
    t.handler("AcceptConsent", &AdsManager::AcceptConsent);
    t.handler("RejectConsent", &AdsManager::RejectConsent);
    t.handler("SetConsentYes", &AdsManager::SetConsentYes);
    t.handler("LoadNextScene", &AdsManager::LoadNextScene);
    t.handler("ResetDbShowBool", &AdsManager::ResetDbShowBool);
    t.handler("ShowRewardedAd", &AdsManager::ShowRewardedAd);
    t.handler("checkRewardedVideo", &AdsManager::checkRewardedVideo);
    t.handler("LogEvent", &AdsManager::LogEvent);
    t.handler("OnRewardedEvent", &AdsManager::OnRewardedEvent);
}

void AdsManager::onCreate() {
    const bool answered = engine().prefs().hasKey(consentKey);
    if (SceneObject* prompt = adsConcentPopup.get()) prompt->setActive(!answered);
    if (answered) invoke(&AdsManager::LoadNextScene, timeToLoadNextScene);
    // Inactive, the manager waits for the answer before it starts the SDK (onStart).
    object().setActive(answered);
    engine().app().setScreenSleepTimeout(-1);
    engine().keepAcrossLoads(object());
    // Popups stay off for the first three seconds: showPopup drops them until ResetDbShowBool
    // runs.
    dontShowDB = true;
    invoke(&AdsManager::ResetDbShowBool, popupGuardSeconds);
}

void AdsManager::onStart() {
    // Consent goes in before initialise, so the SDK starts with the player's answer known.
    SetConsentYes();
    auto& ads = engine().service<AdsNetwork>();
    ads.setLogging(true);
    ads.initialise();
    // The handler holds a reference instead of the bare pointer, so an event arriving after the
    // component is gone is ignored.
    Ref<AdsManager> self(this);
    ads.setRewardedVideoHandler([self](int code, const std::string& error) {
        if (AdsManager* m = self.get()) m->OnRewardedEvent(code, error);
    });
}

void AdsManager::AcceptConsent() {
    answerConsent(1);
}

void AdsManager::RejectConsent() {
    answerConsent(0);
}

// The answer is stored before the object wakes, because onStart reads it back through
// SetConsentYes. Either answer creates the key, so a later run finds it in onCreate and does not
// prompt again.
void AdsManager::answerConsent(int answer) {
    engine().prefs().setInt(consentKey, answer);
    object().setActive(true);
    // The prompt stays up until the next scene replaces this one.
    invoke(&AdsManager::LoadNextScene, answerToNextScene);
}

// A single stored number sets the three flags: only 1 counts as consent, and a missing key reads
// as 0, the same as a refusal.
void AdsManager::SetConsentYes() {
    const bool yes = engine().prefs().getInt(consentKey, 0) == 1;
    auto& ads = engine().service<AdsNetwork>();
    ads.setUserConsent(yes);
    ads.setUnderAgeOfConsent(!yes);
    ads.setDoNotSell(!yes);
}

void AdsManager::LoadNextScene() {
    engine().service<SceneManager>().load(nextSceneName);
}

void AdsManager::ResetDbShowBool() {
    dontShowDB = false;
}

// The request must be in place before the video is shown, since payReward reads it when the finish
// event comes. It replaces the former one even when no video is ready and the method returns
// false.
bool AdsManager::ShowRewardedAd(const std::string& rewardType, int reward) {
    _rewardType = rewardType;
    _reward = reward;
    _rewardPaid = false;
    if (!checkRewardedVideo()) return false;
    engine().service<AdsNetwork>().showRewardedVideo();
    return true;
}

bool AdsManager::checkRewardedVideo() {
    if (engine().service<AdsNetwork>().isRewardedVideoReady()) return true;
    engine().log().debug("ads: no rewarded video is cached yet");
    return false;
}

void AdsManager::LogEvent(const std::string& Information) {
    if (Information.find(' ') != std::string::npos)
        engine().log().error("There is space in information string remove it/n " + Information);
    if (Information.size() >= 30)
        engine().log().error("Length of information string is heigh short it down to 29 characters./n " +
                             Information);
}

void AdsManager::OnRewardedEvent(int code, const std::string& error) {
    engine().log().debug(std::string("ads: rewarded video event ") + eventName(code) + " (" +
                         std::to_string(code) + "), error \"" + error + "\"");
    // Load events, -1 and 3, need no action beyond the log line above.
    switch (code) {
    case 0:
        if (!dontShowDB) showPopup("fail", "OOPS", "you skipped the ad, watch complete ad to get reward");
        engine().log().debug("The ad was skipped before reaching the end.");
        engine().log().debug("ads: rewarded video closed");
        break;
    case 1:
        payReward();
        engine().log().debug("The ad was successfully shown.");
        break;
    case 2:
        engine().log().debug("ads: rewarded video clicked");
        break;
    case 4:
        engine().log().debug("ads: rewarded video shown");
        break;
    case 5:
        if (!dontShowDB) showPopup("fail", "oops", "ad is not available please try again later");
        engine().log().debug("ads: rewarded video failed to show: " + error);
        break;
    default:
        break;
    }
}

// A finish pays the reward asked for by the last ShowRewardedAd, once: a second finish without a
// new request pays nothing (the SDK may report a finish twice; paying twice would hand out cash
// for one video).
void AdsManager::payReward() {
    if (_rewardPaid.get()) {
        engine().log().warning("ads: a finished video without a new request pays nothing");
        return;
    }
    // Set before the type is looked at, so a request of an unknown type is used up as well and
    // pays nothing.
    _rewardPaid = true;
    const std::string type = _rewardType.get();
    const int amount = _reward.get();
    PrefStore& prefs = engine().prefs();
    const std::string paidLine = "Set Reward here and uncomment this : Reward = " + std::to_string(amount);
    const std::string added = std::to_string(amount) + " cash has been added";
    if (type == "cash") {
        showPopup("complete", "Congratulations", added);
        engine().log().debug(paidLine);
        Constants::Cash(addHeld(Constants::Cash(), amount));
    } else if (type == "gold") {
        prefs.setInt("Coins", addHeld(prefs.getInt("Coins", 0), amount));
        showPopup("complete", "Congratulations", added);
        engine().log().debug(paidLine);
    } else if (type == "cashandgold") {
        // This type pays fixed sums, 50 to Coins and 300 to Cash, whatever amount was asked for,
        // and shows no popup.
        prefs.setInt("Coins", addHeld(prefs.getInt("Coins", 0), 50));
        Constants::Cash(addHeld(Constants::Cash(), 300));
        engine().log().debug(paidLine);
    }
}

void AdsManager::showPopup(const std::string& name, const std::string& heading,
                           const std::string& description) {
    // Payment does not depend on this: inside the guard time, or with no popup to be found, the
    // message is dropped while payReward still adds the sum.
    if (dontShowDB) return;
    if (GenericPopup* popup = GenericPopup::instance.get().get())
        popup->ShowPopup(name, heading, description, false);
}

} // namespace qf
