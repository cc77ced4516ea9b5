#include "game/assembly/PatternController.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/assembly/PatternManager.h"
#include "game/assembly/levelManager.h"
#include "game/track/TrainTag.h"

namespace kovalane {

void PatternController::OnTriggerEnter(const kv::TriggerEvent& e) {
    kv::Log::Info("check next track....");
    if (!IsTrainDriver(e.other.get())) return;
    // Spent at once: one crossing chains one pattern, however many of the
    // train's bodies reach the volume in the same step.
    auto* box = GetComponent<kv::BoxCollider>();
    if (box && !box->enabled()) return;
    if (box) box->setEnabled(false);
    if (levelManager::LevelMode) {
        if (levelManager* builder = levelManager::mee()) builder->NextTrackCreate();
        return;
    }
    if (PatternManager* manager = PatternManager::Instance()) manager->SetToNextPattern();
}

KV_REGISTER_COMPONENT(PatternController) {}

}  // namespace kovalane
