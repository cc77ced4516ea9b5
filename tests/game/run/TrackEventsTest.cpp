// What the track's reports do to a run: warnings, coins, experience, views,
// the station stop and the crash with its continue.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "game/assembly/PatternManager.h"
#include "game/assembly/PatternScript.h"
#include "game/camera/CameraSmoothFollowWithRotation.h"
#include "game/run/RunEventsFixture.h"
#include "game/track/PlatformCrowd.h"
#include "game/train/AIWayPointMovement.h"

namespace kovalane::testing {
namespace {

// What a trigger kind (or the horn button inside it) does to a run that has
// 300 experience, 100 coins of its own and 1000 coins stored.
TEST(TrackEvents, EachTriggerKindPaysOrCostsByMode) {
    // The ways an event can reach the run. The horn passes, the red signal and the speed limit go
    // through the engine's trigger handler; RaceSignal calls the run controller directly.
    enum class Pass { HornSilent, HornSounded, HornHeld, RedSignal, SpeedLimit, RaceSignal };
    // The numbers are the values after the event, from a start of 300 experience, 100 run coins
    // and 1000 stored. A career run pays in experience, the other modes in coins, and there the
    // run's count and the stored balance move together: a sounded horn makes 350 and 1250, a red
    // signal 0 and 900.
    struct Case {
        Pass pass;
        RunMode mode;
        int xp, coins, stored;
        const char* warning;
    } cases[] = {
        {Pass::HornSilent, RunMode::Career, 200, 100, 1000, "- 100XP"},
        {Pass::HornSilent, RunMode::Endless, 300, 50, 950, "-50 Coins"},
        {Pass::HornSilent, RunMode::Race, 300, 50, 950, "-50 Coins"},
        {Pass::HornSounded, RunMode::Career, 550, 100, 1000, "+250XP"},
        {Pass::HornSounded, RunMode::Endless, 300, 350, 1250, "+250 Coins"},
        {Pass::HornSounded, RunMode::Race, 300, 350, 1250, "+250 Coins"},
        {Pass::HornHeld, RunMode::Endless, 300, 350, 1250, "+250 Coins"},
        {Pass::RedSignal, RunMode::Career, 200, 100, 1000, "Signal broke -100xp"},
        {Pass::RedSignal, RunMode::Endless, 300, 0, 900, "Signal broke -100 Coins"},
        {Pass::RedSignal, RunMode::Race, 300, 0, 900, "Signal broke"},
        {Pass::SpeedLimit, RunMode::Endless, 300, 100, 1000, ""},
        {Pass::RaceSignal, RunMode::Race, 300, 100, 1000, "Signal broke."},
    };
    for (const Case& c : cases) {
        EventScene s(c.mode);
        const std::string what = ModeName(c.mode) + std::string(" #") + std::to_string(int(c.pass));
        s.gm->mi_XPPoint = 300;
        s.gm->InGameCoins = 100;
        EventScene::SetCoins(1000);
        switch (c.pass) {
            case Pass::HornSilent:
            case Pass::HornSounded:
            case Pass::HornHeld: {
                TriggerPropertiesForTrain* zone = s.Volume(eTRIGGER_STATE::Horn);
                s.Enter(zone);
                if (c.pass != Pass::HornSilent) s.gm->OnButtonClick("Horn");
                // The press above has already paid, so these 30 calls must add nothing: the row
                // expects the same 350 coins as a single press.
                if (c.pass == Pass::HornHeld)
                    for (int i = 0; i < 30; ++i) s.gm->OnHornClick();  // held: every frame
                s.Exit(zone);
                // A crossed zone is switched off whether the horn sounded or not, so the same
                // volume cannot report a second time.
                EXPECT_FALSE(zone->gameObject().activeSelf()) << what;
                break;
            }
            case Pass::RedSignal:
                // The kind of the volume alone makes this a broken signal; the scene has no signal
                // object to ask.
                s.Enter(s.Volume(eTRIGGER_STATE::TrainSignalAlertExit));
                break;
            case Pass::SpeedLimit: {
                TriggerPropertiesForTrain* limit = s.Volume(eTRIGGER_STATE::SpeedLimiter);
                limit->SpeedLimit = 35;
                s.Enter(limit);
                // The limit travels from the volume to the train, and passing it neither pays nor
                // costs anything.
                EXPECT_EQ(s.train.train->m_iSpeedLimiterValue, 35) << what;
                break;
            }
            case Pass::RaceSignal:
                // This call only writes a warning. The red signal volume in the same mode takes
                // 100 coins, so the two paths must not be merged without keeping that difference.
                s.gm->OnSignalBrokeMP();
                break;
        }
        EXPECT_EQ(s.gm->mi_XPPoint, c.xp) << what;
        EXPECT_EQ(s.gm->InGameCoins, c.coins) << what;
        EXPECT_EQ(EventScene::StoredCoins(), c.stored) << what;
        EXPECT_EQ(GameManager::totalCoins, c.stored) << what << ": the profile's copy follows";
        EXPECT_EQ(s.warning->text, c.warning) << what;
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay) << what;
        // Leaving a zone disarms the horn in all three horn passes; the other passes never arm it.
        EXPECT_FALSE(s.gm->mb_HornEnabled) << what;
    }
}

TEST(TrackEvents, PenaltiesNeverGoBelowZeroAndASmallBalanceIsLeftAlone) {
    // The run's coins and the stored balance are judged separately. The run's count stops at zero,
    // so 30 - 50 gives 0, but a stored balance smaller than the penalty is left whole: 30 stays
    // 30. The edge belongs to paying: 99 stored survives a signal's 100, while exactly 100 goes to
    // 0. In the race row the run drops from 250 to 150 although the stored 30 is untouched.
    struct Case {
        RunMode mode;
        bool signal;  // else a silent horn zone
        int xp, coins, stored;
        int xpAfter, coinsAfter, storedAfter;
    } cases[] = {
        {RunMode::Endless, false, 0, 30, 30, 0, 0, 30},
        {RunMode::Endless, false, 0, 0, 50, 0, 0, 0},
        {RunMode::Endless, true, 0, 60, 99, 0, 0, 99},
        {RunMode::Endless, true, 0, 60, 100, 0, 0, 0},
        {RunMode::Race, true, 0, 250, 30, 0, 150, 30},
        {RunMode::Career, false, 40, 0, 0, 0, 0, 0},
        {RunMode::Career, true, 99, 0, 500, 0, 0, 500},
    };
    for (const Case& c : cases) {
        EventScene s(c.mode);
        const std::string what = std::string(ModeName(c.mode)) + (c.signal ? " signal" : " horn") +
                                 " stored " + std::to_string(c.stored);
        s.gm->mi_XPPoint = c.xp;
        s.gm->InGameCoins = c.coins;
        EventScene::SetCoins(c.stored);
        if (c.signal) {
            s.gm->OnSignalBroke();
        } else {
            // A zone entered and left without a horn click, which costs 100 experience in a career
            // run and 50 coins otherwise.
            s.gm->OnResetHornBool(true);
            s.gm->OnResetHornBool(false);
        }
        EXPECT_EQ(s.gm->mi_XPPoint, c.xpAfter) << what;
        EXPECT_EQ(s.gm->InGameCoins, c.coinsAfter) << what;
        EXPECT_EQ(EventScene::StoredCoins(), c.storedAfter) << what;
    }
}

TEST(TrackEvents, EachHornZonePaysOnceAndTheNextPaysAgain) {
    EventScene s(RunMode::Endless);
    // Starting from nothing stored, the balance has to match the run's own coins after each zone.
    EventScene::SetCoins(0);
    for (int zone = 1; zone <= 2; ++zone) {
        // Entering arms the horn again, and that is what allows the second payment. Of the 20
        // calls only the first pays, so the totals are 250 and then 500.
        s.gm->OnResetHornBool(true);
        for (int frame = 0; frame < 20; ++frame) s.gm->OnHornClick();
        s.gm->OnResetHornBool(false);  // left after sounding: no penalty
        EXPECT_EQ(s.gm->InGameCoins, 250 * zone);
        EXPECT_EQ(EventScene::StoredCoins(), 250 * zone);
    }
    s.gm->OnHornClick();  // outside a zone the horn is only a sound
    EXPECT_EQ(s.gm->InGameCoins, 500);
}

TEST(WarningText, RisesAfterItsDelayAndIsClearedAfterOneAndAHalfSeconds) {
    EventScene s(RunMode::Endless);
    kv::Transform& t = s.warning->transform();
    s.gm->SetWarningText("Station Reached", kv::Color(0, 1, 0, 1), 0);
    EXPECT_EQ(s.warning->color, kv::Color(0, 1, 0, 1));
    // Half of the 1.5 s makes half of the rise, 200. The tolerance of 15 is worth about 0.056 s of
    // movement, a little over three frames.
    s.h.Seconds(0.75);
    EXPECT_NEAR(t.localPosition.y, 200, 15) << "400 over 1.5 s, linear";
    EXPECT_EQ(s.warning->text, "Station Reached");
    // At 1.55 s the clearing time has passed. It empties the text and also takes the position back
    // to zero, so the next warning starts from the bottom.
    s.h.Seconds(0.8);
    EXPECT_EQ(s.warning->text, "");
    EXPECT_EQ(t.localPosition, kv::Vec3(0, 0, 0));

    // With a delay of 3 it stands still and is gone before it would rise.
    s.gm->GoAgain();
    EXPECT_EQ(s.warning->text, "Go Ahead for Next Station");
    s.h.Seconds(1.4);
    EXPECT_EQ(s.warning->text, "Go Ahead for Next Station");
    EXPECT_EQ(t.localPosition.y, 0);
    // 1.4 s and 1.6 s lie on either side of the 1.5 s clearing time, which the delay does not
    // lengthen.
    s.h.Seconds(0.2);
    EXPECT_EQ(s.warning->text, "");
    // 3.6 s after the call, the delay of 3 has run out as well, so a rise that was still scheduled
    // would move the empty text here.
    s.h.Seconds(2);
    EXPECT_EQ(t.localPosition.y, 0) << "the cleared warning never rises";
}

TEST(WarningText, ANewWarningKeepsItsFullTimeAndStartsFromTheBottom) {
    EventScene s(RunMode::Endless);
    s.gm->SetWarningText("first", kv::Color(1, 1, 1, 1), 0);
    s.h.Seconds(1.0);
    s.gm->SetWarningText("second", kv::Color(1, 0, 0, 1), 0);
    // Read with no frame in between. The first warning had climbed to about 267 by then, so the
    // new call itself has to put the text back.
    EXPECT_EQ(s.warning->transform().localPosition.y, 0);
    // The first warning was due to be cleared 0.5 s into the second one's time, so a new warning
    // has to cancel the old clearing. The second has now risen for 1.0 of its 1.5 s: 400 x 2 / 3
    // is about 267.
    s.h.Seconds(1.0);  // the first one's clearing time has passed
    EXPECT_EQ(s.warning->text, "second");
    EXPECT_NEAR(s.warning->transform().localPosition.y, 267, 15);
    // 1.6 s after the second call its own clearing is due, so cancelling the first must not have
    // cancelled this one too.
    s.h.Seconds(0.6);
    EXPECT_EQ(s.warning->text, "");
}

// The train reports a stop only when it rests in the zone: the stop needs the
// wheel's speed at 1 or less, though 2.2 already reads 0 speed units.
TEST(StationStop, OnlyATrainAtRestInTheZoneCounts) {
    // m_fTrainSpeed reads 0 for all four wheel speeds, as checked below, so it cannot decide the
    // stop. 1.0 counts and 1.2 does not, so the edge belongs to the stop.
    struct Case {
        float wheelSpeed;
        bool counted;
    } cases[] = {{0.5f, true}, {1.0f, true}, {1.2f, false}, {2.2f, false}};
    for (const Case& c : cases) {
        EventScene s(RunMode::Endless);
        s.train.train->_fMaxSpeedOfTrain = 0;  // no drive: the wheels keep the set speed
        // Entering only puts the train in the zone. The stop is reported by the step in the frame
        // below, once the wheels have their speed.
        s.Enter(s.Volume(eTRIGGER_STATE::StationStop));
        s.train.SetSpeed(c.wheelSpeed);
        s.h.Frames(1);
        EXPECT_EQ(s.train.train->m_fTrainSpeed, 0.f) << c.wheelSpeed;
        EXPECT_EQ(GlobalVariables::mGameState == eGAME_STATE::Station, c.counted) << c.wheelSpeed;
        EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::stationCount), c.counted ? 1 : 0) << c.wheelSpeed;
        EXPECT_EQ(levelManager::stationsreached, c.counted ? 1 : 0) << c.wheelSpeed;
    }
}

TEST(StationStop, AnEndlessStopInTimePaysTheBonusAndTheRunGoesOnWithTheNextTime) {
    // A running timer means the train came in time: 500 coins go to the run and to the stored 40,
    // making 540. With the timer already stopped the stop still counts, but pays nothing.
    for (bool timerRunning : {true, false}) {
        EventScene s(RunMode::Endless);
        EventScene::SetCoins(40);
        s.timer->isTimmerUpdate = timerRunning;
        // View 1 is chosen so that there is something to return to: the stop keeps it in
        // cameraOldTag while the station view is shown.
        s.gm->iCameraCurrentView = 1;
        // Remembers the length of the log, so the search below sees only the lines this stop has
        // written.
        const std::size_t mark = kv::Log::TotalLines();
        s.gm->OnStationStop();
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Station);
        EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::StationView);
        EXPECT_EQ(s.gm->cameraOldTag, 1);
        EXPECT_EQ(s.profile->stationCount, 1);
        EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::stationCount), 1);
        EXPECT_EQ(s.gm->InGameCoins, timerRunning ? 500 : 0);
        EXPECT_EQ(EventScene::StoredCoins(), timerRunning ? 540 : 40);
        EXPECT_EQ(s.warning->text, timerRunning ? "+500 Coins" : "Station Reached");
        EXPECT_EQ(LogHasSince(mark, "Reached in Time"), timerRunning);
        // The timer rests while the train stands at the platform in both cases, so the wait takes
        // nothing from the next pattern's time.
        EXPECT_FALSE(s.timer->isTimmerUpdate);

        s.h.Seconds(4.9);
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Station)
            << "five seconds at the platform";
        // 4.9 s and 5.1 s lie on either side of the five seconds, which pins the length of the
        // wait to within 0.2 s.
        s.h.Seconds(0.2);
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
        EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::DriverView) << "back to view 1";
        EXPECT_TRUE(s.timer->isTimmerUpdate);
        // The level data holds {90, 60}, and the first value replaces the 600 the scene began
        // with. The tolerance covers the tenth of a second already driven.
        EXPECT_NEAR(s.timer->mf_LevelCompleteTimer, 90.f, 0.25f) << "the next pattern's time";
        s.h.Seconds(1.0);
        EXPECT_EQ(s.warning->text, "Go Ahead for Next Station");
    }
}

// Every mode counts its stops on the HUD, not only the career.
TEST(StationStop, AnEndlessRunCountsItsStopsOnTheHud) {
    EventScene s(RunMode::Endless);
    // The text is there before the first stop, so it is written when the run starts and not only
    // when a station is reached.
    EXPECT_EQ(s.stops->text, "Stations 0");
    s.gm->OnStationStop();
    EXPECT_EQ(s.stops->text, "Stations 1");
    // The wait ends the first stop, so the second call comes from a run that is back in GamePlay.
    s.h.Seconds(5.1);
    s.gm->OnStationStop();
    EXPECT_EQ(s.stops->text, "Stations 2");
}

TEST(StationStop, ACareerStopCountsTowardsTheLevelAndTheLastOneCompletesIt) {
    // Two stations in the recipe give the total in "1/2" and "2/2".
    EventScene s(RunMode::Career, 2);
    s.gm->OnStationStop();
    EXPECT_EQ(s.stops->text, "1/2");
    EXPECT_EQ(s.gm->InGameCoins, 0) << "career stations pay no coins";
    s.h.Seconds(5.1);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    s.gm->OnStationStop();
    EXPECT_EQ(s.stops->text, "2/2");
    // The same wait now ends differently: with one of two stations it led back to GamePlay, with
    // the last one it leads to the completed level.
    s.h.Seconds(5.1);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelComplete);
    EXPECT_TRUE(EventScene::Shown(s.complete));
}

// After a stop the station the train rested at is switched off, and no
// other: the builder's last-but-one stretch is the wrong one when the next
// stretch was laid before the train reached this one's station.
TEST(StationStop, TheStationSwitchedOffIsTheOneTheTrainStoppedIn) {
    // The rows vary how many stretches are laid independently of where the train rests. With two
    // laid, it stops once in the older stretch and once in the newer, so the number laid cannot
    // tell which station to switch off.
    struct Case {
        int laid;     // stretches laid before the stop
        int stopsIn;  // the stretch whose stop volume the train rests in
    } cases[] = {{1, 0}, {2, 1}, {2, 0}, {3, 2}};
    for (const Case& c : cases) {
        EventScene s(RunMode::Career, 3);
        const std::string what =
            std::to_string(c.laid) + " laid, stopped in " + std::to_string(c.stopsIn);
        std::vector<TriggerPropertiesForTrain*> zones;
        for (PatternScript* p : s.patterns) {
            TriggerPropertiesForTrain* zone = s.Volume(eTRIGGER_STATE::StationStop);
            // The volume hangs under its stretch and is also that stretch's _StationTrigger, so
            // the right stretch can be found from the volume the train is in.
            zone->gameObject().SetParent(&p->gameObject());
            PatternStationInfo& station = p->_stationInfo;
            station._StationTrigger = zone->GetComponent<kv::BoxCollider>();
            station._StationStopPoint = s.h.Make("StopMarker", &p->gameObject());
            station._StationRoadBlocker = s.h.Make("RoadBlocker", &p->gameObject());
            zones.push_back(zone);
        }
        // Starts at 1 because the scene begins with its first stretch laid; three laid therefore
        // means two calls.
        for (int i = 1; i < c.laid; ++i) s.builder->NextTrackCreate();
        // The train at rest in the zone reports the stop itself.
        s.Enter(zones[static_cast<std::size_t>(c.stopsIn)]);
        // The train was never given a speed, so it is at rest and its own step reports the stop.
        s.h.Frames(2);
        ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::Station) << what;
        s.h.Seconds(5.1);
        ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay) << what;
        // All three stretches are checked, including those not laid yet, so switching off a
        // neighbour as well would be noticed. The trigger is disabled as a component, the marker
        // and the blocker are deactivated as objects.
        for (int i = 0; i < 3; ++i) {
            const PatternStationInfo& station =
                s.patterns[static_cast<std::size_t>(i)]->_stationInfo;
            const bool done = i == c.stopsIn;
            EXPECT_EQ(station._StationTrigger->enabled(), !done) << what << ", stretch " << i;
            EXPECT_EQ(station._StationStopPoint->activeSelf(), !done) << what << ", stretch " << i;
            EXPECT_EQ(station._StationRoadBlocker->activeSelf(), !done)
                << what << ", stretch " << i;
        }
    }
}

// A stand-in for a passenger's animation selector.
class WalkFlags : public kv::Component {
public:
    // The starting values are the opposite of what a walking passenger must have, so the checks on
    // idle, walk and NormalWalk can only pass if boarding changed them.
    bool idle = true;
    bool walk = false;
    bool NormalWalk = false;
    bool _changeState = false;
};
// The bool exists so that the registration runs during static initialisation, before any test.
// Registering the fields by name lets code that does not know this class set them, so the strings
// have to stay as they are.
const bool kWalkFlagsRegistered = [] {
    return kv::RegisterType<WalkFlags>("WalkFlags", [](kv::TypeBuilder<WalkFlags>& t) {
        t.Field("idle", &WalkFlags::idle);
        t.Field("walk", &WalkFlags::walk);
        t.Field("NormalWalk", &WalkFlags::NormalWalk);
        t.Field("_changeState", &WalkFlags::_changeState);
    });
}();

TEST(StationStop, PassengersWalkToTheNearestDoorOnThePlatformSideAndBoard) {
    EventScene s(RunMode::Endless);
    kv::GameObject* pattern = s.h.Make("Pattern");
    auto figure = [&](const char* name, kv::Vec3 at) {
        kv::GameObject* o = s.h.Make(name, pattern);
        o->transform().localPosition = at;
        o->AddComponent<WalkFlags>();
        return o;
    };
    // Along the platform, Near is 2 m from the front door and 8 m from the back one, so its choice
    // is clear. The height of 50 matches the free train's root.
    kv::GameObject* near = figure("Near", kv::Vec3(-4, 50, 2));
    kv::GameObject* tie = figure("Tie", kv::Vec3(-4, 50, 5));     // as far from both doors
    kv::GameObject* far = figure("Far", kv::Vec3(-4, 50, 2000));  // beyond any door
    auto* script = pattern->AddComponent<PatternScript>();
    for (kv::GameObject* o : {near, tie, far})
        script->_characterInfo.push_back({o, o->transform().localPosition});
    Make<PatternManager>(s.h, "PatternManager", [&](PatternManager& m) { m.Patterns = {script}; });
    auto door = [&](const char* name, kv::Vec3 at) {
        kv::GameObject* o = s.h.Make(name);
        o->transform().localPosition = at;
        return o;
    };
    kv::GameObject* front = door("DoorFront", kv::Vec3(-1, 50, 0));
    kv::GameObject* back = door("DoorBack", kv::Vec3(-1, 50, 10));
    // The right-hand door is a trap. It stands at z 5, level with Tie, so a choice that ignored
    // the side would leave Tie at z 5 instead of moving it towards 0.
    s.train.train->_LeftSideDoorPoints = {front, back};
    s.train.train->_RightSideDoorPoints = {door("RightDoor", kv::Vec3(1, 50, 5))};
    s.h.Frames(1);
    const kv::Vec3 farStart = far->transform().position();

    // The side has to be known before the stop, because the doors are chosen and the walk flags
    // set within the call; they are checked without a frame.
    s.gm->mb_IsStationLeftSide = true;
    s.gm->OnStationStop();
    EXPECT_TRUE(near->GetComponent<WalkFlags>()->walk);
    EXPECT_TRUE(near->GetComponent<WalkFlags>()->NormalWalk);
    EXPECT_FALSE(near->GetComponent<WalkFlags>()->idle);
    EXPECT_FALSE(far->GetComponent<WalkFlags>()->walk);
    // Near goes from x -4, z 2 to the front door at x -1, z 0, so its half-way point is x -2.5, z
    // 1. Tie goes from z 5 to z 0 and is then at 2.5; towards the back door it would be at 7.5.
    s.h.Seconds(2.05);  // half way, after the 0.1 s start
    EXPECT_NEAR(near->transform().position().x, -2.5f, 0.2f);
    EXPECT_NEAR(near->transform().position().z, 1.0f, 0.2f) << "to the front door";
    EXPECT_NEAR(tie->transform().position().z, 2.5f, 0.2f) << "a tie goes to the first door";
    EXPECT_EQ(far->transform().position(), farStart);
    s.h.Seconds(2.0);
    // Far is switched off with the others although it never walked, so no passenger is left
    // standing once boarding is over.
    for (kv::GameObject* o : {near, tie, far})
        EXPECT_FALSE(o->activeSelf()) << o->name() << " boarded";
}

// The crowd on the platform is told of the stop the run announces and of the
// doors closing five seconds later; laying the station again brings new people.
TEST(StationStop, ThePlatformCrowdBoardsWhileTheDoorsAreOpenAndANewOneWaitsNextTime) {
    EventScene s(RunMode::Endless);
    kv::GameObject* pattern = s.h.Make("Pattern");
    auto* script = pattern->AddComponent<PatternScript>();
    Make<PatternManager>(s.h, "PatternManager", [&](PatternManager& m) { m.Patterns = {script}; });
    kv::GameObject* edge = s.h.Make("Crowd", pattern);
    edge->transform().localPosition = kv::Vec3(-2, 50, 5);
    auto* crowd = edge->AddComponent<PlatformCrowd>();
    crowd->length = 10;
    crowd->depth = 1;
    crowd->count = 4;
    // Refill comes after the three fields are set, since it fills the platform from them.
    crowd->Refill();
    std::vector<kv::Ref<kv::GameObject>> doors;
    for (float z : {0.f, 10.f}) {
        kv::GameObject* o = s.h.Make("Door");
        o->transform().localPosition = kv::Vec3(-1, 50, z);
        doors.emplace_back(o);
    }
    s.train.train->_LeftSideDoorPoints = doors;
    s.h.Frames(1);

    s.gm->mb_IsStationLeftSide = true;
    s.gm->OnStationStop();
    // All four are boarding with no frame in between, so the stop reaches the crowd within the
    // call.
    EXPECT_EQ(crowd->CountIn(PlatformCrowd::State::Boarding), 4);
    EXPECT_TRUE(crowd->doorsOpen());
    // The walk has to fit into the five seconds the doors stay open; at 4.5 s nobody may still be
    // on the way.
    s.h.Seconds(4.5);
    EXPECT_EQ(crowd->CountIn(PlatformCrowd::State::Gone), 4) << "aboard before the doors close";
    s.h.Seconds(1);  // the doors close five seconds after the stop
    EXPECT_FALSE(crowd->doorsOpen());
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);

    // Stands for the stretch being laid again. All four have to leave the Gone state and be
    // visible, or the next visit would find an empty platform.
    script->ResetToFresh();
    EXPECT_EQ(crowd->CountIn(PlatformCrowd::State::Waiting), 4);
    for (std::size_t i = 0; i < crowd->size(); ++i) EXPECT_TRUE(crowd->Figure(i)->activeSelf());
}

TEST(Views, TunnelsAndFixedCamerasTakeTheViewAndGiveItBack) {
    EventScene s(RunMode::Endless);
    Make<CameraSmoothFollowWithRotation>(s.h, "Main Camera");
    kv::GameObject* bridge = s.h.Make("BridgePoint");
    s.h.Frames(1);
    // The camera was added and started after the scene had set its state, so GamePlay is set again
    // to begin from a known one.
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");

    s.gm->SetCameraBasedOnTag(3);
    s.gm->OnTunnelEnterTrain(true);
    EXPECT_TRUE(s.gm->isTrainOnTunnel);
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
    s.gm->OnTunnelEnterTrain(false);
    EXPECT_FALSE(s.gm->isTrainOnTunnel);

    // With a point the fixed camera takes the bridge view. Without one there is nowhere to stand,
    // so the driver's view is used, and the stretch still counts as a fixed camera stretch.
    struct Case {
        kv::Transform* point;
        e_CAMERA_MODE fixed;
    } cases[] = {{&bridge->transform(), e_CAMERA_MODE::BridgeView_1},
                 {nullptr, e_CAMERA_MODE::DriverView}};
    for (const Case& c : cases) {
        s.gm->SetCameraBasedOnTag(3);
        s.gm->OnStaticCameraEntry(c.point);
        EXPECT_TRUE(s.gm->isStaticCamera);
        EXPECT_EQ(GlobalVariables::mCameraMode, c.fixed);
        s.gm->OnChangeCameraButtonClick();  // the view button waits for the stretch to end
        EXPECT_EQ(GlobalVariables::mCameraMode, c.fixed);
        // Leaving has to bring back view 3 in spite of the button press in between, so the refused
        // press must not have moved the remembered view on either.
        s.gm->OnStaticCameraExit();
        EXPECT_FALSE(s.gm->isStaticCamera);
        EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::TrainFullView);
    }
}

// ---- the crash ----------------------------------------------------------------

TEST(Crash, TheFirstCrashOffersTheContinueWithACountdownAndHoldsTheTrain) {
    EventScene s(RunMode::Endless);
    // A moving train makes the zero velocities below a result of the crash and not just the
    // starting state.
    s.train.SetSpeed(12);
    const std::size_t mark = kv::Log::TotalLines();
    kv::BoxCollider* obstacle = s.HitObstacle();
    EXPECT_TRUE(LogHasSince(mark, "--OnLevelCrashed"));
    EXPECT_TRUE(s.gm->levelCrashed);
    // The state stays GamePlay while the dialog is up. LevelFailed comes only when the countdown
    // runs out or another crash is reported.
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    EXPECT_TRUE(EventScene::Shown(s.crashed));
    // Switched off so that it does not hit the train again during the dialog; it returns when the
    // continue is over.
    EXPECT_FALSE(obstacle->enabled());
    for (kv::Rigidbody* wheel : s.train.wheels) {
        EXPECT_EQ(wheel->velocity(), kv::Vec3(0, 0, 0));
        // The heavy drag holds the wheels in place. A continue has to set it back to 0, or the
        // train could not back away.
        EXPECT_EQ(wheel->drag, 1000.f);
    }
    s.h.Seconds(1);
    EXPECT_LT(s.gm->fillamount, 100.f);
    EXPECT_GT(s.gm->fillamount, 0.f);
    // fillamount runs from 100 down to 0 while the image takes a share from 0 to 1, hence the
    // division.
    EXPECT_FLOAT_EQ(s.resume->fillAmount, s.gm->fillamount / 100.f);
}

TEST(Crash, TheCountdownLeftAloneFailsTheRunOnItsThousandthStep) {
    EventScene s(RunMode::Endless);
    // The last step reports a failure, and this flag makes that report final instead of opening
    // the dialog once more.
    s.gm->levelCrashed = true;  // the dialog is up
    // Each step takes 0.1 from 100, so 999 steps leave 0.1, give or take the float rounding that
    // adds up. No frames run here, so the scheduled countdown does not mix its own steps in.
    for (int step = 1; step < 1000; ++step) s.gm->StartCountDown();
    EXPECT_NEAR(s.gm->fillamount, 0.1f, 1e-4f);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    s.gm->StartCountDown();
    // The value goes back to 100 when it runs out, so it is ready for a new countdown.
    EXPECT_EQ(s.gm->fillamount, 100.f);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed);
}

TEST(Crash, TheCountdownRunsOnGameTimeAndEndsInTheFailurePopUp) {
    EventScene s(RunMode::Endless);
    s.gm->OnLevelFailed();  // the first failure report of a run is a crash
    // The countdown is still running after 4.5 s and over by 6 s of game time. If the three
    // seconds at time scale 0 counted, it would end during the pause.
    s.h.Seconds(4.5);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    kv::Time::setTimeScale(0);  // the pause pop-up stops the countdown
    const float held = s.gm->fillamount;
    s.h.Seconds(3);
    EXPECT_EQ(s.gm->fillamount, held);
    kv::Time::setTimeScale(1);
    s.h.Seconds(1.5);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed);
    EXPECT_FALSE(EventScene::Shown(s.crashed));
    EXPECT_TRUE(EventScene::Shown(s.failed));
    EXPECT_EQ(s.TextOf("LF_Title"), "") << "a crash is no time-out";
}

// The video's reward continues the run: the train backs away for as long as
// the collision asked (8 s from an obstacle, 10 s from a computer train),
// then stops and is the player's to drive again.
TEST(Crash, AContinueBacksTheTrainAwayForTheCollisionsSecondsThenHandsBack) {
    for (bool aiTrain : {false, true}) {
        EventScene s(RunMode::Endless);
        AIWayPointMovement* traffic = nullptr;
        kv::GameObject* aiRoot = nullptr;
        if (aiTrain) {
            aiRoot = s.h.Make("AITrain");
            traffic = aiRoot->AddComponent<AIWayPointMovement>();
            kv::GameObject* start = s.h.Make("WayPoint0");
            start->transform().localPosition = kv::Vec3(30, 0, 0);
            traffic->_WayPoints = {&start->transform()};
            traffic->mb_IsStart = true;
            // The train stands at x 5 and its first way point at x 30, so being sent back there is
            // a visible move.
            aiRoot->transform().localPosition = kv::Vec3(5, 0, 0);
        }
        const int seconds = aiTrain ? 10 : 8;
        // The parent decides the time: the same box under a root with AIWayPointMovement asks for
        // 10 s, without a parent for 8 s.
        kv::BoxCollider* obstacle = s.HitObstacle(aiRoot);
        EXPECT_EQ(GamePlayManager::normalDirectionDuration, seconds);
        // Held through a Ref, which reads null once the object has been destroyed; the check
        // further down relies on that.
        kv::Ref<kv::GameObject> smoke = s.h.Make("Smoke");
        smoke->setTag("Explosions");
        s.h.Seconds(0.5);

        // With this number the reward goes to the crash continue. It is set back to 0 once used,
        // so another reward event cannot continue the run again.
        s.ads->rewardnum = 6;
        s.ads->OnRewardedEarned();  // the rewarded video was watched
        EXPECT_EQ(s.ads->rewardnum, 0);
        EXPECT_FALSE(EventScene::Shown(s.crashed));
        EXPECT_TRUE(s.gm->isReverse);
        EXPECT_TRUE(s.gm->levelCrashed) << "still crashed while backing away";
        // Full drive together with a direction of -1 is what moves the train backwards; both have
        // to be undone at the end.
        EXPECT_EQ(s.gm->f_DiffInSpeed, 1.f);
        EXPECT_EQ(LevelEnabler::TrainDirection, -1);
        EXPECT_EQ(s.gm->fillamount, 100.f);
        EXPECT_TRUE(s.alert->gameObject().activeSelf());
        for (kv::Rigidbody* wheel : s.train.wheels) EXPECT_EQ(wheel->drag, 0.f);
        s.h.Frames(2);
        EXPECT_EQ(smoke.get(), nullptr) << "the crash smoke is cleared";
        if (aiTrain) {
            EXPECT_EQ(aiRoot->transform().position(), kv::Vec3(30, 0, 0)) << "sent home";
        }

        // With the two frames above, this ends about 0.17 s before the full time, and the next 0.3
        // s go past it. The end is thus tied to the seconds the collision set.
        s.h.Seconds(seconds - 0.2);
        EXPECT_TRUE(s.gm->isReverse) << seconds;
        EXPECT_EQ(s.gm->f_DiffInSpeed, 1.f) << "the throttle slider has no say";
        s.h.Seconds(0.3);
        EXPECT_FALSE(s.gm->isReverse) << seconds;
        EXPECT_FALSE(s.gm->levelCrashed);
        EXPECT_EQ(LevelEnabler::TrainDirection, 1);
        EXPECT_EQ(s.gm->f_DiffInSpeed, 0.f) << "at rest until the player drives on";
        EXPECT_TRUE(obstacle->enabled()) << "the obstacle is back on the line";
        EXPECT_FALSE(s.alert->gameObject().activeSelf());
        if (aiTrain) {
            EXPECT_FALSE(traffic->mb_IsStart);
            // The reference is static and would outlive the scene, so it has to be dropped when
            // the continue ends.
            EXPECT_EQ(TrainCollisionHandler::AiMovingTrainCollider.get(), nullptr);
        }
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);

        // A later crash in the same run opens the dialog again.
        s.HitObstacle();
        // The dialog opens because the continue has cleared levelCrashed. Were it still set, this
        // hit would count as a second one and end the run.
        EXPECT_TRUE(EventScene::Shown(s.crashed)) << seconds;
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    }
}

TEST(Crash, ACrashWhileBackingAwayOrASecondReportIsFinal) {
    for (bool backingAway : {false, true}) {
        EventScene s(RunMode::Endless);
        s.HitObstacle();
        // Without this the second hit comes while the dialog is open, with it while the train
        // backs away. levelCrashed is still true in both, and that makes the second hit final.
        if (backingAway) s.gm->VWatchedContinue();
        s.HitObstacle();
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed) << backingAway;
        EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::CrashView);
        EXPECT_TRUE(s.gm->mb_IsBreak);
        EXPECT_FALSE(EventScene::Shown(s.crashed));
        s.h.Seconds(0.6);
        EXPECT_TRUE(EventScene::Shown(s.failed)) << backingAway;
        EXPECT_FALSE(s.hud->GetComponent<kv::Canvas>()->enabled());
        // The repeating countdown has to be stopped with the dialog, or its last step would report
        // the failure again.
        EXPECT_FALSE(s.gm->IsInvoking("StartCountDown"));
    }
}

TEST(Crash, ARaceCrashAndATimeOutAreFinalAtOnce) {
    for (RunMode mode : {RunMode::Race, RunMode::Career}) {
        EventScene s(mode);
        // Neither case sets levelCrashed, so the race mode or the time-out alone has to skip the
        // crash dialog.
        if (mode == RunMode::Career) s.gm->mb_isTimeUp = true;
        s.gm->OnLevelFailed();
        EXPECT_FALSE(EventScene::Shown(s.crashed)) << ModeName(mode);
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed) << ModeName(mode);
    }
}

// A reward that arrives with no crash waiting (a stray or late event) must not
// bring a finished run back to life.
TEST(Crash, AContinueRewardWithoutACrashWaitingChangesNothing) {
    // Each row meets one of the two conditions for a continue. During play the state is right but
    // nothing has crashed; after the failure levelCrashed is still set but the run is over.
    // Checking just one of them would let the other row through.
    struct Case {
        const char* what;
        eGAME_STATE state;
        bool crashed;
    } cases[] = {
        {"during play", eGAME_STATE::GamePlay, false},
        {"after the failure", eGAME_STATE::LevelFailed, true},
    };
    for (const Case& c : cases) {
        EventScene s(RunMode::Endless);
        GlobalVariables::SetRunState(c.state, "test set-up");
        s.gm->levelCrashed = c.crashed;
        s.ads->rewardnum = 6;
        s.ads->OnRewardedEarned();
        EXPECT_EQ(GlobalVariables::mGameState, c.state) << c.what;
        EXPECT_FALSE(s.gm->isReverse) << c.what;
        EXPECT_EQ(LevelEnabler::TrainDirection, 1) << c.what;
        // The number is used up even though nothing was continued, so it cannot act on a later
        // crash.
        EXPECT_EQ(s.ads->rewardnum, 0) << c.what;
    }
}

}  // namespace
}  // namespace kovalane::testing
