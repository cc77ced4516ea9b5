// The throw of a crash, car by car. The numbers are chosen to read from the
// crash view 15 m up: the engine stops short and rears over to one side, each
// coach behind keeps a little more of its speed and swings out the other way
// from the one before, so the couplings fold like a concertina, and each
// rolls onto its side. Physics then lands them (bodies do not push each
// other, so the fold is what keeps them from sliding through one another).

#include "game/train/TrainWreck.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RailWheel.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace kovalane {

namespace {

constexpr float kReferenceSpeed = 15.f;  // m/s the throw's figures are for
constexpr int kTrailSteps = 110;         // the cars trail dust for about 1.8 s
constexpr int kWaitForDerail = 6;        // steps; the rail lets go at the next one
constexpr float kGroundBelowRail = 0.45f;

// One kind of wreck particle, as the emitter is set up for it.
struct Burst {
    const char* name;
    kv::ParticleLook look;
    int count;   // at once, at the hit
    float rate;  // a second after it, while the car slides
    int most;
    float lifetime, lifetimeSpread, startSize, endSize;
    kv::Vec4 startColor, startColorAlt, endColor;
    float up;         // m/s
    float carried;    // share of the train's speed it flies on with
    kv::Vec3 spread;  // m/s at the reference speed
    float lift;       // m/s^2 up (smoke rises, chunks fall)
    float drag, spin;
    kv::Vec3 box;
    bool floor;
    int seed;
};

constexpr Burst kDust{.name = "WreckDust",
                      .look = kv::ParticleLook::Puff,
                      .count = 22,
                      .rate = 0,
                      .most = 24,
                      .lifetime = 3.5f,
                      .lifetimeSpread = 0.3f,
                      .startSize = 1.6f,
                      .endSize = 4.5f,
                      .startColor = {0.78f, 0.7f, 0.58f, 0.8f},
                      .startColorAlt = {0.7f, 0.68f, 0.64f, 0.7f},
                      .endColor = {0.8f, 0.78f, 0.74f, 0},
                      .up = 2.2f,
                      .carried = 0.17f,
                      .spread = {3.5f, 1.5f, 3.5f},
                      .lift = 0.25f,
                      .drag = 1.1f,
                      .spin = 0,
                      .box = {3, 1.5f, 3},
                      .floor = false,
                      .seed = 11};
constexpr Burst kSparks{.name = "WreckSparks",
                        .look = kv::ParticleLook::Flake,
                        .count = 40,
                        .rate = 0,
                        .most = 40,
                        .lifetime = 0.7f,
                        .lifetimeSpread = 0.4f,
                        .startSize = 0.2f,
                        .endSize = 0.1f,
                        .startColor = {1, 0.92f, 0.55f, 1},
                        .startColorAlt = {1, 0.7f, 0.25f, 1},
                        .endColor = {1, 0.4f, 0.1f, 0},
                        .up = 3,
                        .carried = 0.35f,
                        .spread = {7, 4, 7},
                        .lift = -9.81f,
                        .drag = 0,
                        .spin = 20,
                        .box = {1.5f, 1, 1.5f},
                        .floor = true,
                        .seed = 12};
constexpr Burst kDebris{.name = "WreckDebris",
                        .look = kv::ParticleLook::Chunk,
                        .count = 28,
                        .rate = 0,
                        .most = 28,
                        .lifetime = 9,
                        .lifetimeSpread = 0.2f,
                        .startSize = 0.4f,
                        .endSize = 0.35f,
                        .startColor = {0.18f, 0.18f, 0.2f, 1},
                        .startColorAlt = {0.35f, 0.3f, 0.26f, 1},
                        .endColor = {0.2f, 0.2f, 0.2f, 1},
                        .up = 5,
                        .carried = 0.35f,
                        .spread = {6, 3, 6},
                        .lift = -9.81f,
                        .drag = 0,
                        .spin = 9,
                        .box = {2, 1.5f, 2},
                        .floor = true,
                        .seed = 13};
// Rides on each car, so the dust it leaves marks where the car slid.
constexpr Burst kTrail{.name = "WreckTrail",
                       .look = kv::ParticleLook::Puff,
                       .count = 0,
                       .rate = 7,
                       .most = 12,
                       .lifetime = 2.4f,
                       .lifetimeSpread = 0.2f,
                       .startSize = 1.2f,
                       .endSize = 3.2f,
                       .startColor = {0.76f, 0.68f, 0.56f, 0.6f},
                       .startColorAlt = {0.7f, 0.67f, 0.62f, 0.5f},
                       .endColor = {0.8f, 0.78f, 0.74f, 0},
                       .up = 1.2f,
                       .carried = 0,
                       .spread = {0.8f, 0.4f, 0.8f},
                       .lift = 0.2f,
                       .drag = 0.9f,
                       .spin = 0,
                       .box = {2.5f, 0.5f, 12},
                       .floor = false,
                       .seed = 101};

// An emitter of `b` at `at` (under `parent`, if any): `hard` scales the
// spread by the crash's speed, `flight` is the train's velocity at the hit.
kv::ParticleEmitter* MakeBurst(kv::World& world, kv::GameObject* parent, const Burst& b,
                               const kv::Vec3& at, float hard, const kv::Vec3& flight, float ground,
                               int seedOffset = 0) {
    kv::GameObject* o = world.CreateObject(b.name, parent);
    o->transform().setPosition(at);
    auto* e = o->AddComponent<kv::ParticleEmitter>();
    e->look = b.look;
    e->emitting = b.rate > 0;
    e->rate = b.rate;
    e->maxParticles = b.most;
    e->lifetime = b.lifetime;
    e->lifetimeSpread = b.lifetimeSpread;
    e->startSize = b.startSize;
    e->endSize = b.endSize;
    e->startColor = b.startColor;
    e->startColorAlt = b.startColorAlt;
    e->endColor = b.endColor;
    e->velocity = kv::Vec3(0, b.up, 0) + flight * b.carried;
    e->velocitySpread = b.spread * (b.count > 0 ? hard : 1.f);
    e->gravity = kv::Vec3(0, b.lift, 0);
    e->drag = b.drag;
    e->spin = b.spin;
    e->spawnBox = b.box;
    e->useFloor = b.floor;
    e->floorHeight = ground;
    e->seed = b.seed + seedOffset;
    e->Emit(b.count);
    return e;
}

}  // namespace

TrainWreck::Car TrainWreck::Car::Of(kv::Rigidbody& body) {
    return {&body,
            body.transform().position(),
            body.transform().rotation(),
            body.constraints,
            body.drag,
            body.angularDrag};
}

TrainWreck* TrainWreck::Of(kv::GameObject& train) {
    TrainWreck* wreck = train.GetComponent<TrainWreck>();
    return wreck && !wreck->IsDestroyed() ? wreck : nullptr;
}

TrainWreck* TrainWreck::Wreck(kv::GameObject& train, kv::Vec3 at, float speed) {
    if (TrainWreck* already = Of(train)) return already;
    // The cars are the bodies that carry a box; the rest are the train's
    // hidden driven wheels, which only fall where they are.
    std::vector<kv::Rigidbody*> bodies, wheels;
    for (kv::Rigidbody* body : train.GetComponentsInChildren<kv::Rigidbody>()) {
        const auto* wheel = body->GetComponent<kv::RailWheel>();
        if (!wheel) continue;
        const bool car = wheel->radius <= 0 || body->GetComponent<kv::BoxCollider>();
        (car ? bodies : wheels).push_back(body);
    }
    if (bodies.empty()) bodies.swap(wheels);
    if (bodies.empty()) return nullptr;
    auto* wreck = train.AddComponent<TrainWreck>();
    // The heading is the engine's (the body nearest the hit), the way it ran.
    kv::Rigidbody* engine = *std::min_element(
        bodies.begin(), bodies.end(), [&](const kv::Rigidbody* a, const kv::Rigidbody* b) {
            return glm::length(a->transform().position() - at) <
                   glm::length(b->transform().position() - at);
        });
    kv::Vec3 heading = engine->transform().forward();
    heading.y = 0;
    heading = glm::length(heading) > 1e-3f ? glm::normalize(heading) : kv::Vec3(0, 0, 1);
    // Backing into something throws the train the other way.
    if (engine->railSpeed() < 0) heading = -heading;
    const kv::Vec3 from = engine->transform().position();
    std::stable_sort(bodies.begin(), bodies.end(),
                     [&](const kv::Rigidbody* a, const kv::Rigidbody* b) {
                         return glm::dot(a->transform().position() - from, heading) >
                                glm::dot(b->transform().position() - from, heading);
                     });
    for (kv::Rigidbody* body : bodies) wreck->cars_.push_back(Car::Of(*body));
    for (kv::Rigidbody* body : wheels) wreck->wheels_.push_back(Car::Of(*body));
    wreck->at_ = at;
    wreck->heading_ = heading;
    wreck->speed_ = speed > 0
                        ? speed
                        : std::max(std::abs(engine->railSpeed()), glm::length(engine->velocity()));
    // Hit on the right of the nose, the engine swings away to the left.
    const kv::Vec3 right(heading.z, 0, -heading.x);
    wreck->side_ = glm::dot(at - from, right) > 0.05f ? -1.f : 1.f;
    for (kv::Rigidbody* body : bodies) body->GetComponent<kv::RailWheel>()->Derail();
    for (kv::Rigidbody* body : wheels) body->GetComponent<kv::RailWheel>()->Derail();
    wreck->RaiseDust();
    wreck->MarkForTheCamera();
    kv::Log::Info("--Train wrecked at " + std::to_string(wreck->speed_) + " m/s, " +
                  std::to_string(bodies.size()) + " cars");
    return wreck;
}

kv::Rigidbody* TrainWreck::car(std::size_t i) const {
    return i < cars_.size() ? cars_[i].body.get() : nullptr;
}

void TrainWreck::FixedStep() {
    if (!thrown_) {
        bool free = true;
        for (const Car& c : cars_)
            if (kv::Rigidbody* body = c.body.get()) free = free && !body->IsOnRail();
        // The throw waits for the rail to let go, or it would only set the
        // train's speed along the line.
        if (!free && --stepsToThrow_ > -kWaitForDerail) return;
        Throw();
        return;
    }
    if (++stepsToThrow_ == kTrailSteps)
        for (const kv::Ref<kv::GameObject>& ref : effects_)
            if (kv::GameObject* o = ref.get())
                if (o->name() == kTrail.name)
                    if (auto* e = o->GetComponent<kv::ParticleEmitter>()) e->emitting = false;
}

void TrainWreck::Throw() {
    thrown_ = true;
    stepsToThrow_ = 0;
    const float hard = std::clamp(speed_ / kReferenceSpeed, 0.6f, 1.6f);
    const kv::Vec3 up(0, 1, 0);
    const kv::Vec3 right(heading_.z, 0, -heading_.x);
    kv::World& world = gameObject().world();
    for (std::size_t i = 0; i < cars_.size(); ++i) {
        kv::Rigidbody* body = cars_[i].body.get();
        if (!body) continue;
        const float n = float(i);
        // Alternate sides down the train: the fold of a jack-knife.
        const float side = (i % 2 == 0 ? 1.f : -1.f) * side_;
        const float kept = std::min(forwardKept + 0.12f * n, 0.8f);
        const kv::Vec3 v = heading_ * (speed_ * kept) +
                           right * (side * sideThrow * (1.f + 0.45f * n) * hard) +
                           up * (upThrow * (1.f + 0.25f * float(i % 3)) * hard);
        // Roll about the line, yaw round the vertical, and the engine rears.
        const kv::Vec3 w = heading_ * (-side * rollSpin * (1.f + 0.2f * n) * hard) +
                           up * (side * yawSpin * (1.f + 0.15f * n) * hard) +
                           right * (i == 0 ? -0.6f * hard : 0.15f * side);
        // The brake froze the train and the drive holds the engine's height;
        // a wreck flies in plain air.
        body->constraints = kv::RigidbodyConstraints::None;
        body->drag = 0.05f;
        body->angularDrag = 0.4f;
        body->setVelocity(v);
        body->setAngularVelocity(w);
        kv::ParticleEmitter* trail =
            MakeBurst(world, &body->gameObject(), kTrail, body->transform().position(), hard,
                      kv::Vec3(0), 0, int(i));
        effects_.emplace_back(&trail->gameObject());
    }
}

// The cloud at the hit: a billow of dust, a spray of sparks, debris.
void TrainWreck::RaiseDust() {
    kv::World& world = gameObject().world();
    const float hard = std::clamp(speed_ / kReferenceSpeed, 0.6f, 1.6f);
    const float ground = (cars_.empty() ? at_.y : cars_.front().position.y) - kGroundBelowRail;

    const kv::Vec3 flight = heading_ * speed_;
    for (const Burst* b : {&kDust, &kSparks, &kDebris})
        effects_.emplace_back(
            &MakeBurst(world, nullptr, *b, at_, hard, flight, ground)->gameObject());
}

// The scene's crash viewpoint, which the crash view falls back on where it
// has no engine of the player's to look at (the race's opponent), goes to
// the hit. It stands on its own in the world: riding on a tumbling car it
// would throw the view about.
void TrainWreck::MarkForTheCamera() {
    kv::World& world = gameObject().world();
    kv::GameObject* view = world.FindByName("LevelFailedCameraView");
    if (!view || view->parent()) view = world.CreateObject("LevelFailedCameraView");
    view->transform().setPosition(at_);
    // Turned back across the line, so a view behind it looks along the folded train.
    const float yaw = glm::degrees(std::atan2(heading_.x, heading_.z)) + 140.f;
    view->transform().setRotation(kv::QuatFromEuler(kv::Vec3(0, yaw, 0)));
}

void TrainWreck::Restore() {
    kv::World& world = gameObject().world();
    for (const kv::Ref<kv::GameObject>& ref : effects_)
        if (kv::GameObject* o = ref.get()) world.Destroy(o);
    effects_.clear();
    for (const std::vector<Car>* list : {&cars_, &wheels_})
        for (const Car& c : *list) {
            kv::Rigidbody* body = c.body.get();
            if (!body) continue;
            body->transform().setPosition(c.position);
            body->transform().setRotation(c.rotation);
            body->constraints = c.constraints;
            body->drag = c.drag;
            body->angularDrag = c.angularDrag;
            body->setVelocity(kv::Vec3(0));
            body->setAngularVelocity(kv::Vec3(0));
            if (auto* wheel = body->GetComponent<kv::RailWheel>()) wheel->Rerail();
        }
    kv::Log::Info("--Train back on the rails after the wreck");
    world.Destroy(this);
}

KV_REGISTER_COMPONENT(TrainWreck) {
    t.Field("forwardKept", &TrainWreck::forwardKept);
    t.Field("sideThrow", &TrainWreck::sideThrow);
    t.Field("upThrow", &TrainWreck::upThrow);
    t.Field("rollSpin", &TrainWreck::rollSpin);
    t.Field("yawSpin", &TrainWreck::yawSpin);
    t.Method("Restore", &TrainWreck::Restore);
}

}  // namespace kovalane
