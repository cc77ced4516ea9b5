// Platform crowd: people who wait, board and are replaced.
//
// The one decision to know: boarding is keyed to the station stop the run
// controller announces (the same moment the doors start to slide and the
// chime plays), not to the door meshes, and every walk is planned when the
// doors open so that it ends, aboard or off the platform, before they close.
// The walking is plain steps along straight legs in Step(), so a run at a
// fixed frame rate replays person for person.

#include "game/track/PlatformCrowd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/shapes/ShapeCatalog.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace kovalane {
namespace {

const kv::Color kCoats[] = {{0.78f, 0.2f, 0.18f, 1}, {0.2f, 0.38f, 0.72f, 1},
                            {0.25f, 0.55f, 0.3f, 1}, {0.9f, 0.68f, 0.2f, 1},
                            {0.5f, 0.3f, 0.6f, 1},   {0.92f, 0.9f, 0.85f, 1},
                            {0.35f, 0.3f, 0.28f, 1}};
const kv::Color kTrousers[] = {
    {0.16f, 0.18f, 0.26f, 1}, {0.3f, 0.3f, 0.32f, 1}, {0.42f, 0.34f, 0.24f, 1}};
const kv::Color kSkin[] = {
    {0.96f, 0.8f, 0.66f, 1}, {0.76f, 0.56f, 0.4f, 1}, {0.45f, 0.32f, 0.24f, 1}};
const float kHeights[] = {1.62f, 1.72f, 1.84f};
// A door serves the platform whose edge is within this of it, across the line.
constexpr float kDoorReach = 3.5f;
// Where a boarder stands in front of a door, and the step over the edge into
// the doorway, where it is out of sight inside the coach.
constexpr float kBeforeEdge = -0.5f, kStepIn = 1.1f;

std::uint64_t Fnv(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The figure's mesh, shared by everyone in the same clothes.
std::string FigureMesh(const kv::Color& coat, const kv::Color& legs, const kv::Color& skin,
                       float height) {
    kv::ShapeParams p;
    p.shape = kv::ShapeKind::Person;
    p.height = height;
    p.bodyColor = coat;
    p.accentColor = legs;
    p.stripeColor = skin;
    const std::string key = kv::ShapeKey(p);
    if (!kv::MeshLibrary::Find(key)) kv::MeshLibrary::Add(key, kv::ShapeCatalog::Build(p));
    return key;
}

kv::Quat Facing(const kv::Vec3& dir) {
    return glm::angleAxis(std::atan2(dir.x, dir.z), kv::Vec3(0, 1, 0));
}

}  // namespace

void PlatformCrowd::OnCreate() {
    Refill();
}

int PlatformCrowd::CountIn(State s) const {
    return int(std::count_if(people_.begin(), people_.end(),
                             [s](const Walker& w) { return w.state == s; }));
}

void PlatformCrowd::Refill() {
    const int n = std::clamp(count, 0, 40);
    const float len = std::clamp(length, 1.f, 400.f);
    const float deep = std::clamp(depth, 0.f, 20.f);
    kv::Random rng(kv::Random::Shared().Seed() * 0x9E3779B97F4A7C15ull ^ Fnv(gameObject().Path()) ^
                   (std::uint64_t(fills_) << 40));
    ++fills_;
    open_ = false;
    while (int(people_.size()) > n) {
        if (kv::GameObject* o = people_.back().figure.get()) gameObject().world().Destroy(o);
        people_.pop_back();
    }
    while (int(people_.size()) < n) {
        kv::GameObject* o = gameObject().world().CreateObject(
            "Person_" + std::to_string(people_.size()), &gameObject());
        o->setLayer(gameObject().layer());
        o->AddComponent<kv::MeshRenderer>()->mesh = kv::MeshKind::Generated;
        Walker w;
        w.figure = o;
        people_.push_back(std::move(w));
    }
    for (int i = 0; i < int(people_.size()); ++i) {
        Walker& w = people_[std::size_t(i)];
        w.route.clear();
        w.state = State::Waiting;
        kv::GameObject* o = w.figure.get();
        if (!o) continue;
        o->SetActive(true);
        // Spread along the platform, one to a stretch, each at a slant to the edge.
        const float z = -len * 0.5f + len * (float(i) + rng.Range(0.15f, 0.85f)) / float(n);
        const float x = -(std::max(0.f, edgeGap) + rng.Range(0.f, deep));
        o->transform().localPosition = kv::Vec3(x, 0, z);
        o->transform().localRotation = Facing(kv::Vec3(1, 0, rng.Range(-0.8f, 0.8f)));
        const kv::Color coat = clothes.empty()
                                   ? kCoats[rng.Range(0, int(std::size(kCoats)))]
                                   : clothes[std::size_t(rng.Range(0, int(clothes.size())))];
        const kv::Color legs = kTrousers[rng.Range(0, int(std::size(kTrousers)))];
        const kv::Color skin = kSkin[rng.Range(0, int(std::size(kSkin)))];
        const float height = kHeights[rng.Range(0, int(std::size(kHeights)))];
        if (auto* r = o->GetComponent<kv::MeshRenderer>())
            r->meshName = FigureMesh(coat, legs, skin, height);
    }
}

void PlatformCrowd::Board(const std::vector<kv::Vec3>& doors) {
    open_ = true;
    const kv::Transform& here = transform();
    std::vector<kv::Vec3> local;
    for (const kv::Vec3& d : doors) {
        kv::Vec3 p = here.InverseTransformPoint(d);
        p.y = 0;
        // Only a door beside this platform's edge takes passengers from it
        // (its point may lie on the platform or in the doorway).
        if (p.x > -kDoorReach && p.x < kDoorReach) local.push_back(p);
    }
    // Doors on the far side only: this crowd waits for another train.
    if (local.empty()) {
        kv::Log::Info("platform crowd " + gameObject().Path() + ": no door on its side of " +
                      std::to_string(doors.size()));
        return;
    }
    const float window = std::max(0.5f, boardSeconds - startDelay);
    int k = 0;
    for (Walker& w : people_) {
        kv::GameObject* o = w.figure.get();
        if (w.state != State::Waiting || !o || !o->activeSelf()) continue;
        const kv::Vec3 at = o->transform().localPosition;
        const kv::Vec3* best = nullptr;
        float bestD = 0;
        for (const kv::Vec3& d : local) {
            const float dist = std::abs(d.z - at.z) + std::abs(at.x - kBeforeEdge) + kStepIn;
            if (!best || dist < bestD) {
                best = &d;
                bestD = dist;
            }
        }
        // A little apart, so they do not all set off in step.
        w.wait = startDelay + 0.15f * float(k++ % 4);
        const float time = window - (w.wait - startDelay);
        if (best && bestD / time <= hurrySpeed) {
            w.state = State::Boarding;
            w.route = {kv::Vec3(kBeforeEdge, 0, best->z),
                       kv::Vec3(kBeforeEdge + kStepIn, 0, best->z)};
            w.speed = std::max(walkSpeed, bestD / time * 1.05f);
        } else {
            w.state = State::Leaving;
            w.route = {kv::Vec3(at.x - std::max(0.f, depth) - 3.f, 0, at.z)};
            w.speed = walkSpeed;
        }
    }
    kv::Log::Info("platform crowd " + gameObject().Path() + ": " +
                  std::to_string(CountIn(State::Boarding)) + " board, " +
                  std::to_string(CountIn(State::Leaving)) + " leave, " +
                  std::to_string(local.size()) + " doors");
}

void PlatformCrowd::DoorsClosed() {
    open_ = false;
    for (Walker& w : people_)
        if (w.state == State::Boarding) {
            kv::GameObject* o = w.figure.get();
            const kv::Vec3 at = o ? o->transform().localPosition : kv::Vec3(0);
            w.state = State::Leaving;
            w.route = {kv::Vec3(at.x - std::max(0.f, depth) - 3.f, 0, at.z)};
            w.speed = walkSpeed;
            w.wait = 0;
        }
}

void PlatformCrowd::Walk(Walker& w, float dt) {
    kv::GameObject* o = w.figure.get();
    if (!o) {
        w.state = State::Gone;
        return;
    }
    if (w.wait > 0) {
        w.wait -= dt;
        if (w.wait > 0) return;
        dt = -w.wait;
        w.wait = 0;
    }
    float step = w.speed * dt;
    kv::Vec3 at = o->transform().localPosition;
    while (step > 0 && !w.route.empty()) {
        const kv::Vec3 to = w.route.front();
        const kv::Vec3 d = to - at;
        const float dist = glm::length(d);
        if (dist > 1e-4f) o->transform().localRotation = Facing(d);
        if (dist <= step) {
            at = to;
            step -= dist;
            w.route.erase(w.route.begin());
        } else {
            at += d * (step / dist);
            step = 0;
        }
    }
    o->transform().localPosition = at;
    if (w.route.empty()) {
        // Through the door, or out of the gate at the back.
        o->SetActive(false);
        w.state = State::Gone;
    }
}

void PlatformCrowd::Step() {
    const float dt = float(kv::Time::deltaTime());
    for (Walker& w : people_)
        if (w.state == State::Boarding || w.state == State::Leaving) Walk(w, dt);
}

KV_REGISTER_COMPONENT(PlatformCrowd) {
    t.Field("count", &PlatformCrowd::count);
    t.Field("length", &PlatformCrowd::length);
    t.Field("depth", &PlatformCrowd::depth);
    t.Field("edgeGap", &PlatformCrowd::edgeGap);
    t.Field("walkSpeed", &PlatformCrowd::walkSpeed);
    t.Field("hurrySpeed", &PlatformCrowd::hurrySpeed);
    t.Field("startDelay", &PlatformCrowd::startDelay);
    t.Field("boardSeconds", &PlatformCrowd::boardSeconds);
    t.Field("clothes", &PlatformCrowd::clothes);
    t.Method("Refill", &PlatformCrowd::Refill);
    t.Method("DoorsClosed", &PlatformCrowd::DoorsClosed);
}

}  // namespace kovalane
