// The race set-up.
//
// What it is for: the race scene opens on a search for an opponent. There is
// no network: after a fixed number of half-second steps the opponent is made
// up here, a computer driver of random skill in a random train, both trains
// are put on their lines, a theme is chosen and, one second later, the race
// starts with the camera's fly-by and countdown.
// The one decision to know: every random choice (skill, the opponent's
// train, the theme) comes from the shared seeded generator, in that order,
// so a seed replays the same race; and the race's verdict is kept here, so
// the race is decided once whatever the trains do afterwards.
// What it never does: send or receive anything, or charge the entry fee
// (the race page took it when the player paid).

#include "game/race/TrainMultiPlayerManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraSmoothFollowWithRotation.h"
#include "game/core/GlobalVariables.h"
#include "game/race/PointerHandler.h"
#include "game/race/ThemesPathHandler.h"
#include "game/race/TrainCollisionMultiPlayerHandler.h"
#include "game/run/GamePlayManager.h"
#include "game/track/TrainCollisionHandler.h"
#include "game/train/TrainMovementScript.h"

namespace kovalane {

namespace {
kv::LazyInstance<TrainMultiPlayerManager> sInstance;

constexpr std::size_t kSearchTextLimit = 12;  // "Searching..." and no further
constexpr int kThemesExpected = 5;

TrainMovementScript* MovementOf(const kv::Ref<kv::GameObject>& train) {
    kv::GameObject* o = train.get();
    return o ? o->GetComponent<TrainMovementScript>() : nullptr;
}

kv::Transform* EngineOf(const kv::Ref<kv::GameObject>& train) {
    TrainMovementScript* movement = MovementOf(train);
    kv::Rigidbody* engine = movement ? movement->_EngineRigidBody.get() : nullptr;
    if (engine) return &engine->transform();
    return train.get() ? &train->transform() : nullptr;
}
}  // namespace

TrainMultiPlayerManager* TrainMultiPlayerManager::Instance() {
    return sInstance.Get();
}

void TrainMultiPlayerManager::OnCreate() {
    inteligenceSpeeds = {0.5f, 0.7f, 1.0f, 1.0f, 1.0f};
    raceResult = 0;
    sInstance.Set(this);
}

void TrainMultiPlayerManager::OnStart() {
    RequestToSearching();
}

void TrainMultiPlayerManager::RequestToSearching() {
    kv::Log::Info("-->> RequestToSearching ");
    InvokeRepeating("searchingProgress", 1.0, 0.5);
    if (kv::Text* t = searchingTxt.get()) t->text = "Searching";
}

void TrainMultiPlayerManager::searchingProgress() {
    --searchingTime;
    if (searchingTime < 0) {
        searchingTime = 10;
        kv::Log::Info("--Cancel searching... Introduce Ai Here..");
        CancelInvoke("searchingProgress");
        InitAI();
    }
    if (kv::Text* t = searchingTxt.get()) {
        t->text += ".";
        if (t->text.size() > kSearchTextLimit) t->text = "Searching";
    }
}

float TrainMultiPlayerManager::OpponentThrottle() const {
    if (inteligenceLevel < 0 || inteligenceLevel >= static_cast<int>(inteligenceSpeeds.size()))
        return 0;
    return inteligenceSpeeds[static_cast<std::size_t>(inteligenceLevel)];
}

void TrainMultiPlayerManager::InitAI() {
    if (isAIEnabled) return;  // one opponent per race
    inteligenceSpeeds = {0.5f, 0.7f, 1.0f, 1.0f, 1.0f};
    GlobalVariables::isMultiPlayerMode = true;
    kv::Random& random = kv::Random::Shared();
    inteligenceLevel = random.Range(1, 5);
    if (inteligenceLevelOverride >= 1 && inteligenceLevelOverride <= 4)
        inteligenceLevel = inteligenceLevelOverride;
    kv::Log::Info("--**** AI player inteligenceLvl::" + std::to_string(inteligenceLevel));
    GamePlayManager* gm =
        _GamePlayManager.get() ? _GamePlayManager.get() : GamePlayManager::Instance();
    if (gm) gm->f_DiffInSpeed_AI = OpponentThrottle();

    // The opponent may well drive the same model as the player.
    const int trains = static_cast<int>(_DiffMultiPlayerTrains.size());
    const int opponentTrain = trains > 0 ? random.Range(0, trains) : 0;
    newPlayerObject2 = BuildTrain(opponentTrain, Opponent.get(), "AIPlayer", true);
    isAIEnabled = true;
    newPlayerObject =
        BuildTrain(GlobalVariables::i_CurrentTrainSelected, Player.get(), "Player", false);
    if (TrainMovementScript* mine = MovementOf(newPlayerObject))
        TrainMovementScript::SetInstance(mine);

    CameraSmoothFollowWithRotation* rig = _smoothFollow.get();
    if (rig) rig->target = EngineOf(newPlayerObject);

    ThemesPathHandler* themes = ThemesPathHandler::Instance();
    const int themeCount = themes && !themes->_themesInfo.empty()
                               ? static_cast<int>(themes->_themesInfo.size())
                               : kThemesExpected;
    const int theme = random.Range(0, themeCount);
    if (themes)
        themes->RequestToSetTheme(theme);
    else
        RequestToStartRace();  // no themes in this scene: race in what is there
    InitialAIState();
}

kv::GameObject* TrainMultiPlayerManager::BuildTrain(int number, const kv::Transform* at,
                                                    const char* name, bool ai) {
    if (_DiffMultiPlayerTrains.empty()) {
        LogWarning(std::string("no race trains: ") + name + " has no train");
        return nullptr;
    }
    if (number < 0 || number >= static_cast<int>(_DiffMultiPlayerTrains.size())) {
        kv::Log::Warning("race train " + std::to_string(number) +
                         " has no template; using train 0");
        number = 0;
    }
    std::string error;
    kv::GameObject* train = kv::InstantiatePrefab(
        _DiffMultiPlayerTrains[static_cast<std::size_t>(number)], nullptr, &error);
    if (!train) {
        LogWarning(std::string("the race train for ") + name + " did not build: " + error);
        return nullptr;
    }
    train->setName(name);
    train->setTag("TrainDriver");
    if (at) train->transform().setPosition(at->position());
    train->transform().setRotation(kv::Quat(1, 0, 0, 0));

    TrainMovementScript* movement = train->GetComponent<TrainMovementScript>();
    // The single-player handler would end the run on its own terms; in a
    // race the race handler answers every volume.
    for (TrainCollisionHandler* solo : train->GetComponentsInChildren<TrainCollisionHandler>(true))
        solo->setEnabled(false);
    kv::GameObject* engine = train;
    if (movement && movement->_EngineRigidBody.get())
        engine = &movement->_EngineRigidBody->gameObject();
    auto* handler = engine->GetComponent<TrainCollisionMultiPlayerHandler>();
    if (!handler) {
        handler = engine->AddComponent<TrainCollisionMultiPlayerHandler>();
        handler->_Particle = _Particle;
    }
    handler->IsEngine = true;
    handler->isAI = ai;
    // Built standing: the race start wakes it.
    if (movement) {
        movement->setEnabled(false);
        movement->_scrEngineColliderScript = handler;
        handler->_trainMovementScript = movement;
    }
    return train;
}

void TrainMultiPlayerManager::InitialAIState() {
    if (CameraSmoothFollowWithRotation* rig = _smoothFollow.get())
        rig->target = EngineOf(newPlayerObject);
    if (PointerHandler* bar = PointerHandler::Instance()) {
        bar->_player = newPlayerObject;
        bar->_opponent = newPlayerObject2;
    }
}

void TrainMultiPlayerManager::RequestToStartRace() {
    Invoke("RequestToStartGame", 1.0);
}

void TrainMultiPlayerManager::RequestToStartGame() {
    kv::Log::Info("RequestToStartGame");
    CancelInvoke("searchingProgress");
    TrainMovementScript* mine = MovementOf(newPlayerObject);
    if (mine) mine->setEnabled(true);
    if (isAIEnabled)
        if (TrainMovementScript* theirs = MovementOf(newPlayerObject2)) theirs->setEnabled(true);
    if (CameraSmoothFollowWithRotation* rig = _smoothFollow.get()) {
        if (mine) rig->cameraPositions = mine->cameraPositions;
        rig->setEnabled(true);
    }
    if (GamePlayManager* gm = _GamePlayManager.get()) {
        gm->gameObject().SetActive(true);
        gm->_trainMovementScript = mine;
    }
    if (PointerHandler* bar = PointerHandler::Instance()) {
        if (!bar->pointerTextures.empty())
            bar->pointerTextures.front().ApplyTo(bar->pointerPlayer.get());
        bar->StartToProcess();
    }
}

void TrainMultiPlayerManager::RequestToDisconnect() {
    kv::StartRoutine(*this, ieDisconnect());
}

void TrainMultiPlayerManager::OnClick(std::string click) {
    // Only while searching: once the race runs, the run controller's pop-ups own leaving.
    if ((click == "BTN_BACK" || click == "VeltoBackButton") && !isAIEnabled) RequestToDisconnect();
}

kv::Routine TrainMultiPlayerManager::ieDisconnect() {
    co_await kv::WaitSeconds{0};
    GlobalVariables::iMenuEnableIndex = 3;
    kv::Scenes::Load("GameUI");
}

void TrainMultiPlayerManager::ShowAiInfo() {
    GamePlayManager* gm =
        _GamePlayManager.get() ? _GamePlayManager.get() : GamePlayManager::Instance();
    kv::Text* speed = gm ? gm->_gSpeed.get() : nullptr;
    if (!speed) return;
    kv::GameObject* label = kv::Instantiate(speed->gameObject(), speed->gameObject().parent());
    if (!label) return;
    label->setName("AiText");
    label->transform().localPosition = kv::Vec3(0, 0, 0);
    label->transform().localScale = kv::Vec3(1, 1, 1);
    if (kv::Text* t = label->GetComponent<kv::Text>()) {
        t->text = "IsAI\n(" + std::to_string(inteligenceLevel) + ")";
        t->color = kv::Color(1, 0.92f, 0.016f, 1);
    }
}

KV_REGISTER_COMPONENT(TrainMultiPlayerManager) {
    t.Field("_DiffMultiPlayerTrains", &TrainMultiPlayerManager::_DiffMultiPlayerTrains);
    t.Field("Player", &TrainMultiPlayerManager::Player);
    t.Field("Opponent", &TrainMultiPlayerManager::Opponent);
    t.Field("_smoothFollow", &TrainMultiPlayerManager::_smoothFollow);
    t.Field("_GamePlayManager", &TrainMultiPlayerManager::_GamePlayManager);
    t.Field("searchingTxt", &TrainMultiPlayerManager::searchingTxt);
    t.Field("searchingTime", &TrainMultiPlayerManager::searchingTime);
    t.Field("inteligenceSpeeds", &TrainMultiPlayerManager::inteligenceSpeeds);
    t.Field("inteligenceLevel", &TrainMultiPlayerManager::inteligenceLevel);
    t.Field("inteligenceLevelOverride", &TrainMultiPlayerManager::inteligenceLevelOverride);
    t.Field("isAIEnabled", &TrainMultiPlayerManager::isAIEnabled);
    t.Field("newPlayerObject", &TrainMultiPlayerManager::newPlayerObject);
    t.Field("newPlayerObject2", &TrainMultiPlayerManager::newPlayerObject2);
    t.Field("_Particle", &TrainMultiPlayerManager::_Particle);
    t.Field("raceResult", &TrainMultiPlayerManager::raceResult);
    t.Method("RequestToSearching", &TrainMultiPlayerManager::RequestToSearching);
    t.Method("searchingProgress", &TrainMultiPlayerManager::searchingProgress);
    t.Method("InitAI", &TrainMultiPlayerManager::InitAI);
    t.Method("InitialAIState", &TrainMultiPlayerManager::InitialAIState);
    t.Method("RequestToStartRace", &TrainMultiPlayerManager::RequestToStartRace);
    t.Method("RequestToStartGame", &TrainMultiPlayerManager::RequestToStartGame);
    t.Method("RequestToDisconnect", &TrainMultiPlayerManager::RequestToDisconnect);
    t.Method("ShowAiInfo", &TrainMultiPlayerManager::ShowAiInfo);
    t.Method("OnClick", &TrainMultiPlayerManager::OnClick);
    t.CommandDispatcher("OnClick");
    t.OnReset([] { sInstance.Set(nullptr); });
}

}  // namespace kovalane
