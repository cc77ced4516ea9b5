#pragma once
// The train spawner of single-player gameplay scenes: builds the train the
// player chose in the garage, puts it at the start point and wires it to the
// run controller and the camera rig, which wait (inactive, disabled) for it.
//
// _DiffTrains lists prefab ids ("trains/Train_0" ...), indexed by train number:
// a scene names its templates without carrying seven trains of objects.

#include <string>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class CameraSmoothFollowWithRotation;
class GamePlayManager;

class TrainManager : public kv::Component {
public:
    kv::Ref<kv::GameObject> _CurrentTrainObject;
    std::vector<std::string> _DiffTrains;
    kv::Ref<kv::Transform> _trainPos;
    kv::Ref<GamePlayManager> _GamePlayManager;
    kv::Ref<CameraSmoothFollowWithRotation> _smoothFollow;

    /// Builds and wires the chosen train (once per scene, when it starts).
    void RequestToInstantiateToFreeMode();

protected:
    void OnStart() override;
};

}  // namespace kovalane
