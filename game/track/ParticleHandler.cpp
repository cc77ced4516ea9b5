#include "game/track/ParticleHandler.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/core/GameManager.h"
#include "game/track/TrainTag.h"

namespace kovalane {

namespace {
// Whether a welcome shows is scenery only: it draws from a stream of its own,
// seeded from the run's seed, so it never shifts the choices the line and the
// traffic make from the shared service. Same seed, same welcomes.
struct CosmeticStream {
    kv::Random random{1};
    std::uint64_t seededWith = 0;
    bool seeded = false;
};
CosmeticStream g_cosmetic;

kv::Random& Cosmetic() {
    const std::uint64_t seed = kv::Random::Shared().Seed();
    if (!g_cosmetic.seeded || g_cosmetic.seededWith != seed) {
        g_cosmetic.random.Seed(seed ^ 0x5CE4E5ULL);
        g_cosmetic.seededWith = seed;
        g_cosmetic.seeded = true;
    }
    return g_cosmetic.random;
}

void ResetCosmetic() {
    g_cosmetic.seeded = false;
}
}  // namespace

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
        effect->SetActive(Cosmetic().Range(0, 100) < 70);
}

KV_REGISTER_COMPONENT(ParticleHandler) {
    t.Field("particleObject", &ParticleHandler::particleObject);
    t.OnReset(&ResetCosmetic);
}

}  // namespace kovalane
