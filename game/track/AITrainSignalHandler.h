#pragma once
// The clearing volume of a signal block, on the other train's path: once that
// train has gone by, the block turns green.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class TrainSignalHandler;

class AITrainSignalHandler : public kv::Component {
public:
    kv::Ref<TrainSignalHandler> _trainSignalHandler;
    void OnTriggerEnter(const kv::TriggerEvent& e) override;
};

}  // namespace kovalane
