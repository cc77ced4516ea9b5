// The state hash behind --replay and the determinism tests.
//
// It walks the scene tree in its own order (roots, then children, as they were
// made) and reads fields through the type registry's declarations, so a field a
// component declares for content is automatically part of the hash, and one it
// keeps private is not. Floats are hashed by their bits: a replay must match
// exactly, not nearly. Staged objects of a load in flight are skipped, since
// they are not part of the game yet. It never changes what it reads.

#include "engine/app/internal/ReplayStateHash.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/GameClock.h"

namespace kv {
namespace {

// FNV-1a, 64 bits: simple, and the same on every machine.
class Fnv {
public:
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
    }
    void Text(std::string_view s) {
        const std::uint64_t n = s.size();
        Bytes(&n, sizeof n);
        Bytes(s.data(), s.size());
    }
    void U64(std::uint64_t v) { Bytes(&v, sizeof v); }
    void F32(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    void F64(double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        U64(bits);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

void HashFields(Fnv& h, const TypeInfo* type, const Component& c) {
    for (const TypeInfo* t = type; t; t = t->base()) {
        for (const FieldInfo& f : t->fields) {
            h.Text(f.name);
            h.Text(ReadField(f, &c).ToJson());
        }
    }
}

void HashObject(Fnv& h, const GameObject& o) {
    if (o.IsStaged() || o.IsDestroyed()) return;
    h.Text(o.name());
    h.Text(o.tag());
    h.U64(std::uint64_t(o.layer()));
    h.U64(o.activeSelf() ? 1 : 0);
    const Transform& t = o.transform();
    for (float f : {t.localPosition.x, t.localPosition.y, t.localPosition.z, t.localRotation.w,
                    t.localRotation.x, t.localRotation.y, t.localRotation.z, t.localScale.x,
                    t.localScale.y, t.localScale.z})
        h.F32(f);
    for (const auto& c : o.components()) {
        if (c->IsDestroyed()) continue;
        const TypeInfo* type = c->type();
        h.Text(type ? std::string_view(type->name) : std::string_view("?"));
        h.U64(c->enabled() ? 1 : 0);
        HashFields(h, type, *c);
    }
    h.U64(o.children().size());
    for (const GameObject* child : o.children()) HashObject(h, *child);
}

}  // namespace

std::uint64_t HashGameState(Engine& engine) {
    Fnv h;
    const World& world = engine.world();
    h.U64(world.Roots().size());
    for (const GameObject* root : world.Roots()) HashObject(h, *root);

    // Statics by type name: registration order depends on how the program was linked.
    std::vector<const TypeInfo*> types = TypeRegistry::Get().All();
    std::sort(types.begin(), types.end(),
              [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    for (const TypeInfo* type : types) {
        if (type->staticFields.empty()) continue;
        h.Text(type->name);
        for (const FieldInfo& f : type->staticFields) {
            h.Text(f.name);
            h.Text(ReadField(f, nullptr).ToJson());
        }
    }

    const GameClock& clock = engine.clock();
    h.U64(std::uint64_t(clock.frameCount()));
    h.F64(clock.time());
    h.F64(clock.fixedTime());
    h.F64(double(clock.timeScale()));
    // A copy's next number fingerprints the service without drawing from it.
    Random copy = Random::Shared();
    h.U64(copy.NextU64());
    return h.value();
}

}  // namespace kv
