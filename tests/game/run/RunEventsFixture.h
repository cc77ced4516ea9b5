#pragma once
// A gameplay scene built in code for the track events and the end of a run:
// the profile, the level data and timer, the HUD texts the run controller
// writes, the three result panels (complete, failed, crashed) with their
// fields, the brake button, the engine's trigger handler and a free train
// (wheel bodies without rails, so a test sets the speed they report).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/assembly/PatternScript.h"
#include "game/assembly/levelManager.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/levels/levelselectionNew.h"
#include "game/rewards/AdManager.h"
#include "game/run/ButtonAnims.h"
#include "game/track/TrainCollisionHandler.h"
#include "game/track/TriggerPropertiesForTrain.h"
#include "game/train/DriveFixture.h"
#include "game/train/TrainBreakScript.h"

namespace kovalane::testing {

// The mode decides which statics the scene sets: Career turns on LevelMode, Race turns on
// isMultiPlayerMode, and Endless touches neither.
enum class RunMode { Career, Endless, Race };

inline const char* ModeName(RunMode m) {
    switch (m) {
        case RunMode::Career:
            return "career";
        case RunMode::Endless:
            return "endless";
        // Race shares the default branch so that every value returns a name. A new mode would be
        // printed as "race" until it gets its own case.
        default:
            return "race";
    }
}

inline const std::string kRunContent = std::string(KV_TESTS_DIR) + "/game/run/fixtures/content";

struct EventScene {
    explicit EventScene(RunMode mode, int stations = 3) {
        profile = Make<GameManager>(h, "GameManager", [](GameManager& g) {
            g.Prize = {400, 800, 1500};
        });
        if (mode == RunMode::Race) GlobalVariables::isMultiPlayerMode = true;
        if (mode == RunMode::Career) {
            // The builder counts the level's stations from its recipe when the
            // scene starts, as the level scene does: level 4 here, one "ts"
            // stretch per station, each an empty pattern of its own.
            std::string recipe;
            for (int i = 0; i < stations; ++i) {
                kv::GameObject* stretch = h.Make("Stretch_" + std::to_string(i));
                patterns.push_back(stretch->AddComponent<PatternScript>());
                recipe += (i ? ",ts" : "ts") + std::to_string(i);
            }
            builder = Make<levelManager>(h, "Builder", [&](levelManager& b) {
                b.levelString.assign(4, recipe);
                for (PatternScript* p : patterns) b.LevelsData.emplace_back(p);
            });
            GlobalVariables::iCurrentLevel = 4;
            levelManager::SetMee(builder);
            levelManager::LevelMode = true;
            levelselectionNew::mi_XP1 = 500;
            levelselectionNew::mi_XP2 = 850;
            levelselectionNew::mi_XP3 = 1000;
        }
        data = Make<LevelData>(h, "LevelData", [](LevelData& d) {
            d.mi_Level = 2;
            d.mf_TimeInSec = {90, 60};
            d._iMaximumRewards = 250;  // 125, 213, 250
        });
        // Ten minutes: a career run keeps the time it starts with.
        timer = Make<GameTimerHandler>(h, "Timer",
                                       [](GameTimerHandler& t) { t.mf_LevelCompleteTimer = 600; });
        timer->gameObject().AddComponent<kv::Text>();
        throttle = MakeSlider(h, "Accelerometer", 0, 1);
        warning = Make<kv::Text>(h, "WarningText");
        warning->gameObject().AddComponent<kv::RectTransform>();
        hud = h.Make("GamePlayUICanvas");
        hud->AddComponent<kv::Canvas>();
        xp = Make<kv::Text>(h, "XPGained");
        stops = Make<kv::Text>(h, "AllStopsText");
        for (int i = 0; i < 3; ++i) stars[i] = h.Make("Star" + std::to_string(i + 1));
        alert = Make<kv::Text>(h, "CrashResetAlert");

        complete = Panel("LevelComplete");
        for (const char* name : {"LC_RewardEarned", "LC_TotalCoins", "_LC_Distance", "LC_XPEarned",
                                 "LC_Heading", "LC_Reason"})
            Make<kv::Text>(h, name, {}, &complete->gameObject());
        for (int i = 0; i < 3; ++i)
            lcStars[i] =
                Make<kv::Image>(h, "LC_Star" + std::to_string(i + 1), {}, &complete->gameObject());
        failed = Panel("LevelFailed");
        for (const char* name :
             {"LF_Title", "LF_Coins", "LF_Distance", "LF_TotalCoins", "LF_Heading", "LF_Reason"})
            Make<kv::Text>(h, name, {}, &failed->gameObject());
        crashed = Panel("LevelCrashed");
        resume = Make<kv::Image>(h, "ResumeImage", {}, &crashed->gameObject());

        brake = Make<TrainBreakScript>(h, "Halt");
        ads = Make<AdManager>(h, "AdManager");
        train = MakeFreeTrain(h, 2);
        engineHandler = Make<TrainCollisionHandler>(
            h, "EngineHandler", [](TrainCollisionHandler& c) { c.IsEngine = true; },
            &train.train->gameObject());
        train.train->_scrEngineColliderScript = engineHandler;

        gm = MakeRunController(h, [&](GamePlayManager& g) {
            g._trainMovementScript = train.train;
            g._LF_Title = &Text("LF_Title")->gameObject();
            g.ResumeImage = resume;
        });
        h.Frames(1);
        GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
    }

    ButtonAnims* Panel(const std::string& name) {
        kv::GameObject* o = h.Make(name);
        o->AddComponent<kv::Canvas>();
        return o->AddComponent<ButtonAnims>();
    }
    kv::Text* Text(const std::string& name) {
        kv::GameObject* o = h.world().FindByPath(name, true);
        return o ? o->GetComponent<kv::Text>() : nullptr;
    }
    std::string TextOf(const std::string& name) {
        kv::Text* t = Text(name);
        return t ? t->text : "<missing " + name + ">";
    }
    static bool Shown(ButtonAnims* panel) {
        return panel->gameObject().activeInHierarchy() &&
               panel->GetComponent<kv::Canvas>()->enabled();
    }
    /// The stored balance and the profile's copy of it, as a loaded profile has them.
    static void SetCoins(int coins) {
        kv::Prefs::SetInt(PrefKeys::totalCoins, coins);
        GameManager::totalCoins = coins;
    }
    static int StoredCoins() { return kv::Prefs::GetInt(PrefKeys::totalCoins); }

    /// A volume of this kind, as the track scenes declare them.
    TriggerPropertiesForTrain* Volume(eTRIGGER_STATE kind) {
        // Volumes and obstacles draw on one counter, so a volume followed by an obstacle gives
        // Volume_1 and Obstacle_2. Extra fields such as SpeedLimit are set by the caller before
        // Enter.
        kv::GameObject* o = h.Make("Volume_" + std::to_string(++volumes));
        o->AddComponent<kv::BoxCollider>()->isTrigger = true;
        auto* d = o->AddComponent<TriggerPropertiesForTrain>();
        d->mTriggerState = kind;
        return d;
    }
    // No overlap is needed, so the position of the volume and of the train plays no part.
    void Enter(TriggerPropertiesForTrain* v) {
        engineHandler->OnTriggerEnter({&v->gameObject(), v->GetComponent<kv::BoxCollider>()});
    }
    // Leaving is a separate report: a test that only calls Enter leaves the train inside the
    // volume.
    void Exit(TriggerPropertiesForTrain* v) {
        engineHandler->OnTriggerExit({&v->gameObject(), v->GetComponent<kv::BoxCollider>()});
    }
    /// The engine runs into a solid obstacle, as physics reports it.
    kv::BoxCollider* HitObstacle(kv::GameObject* parent = nullptr) {
        // The parent tells the handler what was hit: under a computer train's root the obstacle
        // counts as that train, without one as a fixed obstacle. The collider is returned so a
        // test can watch it being switched off and on again.
        kv::GameObject* o = h.Make("Obstacle_" + std::to_string(++volumes), parent);
        o->setTag("Obstacle");
        auto* box = o->AddComponent<kv::BoxCollider>();
        kv::CollisionEvent e;
        e.other = o;
        e.collider = box;
        e.otherTag = "Obstacle";
        engineHandler->OnCollision(e);
        return box;
    }

    EngineHarness h{kRunContent};
    GameManager* profile = nullptr;
    levelManager* builder = nullptr;
    std::vector<PatternScript*> patterns;  // the career level's stretches, by recipe index
    LevelData* data = nullptr;
    GameTimerHandler* timer = nullptr;
    kv::Slider* throttle = nullptr;
    kv::Text* warning = nullptr;
    kv::GameObject* hud = nullptr;
    kv::Text* xp = nullptr;
    kv::Text* stops = nullptr;
    kv::GameObject* stars[3] = {};
    kv::Text* alert = nullptr;
    ButtonAnims* complete = nullptr;
    kv::Image* lcStars[3] = {};
    ButtonAnims* failed = nullptr;
    ButtonAnims* crashed = nullptr;
    kv::Image* resume = nullptr;
    TrainBreakScript* brake = nullptr;
    AdManager* ads = nullptr;
    FreeTrain train;
    TrainCollisionHandler* engineHandler = nullptr;
    GamePlayManager* gm = nullptr;
    int volumes = 0;
};

}  // namespace kovalane::testing
