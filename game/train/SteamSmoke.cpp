// Chimney smoke; see SteamSmoke.h.

#include "game/train/SteamSmoke.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/train/TrainMovementScript.h"

namespace kovalane {

namespace {

constexpr float kAirStop = 0.35f;  // seconds in which the air takes the engine's speed off a puff

// A round puff: two nested twenty-face balls with smooth normals, so the
// sun lights it like a ball of steam; the outer shell half as dense as the
// core, so its edge is soft. The puff's fade is its renderer's colour.
kv::MeshData PuffMesh() {
    kv::MeshData m;
    const float t = (1.f + std::sqrt(5.f)) * 0.5f;
    const kv::Vec3 corners[12] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                  {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                  {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    const std::uint32_t faces[20][3] = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (const auto& [radius, alpha] : {std::pair{1.f, 0.45f}, std::pair{0.62f, 1.f}}) {
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (const kv::Vec3& c : corners) {
            kv::MeshVertex v;
            v.normal = glm::normalize(c);
            v.position = v.normal * radius;
            v.color = kv::Vec4(1, 1, 1, alpha);
            m.vertices.push_back(v);
        }
        for (const auto& f : faces)
            m.indices.insert(m.indices.end(), {base + f[0], base + f[1], base + f[2]});
    }
    m.translucent = true;
    m.ComputeBounds();
    return m;
}

// A fixed, well-spread number in -1..1 for puff n and channel k.
float Scatter(int n, int k) {
    const float x = std::sin(float(n) * 12.9898f + float(k) * 78.233f) * 43758.547f;
    return (x - std::floor(x)) * 2.f - 1.f;
}

}  // namespace

float SteamSmoke::PuffRate(float throttle, float speed) const {
    const float wanted = idleRate + throttleRate * std::clamp(throttle, 0.f, 1.f) +
                         speedRate * std::max(0.f, std::isfinite(speed) ? speed : 0.f);
    const float carried = life > 0 ? float(std::max(maxPuffs, 0)) / life : 0.f;
    return std::clamp(wanted, 0.f, carried);
}

int SteamSmoke::livePuffs() const {
    return int(std::count_if(puffs_.begin(), puffs_.end(), [](const Puff& p) { return p.live; }));
}

void SteamSmoke::OnCreate() {
    maxPuffs = std::clamp(maxPuffs, 0, 32);
    if (!kv::MeshLibrary::Find(kMeshName)) kv::MeshLibrary::Add(kMeshName, PuffMesh());
    for (int i = 0; i < maxPuffs; ++i) {
        kv::GameObject* o =
            gameObject().world().CreateObject("Puff_" + std::to_string(i), &gameObject());
        o->setLayer(gameObject().layer());  // seen by whatever camera sees the engine
        auto* r = o->AddComponent<kv::MeshRenderer>();
        r->mesh = kv::MeshKind::Generated;
        r->meshName = kMeshName;
        r->color = color;
        o->SetActive(false);
        Puff p;
        p.object = o;
        puffs_.push_back(p);
    }
}

void SteamSmoke::Emit(const kv::Vec3& velocity) {
    if (puffs_.empty()) return;
    // A free puff, or else the oldest: at the busiest rate the last of a
    // puff's life and the next one's start can fall in the same frame.
    auto slot = std::find_if(puffs_.begin(), puffs_.end(), [](const Puff& p) { return !p.live; });
    if (slot == puffs_.end())
        slot = std::max_element(puffs_.begin(), puffs_.end(),
                                [](const Puff& a, const Puff& b) { return a.age < b.age; });
    slot->origin = transform().position();
    slot->launch = velocity;
    slot->wobble = kv::Vec3(Scatter(made_, 0), 0.3f * Scatter(made_, 1), Scatter(made_, 2)) * 0.35f;
    slot->age = 0;
    slot->live = true;
    ++made_;
    if (kv::GameObject* o = slot->object.get()) o->SetActive(true);
    Place(*slot);
}

void SteamSmoke::Place(Puff& p) const {
    kv::GameObject* o = p.object.get();
    if (!o) return;
    const float t = p.age;
    const float f = t / life;
    const kv::Vec3 carried = p.launch * (kAirStop * (1.f - std::exp(-t / kAirStop)));
    // A kick out of the chimney, then a steady rise; a little sideways drift.
    const float up = rise * t + 0.8f * (1.f - std::exp(-t / 0.25f));
    o->transform().setPosition(p.origin + carried + kv::Vec3(0, up, 0) + p.wobble * t);
    o->transform().localScale = kv::Vec3(size * (1.f + growth * f));
    if (auto* r = o->GetComponent<kv::MeshRenderer>()) {
        const float fadeIn = std::min(1.f, t / 0.12f);
        const float fadeOut = std::pow(std::max(0.f, 1.f - f), 1.5f);
        r->color = kv::Vec4(kv::Vec3(color), color.a * fadeIn * fadeOut);
    }
}

void SteamSmoke::Step() {
    if (!searched_) {
        car_ = gameObject().GetComponentInParent<kv::Rigidbody>();
        searched_ = true;
    }
    const float dt = std::max(0.f, static_cast<float>(kv::Time::deltaTime()));
    for (Puff& p : puffs_) {
        if (!p.live) continue;
        p.age += dt;
        if (p.age >= life) {
            p.live = false;
            if (kv::GameObject* o = p.object.get()) o->SetActive(false);
            continue;
        }
        Place(p);
    }
    const kv::Rigidbody* car = car_.get();
    const kv::Vec3 velocity = car ? car->velocity() : kv::Vec3(0);
    const TrainMovementScript* train = gameObject().GetComponentInParent<TrainMovementScript>();
    const float throttle = train ? train->getSpeed() : 0.f;
    const float rate = PuffRate(throttle, glm::length(velocity));
    if (rate <= 0) return;
    sinceLast_ += dt;
    if (sinceLast_ >= 1.f / rate) {
        sinceLast_ = std::fmod(sinceLast_, 1.f / rate);
        Emit(velocity);
    }
}

KV_REGISTER_COMPONENT(SteamSmoke) {
    t.Field("maxPuffs", &SteamSmoke::maxPuffs);
    t.Field("life", &SteamSmoke::life);
    t.Field("idleRate", &SteamSmoke::idleRate);
    t.Field("throttleRate", &SteamSmoke::throttleRate);
    t.Field("speedRate", &SteamSmoke::speedRate);
    t.Field("size", &SteamSmoke::size);
    t.Field("growth", &SteamSmoke::growth);
    t.Field("rise", &SteamSmoke::rise);
    t.Field("color", &SteamSmoke::color);
}

}  // namespace kovalane
