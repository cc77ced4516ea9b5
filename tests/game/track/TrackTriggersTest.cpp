// What the engine's trigger handler does with each kind of volume, the
// tutorial hint volumes, station and horn zones left behind, and crashes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TrackFixture.h"
#include "engine/core/Log.h"
#include "game/run/LevelEnabler.h"
#include "game/track/InstructionTriggerScript.h"
#include "game/track/OnTriggerFunctionalities.h"
#include "game/track/TrainSignalHandler.h"
#include "game/train/TrainMovementScript.h"

namespace kovalane::track_testing {
namespace {

// Hands trigger and collision events directly to the handlers on the engine and a coach, then
// reads the effects from the run controller, the volume and the handlers' static fields. The table
// test gives each volume kind an arrange step and a check, run around the same pair of entries,
// first by the coach and then by the engine. Later tests follow the order of entry, exit and
// recovery for station zones, and CrashScene adds an obstacle for collisions. Volumes answer to
// the engine alone, while a crash may be reported by a coach too.
struct KindCase {
    const char* name;
    eTRIGGER_STATE kind;
    std::function<void(TrackScene&, TriggerPropertiesForTrain&)> arrange;
    std::function<void(TrackScene&, TriggerPropertiesForTrain&)> check;
};

TEST(TrackTriggers, EachKindOfVolumeReachesWhatItMarks) {
    const std::vector<KindCase> cases = {
        {"speed limit goes to the train", eTRIGGER_STATE::SpeedLimiter,
         [](TrackScene& s, TriggerPropertiesForTrain& v) {
             // The fixture has no train script, so this row adds one; the handler reaches it
             // through Instance().
             Make<TrainMovementScript>(s.h, "Train");
             v.SpeedLimit = 35;
         },
         [](TrackScene&, TriggerPropertiesForTrain&) {
             // A failed ASSERT returns from this lambda only, which is enough to skip the
             // dereference below.
             ASSERT_NE(TrainMovementScript::Instance(), nullptr);
             EXPECT_EQ(TrainMovementScript::Instance()->m_iSpeedLimiterValue, 35);
         }},
        {"junction start offers its direction", eTRIGGER_STATE::DirectionChangeEnable,
         [](TrackScene&, TriggerPropertiesForTrain& v) {
             v.mDirection = eDIRECTION_TO_CHANGE::Right;
         },
         [](TrackScene& s, TriggerPropertiesForTrain& v) {
             // What is offered is the volume's parent, the junction object, and not the volume
             // itself.
             EXPECT_EQ(s.gm->PathChanger_obj.get(), v.gameObject().parent());
             EXPECT_EQ(s.gm->mDirectionToChange, eDIRECTION_TO_CHANGE::Right);
         }},
        {"junction start with a fake direction offers that one",
         eTRIGGER_STATE::DirectionChangeEnable,
         [](TrackScene&, TriggerPropertiesForTrain& v) {
             // The real direction is Right, so the Left found by the check can come only from the
             // fake one.
             v.mDirection = eDIRECTION_TO_CHANGE::Right;
             v.mb_IsFakeDirectionAvalaiable = true;
             v.mFakeDirection = eDIRECTION_TO_CHANGE::Left;
         },
         [](TrackScene& s, TriggerPropertiesForTrain&) {
             EXPECT_EQ(s.gm->mDirectionToChange, eDIRECTION_TO_CHANGE::Left);
         }},
        {"junction end driving forward withdraws the offer", eTRIGGER_STATE::DirectionChangeDisable,
         [](TrackScene& s, TriggerPropertiesForTrain& v) {
             // Sets up the state a junction start leaves behind, an offered parent and a
             // direction, so the check can see both withdrawn.
             s.gm->PathChanger_obj = v.gameObject().parent();
             s.gm->mDirectionToChange = eDIRECTION_TO_CHANGE::Left;
             v.mDirection = eDIRECTION_TO_CHANGE::Left;
             LevelEnabler::TrainDirection = 1;
         },
         [](TrackScene& s, TriggerPropertiesForTrain&) {
             EXPECT_EQ(s.gm->PathChanger_obj.get(), nullptr);
             EXPECT_EQ(s.gm->mDirectionToChange, eDIRECTION_TO_CHANGE::None);
         }},
        {"junction end while reversing offers the junction again",
         eTRIGGER_STATE::DirectionChangeDisable,
         [](TrackScene& s, TriggerPropertiesForTrain& v) {
             // The controller's direction is not set here, so the Left seen by the check must come
             // from the volume. The junction object itself is cleared just as when driving
             // forward.
             s.gm->PathChanger_obj = v.gameObject().parent();
             v.mDirection = eDIRECTION_TO_CHANGE::Left;
             LevelEnabler::TrainDirection = -1;
         },
         [](TrackScene& s, TriggerPropertiesForTrain&) {
             EXPECT_EQ(s.gm->PathChanger_obj.get(), nullptr);
             EXPECT_EQ(s.gm->mDirectionToChange, eDIRECTION_TO_CHANGE::Left);
         }},
        {"station stop zone arms the train's stop check",
         eTRIGGER_STATE::StationStop,
         {},
         [](TrackScene& s, TriggerPropertiesForTrain& v) {
             // The flag and the box are stored together: the flag arms the stop check, and the box
             // tells a later stop or exit which zone to shut.
             EXPECT_TRUE(s.engine->mb_IsStationTriggered);
             EXPECT_EQ(s.engine->_cCollider.get(), TrackScene::Box(&v));
         }},
        {"left platform", eTRIGGER_STATE::LeftTrainStationTrigger,
         [](TrackScene& s, TriggerPropertiesForTrain&) { s.gm->mb_IsStationLeftSide = false; },
         [](TrackScene& s, TriggerPropertiesForTrain&) {
             EXPECT_TRUE(s.gm->mb_IsStationLeftSide);
         }},
        {"right platform",
         eTRIGGER_STATE::RightTrainStationTrigger,
         {},
         [](TrackScene& s, TriggerPropertiesForTrain&) {
             EXPECT_FALSE(s.gm->mb_IsStationLeftSide);
         }},
        {"crossing approach closes an armed gate once", eTRIGGER_STATE::HornGateClose,
         [](TrackScene& s, TriggerPropertiesForTrain& v) {
             auto* gate = v.gameObject().AddComponent<OnTriggerFunctionalities>();
             gate->_ArrayOfSceneObjects = {s.h.Make("ArmA"), s.h.Make("ArmB")};
             // Arms the gate, and the two frames after it let the arms take up their raised angle
             // before the approach is reported.
             gate->OnHornReset();
             s.h.Frames(2);
         },
         [](TrackScene& s, TriggerPropertiesForTrain& v) {
             auto* gate = v.GetComponent<OnTriggerFunctionalities>();
             // The state drops to None on the approach itself, while the arms are still moving, so
             // a second approach finds nothing to close.
             EXPECT_EQ(gate->mTriggerState, eTRIGGER_STATE::None);
             kv::GameObject* arm = gate->_ArrayOfSceneObjects[0].get();
             s.h.Seconds(0.5);
             // The short way from 310 to 0 is 50 degrees, up through 360. At an even pace half of
             // it gives 335, so staying below 340 shows that the arm has not yet arrived.
             const float halfway = arm->transform().eulerAngles().x;
             EXPECT_GT(halfway, 100.f);  // on its way from 310 to 0, the short way round
             EXPECT_LT(halfway, 340.f);
             s.h.Seconds(0.6);
             // Takes the angle modulo a full turn, so a reading of 360 counts as 0 and the arm as
             // closed.
             EXPECT_NEAR(std::fmod(arm->transform().eulerAngles().x + 360.f, 360.f), 0.f, 0.5f);
         }},
        {"signal approach turns the signal red and spends the volume",
         eTRIGGER_STATE::TrainSignalAlert,
         [](TrackScene& s, TriggerPropertiesForTrain& v) {
             auto* signal = v.gameObject().AddComponent<TrainSignalHandler>();
             signal->mg_signalRed = s.h.Make("Red");
             // Starts green with the red lamp off, so neither the aspect nor the lamp can pass
             // without the handler changing it.
             signal->mCurrentSignal = e_TRAIN_SIGNAL::Green;
             signal->mg_signalRed.get()->SetActive(false);
         },
         [](TrackScene&, TriggerPropertiesForTrain& v) {
             auto* signal = v.GetComponent<TrainSignalHandler>();
             EXPECT_EQ(signal->mCurrentSignal, e_TRAIN_SIGNAL::Red);
             EXPECT_TRUE(signal->mg_signalRed.get()->activeSelf());
             // The box is switched off so that physics reports no second approach to a signal
             // already turned red.
             EXPECT_FALSE(TrackScene::Box(&v)->enabled());
         }},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrackScene s;
        kv::GameObject* junction = s.h.Make("Junction");
        TriggerPropertiesForTrain* v = s.Volume("Volume", c.kind, junction);
        // Rows written with empty braces hold an empty std::function, and calling one would throw.
        if (c.arrange) c.arrange(s, *v);
        // A coach passing through causes nothing; only the engine reports volumes.
        const auto offered = s.gm->mDirectionToChange;
        s.coach->OnTriggerEnter(TrackScene::At(v));
        // Compared with the value taken just before, not with None, because some rows arrange an
        // open offer. The forward junction end starts at Left and must still be Left after the
        // coach. The coach goes first, since the engine's own entry would hide anything it did.
        EXPECT_EQ(s.gm->mDirectionToChange, offered);
        EXPECT_FALSE(s.coach->mb_IsStationTriggered);
        s.engine->OnTriggerEnter(TrackScene::At(v));
        EXPECT_EQ(s.engine->_TriggerScript.get(), v);
        c.check(s, *v);
    }
}

TEST(TrackTriggers, QuietKindsChangeNothing) {
    for (eTRIGGER_STATE kind : {eTRIGGER_STATE::None, eTRIGGER_STATE::TrainSignalAlertMP,
                                eTRIGGER_STATE::TrainSignalAlertExitMP}) {
        TrackScene s;
        kv::GameObject* junction = s.h.Make("Junction");
        s.gm->PathChanger_obj = junction;
        // An open offer is arranged so that wrongly treating the volume as a junction end would
        // show up as a lost junction or direction.
        s.gm->mDirectionToChange = eDIRECTION_TO_CHANGE::Right;
        TriggerPropertiesForTrain* v = s.Volume("Volume", kind, junction);
        s.engine->OnTriggerEnter(TrackScene::At(v));
        // The exit is reported as well, because that is where station zones are shut and horn
        // zones deactivated.
        s.engine->OnTriggerExit(TrackScene::At(v));
        EXPECT_EQ(s.gm->PathChanger_obj.get(), junction);
        EXPECT_EQ(s.gm->mDirectionToChange, eDIRECTION_TO_CHANGE::Right);
        EXPECT_FALSE(s.engine->mb_IsStationTriggered);
        EXPECT_TRUE(TrackScene::Box(v)->enabled());
        EXPECT_TRUE(v->gameObject().activeSelf());
    }
}

TEST(TrackTriggers, HintVolumesSpendThemselvesAndTheSpeedHintIsRemembered) {
    struct Case {
        e_INSTRUCTION_TRIGGER hint;
        bool spent;
        bool speedRemembered;
    };
    for (const Case& c : {Case{e_INSTRUCTION_TRIGGER::SpeedTrigger, true, true},
                          Case{e_INSTRUCTION_TRIGGER::HornTrigger, true, false},
                          Case{e_INSTRUCTION_TRIGGER::ChangeDirectionLeft_Trigger, true, false},
                          Case{e_INSTRUCTION_TRIGGER::NoTrigger, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.hint));
        TrackScene s;
        // This is a static, so it is cleared for each row; otherwise the SpeedTrigger left by the
        // first row could pass for the result of a later one.
        GlobalVariables::mInsTrigger = e_INSTRUCTION_TRIGGER::NoTrigger;
        kv::GameObject* o = s.h.Make("Hint");
        o->AddComponent<kv::BoxCollider>()->isTrigger = true;
        // The volume carries a hint script and no TriggerPropertiesForTrain, so the engine's entry
        // has to handle both kinds of data.
        auto* hint = o->AddComponent<InstructionTriggerScript>();
        hint->mTriggerState = c.hint;
        s.engine->OnTriggerEnter(TrackScene::At(hint));
        // A spent hint has its box switched off, while NoTrigger leaves the box on.
        EXPECT_EQ(TrackScene::Box(hint)->enabled(), !c.spent);
        // Tests whether the value is SpeedTrigger, not what else it may hold, so the horn and
        // direction rows require only that the speed hint was not recorded.
        EXPECT_EQ(GlobalVariables::mInsTrigger == e_INSTRUCTION_TRIGGER::SpeedTrigger,
                  c.speedRemembered);
    }
}

TEST(TrackTriggers, AVolumeWithoutDataIsIgnored) {
    TrackScene s;
    kv::GameObject* o = s.h.Make("Bare");
    o->AddComponent<kv::BoxCollider>()->isTrigger = true;
    s.engine->OnTriggerEnter(TrackScene::At(o->GetComponent<kv::BoxCollider>()));
    s.engine->OnTriggerExit(TrackScene::At(o->GetComponent<kv::BoxCollider>()));
    EXPECT_TRUE(o->GetComponent<kv::BoxCollider>()->enabled());
    // The volume has a box but neither script, and the handler must be left holding no volume data
    // after entry and exit.
    EXPECT_EQ(s.engine->_TriggerScript.get(), nullptr);
}

TEST(TrackTriggers, LeavingAStationZoneWithoutStoppingShutsItUntilRecovery) {
    TrackScene s;
    TriggerPropertiesForTrain* zone = s.Volume("StationZone", eTRIGGER_STATE::StationStop);
    s.engine->OnTriggerEnter(TrackScene::At(zone));
    // Marks the end of the log so far, so that only lines written by the exit can satisfy the
    // search below.
    const std::size_t mark = kv::Log::TotalLines();
    s.engine->OnTriggerExit(TrackScene::At(zone));
    EXPECT_FALSE(s.engine->mb_IsStationTriggered);
    EXPECT_FALSE(TrackScene::Box(zone)->enabled());
    // The shut box moves from the handler's own field to the static finalStopCol, where the
    // recovery finds it after the engine has left the zone.
    EXPECT_EQ(TrainCollisionHandler::finalStopCol.get(), TrackScene::Box(zone));
    EXPECT_EQ(s.engine->_cCollider.get(), nullptr);
    EXPECT_TRUE(LogHasSince(mark, "++_cColliderToEnable:OnTriggerExit: StationZone"));

    // The run controller's recovery reaches the engine's handler through mee,
    // even though a coach started after it.
    ASSERT_EQ(TrainCollisionHandler::mee(), s.engine);
    // Recovery goes through the static handler and opens the stored box again, with no new entry
    // or exit needed.
    TrainCollisionHandler::mee()->EnableCollider();
    EXPECT_TRUE(TrackScene::Box(zone)->enabled());
}

// An overrun platform is not a dead end: the player's reverse opens it again
// (the crash recovery's backing away does not), and a platform whose stop was
// made stays shut whatever the direction.
TEST(TrackTriggers, AnOverrunPlatformOpensAgainWhenThePlayerReverses) {
    // The rows vary three things: whether the stop was made, which way the train then runs, and
    // whether a crash recovery is what moves it. Only an overrun followed by the player's own
    // reverse opens the zone.
    struct Case {
        const char* name;
        bool stopMade;
        int direction;
        bool backingAwayFromACrash;
        bool open;
    } cases[] = {
        {"overrun, still driving forward", false, 1, false, false},
        {"overrun, the player reverses", false, -1, false, true},
        {"overrun, the crash recovery backs away", false, -1, true, false},
        {"stop made, the player reverses", true, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackScene s;
        // The direction is static, so each row states that the train enters and leaves the zone
        // driving forward.
        LevelEnabler::TrainDirection = 1;
        TriggerPropertiesForTrain* zone = s.Volume("StationZone", eTRIGGER_STATE::StationStop);
        s.engine->OnTriggerEnter(TrackScene::At(zone));
        // Stands for a stop that was made. It comes before the exit, so the zone is already shut
        // when the engine leaves and the overrun rule has nothing to open later.
        if (c.stopMade) s.engine->DisableCollider();
        s.engine->OnTriggerExit(TrackScene::At(zone));
        // Every row has a shut box at this point, so any difference found later comes from the
        // flags and the direction set below.
        ASSERT_FALSE(TrackScene::Box(zone)->enabled());
        // Crash recovery also runs with direction -1, so these two flags are what tell it apart
        // from a reverse chosen by the player.
        s.gm->isReverse = c.backingAwayFromACrash;
        s.gm->levelCrashed = c.backingAwayFromACrash;
        LevelEnabler::TrainDirection = c.direction;
        // The direction is only a stored value, so the reopening is looked for after frames have
        // run.
        s.h.Frames(2);
        EXPECT_EQ(TrackScene::Box(zone)->enabled(), c.open);
        if (c.open) {
            // Backing in arms the stop again.
            s.engine->OnTriggerEnter(TrackScene::At(zone));
            EXPECT_TRUE(s.engine->mb_IsStationTriggered);
        }
        // Puts the shared direction back to forward for whatever runs next in this process.
        LevelEnabler::TrainDirection = 1;
    }
}

TEST(TrackTriggers, LeavingAnotherStationZoneOnlyClearsTheFlag) {
    TrackScene s;
    TriggerPropertiesForTrain* inside = s.Volume("ZoneA", eTRIGGER_STATE::StationStop);
    TriggerPropertiesForTrain* other = s.Volume("ZoneB", eTRIGGER_STATE::StationStop);
    s.engine->OnTriggerEnter(TrackScene::At(inside));
    // The engine entered ZoneA but is reported leaving ZoneB. The box being left does not match
    // the remembered one, so neither zone is shut and ZoneA stays remembered, though the armed
    // flag is still dropped.
    s.engine->OnTriggerExit(TrackScene::At(other));
    EXPECT_FALSE(s.engine->mb_IsStationTriggered);
    EXPECT_TRUE(TrackScene::Box(inside)->enabled());
    EXPECT_TRUE(TrackScene::Box(other)->enabled());
    EXPECT_EQ(s.engine->_cCollider.get(), TrackScene::Box(inside));
}

TEST(TrackTriggers, AHornZoneIsGoneOnceLeft) {
    TrackScene s;
    TriggerPropertiesForTrain* horn = s.Volume("HornZone", eTRIGGER_STATE::Horn);
    // The coach leaves first and must not matter; otherwise the zone would be gone before the
    // engine had been through it.
    s.coach->OnTriggerExit(TrackScene::At(horn));
    EXPECT_TRUE(horn->gameObject().activeSelf());
    s.engine->OnTriggerEnter(TrackScene::At(horn));
    s.engine->OnTriggerExit(TrackScene::At(horn));
    // The whole object is deactivated here, unlike a station zone, which only has its box switched
    // off.
    EXPECT_FALSE(horn->gameObject().activeSelf());
}

// Adds a tagged obstacle and a hidden spark object that the engine and the coach share as their
// particle. The sparks counted after a crash are children of the part that was hit.
struct CrashScene : TrackScene {
    kv::GameObject* obstacle = nullptr;
    kv::GameObject* particle = nullptr;
    CrashScene() {
        obstacle = h.Make("Rock");
        obstacle->setTag("Obstacle");
        obstacle->AddComponent<kv::BoxCollider>();
        particle = h.Make("Sparks");
        particle->SetActive(false);
        engine->_Particle = particle;
        coach->_Particle = particle;
        // Starts away from 8, the value a crash leaves behind, so a run without a crash can be
        // told apart.
        GamePlayManager::normalDirectionDuration = 13;
    }
    // The tag travels in the event separately from the obstacle's own tag. A test can therefore
    // send Untagged for an object still tagged Obstacle, which shows that the handler goes by the
    // event.
    kv::CollisionEvent Hit(const std::string& tag, kv::Vec3 point) const {
        kv::CollisionEvent e;
        e.other = obstacle;
        e.collider = obstacle->GetComponent<kv::BoxCollider>();
        e.otherTag = tag;
        e.contactPoints = {point};
        return e;
    }
    static int Sparks(const TrainCollisionHandler* h) {
        int n = 0;
        // Searching backwards from position 0 matches only at the start of the name, so a child
        // whose name has something added after Sparks still counts. Each match adds one.
        for (kv::GameObject* c : h->gameObject().children()) n += c->name().rfind("Sparks", 0) == 0;
        return n;
    }
};

TEST(TrackTriggers, AnObstacleHitByACoachCrashesTheRunOnce) {
    CrashScene s;
    const std::size_t mark = kv::Log::TotalLines();
    s.coach->OnCollision(s.Hit("Obstacle", kv::Vec3(1, 2, 3)));
    kv::BoxCollider* box = s.obstacle->GetComponent<kv::BoxCollider>();
    // The obstacle's box is shut by the first hit, and the static disabledCollider keeps hold of
    // it.
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(TrainCollisionHandler::disabledCollider.get(), box);
    EXPECT_EQ(GamePlayManager::normalDirectionDuration, 8);
    EXPECT_TRUE(LogHasSince(mark, "--ObstacleName: Rock"));
    ASSERT_EQ(CrashScene::Sparks(s.coach), 1);
    for (kv::GameObject* c : s.coach->gameObject().children()) {
        // Reads the world position, because the sparks hang under the coach but must appear at the
        // contact point, which the event gives in world space.
        const kv::Vec3 p = c->transform().position();
        EXPECT_NEAR(p.x, 1, 1e-4);
        EXPECT_NEAR(p.y, 2, 1e-4);
        EXPECT_NEAR(p.z, 3, 1e-4);
    }
    // The engine meets the same obstacle in the same step: still one crash.
    s.engine->OnCollision(s.Hit("Obstacle", kv::Vec3(1, 2, 3)));
    // The second event arrives although the box is already shut, as can happen when two parts
    // touch the obstacle in one step. The engine must add no sparks of its own.
    EXPECT_EQ(CrashScene::Sparks(s.engine), 0);
}

TEST(TrackTriggers, CollisionsOutsidePlayOrWithUntaggedThingsAreIgnored) {
    struct Case {
        eGAME_STATE state;
        const char* tag;
    };
    // Each row breaks one condition only: the first two have the right tag in the wrong state, the
    // last has the right state with the wrong tag.
    for (const Case& c :
         {Case{eGAME_STATE::InitialDelay, "Obstacle"}, Case{eGAME_STATE::Station, "Obstacle"},
          Case{eGAME_STATE::GamePlay, "Untagged"}}) {
        CrashScene s;
        // Replaces the GamePlay state that the fixture sets at the end of its constructor.
        GlobalVariables::SetRunState(c.state, "test set-up");
        s.engine->OnCollision(s.Hit(c.tag, kv::Vec3(0)));
        EXPECT_TRUE(s.obstacle->GetComponent<kv::BoxCollider>()->enabled());
        EXPECT_EQ(TrainCollisionHandler::disabledCollider.get(), nullptr);
        // Still the 13 set by CrashScene, so the ignored hit did not alter the duration either.
        EXPECT_EQ(GamePlayManager::normalDirectionDuration, 13);
        EXPECT_EQ(CrashScene::Sparks(s.engine), 0);
    }
}

TEST(TrackTriggers, JunctionZonesAreLiveInEverySinglePlayerRun) {
    for (bool race : {false, true}) {
        EngineHarness h;
        // Set before the zone is made, because the zone decides from it when it starts.
        GlobalVariables::isMultiPlayerMode = race;
        auto* zone = Make<TriggerPropertiesForTrain>(h, "Zone", [&](TriggerPropertiesForTrain& v) {
            v.mTriggerState = eTRIGGER_STATE::DirectionChangeEnable;
            auto* box = v.gameObject().AddComponent<kv::BoxCollider>();
            box->isTrigger = true;
            // The box begins switched off, so in the single-player round it can be on only if the
            // zone itself opened it.
            box->setEnabled(false);
        });
        // One frame lets the zone start; the race round must then still find the box off.
        h.Frames(1);
        EXPECT_EQ(TrackScene::Box(zone)->enabled(), !race);
    }
}

}  // namespace
}  // namespace kovalane::track_testing
