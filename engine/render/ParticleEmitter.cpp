/*
 * Moves a pool of short-lived particles and spawns new ones. Step hands the frame's time to
 * Simulate, which ages, moves and culls the live particles, then turns the rate into Spawn calls;
 * Emit calls Spawn directly. Enabling may run Simulate ahead to fill the air, and disabling
 * empties it. Spawn draws from the emitter's own random stream, while ColorOf and SizeOf work out
 * a particle's look from its age without changing it.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace kv {

namespace {

[[maybe_unused]] const bool kParticleLookEnum = RegisterEnum<ParticleLook>();

// Prewarming runs the air this many steps a second: coarse, as nobody saw it.
constexpr float kPrewarmStep = 0.1f;
// Share of the along-the-floor speed a particle keeps when it lands.
constexpr float kFloorFriction = 0.55f;
// A particle fades in over this share of its life, so none pops into the air.
constexpr float kFadeIn = 0.08f;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Each byte is xored in before the multiply, so letter order counts. Unsigned bytes keep
// characters above 127 from sign-extending, which would make the seed differ between platforms.
std::uint64_t NameHash(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

// Remembers the seed used, so Spawn starts the stream over when the field changes; renaming the
// object alone does not.
void ParticleEmitter::Reseed() {
    const std::uint64_t own =
        seed != 0 ? static_cast<std::uint64_t>(seed) : NameHash(gameObject().name());
    random_.Seed(Mix(Random::Shared().Seed(), own));
    seeded_ = true;
    seededWith_ = seed;
}

void ParticleEmitter::OnEnable() {
    owed_ = 0;
    if (!prewarm || !emitting) return;
    // A lifetime of 3 runs about 30 steps; one that is not finite counts as 0 and runs none. The
    // cap of 30 s bounds the work at switch-on.
    const float span = std::clamp(Finite(lifetime, 0.f), 0.f, 30.f);
    for (float t = 0; t < span; t += kPrewarmStep) Simulate(kPrewarmStep);
}

void ParticleEmitter::OnDisable() {
    // Switched off, the air is empty: what flew here must not hang where the
    // camera was when it comes back on somewhere else.
    particles_.clear();
    owed_ = 0;
}

void ParticleEmitter::Step() {
    Simulate(static_cast<float>(Time::deltaTime()));
}

void ParticleEmitter::Spawn() {
    // Leaves before any random draw, so a refused spawn does not advance the stream.
    if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
    // Seeded at the first spawn, so a seed set after the emitter was made counts.
    if (!seeded_ || seededWith_ != seed) Reseed();
    const Transform& t = transform();
    Particle p;
    const Vec3 box = spawnBox * 0.5f;
    const Vec3 local(random_.Range(-box.x, box.x), random_.Range(-box.y, box.y),
                     random_.Range(-box.z, box.z));
    if (atHeight) {
        // Level, at a height of the world's: only the object's heading turns the box.
        const Vec3 ahead = t.forward();
        // Forward (1, 0, 0) gives a yaw of 90 degrees, which turns the local point (0, 0, 1) to
        // (1, 0, 0), along the heading.
        const float yaw = std::atan2(ahead.x, ahead.z);
        const Vec3 turned(local.x * std::cos(yaw) + local.z * std::sin(yaw), local.y,
                          -local.x * std::sin(yaw) + local.z * std::cos(yaw));
        const Vec3 at = t.position();
        p.position = Vec3(at.x, spawnHeight, at.z) + turned;
    } else {
        p.position = t.TransformPoint(local);
    }
    p.velocity = velocity + Vec3(random_.Range(-velocitySpread.x, velocitySpread.x),
                                 random_.Range(-velocitySpread.y, velocitySpread.y),
                                 random_.Range(-velocitySpread.z, velocitySpread.z));
    const float spread = std::clamp(lifetimeSpread, 0.f, 0.95f);
    // Lifetime 3 with spread 0.2 gives 2.4 to 3.6 s. The floor keeps life above zero, as ColorOf
    // and SizeOf divide by it.
    p.life = std::max(0.05f, lifetime * (1.f + random_.Range(-spread, spread)));
    p.angle = random_.Range(0.f, 6.2831853f);
    p.spin = random_.Range(-spin, spin);
    p.scale = random_.Range(0.75f, 1.25f);
    p.shade = random_.Value();
    Vec3 axis(random_.Range(-1.f, 1.f), random_.Range(-1.f, 1.f), random_.Range(-1.f, 1.f));
    p.axis = glm::length(axis) > 1e-3f ? glm::normalize(axis) : Vec3(0, 1, 0);
    particles_.push_back(p);
}

// Works with emitting off as well. With 60 live and a cap of 64, Emit(10) adds 4.
void ParticleEmitter::Emit(int count) {
    for (int k = 0; k < count; ++k) Spawn();
}

void ParticleEmitter::Simulate(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // Drag 0.5 over 0.1 s keeps 0.95 of the velocity; stopping at 0 keeps a long step from
    // reversing it.
    const float keep = std::max(0.f, 1.f - Finite(drag, 0.f) * dt);
    const Vec3 pull = gravity * dt;
    const Vec3 at = transform().position();
    const Vec3 ahead = transform().forward();
    const bool cut = killBehind > 0;
    std::size_t live = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        // The changed copy is written back at live, which never passes i, so survivors close the
        // gaps in order without overwriting unread particles.
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) continue;
        p.velocity = (p.velocity + pull) * keep;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        if (useFloor && p.position.y < floorHeight) {
            p.position.y = floorHeight;
            // Falling at 4 with bounce 0.3 turns into rising at 1.2; a particle already rising
            // keeps its speed.
            if (p.velocity.y < 0) p.velocity.y = -p.velocity.y * bounce;
            p.velocity.x *= kFloorFriction;
            p.velocity.z *= kFloorFriction;
            p.spin *= kFloorFriction;
        }
        if (cut && glm::dot(p.position - at, ahead) < -killBehind) continue;
        particles_[live++] = p;
    }
    particles_.resize(live);
    // Comes after the loop, so particles in flight live on when emitting is switched off.
    if (!emitting || !(rate > 0)) return;
    owed_ += rate * dt;
    // A long frame spawns at most a cap's worth, not a backlog.
    owed_ = std::min(owed_, float(std::max(maxParticles, 0)));
    // At rate 10, a 0.25 s step owes 2.5: two spawn and 0.5 is carried over. The debt is paid even
    // when Spawn refuses at the cap, so none piles up.
    while (owed_ >= 1.f) {
        owed_ -= 1.f;
        Spawn();
    }
}

Vec4 ParticleEmitter::ColorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.life, 0.f, 1.f);
    const Vec4 born = glm::mix(startColor, startColorAlt, p.shade);
    Vec4 c = glm::mix(born, endColor, t);
    // At t = 0.04, half of kFadeIn, alpha is halved.
    if (t < kFadeIn) c.a *= t / kFadeIn;
    return c;
}

float ParticleEmitter::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.life, 0.f, 1.f);
    return (startSize + (endSize - startSize) * t) * p.scale;
}

KV_REGISTER_COMPONENT(ParticleEmitter) {
    t.Field("look", &ParticleEmitter::look);
    t.Field("rate", &ParticleEmitter::rate);
    t.Field("emitting", &ParticleEmitter::emitting);
    t.Field("lifetime", &ParticleEmitter::lifetime);
    t.Field("lifetimeSpread", &ParticleEmitter::lifetimeSpread);
    t.Field("startSize", &ParticleEmitter::startSize);
    t.Field("endSize", &ParticleEmitter::endSize);
    t.Field("startColor", &ParticleEmitter::startColor);
    t.Field("startColorAlt", &ParticleEmitter::startColorAlt);
    t.Field("endColor", &ParticleEmitter::endColor);
    t.Field("velocity", &ParticleEmitter::velocity);
    t.Field("velocitySpread", &ParticleEmitter::velocitySpread);
    t.Field("gravity", &ParticleEmitter::gravity);
    t.Field("drag", &ParticleEmitter::drag);
    t.Field("spin", &ParticleEmitter::spin);
    t.Field("spawnBox", &ParticleEmitter::spawnBox);
    t.Field("maxParticles", &ParticleEmitter::maxParticles);
    t.Field("drawDistance", &ParticleEmitter::drawDistance);
    t.Field("killBehind", &ParticleEmitter::killBehind);
    t.Field("atHeight", &ParticleEmitter::atHeight);
    t.Field("spawnHeight", &ParticleEmitter::spawnHeight);
    t.Field("useFloor", &ParticleEmitter::useFloor);
    t.Field("floorHeight", &ParticleEmitter::floorHeight);
    t.Field("bounce", &ParticleEmitter::bounce);
    t.Field("prewarm", &ParticleEmitter::prewarm);
    t.Field("seed", &ParticleEmitter::seed);
    t.Method("Emit", &ParticleEmitter::Emit);
    t.Method("Clear", &ParticleEmitter::Clear);
}

}  // namespace kv
