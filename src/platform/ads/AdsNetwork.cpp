/*
 * Simulates rewarded videos with two flags, loaded_ and showing_, and a queue of events. Nothing
 * loads before initialise; after that a show uses up the loaded video, and endVideo or a failed
 * show tries to load the next. The methods that change this state only queue their events, and
 * onFrame runs the countdown and then passes the queue to the handler, so the game is not called
 * back from inside its own call to showRewardedVideo.
 */
#include "platform/ads/AdsNetwork.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

#include <cmath>

namespace qf {

namespace {
constexpr double skipAfter = 1.0; ///< seconds: when the Skip outcome presses skip by itself

std::string flag(bool on) {
    return on ? "true" : "false";
}

UiRect& placed(SceneObject& o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

UiText& label(SceneObject& o, std::string text, float size) {
    auto& t = o.addComponent<UiText>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = TextAlignment::MiddleCenter;
    t.colour = Colour{1.0f, 1.0f, 1.0f, 1.0f};
    return t;
}
} // namespace

AdsNetwork::AdsNetwork(Engine& engine) : engine_(engine) {}

AdsNetwork::~AdsNetwork() = default;

void AdsNetwork::setLogging(bool on) {
    record("setLogging=" + flag(on));
}

void AdsNetwork::initialise() {
    record("initialise");
    initialised_ = true;
    loadVideo();
}

void AdsNetwork::setUserConsent(bool consent) {
    record("setUserConsent=" + flag(consent));
    userConsent_ = consent;
}

void AdsNetwork::setUnderAgeOfConsent(bool underAge) {
    record("setUnderAgeOfConsent=" + flag(underAge));
    underAge_ = underAge;
}

void AdsNetwork::setDoNotSell(bool doNotSell) {
    record("setDoNotSell=" + flag(doNotSell));
    doNotSell_ = doNotSell;
}

bool AdsNetwork::isRewardedVideoReady() {
    record("isRewardedVideoReady");
    return loaded_ && !showing_;
}

void AdsNetwork::showRewardedVideo() {
    record("showRewardedVideo");
    // A refused show is still answered with an event, and a video already on screen plays on
    // undisturbed.
    if (!loaded_ || showing_) {
        queue(AdEvent::ShowFail, "no video is loaded");
        return;
    }
    // Used up before the outcome is looked at, so a failed show costs the video too: by default
    // the handler gets ShowFail, then Loaded for the next one.
    loaded_ = false;
    if (outcome_ == AdVideoOutcome::FailToShow) {
        queue(AdEvent::ShowFail, "the video could not be shown");
        loadVideo();
        return;
    }
    showing_ = true;
    shownFor_ = 0.0;
    if (!overlay_.get()) buildOverlay();
    overlay_.get()->setActive(true);
    // Writes the full length now; otherwise the label would keep the previous video's last count
    // until the next frame.
    updateCountdown();
    queue(AdEvent::ShowSuccess);
}

void AdsNetwork::setRewardedVideoHandler(Handler handler) {
    record("setRewardedVideoHandler");
    handler_ = std::move(handler);
}

// Turning this off withdraws a loaded video without any event. A video on screen plays to its end,
// but none is loaded after it.
void AdsNetwork::setReady(bool ready) {
    readySetting_ = ready;
    if (!ready)
        loaded_ = false;
    else if (initialised_ && !showing_ && !loaded_)
        loadVideo();
}

void AdsNetwork::setLoadFails(bool fails) {
    loadFails_ = fails;
    if (fails) loaded_ = false;
}

// NaN, infinity, zero and negative lengths become 5. A new length also applies to a video already
// running, since onFrame reads it afresh.
void AdsNetwork::setVideoSeconds(double seconds) {
    videoSeconds_ = std::isfinite(seconds) && seconds > 0.0 ? seconds : 5.0;
}

// With no handler set the event is dropped, queued ones included, as onFrame delivers through
// here.
void AdsNetwork::deliver(int code, const std::string& error) {
    if (handler_) handler_(code, error);
}

void AdsNetwork::skip() {
    if (showing_) endVideo(AdEvent::Close);
}

SceneObject* AdsNetwork::overlay() const {
    return overlay_.get();
}

void AdsNetwork::queue(AdEvent event, std::string error) {
    queued_.emplace_back(static_cast<int>(event), std::move(error));
}

// Failure is tested before readiness, so failing loads report LoadFail even when setReady(false)
// is in force; being merely not ready gives no event.
void AdsNetwork::loadVideo() {
    if (loadFails_) {
        queue(AdEvent::LoadFail, "no video could be loaded");
        return;
    }
    if (!readySetting_) return;
    loaded_ = true;
    queue(AdEvent::Loaded);
}

// The end event is queued before the next load, so the handler hears Finish or Close ahead of
// Loaded.
void AdsNetwork::endVideo(AdEvent event) {
    showing_ = false;
    if (SceneObject* o = overlay_.get()) o->setActive(false);
    queue(event);
    loadVideo();
}

void AdsNetwork::onFrame(FrameStage stage, double) {
    if (stage != FrameStage::Input) return;
    if (showing_) {
        // Unscaled time keeps the countdown going when the game's time scale is 0; the dt passed
        // in is not used.
        shownFor_ += engine_.clock().unscaledDeltaTime();
        // The slack absorbs rounding, as fifty steps of 0.1 s can sum to just under 5. Finish is
        // tested first, so with the Skip outcome a video of 1 s or less still finishes.
        if (shownFor_ >= videoSeconds_ - 1e-9)
            endVideo(AdEvent::Finish);
        else if (outcome_ == AdVideoOutcome::Skip && shownFor_ >= skipAfter - 1e-9)
            endVideo(AdEvent::Close);
        else
            updateCountdown();
    }
    // Tested after the countdown, so an end reached in this frame is delivered in this frame.
    if (queued_.empty()) return;
    // A handler may queue more (a new show): those wait for the next frame.
    delivering_.swap(queued_);
    for (auto& [code, error] : delivering_) deliver(code, error);
    delivering_.clear();
}

void AdsNetwork::updateCountdown() {
    if (UiText* t = countdown_.get()) {
        // Rounds up, so 4.2 s left reads 5 and the last number shown is 1. The slack stops
        // 3.0000000001 from reading 4.
        const int left = static_cast<int>(std::ceil(videoSeconds_ - shownFor_ - 1e-9));
        t->text = "Reward in " + std::to_string(left) + " s";
    }
}

// The overlay is built in code the first time a video shows: it belongs to the simulated network,
// not to any scene, and lives (hidden between videos) among the kept objects, so that it covers
// whatever scene is loaded.
void AdsNetwork::buildOverlay() {
    SceneObject& root = engine_.createObject("RewardedVideo", &engine_.keptRoot());
    root.addComponent<Canvas>();
    // Full screen and taking every press, so nothing of the game under it can be reached.
    SceneObject& backdrop = engine_.createObject("Backdrop", &root);
    placed(backdrop, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop.addComponent<UiImage>().colour = Colour{0.03f, 0.04f, 0.08f, 1.0f};

    SceneObject& title = engine_.createObject("Title", &root);
    placed(title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {900, 80});
    label(title, "A word from our sponsors", 44.0f).colour = Colour{0.95f, 0.72f, 0.29f, 1.0f};

    SceneObject& note = engine_.createObject("Note", &root);
    placed(note, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {900, 50});
    label(note, "This is the game's own stand-in for a video; no network is used.", 24.0f);

    SceneObject& countdown = engine_.createObject("Countdown", &root);
    placed(countdown, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {600, 50});
    countdown_ = Ref<UiText>(&label(countdown, "", 30.0f));

    SceneObject& skipButton = engine_.createObject("SkipButton", &root);
    placed(skipButton, {1, 1}, {1, 1}, {-130, -60}, {200, 64});
    skipButton.addComponent<UiImage>().colour = Colour{0.24f, 0.43f, 0.62f, 1.0f};
    skipButton.addComponent<UiButton>().addListener([this] { skip(); });
    SceneObject& caption = engine_.createObject("Caption", &skipButton);
    placed(caption, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label(caption, "Skip", 26.0f);

    // showRewardedVideo builds the overlay only while this reads none, so later videos reuse the
    // same objects.
    overlay_ = Ref<SceneObject>(&root);
}

} // namespace qf
