#include "game/track/ParticleHandler.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/core/GameManager.h"
#include "game/track/TrainTag.h"

namespace kovalane {

void ParticleHandler::OnTriggerEnter(const kv::TriggerEvent& e) {
    // Spent by whatever touches it first, so an effect shows at most once.
    SwitchOffOwnCollider(*this);
    if (!IsTrainDriver(e.other.get())) return;
    const GameManager* profile = GameManager::Instance();
    const int theme = profile ? profile->themesIndex : 0;
    int which = -1;
    if (theme == 0 || theme == 1 || theme == 3)
        which = 0;
    else if (theme == 2)
        which = 1;
    if (which < 0 || which >= static_cast<int>(particleObject.size())) return;
    if (kv::GameObject* effect = particleObject[which].get())
        effect->SetActive(kv::Random::Shared().Range(0, 100) < 70);
}

KV_REGISTER_COMPONENT(ParticleHandler) {
    t.Field("particleObject", &ParticleHandler::particleObject);
}

}  // namespace kovalane
