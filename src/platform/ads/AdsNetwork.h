#pragma once
// AdsNetwork: the advertising SDK as the game sees it, played by a local simulation. Nothing here
// leaves the machine: readiness, load failures and what becomes of a shown video are settings of
// the service (scenarios: `ads-ready`, `ads-video`; play: `--ads`, `--ad-video`), and every SDK
// call is recorded for `expect ads-call`.
//
// A shown video is a full-screen overlay among the objects kept across loads, with a countdown
// and a skip button. Its events reach the registered handler on the main loop, in the Input stage
// of a frame: show success (4) when it appears, then finish (1) when the countdown runs out or
// close (0) when it is skipped. A video that fails to show gives show fail (5) and no overlay.
//
//   auto& ads = engine.service<AdsNetwork>();
//   ads.setRewardedVideoHandler([](int code, const std::string& error) { ... });
//   if (ads.isRewardedVideoReady()) ads.showRewardedVideo();

#include "platform/core/EngineService.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/Ref.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace qf {

class Engine;
class SceneObject;
class UiText;

/// The SDK's rewarded-video event codes.
enum class AdEvent : int {
    LoadFail = -1,
    Close = 0,
    Finish = 1,
    Click = 2,
    Loaded = 3,
    ShowSuccess = 4,
    ShowFail = 5
};

/// What the simulation makes of a shown video when the player does not skip it.
enum class AdVideoOutcome {
    Watch,      ///< the countdown runs out: finish
    Skip,       ///< skipped a second in: close
    FailToShow, ///< show fail, nothing shown
};

template <>
struct EnumTraits<AdVideoOutcome> {
    static constexpr std::array<EnumEntry<AdVideoOutcome>, 3> entries{{{"watch", AdVideoOutcome::Watch},
                                                                       {"skip", AdVideoOutcome::Skip},
                                                                       {"fail", AdVideoOutcome::FailToShow}}};
};

class AdsNetwork : public EngineService {
public:
    using Handler = std::function<void(int code, const std::string& error)>;

    explicit AdsNetwork(Engine& engine);
    ~AdsNetwork() override;

    // The SDK's operations, each recorded by name ("setUserConsent=true", "initialise").
    void setLogging(bool on);
    void initialise();
    void setUserConsent(bool consent);
    void setUnderAgeOfConsent(bool underAge);
    void setDoNotSell(bool doNotSell);
    bool isRewardedVideoReady();
    void showRewardedVideo();
    void setRewardedVideoHandler(Handler handler);

    // The simulation's settings.
    /// Whether a video is loaded once the SDK is initialised (true by default).
    void setReady(bool ready);
    /// When set, every load fails (load fail, -1) and no video is ever ready.
    void setLoadFails(bool fails);
    void setOutcome(AdVideoOutcome outcome) { outcome_ = outcome; }
    /// Length of a video, seconds of real time (5 by default).
    void setVideoSeconds(double seconds);
    double videoSeconds() const { return videoSeconds_; }

    /// Hands an event to the handler at once (the scenario's `ads-event`).
    void deliver(int code, const std::string& error = "");
    /// Skips the video on screen: it closes early.
    void skip();

    bool initialised() const { return initialised_; }
    bool showing() const { return showing_; }
    /// The consent flags as last set.
    bool userConsent() const { return userConsent_; }
    bool underAgeOfConsent() const { return underAge_; }
    bool doNotSell() const { return doNotSell_; }
    /// Every SDK call so far, in order.
    const std::vector<std::string>& calls() const { return calls_; }
    /// The video's overlay ("RewardedVideo" among the kept objects), active while a video shows;
    /// none before the first.
    SceneObject* overlay() const;

    /// Input: queued events reach the handler; the video's countdown runs on real time.
    void onFrame(FrameStage stage, double dt) override;

private:
    void record(std::string call) { calls_.push_back(std::move(call)); }
    void queue(AdEvent event, std::string error = "");
    void loadVideo();
    void endVideo(AdEvent event);
    void buildOverlay();
    void updateCountdown();

    Engine& engine_;
    Handler handler_;
    std::vector<std::pair<int, std::string>> queued_;
    std::vector<std::pair<int, std::string>> delivering_; ///< kept, so a quiet frame allocates nothing
    std::vector<std::string> calls_;
    AdVideoOutcome outcome_ = AdVideoOutcome::Watch;
    double videoSeconds_ = 5.0;
    double shownFor_ = 0.0;
    bool readySetting_ = true;
    bool loadFails_ = false;
    bool loaded_ = false;
    bool initialised_ = false;
    bool showing_ = false;
    bool userConsent_ = false;
    bool underAge_ = false;
    bool doNotSell_ = false;
    Ref<SceneObject> overlay_;
    Ref<UiText> countdown_;
};

} // namespace qf
