#pragma once
// Small things that fly through the world: falling leaves, sea spray, the
// dust, sparks and debris of a crash. An emitter spawns particles in a box
// round its object (in the object's axes) and from then on they live in the
// world: moving the emitter, or the camera it rides on, never moves a live
// particle, so the train drives past them. They fall under `gravity`, slow
// by `drag`, may bounce on a floor, fade and grow over their `lifetime`.
//
// Drawing is cheap on purpose (a software rasteriser pays per pixel): every
// particle of every emitter is one instance of a shared little mesh, a soft
// round puff or a flat flake facing the camera, or a small box for debris,
// in one batch per kind; none is drawn past `drawDistance`, and never more
// than `maxParticles` live at once.
//
// Each emitter draws from its own random stream, seeded from the seed the
// engine's random service was given and the emitter's `seed` (or its
// object's name), never from the shared stream itself: particles are looks,
// and how many a frame spawns must not move the game's own random choices.

#include <cstdint>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"

namespace kv {

KV_ENUM(ParticleLook,
        Puff = 0,   // a soft round blob facing the camera (dust, smoke, spray)
        Flake = 1,  // a flat card facing the camera that turns as it spins (leaves, sparks)
        Chunk = 2,  // a small solid box tumbling in the world (debris)
);

struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    float age = 0;
    float life = 1;
    float angle = 0;  // radians: a flake turns in the view, a chunk about `axis`
    float spin = 0;   // radians per second
    float scale = 1;  // of the emitter's size, for a little variety
    float shade = 0;  // 0..1 between startColor and startColorAlt
    Vec3 axis{0, 1, 0};
};

class ParticleEmitter : public Component {
public:
    ParticleLook look = ParticleLook::Puff;
    /// Particles spawned per second while `emitting`.
    float rate = 10;
    bool emitting = true;
    /// Seconds a particle lives, give or take `lifetimeSpread` of it (0..1).
    float lifetime = 3;
    float lifetimeSpread = 0.2f;
    /// Edge of a particle in metres at its birth and at its death.
    float startSize = 0.2f;
    float endSize = 0.2f;
    /// Each particle starts at a colour between these two and turns to
    /// `endColor` over its life (alpha too; a puff or flake fades by it).
    Vec4 startColor{1, 1, 1, 1};
    Vec4 startColorAlt{1, 1, 1, 1};
    Vec4 endColor{1, 1, 1, 0};
    /// World velocity at birth, plus up to +-`velocitySpread` on each axis.
    Vec3 velocity{0, 0, 0};
    Vec3 velocitySpread{0, 0, 0};
    /// Acceleration in the world (m/s^2).
    Vec3 gravity{0, -9.81f, 0};
    /// Velocity is scaled by max(0, 1 - drag * dt) each step: air for leaves.
    float drag = 0;
    /// Spin of up to +- this, radians per second.
    float spin = 0;
    /// The spawn box's edges, centred on the object, in its own axes.
    Vec3 spawnBox{0, 0, 0};
    /// The most that live at once; spawning waits while it is reached.
    int maxParticles = 64;
    /// Not drawn while the camera is farther than this from the emitter.
    float drawDistance = 150;
    /// A particle this far behind the emitter's plane (against its forward)
    /// dies: an emitter riding ahead of a camera drops what the camera has
    /// passed, so the live ones stay where they can be seen. 0 = never.
    float killBehind = 0;
    /// The spawn box sits level at the world height `spawnHeight` (under an
    /// object that looks down, a camera, spray still rises off the water).
    bool atHeight = false;
    float spawnHeight = 0;
    /// Particles bounce on the level `floorHeight` (world y) when set.
    bool useFloor = false;
    float floorHeight = 0;
    /// Share of the speed kept across a bounce; friction on the floor is fixed.
    float bounce = 0.3f;
    /// On being switched on, the air is filled as if it had been emitting a lifetime already.
    bool prewarm = false;
    /// Mixed with the engine's seed; 0 takes the object's name.
    int seed = 0;

    /// `count` particles at once (a burst), within the cap.
    void Emit(int count);
    /// Every live particle gone at once.
    void Clear() { particles_.clear(); }
    /// Moves every particle on by `dt` seconds and spawns by the rate; the
    /// frame's step calls it with the game's time.
    void Simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }
    /// The colour and edge of a particle now, as it is drawn.
    Vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Step() override;

private:
    void Spawn();
    void Reseed();

    std::vector<Particle> particles_;
    Random random_;
    float owed_ = 0;  // spawns due but not yet made (a fraction carried over)
    bool seeded_ = false;
    int seededWith_ = 0;
};

}  // namespace kv
