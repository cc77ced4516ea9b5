/*
 * Drives particle emitters by hand: Emit makes a burst, Simulate moves time on and spawns at the
 * set rate, and the tests then read the live particles. Each world comes from the render fixture,
 * and the last test also renders it to see how particles become batches. The shared random
 * generator is state common to the whole process, so the tests that depend on it seed it first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleEmitter.h"

namespace {

using kv::Vec3;

// The emitter lives in the fixture's world, so the pointer is good only as long as the fixture.
// The spread set here gives particles random motion; tests that need them still put it back to
// zero.
kv::ParticleEmitter* MakeEmitter(kvtest::RenderFixture& f, const std::string& name,
                                 const Vec3& at = {0, 0, 10}) {
    kv::GameObject* o = f.world.CreateObject(name);
    o->transform().localPosition = at;
    auto* e = o->AddComponent<kv::ParticleEmitter>();
    e->spawnBox = Vec3(4, 2, 4);
    e->velocitySpread = Vec3(1, 1, 1);
    e->spin = 3;
    return e;
}

void Steps(kv::ParticleEmitter& e, int steps, float dt = 1.f / 60.f) {
    for (int i = 0; i < steps; ++i) e.Simulate(dt);
}

TEST(ParticleEmitter, TheSameSeedGivesTheSameAirAndAnotherSeedAnother) {
    // Each call builds a new world and reseeds the shared generator, so nothing carries over from
    // the call before. The positions are copied out because the emitter goes away with the
    // fixture.
    auto positions = [](int seed, std::uint64_t engineSeed) {
        kv::Random::Shared().Seed(engineSeed);
        kvtest::RenderFixture f;
        kv::ParticleEmitter* e = MakeEmitter(f, "Dust");
        e->seed = seed;
        e->rate = 30;
        e->Emit(5);  // a burst before any step: the stream is seeded by then
        Steps(*e, 90);
        std::vector<Vec3> out;
        for (const kv::Particle& p : e->particles()) out.push_back(p.position);
        return out;
    };
    const auto a = positions(7, 18);
    // The burst of 5 and 30 a second over 90 steps (1.5 s) make about 50. Asking for more than 40
    // keeps the comparisons below from passing on nearly empty lists.
    ASSERT_GT(a.size(), 40u);
    EXPECT_EQ(a, positions(7, 18));
    EXPECT_NE(a, positions(8, 18)) << "the emitter's own seed";
    EXPECT_NE(a, positions(7, 19)) << "the engine's seed";
}

TEST(ParticleEmitter, SpawningNeverMovesTheSharedRandomStream) {
    kv::Random::Shared().Seed(5);
    // A second generator with the same seed tells what the shared one would give next, without
    // drawing from it. Had spawning taken even one number, the values would differ at the end.
    const std::uint64_t untouched = kv::Random(5).NextU64();
    kvtest::RenderFixture f;
    kv::ParticleEmitter* e = MakeEmitter(f, "Leaves");
    e->rate = 100;
    Steps(*e, 60);
    e->Emit(10);
    EXPECT_EQ(kv::Random::Shared().NextU64(), untouched);
}

TEST(ParticleEmitter, TheLiveCapHoldsForRateBurstAndLongFrames) {
    kvtest::RenderFixture f;
    kv::ParticleEmitter* e = MakeEmitter(f, "Spray");
    e->maxParticles = 20;
    e->lifetime = 10;
    e->rate = 500;
    for (int i = 0; i < 30; ++i) {
        // At 500 a second a 2 s frame owes 1000 births and a normal one about 8, so the cap of 20
        // is pressed in both ways.
        e->Simulate(i % 5 == 0 ? 2.f : 1.f / 60.f);  // now and then a frame that took long
        ASSERT_LE(e->particles().size(), 20u);
    }
    EXPECT_EQ(e->particles().size(), 20u);
    e->Emit(100);
    EXPECT_EQ(e->particles().size(), 20u);
    e->maxParticles = -3;  // a nonsense cap spawns nothing rather than everything
    // Emptied first, so that a particle found at the end could only have been born under the
    // negative cap.
    e->Clear();
    e->Emit(5);
    Steps(*e, 10);
    EXPECT_TRUE(e->particles().empty());
}

TEST(ParticleEmitter, ParticlesDieAtTheEndOfTheirLife) {
    kvtest::RenderFixture f;
    kv::ParticleEmitter* e = MakeEmitter(f, "Sparks");
    e->rate = 0;
    e->lifetime = 1;
    e->lifetimeSpread = 0;
    e->Emit(12);
    Steps(*e, 55);  // 0.92 s
    EXPECT_EQ(e->particles().size(), 12u);
    Steps(*e, 6);  // past 1 s
    EXPECT_TRUE(e->particles().empty());

    // With a spread each dies within its share of the lifetime, none later.
    e->lifetimeSpread = 0.5f;
    e->Emit(12);
    float longest = 0;
    for (const kv::Particle& p : e->particles()) longest = std::max(longest, p.life);
    // The spread is a share of the lifetime: 1 s with 0.5 gives at most 1.5 s. The 91 steps below
    // last 1.52 s, just past that.
    EXPECT_LE(longest, 1.5f);
    Steps(*e, 91);
    EXPECT_TRUE(e->particles().empty());
}

TEST(ParticleEmitter, LiveParticlesStayInTheWorldWhenTheEmitterMoves) {
    kvtest::RenderFixture f;
    kv::ParticleEmitter* e = MakeEmitter(f, "Leaves");
    e->rate = 0;
    // With gravity, velocity and spread at zero nothing moves a particle by itself, so a changed
    // position could only come from the emitter's own move.
    e->gravity = Vec3(0);
    e->velocity = Vec3(0, 0, 0);
    e->velocitySpread = Vec3(0);
    e->Emit(8);
    std::vector<Vec3> before;
    for (const kv::Particle& p : e->particles()) before.push_back(p.position);
    // The camera it rides on drives 100 m on and turns round.
    e->transform().localPosition += Vec3(0, 0, 100);
    e->transform().localRotation = kv::QuatFromEuler(Vec3(0, 180, 0));
    Steps(*e, 30);
    ASSERT_EQ(e->particles().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_LT(glm::length(e->particles()[i].position - before[i]), 1e-4f) << i;
    // New ones are born round the emitter where it is now.
    e->Emit(4);
    // New particles are added after the old ones, so they start at index before.size(). The
    // emitter now stands at z = 110, and the old ones stay near 10.
    for (std::size_t i = before.size(); i < e->particles().size(); ++i)
        EXPECT_GT(e->particles()[i].position.z, 100.f);
}

TEST(ParticleEmitter, WhatTheCameraPassedDiesAndTheFloorHoldsWhatFalls) {
    kvtest::RenderFixture f;
    kv::ParticleEmitter* e = MakeEmitter(f, "Leaves", {0, 5, 20});
    e->rate = 0;
    e->lifetime = 30;
    e->killBehind = 10;
    e->useFloor = true;
    e->floorHeight = 0;
    e->gravity = Vec3(0, -9.81f, 0);
    e->Emit(10);
    // Two seconds of free fall cover about 19.6 m, far more than the start height of about 5 m, so
    // the floor is really reached. The lifetime of 30 s keeps age out of it.
    Steps(*e, 120);
    EXPECT_EQ(e->particles().size(), 10u);
    for (const kv::Particle& p : e->particles()) EXPECT_GE(p.position.y, 0.f);
    // The emitter (riding ahead of a camera) runs 40 m on: all are behind it.
    e->transform().localPosition += Vec3(0, 0, 40);
    // The emitter is now at z = 60 and the particles are still near 20, about 40 m behind where 10
    // m is the limit. One step is enough to remove them.
    Steps(*e, 1);
    EXPECT_TRUE(e->particles().empty());
}

TEST(ParticleEmitter, SwitchedOffTheAirEmptiesAndPrewarmFillsItAgain) {
    kvtest::RenderFixture f;
    kv::ParticleEmitter* e = MakeEmitter(f, "Leaves");
    e->prewarm = true;
    e->rate = 20;
    e->lifetime = 2;
    // The emitter was already active when prewarm was set, so it has to go off and on again for
    // the filling to happen.
    e->gameObject().SetActive(false);
    e->gameObject().SetActive(true);
    // 20 a second over a lifetime of 2 s is about 40; the lower bound leaves room for particles
    // with shorter lives.
    EXPECT_GT(e->particles().size(), 25u) << "a lifetime's worth at once";
    e->gameObject().SetActive(false);
    EXPECT_TRUE(e->particles().empty());
}

TEST(ParticleEmitter, EveryParticleIsAnInstanceFacingTheCameraInOneBatchPerLook) {
    kvtest::RenderFixture f;
    f.Box({0, 0, 30});
    kv::ParticleEmitter* near = MakeEmitter(f, "Dust", {0, 0, 10});
    kv::ParticleEmitter* other = MakeEmitter(f, "Dust2", {2, 0, 12});
    kv::ParticleEmitter* far = MakeEmitter(f, "Far", {0, 0, 200});
    kv::ParticleEmitter* chunks = MakeEmitter(f, "Debris", {0, 0, 8});
    chunks->look = kv::ParticleLook::Chunk;
    far->drawDistance = 100;
    for (kv::ParticleEmitter* e : {near, other, far, chunks}) {
        e->velocitySpread = Vec3(0);
        e->spawnBox = Vec3(1);
        e->Emit(6);
    }
    f.camera->transform().localRotation = kv::QuatFromEuler(Vec3(10, 5, 0));

    f.renderer.Render(f.world, 1280, 800);
    const kv::RenderFrame& frame = f.renderer.frame();
    ASSERT_EQ(frame.batches.size(), 3u) << "the box, the chunks, the puffs of both near emitters";
    const kv::DrawBatch& debris = frame.batches[1];
    const kv::DrawBatch& puffs = frame.batches[2];
    EXPECT_FALSE(debris.blend);
    EXPECT_EQ(debris.instanceCount, 6u);
    EXPECT_TRUE(puffs.blend);
    EXPECT_EQ(puffs.instanceCount, 12u) << "the far emitter's are past its draw distance";
    const Vec3 facing = f.camera->transform().forward();
    float lastDepth = 1e9f;
    for (std::uint32_t i = 0; i < puffs.instanceCount; ++i) {
        const kv::Mat4& m = frame.instances[puffs.firstInstance + i].model;
        // Column 2 of the matrix is the particle's own Z axis. Normalizing takes its size out, and
        // the absolute value accepts a quad facing either way.
        EXPECT_GT(std::abs(glm::dot(glm::normalize(Vec3(m[2])), facing)), 0.999f);
        // Depth is measured along the camera's view, not along world Z, because the camera is
        // turned. The two emitters stand at 10 and 12 m and share one batch, so their particles
        // have to be sorted together.
        const float depth = glm::dot(Vec3(m[3]), facing);
        EXPECT_LE(depth, lastDepth + 1e-4f) << "blended far to near";
        lastDepth = depth;
    }
}

}  // namespace
