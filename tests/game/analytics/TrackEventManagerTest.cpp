// The first day's milestones on the real store, across restarts of the app: play time, the
// next-day return, the advert counts and the milestones of players under 18.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/analytics/AdjustConstants.h"
#include "game/analytics/AdjustWrapper.h"
#include "game/analytics/RecordingSink.h"
#include "game/analytics/TrackEventManager.h"
#include "game/flow/GameContent.h"
#include "game/flow/StoreKeys.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Plays through days of use in moments: a manual clock stands in for the wall clock, and a store
// on disk keeps the milestones while the runtime is torn down and rebuilt. Start opens the store,
// binds it and creates the manager. Play moves clock and frames together, and Away moves the clock
// alone. The recording sink outlives the restarts, so Sent counts events over the whole test and
// exposes any milestone that is sent again. Stop must run before the store is reopened, and Start
// sees to that itself.
class TrackEventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep the directories apart when tests run in
        // parallel, and leftovers from an earlier run are removed.
        dir = fs::temp_directory_path() / ("deepisle-track-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
        AdjustConstants::Reset();
        sink = std::make_shared<RecordingSink>();
        AdjustWrapper::SetSink(sink);
        // The first start is at ten in the morning, so the tests can cross midnight before a full
        // day has passed.
        clock = std::make_shared<engine::ManualClock>(engine::DateTime{2026, 5, 4, 10, 0, 0, 0});
        engine::WallClock::Install(clock);
    }
    void TearDown() override {
        Stop();
        AdjustWrapper::Reset();
        engine::WallClock::Install(std::make_shared<engine::SystemClock>());
        fs::remove_all(dir);
    }
    // Starts the app on the store in `dir`.
    TrackEventManager& Start() {
        Stop();
        std::string error;
        store = engine::PrefsStore::Open(dir, &error);
        EXPECT_TRUE(store) << error;
        engine::Prefs::Bind(store.get());
        rt = std::make_unique<engine::Runtime>();
        // The manager is fetched only once the store is bound and the runtime exists, and the tick
        // lets it start before a test uses it.
        TrackEventManager& manager = *TrackEventManager::Instance();
        rt->Tick(0.02f);
        return manager;
    }
    void Stop() {
        if (rt) {
            // The runtime quits while the store is still bound. Unbinding then comes before the
            // store is destroyed, because Bind was given a bare pointer.
            rt->Quit();
            rt.reset();
        }
        engine::Prefs::Bind(nullptr);
        store.reset();
    }
    // Plays on for `seconds` in steps of one second.
    void Play(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The clock moves before the frame, so a check against the wall time agrees with the
            // play time added by the same tick.
            clock->Advance(1.0);
            rt->Tick(1.0f);
        }
    }
    void Away(double hours) { clock->Advance(hours * 3600.0); }
    size_t Sent(const char* name) const { return sink->Count("adjust", name); }

    fs::path dir;
    std::unique_ptr<engine::PrefsStore> store;
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<engine::ManualClock> clock;
    std::shared_ptr<RecordingSink> sink;
};

}  // namespace

TEST_F(TrackEventManagerTest, PlayTimeMilestonesAreSentOnceAndCountedAcrossRestarts) {
    Start();
    // Ten minutes stay below the first milestone. After the restart 320 s more make about 920 s,
    // past the 900 s of play15min. A further 30 and 900 s give about 1850 s, past 1800 but short
    // of the 2700 s of play45min.
    Play(600);
    EXPECT_EQ(Sent("play15min"), 0u);
    Stop();
    Away(1);
    TrackEventManager& second = Start();
    // The tolerance allows for the start-up ticks and for a little time not yet saved at the stop.
    EXPECT_NEAR(second.playedTimeSeconds, 600.0, 5.0) << "the stored play time carries over";
    Play(320);
    EXPECT_EQ(Sent("play15min"), 1u);
    EXPECT_EQ(engine::Prefs::GetInt("play15min"), 1);
    Stop();
    Start();
    Play(30);
    EXPECT_EQ(Sent("play15min"), 1u) << "its key holds 1 after the restart";
    Play(900);
    EXPECT_EQ(Sent("play30min"), 1u);
    EXPECT_EQ(Sent("play45min"), 0u);
}

TEST_F(TrackEventManagerTest, PlayTimeStopsGrowingADayAfterTheFirstStart) {
    Start();
    Play(60);
    Stop();
    Away(24);
    TrackEventManager& later = Start();
    const double before = later.playedTimeSeconds;
    // These 3000 s would pass three milestones if they counted. The total is compared exactly, so
    // not even one frame may be added.
    Play(3000);
    EXPECT_EQ(later.playedTimeSeconds, before);
    EXPECT_EQ(Sent("play15min"), 0u);
}

TEST_F(TrackEventManagerTest, TheNextDayReturnFiresOnTheDayAfterOnly) {
    Start();
    EXPECT_EQ(engine::Prefs::GetString(StoreKeys::SecondDayUserLogin), "2026-05-04");
    Stop();
    // Ten in the morning plus 14 hours is midnight, so the calendar date has changed although a
    // full day has not gone by. The return is judged by date and not by hours elapsed.
    Away(14);  // the next morning
    Start();
    EXPECT_EQ(Sent("second_stay"), 1u);
    EXPECT_EQ(engine::Prefs::GetString(StoreKeys::SecondDayUserLogin), "2026-05-05");
    Stop();
    // Skipping a day sends nothing and leaves the stored date alone, so later starts do not count
    // as a next-day return either.
    Away(48);  // two days later
    Start();
    EXPECT_EQ(Sent("second_stay"), 1u);
    EXPECT_EQ(engine::Prefs::GetString(StoreKeys::SecondDayUserLogin), "2026-05-05") << "the stored day stays";
    Stop();
    Away(1);  // same day again
    Start();
    EXPECT_EQ(Sent("second_stay"), 1u);
}

TEST_F(TrackEventManagerTest, AdvertCountsOfTheFirstDayAcrossRestarts) {
    // A pointer is used because each restart builds a new manager, and the old one goes with its
    // runtime.
    TrackEventManager* m = &Start();
    for (int i = 0; i < 4; ++i) m->ShowRV();
    Stop();
    m = &Start();
    for (int i = 0; i < 3; ++i) m->ShowRV();
    for (const char* name : {"rv1", "rv2", "rv3", "rv4", "rv5", "rv6"}) EXPECT_EQ(Sent(name), 1u) << name;
    // The iv_add_rv events count both kinds together: 4 + 3 videos give 7, and the two
    // interstitials below bring 8 and 9.
    EXPECT_EQ(Sent("iv_add_rv7"), 1u);
    engine::LogCapture log;
    m->ShowIV();  // the eighth advert of the first day
    EXPECT_EQ(Sent("iv_add_rv8"), 1u);
    EXPECT_TRUE(log.Contains("the eighth advert of the first day"));
    // Clearing the log makes sure that the next check sees only what the ninth advert writes.
    log.Clear();
    m->ShowIV();
    EXPECT_FALSE(log.Contains("the eighth advert")) << "a ninth advert starts no request";
    EXPECT_EQ(Sent("iv_add_rv9"), 1u);
    EXPECT_EQ(engine::Prefs::GetInt(StoreKeys::AdvRvNum), 7);
    EXPECT_EQ(engine::Prefs::GetInt(StoreKeys::AdvIvNum), 2);
    Stop();
    Away(25);
    m = &Start();
    m->ShowRV();  // the eighth rewarded video, a day later
    EXPECT_EQ(Sent("rv8"), 0u);
    // The stored count keeps growing after the first day; only the event is held back.
    EXPECT_EQ(engine::Prefs::GetInt(StoreKeys::AdvRvNum), 8);
}

TEST_F(TrackEventManagerTest, NativeMilestonesAndTheNewDay) {
    TrackEventManager& m = Start();
    for (int i = 0; i < 20; ++i) m.ShowNv();
    EXPECT_EQ(Sent("nv10"), 1u);
    EXPECT_EQ(Sent("nv20"), 1u);
    // Asking also records the day, so the first call answers true and a second on the same day
    // answers false. Callers get one true a day and must not ask twice.
    EXPECT_TRUE(m.isNewDay());
    EXPECT_FALSE(m.isNewDay());
    Away(24);
    EXPECT_TRUE(m.isNewDay());
}

TEST_F(TrackEventManagerTest, UnderEighteenMilestonesAreEvaluatedOncePerDevice) {
    TrackEventManager* m = &Start();
    m->Detection_Install_18();
    m->Detection_Install_18();
    // The evaluation uses up the single chance: the key is set to "true" with nothing sent, so the
    // call on the next day sends nothing either.
    m->Detection_Second_stay_18();  // on the first day: evaluated, not sent
    EXPECT_EQ(Sent("install_18"), 1u);
    EXPECT_EQ(engine::Prefs::GetString(StoreKeys::IsSendSecondStay18), "true");
    Stop();
    Away(24);
    m = &Start();
    m->Detection_Second_stay_18();
    // The popup variant has its own record. It was not evaluated on the first day, so it is still
    // free to fire now.
    m->Detection_Second_stay_18_popup();
    m->Detection_install_18_popup();  // the next day: evaluated, not sent
    EXPECT_EQ(Sent("second_stay_18"), 0u) << "evaluated a single time";
    EXPECT_EQ(Sent("second_stay_18_popup"), 1u);
    EXPECT_EQ(Sent("install_18_popup"), 0u);
    // This event has no once-only guard, so two calls send two events.
    m->Detection_opentimes_18();
    m->Detection_opentimes_18();
    m->Detection_playtime_18("00:42:10");
    EXPECT_EQ(Sent("opentimes_18"), 2u);
    ASSERT_EQ(Sent("playtime_18"), 1u);
    // The play time was the last event sent, so it is the final entry, and the text passed in
    // arrives unchanged.
    EXPECT_EQ(sink->entries.back().callbackParameters.at("playtime_18"), "00:42:10");
}

TEST_F(TrackEventManagerTest, AnUnreadableFirstTimeIsLoggedAndReadAsNow) {
    TrackEventManager& m = Start();
    // This text cannot be parsed as a time. The fallback to the current time puts the advert zero
    // seconds into the first day, so its milestone is still sent.
    engine::Prefs::SetString(StoreKeys::AdvDataFirstTime, "yesterday-ish");
    engine::LogCapture log;
    m.ShowRV();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "--Err: AdvData FirsTime Err"));
    EXPECT_EQ(Sent("rv1"), 1u) << "read as now: still the first day";
}

// A store that takes no writes (a full disk) cannot keep that a milestone was sent: the run sends
// it once and says once that it could not be kept, instead of both every five seconds.
TEST_F(TrackEventManagerTest, AMilestoneTheStoreCannotKeepIsSentOnceARun) {
    engine::LogCapture log;
    Start();
    engine::Prefs::Bind(nullptr);  // every write from here on fails
    Play(1000);
    EXPECT_EQ(Sent("play15min"), 1u);
    EXPECT_EQ(log.Count("cannot store that play15min was sent"), 1u);
}
