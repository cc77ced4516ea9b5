// The shape catalogue: kind in, mesh out.
//
// It exists so that the component, the tests and any tool build shapes the
// same way, and so that equal descriptions get equal names (ShapeKey) and
// therefore share one mesh in the library and one draw batch on screen.
// It never caches; the mesh library is the cache.

#include "engine/render/shapes/ShapeCatalog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/shapes/BuildingShapes.h"
#include "engine/render/shapes/SceneryShapes.h"
#include "engine/render/shapes/TerrainShapes.h"
#include "engine/render/shapes/TrainShapes.h"

namespace kv {

std::string ColorKey(const Vec4& v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.3g,%.3g,%.3g,%.3g", v.x, v.y, v.z, v.w);
    return b;
}

std::string ShapeKey(const ShapeParams& p) {
    const auto c = ColorKey;
    char head[256];
    std::snprintf(head, sizeof head, "#gen:%d:%g:%g:%g:%g:%g:%g:%d:%d:%g:%d:%d:%g:", int(p.shape),
                  p.length, p.width, p.height, p.radius, p.frontNose, p.rearNose, int(p.noseStyle),
                  p.cabEnds, p.windowPitch, p.count, p.detail, p.seed);
    return head + c(p.bodyColor) + ":" + c(p.stripeColor) + ":" + c(p.windowColor) + ":" +
           c(p.roofColor) + ":" + c(p.accentColor);
}

namespace {

// A number that is not finite (a NaN typed into a scene, an overflow) falls
// back to the shape's default, so no builder ever loops or sizes by it.
ShapeParams Sane(ShapeParams p) {
    const ShapeParams d;
    auto fix = [](float& v, float fallback) {
        if (!std::isfinite(v)) v = fallback;
    };
    fix(p.length, d.length);
    fix(p.width, d.width);
    fix(p.height, d.height);
    fix(p.radius, d.radius);
    fix(p.frontNose, d.frontNose);
    fix(p.rearNose, d.rearNose);
    fix(p.windowPitch, d.windowPitch);
    fix(p.seed, d.seed);
    for (Vec4* c : {&p.bodyColor, &p.stripeColor, &p.windowColor, &p.roofColor, &p.accentColor})
        for (int i = 0; i < 4; ++i)
            if (!std::isfinite((*c)[i])) (*c)[i] = 1;
    return p;
}

}  // namespace

MeshData ShapeCatalog::Build(const ShapeParams& raw) {
    const ShapeParams p = Sane(raw);
    switch (p.shape) {
        case ShapeKind::CarBody:
            return TrainShapes::CarBody(p);
        case ShapeKind::SteamLoco:
            return TrainShapes::SteamLoco(p);
        case ShapeKind::Tender:
            return TrainShapes::Tender(p);
        case ShapeKind::Bogie:
            return TrainShapes::Bogie(p);
        case ShapeKind::WheelSet:
            return TrainShapes::WheelSet(p);
        case ShapeKind::Pantograph:
            return TrainShapes::Pantograph(p);
        case ShapeKind::DoorLeaf:
            return TrainShapes::DoorLeaf(p);
        case ShapeKind::Lamp:
            return TrainShapes::Lamp(p);
        case ShapeKind::Grille:
            return TrainShapes::Grille(p);
        case ShapeKind::Platform:
            return SceneryShapes::Platform(p);
        case ShapeKind::StationBuilding:
            return SceneryShapes::StationBuilding(p);
        case ShapeKind::Bridge:
            return SceneryShapes::Bridge(p);
        case ShapeKind::CatenaryPole:
            return SceneryShapes::CatenaryPole(p);
        case ShapeKind::Tree:
            return SceneryShapes::Tree(p);
        case ShapeKind::Hill:
            return SceneryShapes::Hill(p);
        case ShapeKind::Fence:
            return SceneryShapes::Fence(p);
        case ShapeKind::ContactShadow:
            return SceneryShapes::ContactShadow(p);
        case ShapeKind::Cottage:
            return BuildingShapes::Cottage(p);
        case ShapeKind::Terrace:
            return BuildingShapes::Terrace(p);
        case ShapeKind::Barn:
            return BuildingShapes::Barn(p);
        case ShapeKind::Flats:
            return BuildingShapes::Flats(p);
        case ShapeKind::Church:
            return BuildingShapes::Church(p);
        case ShapeKind::SignalBox:
            return BuildingShapes::SignalBox(p);
        case ShapeKind::RelayCabinet:
            return BuildingShapes::RelayCabinet(p);
        case ShapeKind::Shelter:
            return BuildingShapes::Shelter(p);
        case ShapeKind::Bench:
            return BuildingShapes::Bench(p);
        case ShapeKind::Person:
            return BuildingShapes::Person(p);
        case ShapeKind::TreeClump:
            return BuildingShapes::TreeClump(p);
        case ShapeKind::Hedge:
            return BuildingShapes::Hedge(p);
        case ShapeKind::Terrain: {
            // The plain strip; the TerrainMesh component adds features and chunks.
            TerrainParams t;
            t.length = std::clamp(p.length, 10.f, 2000.f);
            t.left = t.right = std::clamp(p.width, 20.f, 2000.f) * 0.5f;
            t.corridor = std::clamp(p.radius, 0.f, 100.f);
            t.flatLeft = t.flatRight = t.corridor + 10.f;
            t.hills = std::clamp(p.height, 0.f, 200.f);
            t.seed = p.seed;
            t.grass = p.bodyColor;
            t.grassHigh = p.stripeColor;
            t.earth = p.accentColor;
            t.rock = p.roofColor;
            return TerrainShapes::Chunk(t, 0, t.length);
        }
    }
    return {};
}

}  // namespace kv
