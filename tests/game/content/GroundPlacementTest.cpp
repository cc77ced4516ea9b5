// Everything on the lines stands on the ground the player sees: trees,
// houses, station buildings, platforms, fields, roads, posts and masts of
// every stretch of the endless line, the lead-ins, the tutorial and the race
// have their feet on the relief's mesh (never floating over a dip, never
// swallowed by a bank), and the ground never rises over the rails it runs
// beside, nor falls away under them except where a bridge carries them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/RailTrack.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/internal/ShapeBuilder.h"
#include "engine/render/internal/TerrainMesh.h"
#include "engine/render/shapes/TrackShapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/EngineHarness.h"

namespace kvtest {
namespace {

namespace fs = std::filesystem;

constexpr float kFloat = 0.05f;  // a foot may stand this far over the ground
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The ground of every terrain strip under a subtree, in world space.
struct Ground {
    std::vector<kv::TerrainMesh*> strips;

    float At(float x, float z) const {
        for (kv::TerrainMesh* t : strips) {
            const kv::Mat4 m = t->gameObject().transform().localToWorld();
            const kv::Vec4 local = glm::inverse(m) * kv::Vec4(x, 0, z, 1);
            const kv::TerrainParams p = t->Params();
            const float cx = kv::TerrainShapes::CentreX(p, local.z);
            if (local.z < -1e-3f || local.z > p.length + 1e-3f) continue;
            if (local.x < cx - p.left || local.x > cx + p.right) continue;
            const float h = t->GroundHeight(local.x, local.z);
            return (m * kv::Vec4(local.x, h, local.z, 1)).y;
        }
        return kNaN;
    }
};

bool IsPatternRoot(const kv::GameObject& o) {
    return o.FindChild("NextPattern") && o.FindChild("Boundary") && o.FindChild("Head");
}

struct Foot {
    std::string path;
    float base = 0;                // world y of its lowest point
    std::vector<kv::Vec2> points;  // where it meets the ground (x, z); the first is its middle
    float sink = 0.5f;             // how deep it may reach under the ground
};

// The world-space corners of a renderer's mesh.
bool MeshExtent(kv::MeshRenderer& r, kv::Vec3* lo, kv::Vec3* hi) {
    const kv::MeshData* m = kv::MeshLibrary::Get(r.ResolveMesh());
    if (!m || m->vertices.empty()) return false;
    const kv::Mat4 w = r.gameObject().transform().localToWorld();
    *lo = kv::Vec3(1e9f);
    *hi = kv::Vec3(-1e9f);
    for (const kv::MeshVertex& v : m->vertices) {
        const kv::Vec3 p = kv::Vec3(w * kv::Vec4(v.position, 1));
        *lo = glm::min(*lo, p);
        *hi = glm::max(*hi, p);
    }
    return true;
}

const std::set<std::string> kStanding = {"Pole",      "Walls", "WallL", "WallR",   "LeftMast",
                                         "RightMast", "Beach", "Road",  "Footpath"};
const std::set<std::string> kSkipped = {"Track", "Rails", "Effects", "Ground"};

void CollectFeet(kv::GameObject& o, bool isRoot, std::vector<Foot>* feet,
                 std::vector<kv::RailTrack*>* tracks, std::vector<kv::GameObject*>* bridges) {
    if (!isRoot && IsPatternRoot(o)) return;  // checked as a prefab of its own
    if (o.GetComponent<kv::TerrainMesh>()) return;
    if (o.GetComponent<kv::Rigidbody>())
        return;  // trains and what rolls or falls stand on their own
    for (kv::RailTrack* t : o.GetComponentsInChildren<kv::RailTrack>(true)) {
        if (std::find(tracks->begin(), tracks->end(), t) == tracks->end()) tracks->push_back(t);
    }
    if (kSkipped.count(o.name()) && !isRoot) return;
    const std::string& name = o.name();
    if (kv::ShapeBuilder* s = o.GetComponent<kv::ShapeBuilder>()) {
        const kv::Mat4 w = o.transform().localToWorld();
        const kv::Vec3 at = kv::Vec3(w[3]);
        Foot f{o.Path(), at.y, {{at.x, at.z}}};
        switch (s->shape) {
            case kv::ShapeKind::Tree:
                f.sink = 0.3f;
                feet->push_back(f);
                break;
            case kv::ShapeKind::StationBuilding:
            case kv::ShapeKind::Platform:
                for (float sx : {-0.5f, 0.5f})
                    for (float sz : {-0.5f, 0.5f}) {
                        const kv::Vec4 c = w * kv::Vec4(sx * s->width, 0, sz * s->length, 1);
                        f.points.push_back({c.x, c.z});
                    }
                feet->push_back(f);
                break;
            case kv::ShapeKind::Bridge:
                bridges->push_back(&o);
                break;
            // The life beside the line: a building stands on the lowest ground
            // under its footprint, so on a slope its middle may be that much
            // under the ground; woods and hedges follow the ground at their middle.
            case kv::ShapeKind::Cottage:
            case kv::ShapeKind::Terrace:
            case kv::ShapeKind::Barn:
            case kv::ShapeKind::Flats:
            case kv::ShapeKind::Church:
            case kv::ShapeKind::SignalBox:
            case kv::ShapeKind::RelayCabinet:
                f.sink = 1.5f;
                feet->push_back(f);
                break;
            case kv::ShapeKind::TreeClump:
            case kv::ShapeKind::Hedge:
                f.sink = 0.3f;
                feet->push_back(f);
                break;
            default:
                break;
        }
    }
    const bool flatThing =
        name.rfind("Field_", 0) == 0 || name == "Road" || name == "Footpath" || name == "Beach";
    if (kStanding.count(name) || flatThing || name.rfind("Cow_", 0) == 0) {
        kv::Vec3 lo, hi;
        if (kv::MeshRenderer* r = o.GetComponent<kv::MeshRenderer>();
            r && MeshExtent(*r, &lo, &hi)) {
            Foot f{o.Path(), lo.y, {{(lo.x + hi.x) / 2, (lo.z + hi.z) / 2}}};
            if (name != "Pole")
                for (float x : {lo.x, hi.x})
                    for (float z : {lo.z, hi.z}) f.points.push_back({x, z});
            if (flatThing) f.sink = std::max(0.02f, (hi.y - lo.y) * 0.5f);
            feet->push_back(f);
        }
    }
    for (kv::GameObject* c : o.children()) CollectFeet(*c, false, feet, tracks, bridges);
}

// Every fault under `root`, one line each.
std::vector<std::string> Check(kv::GameObject& root, const Ground& ground, bool expectFeet = true) {
    std::vector<Foot> feet;
    std::vector<kv::RailTrack*> tracks;
    std::vector<kv::GameObject*> bridges;
    CollectFeet(root, true, &feet, &tracks, &bridges);
    std::vector<std::string> faults;
    auto say = [&](const std::string& path, const std::string& what, float by) {
        std::ostringstream s;
        s << path << ": " << what << " by " << by << " m";
        faults.push_back(s.str());
    };
    int checked = 0;
    for (const Foot& f : feet) {
        for (std::size_t i = 0; i < f.points.size(); ++i) {
            const float h = ground.At(f.points[i].x, f.points[i].y);
            if (std::isnan(h)) continue;
            ++checked;
            if (f.base > h + kFloat) {
                say(f.path, "floats over the ground", f.base - h);
                break;
            }
            if (i == 0 && h - f.base > f.sink) {
                say(f.path, "sinks into the ground", h - f.base);
                break;
            }
        }
    }
    if (expectFeet) {
        EXPECT_GE(checked, 8) << root.Path() << ": hardly anything stands on the ground here";
    }
    // The line: the ground stays under the rail heads and close under the bed,
    // except where a bridge carries it.
    for (kv::RailTrack* t : tracks) {
        if (t->layout().pieces.empty()) t->Rebuild();
        const kv::TrackLayout& layout = t->layout();
        const kv::Mat4 w = t->gameObject().transform().localToWorld();
        for (float s = 0; s <= layout.Length(); s += 2) {
            const kv::TrackPose pose = kv::TrackShapes::PoseAt(layout, s);
            const kv::Vec3 p = kv::Vec3(w * kv::Vec4(pose.position, 1));
            const float h = ground.At(p.x, p.z);
            if (std::isnan(h)) continue;
            if (h > p.y - 0.03f) {
                say(t->gameObject().Path() + " at " + std::to_string(int(s)) + " m",
                    "ground over the rail heads", h - p.y);
                break;
            }
            bool onBridge = false;
            for (kv::GameObject* b : bridges) {
                const kv::Vec4 local = glm::inverse(b->transform().localToWorld()) * kv::Vec4(p, 1);
                const auto* shape = b->GetComponent<kv::ShapeBuilder>();
                if (std::abs(local.z) <= shape->length * 0.5f + 2 &&
                    std::abs(local.x) <= shape->width)
                    onBridge = true;
            }
            if (!onBridge && h < p.y - 1.0f) {
                say(t->gameObject().Path() + " at " + std::to_string(int(s)) + " m",
                    "hangs over the ground", p.y - h);
                break;
            }
        }
    }
    return faults;
}

Ground GroundUnder(kv::GameObject& root, bool includeNestedPatterns) {
    Ground g;
    for (kv::TerrainMesh* t : root.GetComponentsInChildren<kv::TerrainMesh>(true)) {
        bool inPattern = false;
        for (kv::GameObject* o = t->gameObject().parent(); o && o != &root; o = o->parent())
            if (IsPatternRoot(*o)) inPattern = true;
        if (!inPattern || includeNestedPatterns) g.strips.push_back(t);
    }
    return g;
}

std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v) s += "  " + l + "\n";
    return s;
}

class GroundPlacementTest : public ::testing::Test {
protected:
    GroundPlacementTest() : harness(KV_CONTENT_DIR) {}
    kv::testing::EngineHarness harness;
};

TEST_F(GroundPlacementTest, EveryStretchOfTheLinesStandsOnItsGround) {
    std::string error;
    ASSERT_TRUE(harness.engine().StartScene("ProvingLine", &error)) << error;
    harness.Frames(2);
    int patterns = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(KV_CONTENT_DIR) / "prefabs/patterns")) {
        const std::string id = "patterns/" + entry.path().stem().string();
        SCOPED_TRACE(id);
        kv::GameObject* site = harness.Make("Site_" + std::to_string(patterns));
        ASSERT_NE(kv::InstantiatePrefab(id, site, &error), nullptr) << error;
        harness.Frames(1);
        ASSERT_EQ(site->children().size(), 1u);
        kv::GameObject* p = site->children().front();
        const Ground g = GroundUnder(*p, true);
        ASSERT_EQ(g.strips.size(), 1u) << "a stretch has one ground";
        const std::vector<std::string> faults = Check(*p, g);
        EXPECT_TRUE(faults.empty()) << Lines(faults);
        harness.world().Destroy(site);
        harness.Frames(1);
        ++patterns;
    }
    EXPECT_GE(patterns, 11);
}

TEST_F(GroundPlacementTest, TheLeadInsAndTheRaceStandOnTheirGround) {
    for (const char* scene : {"FreeMode-Unlimited", "TutorialMode", "MultiPlayerMode"}) {
        SCOPED_TRACE(scene);
        std::string error;
        ASSERT_TRUE(harness.engine().StartScene(scene, &error)) << error;
        harness.Frames(2);
        // The scene's own ground (the race's themes lay five copies of one relief).
        const std::vector<kv::GameObject*> roots = harness.world().Roots();
        Ground g;
        for (kv::GameObject* root : roots)
            if (!IsPatternRoot(*root))
                for (kv::TerrainMesh* t : GroundUnder(*root, false).strips) g.strips.push_back(t);
        ASSERT_FALSE(g.strips.empty());
        std::vector<std::string> faults;
        for (kv::GameObject* root : roots)
            if (!IsPatternRoot(*root))
                for (const std::string& f : Check(*root, g, false)) faults.push_back(f);
        EXPECT_TRUE(faults.empty()) << Lines(faults);
    }
}

}  // namespace
}  // namespace kvtest
