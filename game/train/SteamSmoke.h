#pragma once
// The steam engine's exhaust: a handful of soft grey puffs from the chimney
// that rise, swell and fade. They come faster as the driver opens the
// throttle and as the engine gathers speed, leave the chimney at the engine's
// own speed and are stopped by the air within a few metres, so at speed they
// stream back over the train. The pool is fixed (maxPuffs objects made once)
// and the rate is held to what the pool can carry, so the smoke never grows
// without bound; every puff's wobble comes from its number, not from a random
// generator, so the same run smokes the same way.
//
// Self-contained on purpose: puffs are ordinary children with a translucent
// generated mesh (the path contact shadows take), drawn as one batch.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class SteamSmoke : public kv::Component {
public:
    int maxPuffs = 10;
    float life = 2.0f;          // seconds a puff lasts
    float idleRate = 1.0f;      // puffs a second standing with the throttle shut
    float throttleRate = 2.2f;  // added at full throttle
    float speedRate = 0.06f;    // added per m/s of the engine
    float size = 0.55f;         // a fresh puff's radius, metres
    float growth = 1.3f;        // how many times its size it adds over its life
    float rise = 1.0f;          // m/s upwards
    kv::Vec4 color{0.95f, 0.95f, 0.96f, 0.85f};

    /// Puffs a second for a throttle (0..1) and a speed (m/s), held to what
    /// maxPuffs puffs of `life` seconds can carry.
    float PuffRate(float throttle, float speed) const;
    /// Puffs in the air now (never more than maxPuffs).
    int livePuffs() const;
    /// Puffs made since the scene started.
    int puffsMade() const { return made_; }

    static constexpr const char* kMeshName = "SteamPuff";

protected:
    void OnCreate() override;
    void Step() override;

private:
    struct Puff {
        kv::Ref<kv::GameObject> object;
        kv::Vec3 origin{0};
        kv::Vec3 launch{0};  // the engine's velocity as it left the chimney
        kv::Vec3 wobble{0};
        float age = 0;
        bool live = false;
    };
    void Emit(const kv::Vec3& velocity);
    void Place(Puff& p) const;

    std::vector<Puff> puffs_;
    kv::Ref<kv::Rigidbody> car_;
    bool searched_ = false;
    float sinceLast_ = 0;
    int made_ = 0;
};

}  // namespace kovalane
