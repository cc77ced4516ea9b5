#pragma once
// The compact description every generated shape is built from. One record
// serves all shapes; each shape reads the fields it needs (ShapeCatalog says
// which) and ignores the rest, so a scene writes only what differs.

#include <string>

#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"

namespace kv {

KV_ENUM(ShapeKind,
        CarBody = 0,     // an engine or coach shell with window band, roof and cab ends
        SteamLoco = 1,   // boiler, smokebox, chimney, dome, cab and running boards
        Tender = 2,      // the steam engine's coal and water wagon
        Bogie = 3,       // bogie frame with springs (wheels are WheelSets of their own)
        WheelSet = 4,    // axle with two wheels, marked so that turning shows
        Pantograph = 5,  // roof current collector
        DoorLeaf = 6,    // one sliding door leaf with its window
        Lamp = 7,        // head or tail lamp housing with its lens
        Grille = 8,      // radiator grille panel for a diesel's side
        Platform = 9,    // station platform with coping, edge line, lamps and canopy
        StationBuilding = 10,
        Bridge = 11,  // girder bridge deck with trusses and piers
        CatenaryPole = 12, Tree = 13, Hill = 14,
        Fence = 15,          // a line of posts and rails along Z
        ContactShadow = 16,  // a soft dark patch on the ground under something (translucent)
        Terrain = 17,        // rolling ground along Z, level in a corridor round the line
        // The life beside the line (BuildingShapes); numbered apart from the rest.
        Cottage = 40,       // count 1: a cottage, 2: a two-storey farmhouse
        Terrace = 41,       // a row of count houses under one roof
        Barn = 42,          // a farm's barn
        Flats = 43,         // a town's block of count floors
        Church = 44,        // nave, tower and spire
        SignalBox = 45,     // a station's signal box
        RelayCabinet = 46,  // a lineside cabinet by a signal
        Shelter = 47,       // a platform shelter with a bench inside
        Bench = 48,         // a bench with legs
        Person = 49,        // a standing figure, about two dozen triangles
        TreeClump = 50,     // count trees of a wood in one mesh
        Hedge = 51,         // a hedge along Z
);

KV_ENUM(NoseStyle, Flat = 0, Bevel = 1, Pointed = 2);

struct ShapeParams {
    ShapeKind shape = ShapeKind::CarBody;
    float length = 20;  // along Z
    float width = 3;    // along X
    float height = 4;   // up
    float radius = 0.45f;
    float frontNose = 0;  // length of the nose at +Z (0 = a flat end)
    float rearNose = 0;   // at -Z
    NoseStyle noseStyle = NoseStyle::Flat;
    int cabEnds = 0;           // bit 0: cab at +Z, bit 1: cab at -Z
    float windowPitch = 1.6f;  // window pillar spacing; 0 = a closed side (freight, mail)
    int count = 0;             // shape-specific: roof boxes, spokes, truss bays, tree kind...
    int detail = 8;            // sides of round things
    float seed = 0;            // varies trees and hills without a random generator
    Vec4 bodyColor{0.85f, 0.12f, 0.12f, 1};
    Vec4 stripeColor{0.95f, 0.95f, 0.95f, 1};
    Vec4 windowColor{0.12f, 0.16f, 0.22f, 1};
    Vec4 roofColor{0.55f, 0.57f, 0.60f, 1};
    Vec4 accentColor{0.15f, 0.15f, 0.17f, 1};
};

/// A stable name for the mesh these parameters give, so that equal
/// descriptions share one mesh (and one draw batch).
std::string ShapeKey(const ShapeParams& p);
/// A colour as it is written into such a name.
std::string ColorKey(const Vec4& c);

}  // namespace kv
