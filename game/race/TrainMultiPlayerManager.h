#pragma once
// The race scene's set-up: the search for an opponent (shown as a
// "Searching" text with growing dots; the opponent is always the computer),
// building and placing both trains, choosing the theme, and starting the
// race a second after the opponent appears. It also keeps the race's
// verdict, so the race is decided once.

#include <string>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace kovalane {

class CameraSmoothFollowWithRotation;
class GamePlayManager;

class TrainMultiPlayerManager : public kv::Component {
public:
    static TrainMultiPlayerManager* Instance();

    /// Prefab ids of the trains that can race, indexed by train number.
    std::vector<std::string> _DiffMultiPlayerTrains;
    kv::Ref<kv::Transform> Player;
    kv::Ref<kv::Transform> Opponent;
    kv::Ref<CameraSmoothFollowWithRotation> _smoothFollow;
    kv::Ref<GamePlayManager> _GamePlayManager;
    kv::Ref<kv::Text> searchingTxt;
    int searchingTime = 30;
    std::vector<float> inteligenceSpeeds{0.5f, 0.7f, 1.0f, 1.0f, 1.0f};
    int inteligenceLevel = 0;
    /// 1..4 picks the opponent's level instead of the draw (scenarios and
    /// tests set it); 0 draws it. The draw is made either way, so a fixed
    /// seed gives the same race whichever is used.
    int inteligenceLevelOverride = 0;
    bool isAIEnabled = false;
    kv::Ref<kv::GameObject> newPlayerObject;
    kv::Ref<kv::GameObject> newPlayerObject2;
    /// Crash effect given to the race handlers the manager fits to trains.
    kv::Ref<kv::GameObject> _Particle;
    /// 0 undecided, 1 the player won, 2 the player lost.
    int raceResult = 0;

    void RequestToSearching();
    void searchingProgress();
    void InitAI();
    void InitialAIState();
    void RequestToStartRace();
    void RequestToStartGame();
    void RequestToDisconnect();
    void ShowAiInfo();
    /// The search screen's buttons: back leaves for the menu.
    void OnClick(std::string click);
    /// The opponent's throttle at its level (0 for a level outside the table).
    float OpponentThrottle() const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    kv::GameObject* BuildTrain(int number, const kv::Transform* at, const char* name, bool ai);
    kv::Routine ieDisconnect();
};

}  // namespace kovalane
