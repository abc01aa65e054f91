/*
 * Exercises the engine's services on their own: analytics, ads, notifications, device queries and
 * the module that owns them. Services that write files get a new temporary folder, and the tests
 * read the files back or start a second service on the same folder to see what was kept. Time is
 * passed in by hand, through update calls or a replaced clock, so no test waits for real time. Ad
 * results arrive through subscribed callbacks that count them.
 */
#include "engine/core/world.h"
#include "engine/services/device.h"
#include "engine/services/services_module.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <random>

using namespace eng;

namespace {

// The random suffix keeps runs apart, and removing the folder before creating it makes sure it is
// empty even if the name was used before.
std::filesystem::path freshDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("services-") + name + "-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Parses one JSON value per line. A file that cannot be opened gives an empty list, while a
// malformed line throws and fails the test.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// fireTime is on the same scale as the time given to update. A repeat of 0 makes a notification
// that is delivered once and then dropped.
Notification note(const char* title, double fireTime, double repeat = 0.0) {
    Notification n;
    n.title = title;
    n.text = "come back";
    n.fireTime = fireTime;
    n.repeatInterval = repeat;
    n.largeIcon = "icon_0";
    return n;
}

}  // namespace

TEST(Analytics, EachEventIsOneLineOnDiskAtOnce) {
    const auto dir = freshDir("analytics");
    Analytics a;
    a.now = [] { return 1000.5; };
    a.initialize(dir, "game-key", "secret-key", true);
    ASSERT_TRUE(a.enabled());
    a.progressionEvent(ProgressionStatus::Start, "On Mode Selection ");
    auto lines = readLines(dir / "analytics.jsonl");  // readable before anything else happens
    // The service is still alive and has not been told to flush, so the line must have been
    // written by the call itself.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["status"], "Start");
    EXPECT_EQ(lines[0]["text"], "On Mode Selection ") << "texts are kept exactly, trailing blank included";
    a.progressionEvent(ProgressionStatus::Complete, "Mode :  2  Selected");
    EXPECT_EQ(readLines(dir / "analytics.jsonl").size(), 2u);
}

TEST(Analytics, StaysOffWhenDisabledOrWithoutKeys) {
    const auto dir = freshDir("analytics-off");
    // The two cases each lack one condition: a key without permission, then permission without
    // keys. The event sent afterwards must not even create the log file.
    for (auto [enabled, key] : {std::pair{false, "k"}, std::pair{true, ""}}) {
        Analytics a;
        a.initialize(dir, key, key, enabled);
        EXPECT_FALSE(a.enabled());
        a.progressionEvent(ProgressionStatus::Start, "Splash");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));
}

TEST(Ads, LocalInterstitialShowsASkippablePanelThenReportsShown) {
    World world;
    AdService ads(world, "local", "key");
    int shown = 0, failed = 0;
    // Adds one only for placement 4, so a report for another placement would leave the count
    // unchanged.
    ads.interstitialShown.subscribe([&](int placement) { shown += placement == 4; });
    ads.interstitialFailed.subscribe([&](int) { ++failed; });
    EXPECT_FALSE(ads.isInterstitialAvailable(4)) << "nothing before a load";
    // Showing without a load reports a failure, so a caller waiting for a result still gets one.
    ads.showInterstitial(4);
    EXPECT_EQ(failed, 1);
    ads.loadInterstitial();
    ASSERT_TRUE(ads.isInterstitialAvailable(4));
    ads.showInterstitial(4);
    // The close button starts hidden, so it is found through its parent.
    Transform* closeT = world.find("AdOverlay")->transform().find("Interstitial/Close");
    ASSERT_NE(closeT, nullptr);
    SceneObject* close = &closeT->object();
    EXPECT_FALSE(close->activeSelf()) << "no skip in the first seconds";
    world.clock().setTimeScale(0.f);  // the game is frozen behind the ad
    // 130 frames are about 2.17 s, enough for the close button to appear. With the time scale at
    // 0, the panel has to count the time passed to update and not game time.
    for (int i = 0; i < 130; ++i) {
        world.runFrame(1.0 / 60, 1.0 / 60);
        ads.update(1.f / 60);
    }
    EXPECT_TRUE(close->activeSelf());
    // Reaches the button as the last component on the object and presses it by operation name, so
    // a component added after it would break this lookup.
    static_cast<Component*>(close->components().back().get())->call("Press");
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(ads.isInterstitialAvailable(4)) << "one load, one show";
}

TEST(Ads, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    World world;
    AdService ads(world, "local", "key");
    int rewards = 0;
    const auto id = ads.rewardedCompleted.subscribe([&] { ++rewards; });
    ads.loadRewardedVideo();
    ads.showRewardedVideo(1);
    // This close button is found by its path right after the start, and pressing it ends the video
    // early without a reward.
    SceneObject* skip = world.find("AdOverlay/RewardedVideo/Close");
    ASSERT_NE(skip, nullptr);
    static_cast<Component*>(skip->components().back().get())->call("Press");
    EXPECT_EQ(rewards, 0) << "a skipped video pays nothing";

    // The skipped video used up its load, so another is loaded before the second showing.
    ads.loadRewardedVideo();
    ads.showRewardedVideo(27);
    // 299 frames come to 4.98 s and must not pay; two more frames' time brings it to 5.02 s, which
    // does. The later 10 s check that the reward is not repeated.
    for (int i = 0; i < 299; ++i) ads.update(1.f / 60);
    EXPECT_EQ(rewards, 0);
    ads.update(2.f / 60);
    EXPECT_EQ(rewards, 1);
    ads.update(10.f);
    EXPECT_EQ(rewards, 1) << "once";
    ads.rewardedCompleted.unsubscribe(id);
}

TEST(Ads, TheNoAdsProviderKeepsTheGameGoing) {
    World world;
    AdService ads(world, "none", "");
    int failed = 0, rewards = 0;
    ads.interstitialFailed.subscribe([&](int) { ++failed; });
    ads.rewardedCompleted.subscribe([&] { ++rewards; });
    ads.loadInterstitial();
    ads.loadRewardedVideo();
    EXPECT_FALSE(ads.isInterstitialAvailable(1));
    EXPECT_FALSE(ads.isRewardedVideoAvailable(1));
    // With no provider the interstitial still reports failure, so the game can move on, while the
    // rewarded video pays nothing.
    ads.showInterstitial(1);
    ads.showRewardedVideo(1);
    ads.showBanner(1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_EQ(AdService::instance(), &ads);
}

TEST(Ads, BannerShowsAndHides) {
    World world;
    AdService ads(world, "local", "");
    ads.showBanner(1);
    EXPECT_TRUE(ads.bannerVisible());
    ads.hideBanner();
    EXPECT_FALSE(ads.bannerVisible());
    ads.showBanner(1);
    EXPECT_TRUE(ads.bannerVisible());
}

TEST(Notifications, DueOnesAreDeliveredRepeatsKeepTheirRhythmAndAllSurviveARestart) {
    const auto dir = freshDir("notify");
    std::vector<std::string> delivered;
    {
        // The inner scope destroys the first service before the next one reads the folder, as a
        // restart would.
        NotificationService n;
        n.initialize(dir);
        n.deliver = [&](const Notification& x) { delivered.push_back(x.title); };
        EXPECT_EQ(n.send(note("Lost", 10), "nowhere"), 0) << "an unknown channel is refused";
        // The channel has to be registered before anything is sent to it; the send above was
        // refused with id 0 and left nothing scheduled.
        n.registerChannel({"24", "Default Channel", NotificationImportance::High, "Generic notifications"});
        n.send(note("Once", 100.0), "24");
        n.send(note("Daily", 200.0, 86460.0), "24");
        n.update(99.0);
        EXPECT_TRUE(delivered.empty());
        // 150 lies between the two fire times, so only "Once" is due.
        n.update(150.0);
        EXPECT_EQ(delivered, std::vector<std::string>{"Once"});
    }
    NotificationService again;
    again.initialize(dir);
    again.deliver = [&](const Notification& x) { delivered.push_back(x.title); };
    // The delivered single notification is gone from disk, while the repeating one and its channel
    // are restored.
    ASSERT_EQ(again.scheduled().size(), 1u);
    ASSERT_EQ(again.channels().size(), 1u);
    // The time is 259585, so the firings at 200, 86660, 173120 and 259580 have all passed, yet
    // just one delivery is made.
    again.update(200.0 + 3 * 86460.0 + 5);  // away for three days: fires once
    EXPECT_EQ(delivered, (std::vector<std::string>{"Once", "Daily"}));
    // The next time is counted from the original schedule and not from the late delivery: 346040,
    // where adding the interval to the current time would give 346045.
    EXPECT_DOUBLE_EQ(again.scheduled()[0].fireTime, 200.0 + 4 * 86460.0);
    again.cancelAll();
    NotificationService third;
    // The earlier service still exists here, so cancelAll must have written the empty schedule at
    // once and not on destruction.
    third.initialize(dir);
    EXPECT_TRUE(third.scheduled().empty());
}

TEST(Notifications, ACorruptFileStartsEmpty) {
    const auto dir = freshDir("notify-bad");
    std::ofstream(dir / "notifications.json") << "{ not json";
    NotificationService n;
    // Unreadable JSON must not throw out of initialize; the service starts with nothing scheduled.
    n.initialize(dir);
    EXPECT_TRUE(n.scheduled().empty());
}

TEST(Device, OnlyPlainWebLinksAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme has to stand at the very start, so a leading dash is refused, as are a blank or a
    // line break inside the link and an empty text.
    for (Case c : {Case{"https://example.org/privacy", true}, {"http://example.org", true},
                   {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"https://a b", false},
                   {"https://x\n--arg", false}, {"-https://x", false}, {"", false}})
        EXPECT_EQ(Device::isSafeWebLink(c.url), c.ok) << c.url;
    // openUrl applies the refusal itself and returns false, so callers need not check the link
    // first.
    EXPECT_FALSE(Device::openUrl("file:///etc/passwd"));
    EXPECT_FALSE(Device::hasGyroscope());
}

TEST(ServicesModule, ReadsBuildSettingsAndStartsServices) {
    World world;
    const auto dir = freshDir("module");
    ServicesModule& s = ServicesModule::of(world);
    s.initialize(dir);
    EXPECT_FALSE(s.settings().productName.empty());
    // initialize leaves ads uncreated; startAds creates the service and makes it the global
    // instance, and stopAds clears that instance again. Code using AdService::instance() must
    // therefore expect null before and after.
    EXPECT_EQ(s.ads(), nullptr) << "ads wait for consent";
    s.startAds();
    ASSERT_NE(s.ads(), nullptr);
    EXPECT_EQ(AdService::instance(), s.ads());
    s.stopAds();
    EXPECT_EQ(AdService::instance(), nullptr);
}
