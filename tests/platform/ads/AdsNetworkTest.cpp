/*
 * Drives rewarded videos from loading to their end and compares the codes the handler receives, in
 * order. In these tests 3 means a video loaded, 4 that it was shown, 1 that it finished, 0 that it
 * was skipped, 5 that it could not be shown and -1 that loading failed. Readiness changes at once,
 * but codes arrive only when a frame runs, so a test has to run one before it looks at them.
 */
#include "platform/ads/AdsNetwork.h"

#include "platform/ui/EventSystem.h"
#include "support/EngineFixture.h"

#include <utility>
#include <vector>

namespace qf::test {

namespace {

class AdsNetworkTest : public EngineTest {
protected:
    void SetUp() override {
        install();
        ads.setRewardedVideoHandler([this](int code, const std::string&) { events.push_back(code); });
        ads.setVideoSeconds(2.0);
    }

    // Bound while the fixture is constructed, before SetUp() calls install(), so the engine must
    // offer the service from the start.
    AdsNetwork& ads = engine.service<AdsNetwork>();
    std::vector<int> events;
};

TEST_F(AdsNetworkTest, NothingIsReadyBeforeInitialiseThenAVideoLoads) {
    EXPECT_FALSE(ads.isRewardedVideoReady());
    ads.initialise();
    EXPECT_TRUE(ads.isRewardedVideoReady());
    EXPECT_TRUE(events.empty()); // events reach the handler on the main loop, in a frame
    frames(1);
    EXPECT_EQ(events, (std::vector<int>{3}));
}

TEST_F(AdsNetworkTest, AWatchedVideoShowsItsOverlayThenFinishesAndTheNextLoads) {
    ads.initialise();
    ads.showRewardedVideo();
    ASSERT_TRUE(ads.overlay());
    EXPECT_TRUE(ads.overlay()->activeInHierarchy());
    EXPECT_FALSE(ads.isRewardedVideoReady()); // one at a time
    // 1.9 s is still inside the 2 s video; the next 0.2 s take it to 2.1 s and past its end. The
    // closing 3 is the next video, loaded without another initialise().
    seconds(1.9);
    EXPECT_EQ(events, (std::vector<int>{3, 4}));
    seconds(0.2);
    EXPECT_EQ(events, (std::vector<int>{3, 4, 1, 3}));
    EXPECT_FALSE(ads.overlay()->activeInHierarchy());
    EXPECT_TRUE(ads.isRewardedVideoReady());
}

TEST_F(AdsNetworkTest, TheSkipButtonClosesTheVideoEarly) {
    ads.initialise();
    ads.showRewardedVideo();
    frames(1);
    SceneObject* skip = ads.overlay()->findChild("SkipButton");
    ASSERT_TRUE(skip);
    EXPECT_TRUE(engine.service<EventSystem>().click(*skip));
    frames(1);
    EXPECT_EQ(events, (std::vector<int>{3, 4, 0, 3}));
    // Longer than the whole 2 s video, so a finish that was still pending would have arrived.
    seconds(3.0); // no finish follows
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(AdsNetworkTest, TheOutcomeSettingChoosesWhatAVideoLeftRunningDoes) {
    struct Case {
        AdVideoOutcome outcome;
        std::vector<int> events;
    };
    for (const Case& c :
         {Case{AdVideoOutcome::Skip, {3, 4, 0, 3}}, Case{AdVideoOutcome::FailToShow, {3, 5, 3}}}) {
        // Both cases share one network, so the codes are cleared first. Each initialise() reports
        // a load again, which is the leading 3 in both lists.
        events.clear();
        ads.setOutcome(c.outcome);
        ads.initialise();
        frames(1);
        ads.showRewardedVideo();
        // Shorter than the 2 s video, so the skip has to come by itself before the natural end.
        seconds(1.5);
        EXPECT_EQ(events, c.events) << static_cast<int>(c.outcome);
    }
}

TEST_F(AdsNetworkTest, NotReadyOrFailingLoadsShowNothing) {
    ads.setReady(false);
    ads.initialise();
    EXPECT_FALSE(ads.isRewardedVideoReady());
    ads.showRewardedVideo();
    frames(1);
    EXPECT_EQ(events, (std::vector<int>{5}));
    EXPECT_FALSE(ads.overlay());
    events.clear();
    // No second initialise() is needed: becoming ready is enough to load a video.
    ads.setReady(true); // a video loads now
    frames(1);
    EXPECT_EQ(events, (std::vector<int>{3}));
    events.clear();
    ads.setLoadFails(true);
    // Even the video that had just loaded no longer counts as ready.
    EXPECT_FALSE(ads.isRewardedVideoReady());
    ads.initialise();
    frames(1);
    EXPECT_EQ(events, (std::vector<int>{-1}));
}

TEST_F(AdsNetworkTest, EveryCallIsRecordedWithItsValue) {
    ads.setUserConsent(false);
    ads.setUnderAgeOfConsent(true);
    ads.setDoNotSell(true);
    ads.setLogging(true);
    // The first entry comes from SetUp(). Its setVideoSeconds() call is not in the list, so that
    // one is not recorded.
    const std::vector<std::string> expected{"setRewardedVideoHandler", "setUserConsent=false",
                                            "setUnderAgeOfConsent=true", "setDoNotSell=true",
                                            "setLogging=true"};
    EXPECT_EQ(ads.calls(), expected);
    EXPECT_FALSE(ads.userConsent());
    EXPECT_TRUE(ads.underAgeOfConsent());
    EXPECT_TRUE(ads.doNotSell());
}

} // namespace

} // namespace qf::test
