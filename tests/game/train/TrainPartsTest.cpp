// The seven shipped trains, part by part, where a slip in the builders would
// hide: wheels standing on the rail head and turning by their own radius,
// pantographs on every electric train rubbing the contact wire, door leaves
// with their interlock, head and tail lamps a lamp-lighter can find by name,
// and the steam engine's smoke at its chimney.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/physics/RailWheel.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/internal/ShapeBuilder.h"
#include "engine/render/shapes/ShapeCatalog.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/train/DoorSlide.h"
#include "game/train/SteamSmoke.h"
#include "game/train/WheelSpin.h"
#include "support/EngineHarness.h"

namespace kovalane::testing {
namespace {

constexpr float kWireUnderside = 5.5f - 0.045f;  // the track's contact wire, 9 cm thick

// The highest point of a shape as its builder makes it.
float Top(const kv::ShapeBuilder& s) {
    const kv::MeshData m = kv::ShapeCatalog::Build(s.Params());
    float top = -1e9f;
    for (const kv::MeshVertex& v : m.vertices) top = std::max(top, v.position.y);
    return top;
}

struct Expect {
    int train;
    bool electric;
    bool steam;
};

const Expect kTrains[] = {{0, true, false}, {1, true, false}, {2, false, true}, {3, false, false},
                          {4, true, false}, {5, true, false}, {6, true, false}};

int CountNamed(kv::GameObject* root, const std::string& prefix) {
    int n = 0;
    for (kv::Transform* t : root->GetComponentsInChildren<kv::Transform>(true))
        if (t->gameObject().name().rfind(prefix, 0) == 0) ++n;
    return n;
}

TEST(TrainParts, WheelsPantographsDoorsLampsAndSmokeSitWhereTheyShould) {
    kv::testing::EngineHarness h(KV_CONTENT_DIR);
    for (const Expect& e : kTrains) {
        SCOPED_TRACE("Train_" + std::to_string(e.train));
        std::string error;
        kv::GameObject* t =
            kv::InstantiatePrefab("trains/Train_" + std::to_string(e.train), nullptr, &error);
        ASSERT_NE(t, nullptr) << error;
        // Every visible wheel set turns, by the radius it is drawn with, and
        // stands on the rail head (rail level is the root's y).
        int wheels = 0, turning = 0;
        for (kv::ShapeBuilder* s : t->GetComponentsInChildren<kv::ShapeBuilder>(true)) {
            const kv::Vec3 at = s->transform().position();
            if (s->shape == kv::ShapeKind::WheelSet) {
                ++wheels;
                const WheelSpin* spin = s->gameObject().GetComponent<WheelSpin>();
                ASSERT_NE(spin, nullptr) << s->gameObject().name();
                ++turning;
                EXPECT_FLOAT_EQ(spin->radius, s->radius);
                EXPECT_NEAR(at.y - s->radius, 0.f, 0.01f) << s->gameObject().name();
            }
            if (s->shape == kv::ShapeKind::Pantograph) {
                EXPECT_NEAR(at.y + Top(*s), kWireUnderside, 0.02f);
            }
            if (s->shape == kv::ShapeKind::DoorLeaf) {
                EXPECT_NE(s->gameObject().GetComponent<DoorSlide>(), nullptr);
            }
        }
        EXPECT_GE(wheels, 8);
        EXPECT_EQ(turning, wheels);
        const int pantographs = CountNamed(t, "Pantograph_");
        EXPECT_EQ(pantographs > 0, e.electric);
        // White lamps at the front, red ones at the back of the last car.
        kv::GameObject* engine = t->FindChild("Engine");
        ASSERT_NE(engine, nullptr);
        EXPECT_GE(CountNamed(engine, "HeadLamp_F"), 2);
        EXPECT_GE(CountNamed(t, "TailLamp_"), 2);
        const kv::GameObject* smoke = engine->FindChild("Smoke");
        EXPECT_EQ(smoke != nullptr && smoke->GetComponent<SteamSmoke>() != nullptr, e.steam);
        // Far off (past every lodDistance) a car is its shell and little else.
        for (kv::GameObject* car : t->children()) {
            if (!car->GetComponent<kv::RailWheel>() ||
                car->GetComponent<kv::RailWheel>()->radius > 0)
                continue;
            long long far = 0;
            for (kv::MeshRenderer* r : car->GetComponentsInChildren<kv::MeshRenderer>(true))
                if (r->lodDistance <= 0 && r->gameObject().activeInHierarchy())
                    if (const kv::MeshData* m = kv::MeshLibrary::Get(r->ResolveMesh()))
                        far += (long long)m->TriangleCount();
            EXPECT_LT(far, car->name() == "Engine" ? 900 : 600) << car->name();
            std::printf("Train_%d %s: %lld triangles far off\n", e.train, car->name().c_str(), far);
        }
        h.world().Destroy(t);
        h.Frames(1);
    }
}

}  // namespace
}  // namespace kovalane::testing
