#!/usr/bin/env python3
"""Writes the endless line's track patterns (content/prefabs/patterns/*.json)
and the two small scenes that chain them without a train
(content/scenes/FreeMode-Random.json and FreeMode-Queue.json). The driving
scene FreeMode-Unlimited is written by freemode.py from the same patterns.
Run again after changing it:
    python3 content/generators/patterns.py

Every pattern is 300 m laid along +Z from its root to its Head and ends
heading +Z, so any pattern can follow any other. Rails are RailTrack piece
lists drawn by TrackMesh; scenery comes from ShapeBuilder shapes and boxes.

Every pattern carries the same frame: its chaining trigger at 40 m, so the
train is on the pattern, its tail still on the one behind, when the next
pattern is laid ahead; and a Boundary volume at 230 m, where the coming
pattern's sky comes in and the run's junction count starts again. Everything the run reacts to (junction zones, the
station, signals, crossings) lies beyond 40 m, where the chain already
counts this pattern as the one under the train.
"""
import copy, math, os
from sceneobjects import content_path, leaves_emitter, list_scene, read_json, spray_emitter, write_json
from props import station_props
from life import fence, hedges, lineside, relay_cabinet, speed_board, station_life, town, village, wood
from terrain import Terrain, feature
import life  # noqa: E402
L = 300.0
CHAIN_Z = 40.0
# Every car of the train reports the boundary, so all of a train 100 m long
# must pass it between two chaining steps (this pattern's at 40 m and the
# next one's 340 m on): the coming pattern's sky comes in 70 m before it.
BOUNDARY_Z = 230.0

# The order of the patterns in every chaining scene: a pattern id is an index
# into this list, and the ambient effects and per-pattern times follow it.
ORDER = ["Station_Left", "LevelCrossing", "Station_Right", "SignalBlock", "Junction", "Tunnel", "Bridge", "Curve", "Hill"]
# Seconds to drive each pattern's stretch in the endless run.
TIMES = {"Station_Left": 60, "LevelCrossing": 45, "Station_Right": 60, "SignalBlock": 55, "Junction": 50,
         "Tunnel": 45, "Bridge": 45, "Curve": 55, "Hill": 50}
# Sky top, horizon and fog colour of each pattern.
SKIES = {"Station_Left": ([0.36, 0.58, 0.9, 1], [0.8, 0.89, 0.97, 1], [0.78, 0.86, 0.94, 1]),
         # The seaside halt at dusk: the sun down over the sea, the platform lamps and
         # the station's windows lit.
         "Station_Right": ([0.08, 0.1, 0.26, 1], [0.86, 0.46, 0.36, 1], [0.56, 0.42, 0.44, 1]),
         "LevelCrossing": ([0.45, 0.65, 0.92, 1], [0.95, 0.9, 0.75, 1], [0.92, 0.88, 0.78, 1]),
         "SignalBlock": ([0.35, 0.5, 0.65, 1], [0.7, 0.78, 0.8, 1], [0.6, 0.68, 0.65, 1]),
         "Junction": ([0.4, 0.62, 0.9, 1], [0.88, 0.9, 0.92, 1], [0.85, 0.88, 0.9, 1]),
         "Tunnel": ([0.3, 0.42, 0.6, 1], [0.7, 0.72, 0.78, 1], [0.62, 0.64, 0.7, 1]),
         "Bridge": ([0.3, 0.6, 0.85, 1], [0.75, 0.88, 0.95, 1], [0.72, 0.85, 0.92, 1]),
         "Curve": ([0.03, 0.04, 0.12, 1], [0.15, 0.12, 0.25, 1], [0.1, 0.09, 0.16, 1]),
         "Hill": ([0.95, 0.55, 0.35, 1], [1.0, 0.82, 0.6, 1], [0.95, 0.78, 0.62, 1])}


def obj(name, pos=None, rot=None, comps=None, children=None, active=None, scale=None, tag=None):
    o = {"name": name}
    if pos is not None: o["position"] = [round(v, 3) for v in pos]
    if rot is not None: o["rotation"] = [round(v, 3) for v in rot]
    if scale is not None: o["scale"] = scale
    if active is not None: o["active"] = active
    if tag is not None: o["tag"] = tag
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o

def box(size, color, mesh="Box", surface=None, **material):
    """A primitive mesh; `surface` names what it is made of (Grass, Brick, ...,
    drawn at metre scale over its colour), `material` adds glow fields."""
    c = {"type": "MeshRenderer", "mesh": mesh, "size": [round(v, 3) for v in size], "color": color}
    if surface: c["surface"] = surface
    c.update(material)
    return c

def trig(size, enabled=True, center=None):
    c = {"type": "BoxCollider", "isTrigger": True, "size": size}
    if center: c["center"] = center
    if not enabled: c["enabled"] = False
    return c

def trigger_data(kind, **fields):
    c = {"type": "TriggerPropertiesForTrain", "mTriggerState": kind}
    c.update(fields)
    return c

def volume(prefab, name, z, x=0.0, size=None, data=None, extra=None):
    """A copy of one of the track's trigger volumes (prefabs/track/volumes),
    with its size and data overridden where the pattern needs it."""
    o = {"prefab": "track/volumes/" + prefab, "name": name, "position": [round(x, 3), 2, round(z, 3)]}
    fields = {}
    if size: fields[":BoxCollider"] = {"size": size}
    if data: fields[":TriggerPropertiesForTrain"] = data
    if extra: fields.update(extra)
    if fields: o["fields"] = fields
    return o

# ---- path sampling, same conventions as the rail layout -----------------
def sample(pieces, start=(0, 0, 0), heading=0.0, step=10.0):
    """Points (x, y, z, heading_rad, grade, ds, curvature) every `step` m, and the end."""
    x, y, z = start; h = math.radians(heading); pts = []
    for p in pieces:
        k = p["kind"]; g = p.get("grade", 0)
        if k == "straight":
            segs = [(p["length"], 0.0)]
        elif k == "arc":
            a = math.radians(p["angle"]); r = p["radius"]; segs = [(abs(a) * r, (1 if a > 0 else -1) / r)]
        else:
            Ls, d = p["length"], p["offset"]; a = 2 * math.atan(abs(d) / Ls); r = Ls / (2 * math.sin(a)); s = (1 if d > 0 else -1)
            segs = [(a * r, s / r), (a * r, -s / r)]
        for length, curv in segs:
            n = max(1, int(math.ceil(length / step))); ds = length / n
            for i in range(n):
                pts.append((x, y, z, h, g, ds, curv))
                hm = h + curv * ds / 2
                x += math.sin(hm) * ds; z += math.cos(hm) * ds; y += g * ds; h += curv * ds
    return pts, (x, y, z, math.degrees(h))

def track(name, pieces, start=(0, 0, 0), heading=0.0, switch=None, poles=True, pole_side=1):
    comps = [{"type": "RailTrack", "start": list(start), "heading": heading, "pieces": pieces}]
    if switch is not None:
        # A junction's route: wheels take it only while this collider is on.
        c = {"type": "BoxCollider", "isTrigger": True, "size": [0.2, 0.2, 0.2], "center": [0, -3, 0]}
        if not switch: c["enabled"] = False
        comps.append(c)
    mesh = {"type": "TrackMesh", "chunkLength": 120, "groundHeight": -0.45}
    if poles: mesh.update({"poleSpacing": 50, "poleSide": pole_side})
    comps.append(mesh)
    _, end = sample(pieces, start, heading)
    return obj(name, comps=comps), end

# ---- scenery helpers ----------------------------------------------------
GROUND_Y = -0.45  # the level ground's height beside the line: the rails' bed stands above it

# The relief of the pattern being written: every helper below stands its
# object on it (see terrain.py), so nothing floats over a dip or sinks into a
# bank. The level land's widths are grid columns (8, 16, 28, 44, 64, 90 m),
# so the mesh is level right out to them.
LAND = Terrain()


def ground_y(x, z):
    """The ground's height at (x, z) of the pattern being written."""
    return round(GROUND_Y + LAND.ground(x, z), 3)


def relief(terrain, colours=None, surface=None):
    """Makes `terrain` the pattern's ground and returns its object."""
    global LAND
    LAND = terrain
    if colours:
        terrain.colours = colours
    comp = terrain.component()
    if surface:
        comp["surface"] = surface
    return obj("Ground", [0, GROUND_Y, 0], comps=[comp])


# The life beside the line stands on this pattern's ground too: its rise over
# the level land under a point, or the lowest under a footprint `r` across.
life.LIFT = lambda x, z, r=0: LAND.lowest(x, z, r, r) if r else LAND.ground(x, z)


def tree(name, x, z, h=7, crown=(0.2, 0.5, 0.22, 1)):
    conifer = crown[1] < 0.4
    h = round(h)
    return obj(name, [x, ground_y(x, z), z], comps=[{"type": "ShapeBuilder", "shape": "Tree", "height": h, "radius": round(h * 0.28),
        "count": 0 if conifer else 1, "seed": int(abs(x) * 7 + z) % 5, "bodyColor": list(crown), "accentColor": [0.4, 0.27, 0.15, 1]}])
def field(name, x, z, w, d, color):
    # A crop field is flat: it must lie on level ground, all of it.
    heights = [LAND.ground(x + dx, z + dz) for dx in (-w / 2, 0, w / 2) for dz in (-d / 2, 0, d / 2)]
    assert max(heights) - min(heights) < 0.01, "field %s on a slope" % name
    return obj(name, [x, ground_y(x, z) + 0.03, z], comps=[box([w, 0.05, d], color, surface="Crops")])


def sign_post(name, x, z, pole_height, plate_y, plate, plate_rot=None, plate_mesh="Box", plate_colour=(1, 1, 1, 1), plate_name="Plate"):
    """A lineside board on its post: the post's foot on the ground, its top
    `pole_height` and the board's centre `plate_y` above the rails."""
    y = ground_y(x, z)
    lift = round(-y, 3)  # from the foot up to the rails' level
    return obj(name, [x, y, z], children=[
        obj("Pole", [0, (pole_height + lift) / 2, 0], comps=[box([0.12, pole_height + lift, 0.12], [0.3, 0.3, 0.3, 1])]),
        obj(plate_name, [0, plate_y + lift, 0], plate_rot, comps=[box(plate, list(plate_colour), plate_mesh)])])
def flat(size, color, surface=None):
    """A flat plane for ground and water. Four cells a side, not the usual twelve:
    it is one colour and lit alike all over, and its cells (80 m at most) end
    well inside the fog start of the scenes these patterns run in (200 m or
    more), so more cells would change no pixel, while every edge across the
    screen costs a software renderer a row of pixel blocks."""
    c = box(size, color, "Plane", surface)
    c["segments"] = 4
    return c

SHIRTS = [[0.8, 0.2, 0.2, 1], [0.2, 0.4, 0.8, 1], [0.2, 0.7, 0.3, 1], [0.9, 0.7, 0.2, 1], [0.6, 0.3, 0.7, 1], [0.95, 0.5, 0.6, 1]]
def figure(name, x, z, y, color, facing=0):
    """A person 1.75 m tall (one generated shape), its feet at its origin."""
    return obj(name, [x, y, z], [0, facing, 0], comps=[{"type": "ShapeBuilder", "shape": "Person", "height": 1.75,
        "bodyColor": color, "accentColor": [0.2, 0.22, 0.3, 1], "stripeColor": [0.95, 0.78, 0.62, 1]}])

def glider(pattern_name, name, body, points, seconds):
    """A scenery object that glides round a loop of points (PathHandler), and
    its path; the points are marked with PointHandler. The loop closes on its
    first point, so each new pass starts where the last one ended."""
    points = list(points) + [points[0]]
    mover = obj(name, list(points[0]), children=body)
    path = obj(name + "Path", comps=[{"type": "PathHandler", "transformObject": f"{pattern_name}/{name}", "mSpeed": seconds,
                                      "path": [f"{pattern_name}/{name}Path/P{i}" for i in range(len(points))],
                                      "_pathEvent": "LOOP"}],
               children=[obj(f"P{i}", list(pt), comps=[{"type": "PointHandler"}]) for i, pt in enumerate(points)])
    return [mover, path]


def boat(colour):
    return [obj("Hull", [0, 0.4, 0], comps=[box([2.4, 0.8, 7], colour)]),
            obj("Cabin", [0, 1.3, -0.8], comps=[box([1.6, 1.0, 2.4], [0.95, 0.95, 0.95, 1])])]


def pattern(name, tracks_objs, scenery, extra_children, script, head=(0, 0, L)):
    kids = [obj("Tail", [0, 0, 0]), obj("Head", list(head)),
            obj("NextPattern", [0, 2, CHAIN_Z], comps=[trig([12, 6, 2], False), {"type": "PatternController"}]),
            obj("Boundary", [0, 2, BOUNDARY_Z], comps=[trig([12, 6, 2]), {"type": "ValueHandler"}]),
            obj("Track", children=tracks_objs), obj("Scenery", children=scenery)] + extra_children
    s = {"type": "PatternScript", "head": name + "/Head", "tail": name + "/Tail", "nextPatternGenerate": name + "/NextPattern"}
    s.update(script)
    return {"name": name, "root": obj(name, comps=[s], children=kids)}

P = []
SEA_DEPTH, SEA_LEVEL = 4.0, 0.8  # the sea bed and the water below the level ground

# The name on each station's boards.
STATION_NAMES = {"Station_Left": "KOVALANE", "Station_Right": "SEAHOLM BAY"}

# 1-2. Stations: a town with the platform on the left, a seaside halt with it on the right.
def station(name, side, theme):
    sx = -1 if side == "left" else 1
    # The masts stand on the side away from the platform.
    t, _ = track("Main", [{"kind": "straight", "length": L}], pole_side=-sx)
    is_town = theme == "town"
    # Level ground round the town and the road behind the platform; beyond
    # it, hills. By the sea the far side falls away under the water past the beach.
    near, far = (90, 44) if sx < 0 else (28, 90)
    if is_town:
        scen = [relief(Terrain(corridor=4.5, flat_left=near, flat_right=far, hills=9, seed=1))]
    else:
        shore = feature("Sea", 40, 260, 40, SEA_DEPTH, side=-sx, width=22)
        scen = [relief(Terrain(corridor=4.5, flat_left=near, flat_right=far, hills=12, seed=2, features=[shore]),
                       {"grass": [0.62, 0.66, 0.38, 1], "grassHigh": [0.52, 0.64, 0.34, 1], "sand": [0.86, 0.8, 0.6, 1]})]
        scen.append(obj("Sea", [-sx * 110, GROUND_Y - SEA_LEVEL, L / 2], comps=[flat([180, 1, L + 2], [0.2, 0.45, 0.7, 1])]))
        scen.append(obj("Beach", [-sx * 15, -0.35, L / 2], comps=[box([10, 0.2, L], [0.93, 0.86, 0.62, 1])]))
    # The platform's edge faces +X: turned round for a platform on the right.
    turn = 0 if sx < 0 else 180
    scen.append(obj("Platform", [sx * 5.25, -0.45, 180], [0, turn, 0], comps=[{"type": "ShapeBuilder", "shape": "Platform", "length": 200, "width": 7, "height": 1.2, "count": 60,
        "bodyColor": [0.58, 0.56, 0.54, 1], "roofColor": [0.35, 0.38, 0.45, 1], "stripeColor": [0.95, 0.85, 0.2, 1],
        "accentColor": [0.3, 0.45, 0.7, 1]}]))
    scen.append(obj("StationHouse", [sx * 14, GROUND_Y, 170], [0, turn, 0], comps=[{"type": "ShapeBuilder", "shape": "StationBuilding", "length": 30, "width": 10, "height": 7,
        "bodyColor": [0.85, 0.78, 0.62, 1] if is_town else [0.95, 0.95, 0.98, 1], "roofColor": [0.55, 0.2, 0.18, 1] if is_town else [0.2, 0.5, 0.75, 1]}]))
    # Shelters, benches, the name on boards, the waiting crowd and the signal box.
    scen += station_life(name, STATION_NAMES[name], sx, 0.75, 180, 200, seed=len(name) * 31 + sx, crowd_shift=-10)
    scen.append(obj("Road", [sx * 40, GROUND_Y + 0.03, 270], comps=[box([60, 0.06, 7], [0.25, 0.25, 0.27, 1], surface="Asphalt")]))
    if is_town:
        # The town: a street of terraces and one of flats behind the station,
        # a church among them, and a terraced street across the line.
        scen += town("Town_", sx, 15, 255, seed=3)
        scen += town("Across_", -sx, 20, 265, seed=4, x0=13, church=False)
    else:
        for i in range(6): scen.append(tree(f"Palm_{i}", sx * (22 + (i % 3) * 6), 30 + i * 45, 9, [0.25, 0.6, 0.3, 1]))
        scen += village("Village_", sx, 40, seed=21, houses=4, x0=30)
        for i in range(5): scen.append(tree(f"Tree_{i}", -sx * (12 + (i % 2) * 8), 20 + i * 60, 6 + i % 3))
    # The stop: the side volume tells the run which doors open, the stop zone
    # holds the train's engine when it halts at the platform, the marker shows
    # where, and a road barrier beyond the platform lifts once the train has called.
    extra = [volume("LeftStation" if sx < 0 else "RightStation", "StationSide", 110),
             volume("StationStop", "StationStop", 195, size=[4, 4, 120]),
             obj("StopMarker", [sx * 2.6, 0.78, 240], comps=[box([1.6, 0.05, 1.2], [1, 0.9, 0.2, 1]),
                 {"type": "StationPointAnimation", "_ToColor": [1, 0.4, 0.1, 1], "_Time": 0.8}]),
             obj("RoadBlocker", [sx * 12, GROUND_Y + 0.06, 266], children=[
                 obj("Post", [0, 0.6, 0], comps=[box([0.3, 1.2, 0.3], [0.3, 0.3, 0.3, 1])]),
                 obj("Bar", [sx * 3, 1.1, 0], comps=[box([6, 0.25, 0.25], [0.9, 0.1, 0.1, 1])])])]
    extra += station_props(name, sx)
    # The passengers are the crowd station_life puts on the platform; they
    # board when the doors open and a new crowd waits when the station is laid again.
    if not is_town:
        # A boat crossing the bay and back while the train calls.
        bx, by = -sx * 95, GROUND_Y - SEA_LEVEL - 0.3
        extra += glider(name, "Boat", boat([0.85, 0.2, 0.15, 1]),
                        [(bx, by, 40), (bx - sx * 20, by, 150), (bx, by, 260), (bx + sx * 15, by, 150)], 80)
    script = {"_stationInfo": {"_StationTrigger": f"{name}/StationStop", "_StationStopPoint": f"{name}/StopMarker",
                               "_StationRoadBlocker": f"{name}/RoadBlocker"}}
    return pattern(name, [t], scen, extra, script)
P.append(station("Station_Left", "left", "town"))
P.append(station("Station_Right", "right", "seaside"))

# 3. A level crossing among fields and farms, and a footpath crossing with a crowd.
CROSSING_LIMIT, CROSSING_LIMIT_Z = 40, 80.0
CROSSING_LORRY_ON, CROSSING_LORRY_OFF = 2.8, 5.1
# The crossing's road and footpath lie on ground raised this far above the
# level ground, so their tops sit just under the rail heads.
CROSSING_LEVEL = 0.405
OUR_HALF_WIDTH = 1.5


def crossing(name="LevelCrossing", limit=CROSSING_LIMIT, ground_colour=(0.55, 0.68, 0.32, 1), is_town=False):
    road_z = 180.0
    t, _ = track("Main", [{"kind": "straight", "length": L}])
    # Level farmland out to the fields' far edges, hills beyond; the road and
    # the footpath cross on level bands raised to their own height.
    bands = [feature("Level", road_z - 3.5, road_z + 3.5, 8, CROSSING_LEVEL), feature("Level", 260.8, 263.2, 8, CROSSING_LEVEL)]
    scen = [relief(Terrain(corridor=4.5, flat_left=90, flat_right=90, hills=6 if is_town else 16, seed=3, features=bands),
                   {"grass": list(ground_colour), "grassHigh": [0.6, 0.7, 0.36, 1]})]
    cols = [[0.85, 0.75, 0.3, 1], [0.4, 0.6, 0.25, 1], [0.7, 0.55, 0.3, 1], [0.5, 0.7, 0.3, 1]]
    if is_town:
        # Terraces on both sides of the road instead of the farm's fields.
        cols = [[0.55, 0.52, 0.5, 1], [0.62, 0.58, 0.52, 1], [0.5, 0.5, 0.55, 1], [0.6, 0.55, 0.5, 1]]
    for i in range(8):
        z = 25 + i * 30
        if abs(z - road_z) < 20 or is_town: continue
        fx = (-1 if i % 2 else 1) * (30 + (i % 4) * 10)
        scen.append(field(f"Field_{i}", fx, z, 40, 26, cols[i % 4]))
        if not is_town and i % 3 != 1:
            scen += hedges(f"Field_{i}", fx, z, 40, 26)
    if is_town:
        # Terraced streets either side of the road, a church beyond them.
        scen += town("Town_", 1, 20, 160, seed=11, x0=14)
        scen += town("Town_B", -1, 20, 160, seed=12, x0=14, church=False, flats=False)
        scen += town("Town_C", 1, 200, 300, seed=13, x0=14, church=False)
    else:
        # The railway's fences either side through the farmland, open at the road.
        scen += [fence(f"Fence_{'LR'[side > 0]}{k}", side * 9.0, z0, z1)
                 for side in (-1, 1) for k, (z0, z1) in enumerate(((15, 165), (195, 250)))]
        # A farm across the fields and a village by the road.
        scen += village("Farm_", 1, 44, seed=31, houses=2, x0=22)
        scen += village("Village_", -1, 242, seed=32, houses=3, x0=16)
        scen += wood("Copse_", -1, 205, 240, seed=33, x0=34, x1=70, clumps=2, mix=1)
    # The road's top just under the rail heads, so the rails show across it.
    road_y = GROUND_Y + CROSSING_LEVEL
    scen.append(obj("Road", [0, road_y + 0.02, road_z], comps=[box([400, 0.04, 7], [0.25, 0.25, 0.27, 1], surface="Asphalt")]))
    scen.append(obj("Footpath", [0, road_y + 0.02, 262], comps=[box([80, 0.04, 2.4], [0.75, 0.7, 0.6, 1], surface="Paving")]))
    if is_town:
        for i in range(6): scen.append(tree(f"Tree_{i}", -24 - i * 6, 225 + (i % 2) * 10, 7))
    scen += lineside("", cabinets=[(4.6, road_z - 12)])
    # The barrier gate: its approach volume closes both arms once per pass.
    gate = {"prefab": "track/volumes/HornGateClose", "name": "Gate", "position": [0, 0, road_z]}
    signs = [sign_post("HornSign", 2.6, 95, 2.4, 2.5, [0.05, 0.8, 0.8]),
             sign_post("CrossSign", -6, road_z - 6, 2.6, 2.5, [1.4, 0.2, 0.05], [0, 0, 45], plate_colour=(0.9, 0.1, 0.1, 1), plate_name="Cross")]
    # Cars drive up to the barriers when the train nears and wait there; one
    # lorry tries to beat the barriers and crosses unless the horn warns it
    # (HornGiveWay on the horn zone holds it short of the rails). It is timed
    # to the train: it is on our rails from CROSSING_LORRY_ON to
    # CROSSING_LORRY_OFF seconds after the car start volume, which a silent
    # train run flat out through the 40 limit (80 m at 17 to 22 m/s: 3.6 to
    # 4.7 s) meets, and a train that keeps to the limit (80 m at 13.6 m/s at
    # most: 5.9 s or more) finds gone.
    lorry_speed, lorry_half = 6.0, 4.0
    lorry_x0 = -(OUR_HALF_WIDTH + 1.0 + lorry_half + lorry_speed * CROSSING_LORRY_ON)
    cars = [("Car_0", "Car", [[-70, 0, road_z - 1.8], [-9, 0, road_z - 1.8]], 9),
            ("Lorry_0", "Lorry", [[-110, 0, road_z - 1.8], [-17, 0, road_z - 1.8]], 8),
            ("Bus_0", "Bus", [[80, 0, road_z + 1.8], [12, 0, road_z + 1.8]], 7),
            ("LateLorry", "Lorry", [[round(lorry_x0, 3), 0, road_z - 1.8], [90, 0, road_z - 1.8]], lorry_speed)]
    assert (OUR_HALF_WIDTH + 1.0 + lorry_half - lorry_x0) / lorry_speed <= CROSSING_LORRY_OFF
    traffic = [{"prefab": "traffic/" + kind, "name": n, "position": pts[0], "rotation": [0, 90 if pts[1][0] > pts[0][0] else -90, 0],
                "fields": {":PathMover": {"points": pts, "speed": v}}} for n, kind, pts, v in cars]
    # A tractor working a field beside the line, up and down its furrows.
    tractor = [obj("Body", [0, 1.0, 0], comps=[box([1.8, 1.4, 3.2], [0.2, 0.55, 0.2, 1])]),
               obj("Cab", [0, 2.2, -0.5], comps=[box([1.4, 1.0, 1.4], [0.85, 0.85, 0.8, 1])])]
    # Its body's underside on the field (the body hangs 0.3 m below its origin).
    ty = ground_y(-44, 80) + 0.055 - 0.3
    gliders = glider(name, "Tractor", tractor, [(-40, ty, 40), (-40, ty, 120), (-48, ty, 120), (-48, ty, 40)], 60)
    crowd = [figure(f"Walker_{i}", (-1 if i % 2 else 1) * (4.5 + (i // 2) * 0.8), 262 + (i % 3 - 1) * 0.6, 0, SHIRTS[i % 6],
                    facing=90 if i % 2 else -90) for i in range(6)]
    extra = [None,
             volume("SpeedLimit", "SpeedLimit", CROSSING_LIMIT_Z, data={"SpeedLimit": limit}),
             speed_board("SpeedSign", [-3.0, GROUND_Y, CROSSING_LIMIT_Z - 4], limit),
             volume("SpeedLimit", "SpeedLimitEnd", road_z + 20, data={"SpeedLimit": 60}),
             speed_board("SpeedSignEnd", [-3.0, GROUND_Y, road_z + 16], 60),
             # Sounding the horn here holds the late lorry short of the rails.
             obj("HornZone", [0, 2, 135], comps=[trig([6, 4, 60]), trigger_data("Horn"),
                 {"type": "HornGiveWay", "_CarsToHold": [f"{name}/LateLorry"],
                  "mf_HoldBefore": round(lorry_speed * CROSSING_LORRY_ON - 0.5, 3)}]),
             gate,
             volume("HornZone", "CrowdHornZone", 238, size=[6, 4, 36]),
             obj("Crowd", children=crowd)] + signs + traffic + gliders
    # The car start volume carries the traffic it sets off.
    extra[0] = obj("CarStart", [0, 2, 100], comps=[trig([6, 4, 2]), trigger_data("AICarStart"),
        {"type": "TrainAIEnableOnTrigger", "_CarsAIScript": [f"{name}/{n}" for n, *_ in cars]}])
    script = {"_RoadCrossingInfo": [{"hornCollider": f"{name}/HornZone", "onTrigger": f"{name}/Gate/ApproachVolume"}],
              "_CrowdCrossingInfo": [{"hornCollider": f"{name}/CrowdHornZone"}]}
    return pattern(name, [t], scen, extra, script)
P.append(crossing())

# 4. A signal block in the forest: a long freight crosses the line.
#
# The block is timed to the player's approach, not to the clock. The player
# passes the freight's start volume at FREIGHT_START_Z; the freight's engine
# reaches our rails FREIGHT_AT_RAILS seconds later and its last wagon leaves
# them about FREIGHT_GONE seconds later, and only then does the freight's engine
# reach the clearing volume. A train run flat out from the start volume to
# the crossing (165 m at 17 to 22 m/s, the trains' top speeds) is there in 7.5
# to 10 s, with the freight across the line: a red run at speed ends in the
# freight's side. A careful driver slows for the red from the alert on, stands
# short of the post somewhere between 15 and 35 s, and waits for the last
# wagon to go by (about 40 s): green, and the exit volume is off.
SIGNAL_POST_Z = 195.0
SIGNAL_CROSS_Z = 215.0
SIGNAL_ALERT_BEFORE = 100.0   # alert volume this far before the post: room to brake after the red shows
FREIGHT_START_Z = 50.0
FREIGHT_SPEED = 3.5           # m/s along its own line: a heavy goods train at a crawl
FREIGHT_WAGONS = 7            # behind its engine, 14.5 m apart
FREIGHT_AT_RAILS = 6.0        # seconds from the start volume to the engine on our rails
FREIGHT_LENGTH = 14.0 + 14.5 * FREIGHT_WAGONS
OUR_HALF_WIDTH = 1.5
FREIGHT_START_X = -(OUR_HALF_WIDTH + FREIGHT_SPEED * FREIGHT_AT_RAILS)
# The freight's engine clears the signal once its last wagon is off our rails.
FREIGHT_CLEAR_X = FREIGHT_LENGTH + OUR_HALF_WIDTH + 4.0
FREIGHT_GONE = (FREIGHT_CLEAR_X - FREIGHT_START_X) / FREIGHT_SPEED

AITRAIN = read_json("prefabs", "traffic", "AITrain.json")["root"]


def freight(name, path, wagons=FREIGHT_WAGONS, speed=FREIGHT_SPEED, x0=FREIGHT_START_X, z=SIGNAL_CROSS_Z, x1=190.0):
    """The crossing train: the traffic prefab's engine with a rake of wagons
    (copies of its first coach, every one an obstacle), on two waypoints."""
    t = copy.deepcopy(AITRAIN)
    t["name"] = name
    kids = [c for c in t["children"] if not c["name"].startswith("Coach_")]
    coach = next(c for c in t["children"] if c["name"] == "Coach_1")
    colours = [[0.45, 0.3, 0.22, 1], [0.35, 0.38, 0.4, 1], [0.55, 0.4, 0.2, 1]]
    for k in range(wagons):
        w = copy.deepcopy(coach)
        w["name"] = "Wagon_%d" % (k + 1)
        w["position"] = [0, 1.9, -21.5 - 14.5 * k]
        for comp in w.get("components", []):
            if comp["type"] == "MeshRenderer": comp["color"] = colours[k % 3]
        # A goods wagon: no windows.
        w["children"] = [c for c in w.get("children", []) if not c["name"].startswith("Windows")]
        kids.append(w)
    t["children"] = kids
    t["position"] = [round(x0, 3), 0, z]
    t["rotation"] = [0, 90, 0]
    for comp in t["components"]:
        if comp["type"] == "AIWayPointMovement":
            comp["_WayPoints"] = [path + "/AIRoute/WP_0", path + "/AIRoute/WP_1"]
            comp["mf_Speed"] = speed
    route = obj("AIRoute", children=[obj("WP_0", [round(x0, 3), 0, z], comps=[{"type": "PointHandler"}]),
                                     obj("WP_1", [x1, 0, z], comps=[{"type": "PointHandler"}])])
    return t, route


def signal(name="SignalBlock", alert_before=SIGNAL_ALERT_BEFORE, pine=(0.12, 0.35, 0.18, 1), ground_colour=(0.3, 0.45, 0.25, 1),
           limit=None):
    cross_z = SIGNAL_CROSS_Z
    t, _ = track("Main", [{"kind": "straight", "length": L}])
    # The freight's own line, long enough for the whole rake at both ends of its run.
    cross, _ = track("CrossLine", [{"kind": "straight", "length": 420}], start=(-210, 0, cross_z), heading=90, poles=False)
    # Wooded hills beyond the forest's edge, opened by a level band where the freight's line crosses.
    band = feature("Level", cross_z - 8, cross_z + 8, 30, 0)
    scen = [relief(Terrain(corridor=4.5, flat_left=44, flat_right=44, hills=18, seed=4, features=[band]),
                   {"grass": list(ground_colour), "grassHigh": [ground_colour[0] * 1.2, ground_colour[1] * 1.15, ground_colour[2] * 1.1, 1]})]
    # A pine forest either side in clumps, with a clearing where the other line runs.
    for side in (-1, 1):
        for k, (z0, z1) in enumerate(((0, cross_z - 16), (cross_z + 16, L))):
            scen += wood(f"Forest_{'LR'[side > 0]}{k}_", side, z0, z1, seed=40 + k + 3 * side, x0=9, x1=42,
                         clumps=7 if k == 0 else 3, mix=0, tall=11, needles=pine)
    scen += lineside("", cabinets=[(4.6, SIGNAL_POST_Z - 6)])
    # The block: alert volume well before the post, exit volume 10 m past it,
    # and the clearing volume on the other line where the freight's engine is
    # once its last wagon is off our rails.
    post = SIGNAL_POST_Z
    sig = {"prefab": "track/Signal", "name": "Signal", "position": [0, 0, post],
           "fields": {"AlertVolume:BoxCollider": {"center": [0, 0, 40 - alert_before]},
                      "ClearingVolume:BoxCollider": {"center": [round(FREIGHT_CLEAR_X + 2 - 20, 3), 0, cross_z - post],
                                                     "size": [4, 4, 8]}}}
    ai, route = freight("AITrain", name)
    start = obj("AITrainStart", [0, 2, FREIGHT_START_Z], comps=[trig([6, 4, 2]), trigger_data("AITrainStart"),
        {"type": "TrainAIEnableOnTrigger", "_TrainAIScript": f"{name}/AITrain"}])
    extra = [sig, route, ai, start]
    if limit:
        # A limit over the approach: the red comes later, the brakes must bite sooner.
        extra += [volume("SpeedLimit", "SpeedLimit", FREIGHT_START_Z + 10, data={"SpeedLimit": limit}),
                  speed_board("SpeedSign", [-3.0, GROUND_Y, FREIGHT_START_Z + 6], limit),
                  volume("SpeedLimit", "SpeedLimitEnd", cross_z + 30, data={"SpeedLimit": 60}),
                  speed_board("SpeedSignEnd", [-3.0, GROUND_Y, cross_z + 26], 60)]
    script = {"_AIWayPointMovement": [f"{name}/AITrain"], "_AISignalHandler": [f"{name}/Signal/AlertVolume"]}
    return pattern(name, [t, cross], scen, extra, script)
P.append(signal())

# 5. A junction of each hand: a loop to the left and one to the right, both
# rejoining the line. The junction objects follow prefabs/track/Junction.
JUNCTION = read_json("prefabs", "track", "Junction.json")["root"]
def junction():
    name = "Junction"
    off = 5.5
    objs = []
    a, _ = track("Approach", [{"kind": "straight", "length": 80}])
    objs.append(a)
    def loop(jname, z0, sign, hand):
        prefix = f"Track/{jname}/"
        j = copy.deepcopy(JUNCTION)
        j["name"] = jname
        main, _ = track("Main", [{"kind": "straight", "length": 110}], start=(0, 0, 0), switch=True)
        br, _ = track("Branch", [{"kind": "scurve", "length": 45, "offset": sign * off}, {"kind": "straight", "length": 20},
                                  {"kind": "scurve", "length": 45, "offset": -sign * off}], start=(0, 0, 0), switch=False, poles=False)
        kids = []
        for c in j["children"]:
            if c["name"] == "CurrentTrack": c["children"] = [main]
            elif c["name"] == "NewTrack": c["children"] = [br]
            elif c["name"] == "StartVolume":
                c["position"] = [0, 2, -32]
                for comp in c["components"]:
                    # Wide enough to catch a train still on the other loop's branch.
                    if comp["type"] == "BoxCollider": comp["size"] = [16, 4, 2]
                    if comp["type"] == "TriggerPropertiesForTrain": comp["mDirection"] = hand
                    if comp["type"] == "TrackChangerIndicator":
                        comp["_PathIndicator"] = [prefix + p for p in comp["_PathIndicator"]]
                for b in c.get("children", []):
                    if b["name"] == "Board": b["position"] = [sign * 3.5, 1, 0]; b["rotation"] = [0, -90 * (-sign), 0]
            elif c["name"] == "EndVolume":
                c["position"] = [0, 2, -8]
                for comp in c["components"]:
                    if comp["type"] == "BoxCollider": comp["size"] = [16, 4, 2]
                    if comp["type"] == "TriggerPropertiesForTrain": comp["mDirection"] = hand
            kids.append(c)
        for comp in j["components"]:
            if comp["type"] == "TrackChangeHandler":
                comp["_CurrentTrack"] = prefix + "CurrentTrack"; comp["_NewTrack"] = prefix + "NewTrack"
        j["children"] = kids
        j["position"] = [0, 0, z0]
        return j
    objs.append(loop("Junction_Left", 80, -1, "Left"))
    objs.append(loop("Junction_Right", 190, 1, "Right"))
    scen = [relief(Terrain(corridor=10, flat_left=64, flat_right=64, hills=14, seed=5), {"grass": [0.5, 0.65, 0.3, 1]})]
    for i in range(6): scen.append(field(f"Field_{i}", (-1 if i % 2 else 1) * (28 + (i % 3) * 8), 30 + i * 45, 30, 36, [0.8, 0.7 - 0.1 * (i % 2), 0.3, 1]))
    scen += village("East_", 1, 55, seed=51, houses=3, x0=44)
    scen += village("West_", -1, 105, seed=52, houses=2, x0=44)
    scen += wood("Copse_", 1, 10, 290, seed=53, x0=16, x1=26, clumps=2, mix=1, tall=8, trees=(4, 7))
    scen += wood("Spinney_", -1, 10, 290, seed=54, x0=16, x1=26, clumps=2, mix=2, tall=8, trees=(4, 7))
    for i in (0, 2, 4): scen += hedges(f"Field_{i}", 28 + (i % 3) * 8, 30 + i * 45, 30, 36)
    scen += lineside("", cabinets=[(4.6, 50), (4.6, 160)])
    # In the order the train meets them: the run throws them one after the other.
    script = {"_scrTrackChange": [{"trackChanger": f"{name}/Track/Junction_Left", "startCollider": f"{name}/Track/Junction_Left/StartVolume"},
                                  {"trackChanger": f"{name}/Track/Junction_Right", "startCollider": f"{name}/Track/Junction_Right/StartVolume"}]}
    return pattern(name, objs, scen, [], script)
P.append(junction())

# 6. A tunnel through a mountain. The mountain is the ground itself: it rises
# round the line from 43 m in, the line runs into it through a cutting whose
# walls grow steep as rock, and a roof of rock closes over the cut between the
# portals, so each portal stands in the hillside.
TUNNEL_IN, TUNNEL_OUT = 75.0, 225.0
TUNNEL_HALF = 4.6  # the bore's half width: the portal walls stand at its sides
MOUNTAIN_HEIGHT = 38.0


def tunnel():
    name = "Tunnel"
    t, _ = track("Main", [{"kind": "straight", "length": L}], poles=False)
    rock = [0.45, 0.42, 0.38, 1]
    mountain = feature("Mountain", TUNNEL_IN, TUNNEL_OUT, 32, MOUNTAIN_HEIGHT)
    scen = [relief(Terrain(corridor=TUNNEL_HALF, flat_left=28, flat_right=28, hills=10, seed=6, features=[mountain]),
                   {"grass": [0.42, 0.5, 0.35, 1], "grassHigh": [0.5, 0.55, 0.42, 1], "rock": rock})]
    # The roof over the bore, from the arch's top to below the mountain's
    # crest (0.85 of its height at the lowest) and into the rock on both
    # sides, so only its ends show, as the rock face over each portal.
    roof_bottom, roof_top = 6.9, MOUNTAIN_HEIGHT * 0.8
    scen.append(obj("Mountain", [0, 0, (TUNNEL_IN + TUNNEL_OUT) / 2], children=[
        obj("Top", [0, round((roof_bottom + roof_top) / 2, 3), 0],
            comps=[box([TUNNEL_HALF * 2 + 9, round(roof_top - roof_bottom, 3), TUNNEL_OUT - TUNNEL_IN], rock, surface="Concrete")])]))
    for z, n in ((TUNNEL_IN, "PortalIn"), (TUNNEL_OUT, "PortalOut")):
        scen.append(obj(n, [0, GROUND_Y, z], children=[obj("Arch", [0, 6.95, 0], comps=[box([9.6, 1.2, 1.5], [0.35, 0.33, 0.3, 1])]),
                                                obj("WallL", [-4.2, 3.425, 0], comps=[box([0.8, 6.85, 1.5], [0.35, 0.33, 0.3, 1])]),
                                                obj("WallR", [4.2, 3.425, 0], comps=[box([0.8, 6.85, 1.5], [0.35, 0.33, 0.3, 1])])]))
    # Lamps on the bore's right wall; under the mountain it is always night, so they burn day and night.
    scen.append(obj("Lamps", children=[obj(f"Lamp_{i}", [TUNNEL_HALF - 0.15, 4.5, 90 + i * 15], comps=[box([0.3, 0.3, 0.3], [1, 0.9, 0.6, 1], steadyGlow=1)]) for i in range(9)]))
    for side in (-1, 1):
        scen += wood(f"Pines_{'LR'[side > 0]}A_", side, 0, 60, seed=60 + side, x0=8, x1=30, clumps=2, mix=0, tall=9)
        scen += wood(f"Pines_{'LR'[side > 0]}B_", side, 238, 300, seed=62 + side, x0=8, x1=30, clumps=2, mix=0, tall=9)
    extra = [volume("SpeedLimit", "SpeedLimit", 55, data={"SpeedLimit": 50}),
             speed_board("SpeedSign", [-3.0, GROUND_Y, 51], 50),
             volume("TunnelEntry", "TunnelEnter", 72),
             volume("TunnelExit", "TunnelExit", 230),
             volume("SpeedLimit", "SpeedLimitEnd", 245, data={"SpeedLimit": 60}),
             speed_board("SpeedSignEnd", [-3.0, GROUND_Y, 241], 60)]
    return pattern(name, [t], scen, extra, {})
P.append(tunnel())

# 7. A bridge over a river, watched from a fixed camera on the bank. The
# valley falls away from 55 m in while the line keeps its level on an
# embankment; the bridge spans from bank to bank, over the water.
BRIDGE_FROM, BRIDGE_TO = 100.0, 200.0
VALLEY_DEPTH, RIVER_LEVEL = 7.0, 5.5  # the river's bed and its water, below the level ground


def bridge():
    name = "Bridge"
    t, _ = track("Main", [{"kind": "straight", "length": L}])
    valley = feature("Valley", BRIDGE_FROM, BRIDGE_TO, 45, VALLEY_DEPTH)
    scen = [relief(Terrain(corridor=4.5, flat_left=28, flat_right=28, hills=14, seed=7, features=[valley]),
                   {"grass": [0.4, 0.6, 0.3, 1], "sand": [0.55, 0.5, 0.38, 1]})]
    scen.append(obj("River", [0, GROUND_Y - RIVER_LEVEL, (BRIDGE_FROM + BRIDGE_TO) / 2],
                    comps=[flat([400, 1, BRIDGE_TO - BRIDGE_FROM + 40], [0.2, 0.45, 0.75, 1]),
                           {"type": "UVMapping", "mf_XSpeed": 0.05, "mb_IsXMovement": True}]))
    # The deck's piers reach the river bed; its abutments stand at the valley's ends.
    scen.append(obj("Deck", [0, -0.8, (BRIDGE_FROM + BRIDGE_TO) / 2], comps=[{"type": "ShapeBuilder", "shape": "Bridge", "length": BRIDGE_TO - BRIDGE_FROM, "width": 6,
        "height": 6, "count": 5, "bodyColor": [0.7, 0.25, 0.2, 1]}]))
    for i in range(10): scen.append(tree(f"Tree_{i}", (-1 if i % 2 else 1) * (10 + i % 4 * 6), 15 + i * 9 if i < 5 else 215 + (i - 5) * 16, 7))
    by = GROUND_Y - RIVER_LEVEL - 0.3
    extra = glider(name, "RiverBoat", boat([0.2, 0.3, 0.6, 1]), [(-140, by, 140), (140, by, 160)], 50) + [
             obj("BridgeCamera", [34, 6, 150], [4, -70, 0]),
             volume("StaticCameraEntry", "CameraEnter", 90,
                    extra={":TrainStaticCamera": {"_staticCameraTransform": f"{name}/BridgeCamera"}}),
             volume("StaticCameraExit", "CameraExit", 215)]
    return pattern(name, [t], scen, extra, {})
P.append(bridge())

# 8. A speed-limit curve through a night city.
def curve():
    name = "Curve"
    pieces = [{"kind": "straight", "length": 50}, {"kind": "scurve", "length": 200, "offset": 20}, {"kind": "straight", "length": 50}]
    t, end = track("Main", pieces)
    # The city's level ground follows the line through its S-curve; dark hills stand behind the blocks.
    scen = [relief(Terrain(corridor=4.5, flat_left=44, flat_right=44, hills=10, seed=8, shift=(50, 250, 20)),
                   {"grass": [0.18, 0.2, 0.22, 1], "grassHigh": [0.16, 0.2, 0.2, 1], "earth": [0.2, 0.18, 0.17, 1],
                    "rock": [0.2, 0.2, 0.22, 1], "snow": [0.3, 0.3, 0.34, 1]}, surface="Asphalt")]
    pts, _ = sample(pieces)
    for i in range(10):
        x, y, z, h, *_ = pts[(i * 3 + 2) % len(pts)]
        side = -1 if i % 2 else 1
        bx = x + side * (16 + (i % 3) * 6)
        scen.append(obj(f"Block_{i}", [bx, GROUND_Y, z], [0, math.degrees(h) + (180 if side > 0 else 0), 0], comps=[{"type": "ShapeBuilder", "shape": "Flats",
            "count": 4 + (i % 4) * 2, "width": 10, "length": 12 + (i % 2) * 8, "bodyColor": [0.3, 0.3, 0.38, 1], "roofColor": [0.15, 0.15, 0.2, 1],
            "windowColor": [1.0, 0.85, 0.4, 1] if i % 3 else [0.95, 0.75, 0.35, 1], "accentColor": [0.9, 0.7, 0.3, 1]}]))
    for i in range(12):
        x, y, z, h, *_ = pts[(i * 2 + 1) % len(pts)]
        ly = ground_y(x + 3.6, z)
        scen.append(obj(f"StreetLamp_{i}", [x + 3.6, ly, z], children=[obj("Pole", [0, round((6 - ly) / 2, 3), 0], comps=[box([0.15, round(6 - ly, 3), 0.15], [0.3, 0.3, 0.3, 1])]),
                                                                     obj("Light", [0, round(6.1 - ly, 3), 0], comps=[box([0.5, 0.3, 0.5], [1, 0.9, 0.5, 1], glow=1)])]))
    extra = [volume("SpeedLimit", "SpeedLimit", 48, data={"SpeedLimit": 40}),
             speed_board("SpeedSign", [-3.0, GROUND_Y, 44], 40),
             volume("SpeedLimit", "SpeedLimitEnd", 265, x=end[0], data={"SpeedLimit": 60}),
             speed_board("SpeedSignEnd", [end[0] - 3.0, GROUND_Y, 261], 60)]
    return pattern(name, [t], scen, extra, {}, head=(round(end[0], 3), 0, L))
P.append(curve())

# 9. A hill with a summit cutting, between meadows. The grade is what the
# weakest-hauling train (the steam engine on its four drivers) can pull away
# on from a stand at 80 % throttle and climb at full throttle above half the
# line speed: the tutorial starts its run on this climb.
HILL_GRADE = 0.012


def hill():
    name = "Hill"
    g = HILL_GRADE
    pieces = [{"kind": "straight", "length": 120, "grade": g}, {"kind": "straight", "length": 60}, {"kind": "straight", "length": 120, "grade": -g}]
    t, end = track("Main", pieces)
    # The line's bed climbs with the rails; the meadows rise faster into a
    # hill round the summit, so the line runs through it in a cutting.
    climb = feature("Rise", 120, 180, 120, round(120 * g, 4))
    mound = feature("Mound", 80, 220, 55, 7)
    scen = [relief(Terrain(corridor=4.0, flat_left=64, flat_right=64, hills=12, seed=9, features=[climb, mound]),
                   {"grass": [0.45, 0.62, 0.3, 1], "grassHigh": [0.52, 0.66, 0.34, 1]})]
    for i in range(12): scen.append(tree(f"Tree_{i}", (-1 if i % 2 else 1) * (16 + (i % 4) * 7), 10 + i * 24, 6 + (i % 3), [0.2, 0.5, 0.22, 1]))
    scen.append(obj("Chapel", [-40, round(GROUND_Y + LAND.lowest(-40, 150, 6, 6), 3), 150], comps=[{"type": "ShapeBuilder", "shape": "Church", "width": 7, "length": 12, "height": 5,
        "bodyColor": [0.95, 0.95, 0.9, 1], "stripeColor": [0.9, 0.9, 0.86, 1], "roofColor": [0.3, 0.3, 0.5, 1],
        "windowColor": [0.2, 0.25, 0.35, 1], "accentColor": [0.35, 0.22, 0.12, 1]}]))
    # Cows graze the slope, each with its feet down to the ground's lowest under it.
    for i in range(4):
        cx, cz = 45 + i * 4, 40 + i * 7
        scen.append(obj(f"Cow_{i}", [cx, round(GROUND_Y + LAND.lowest(cx, cz, 0.45, 1.0) + 0.6, 3), cz], comps=[box([0.9, 1.2, 2], [0.95, 0.95, 0.95, 1])]))
    return pattern(name, [t], scen, [], {}, head=(0, 0, L))
P.append(hill())

assert [p["name"] for p in P] == sorted(ORDER, key=[p["name"] for p in P].index) and len(P) == len(ORDER)

# The career's harder variants, laid only by the later levels (the endless
# line keeps its nine): a signal at dusk whose red shows only 55 m before the
# post, under a 45 limit; a town crossing under a 30 limit.
LEVEL_EXTRA = ["SignalBlock_Dusk", "LevelCrossing_Town"]
P.append(signal("SignalBlock_Dusk", alert_before=55.0, pine=(0.1, 0.22, 0.2, 1), ground_colour=(0.22, 0.3, 0.24, 1), limit=45))
P.append(crossing("LevelCrossing_Town", limit=30, ground_colour=(0.42, 0.44, 0.4, 1), is_town=True))
SKIES["SignalBlock_Dusk"] = ([0.16, 0.14, 0.32, 1], [0.92, 0.55, 0.38, 1], [0.6, 0.45, 0.42, 1])
SKIES["LevelCrossing_Town"] = ([0.4, 0.55, 0.8, 1], [0.86, 0.84, 0.8, 1], [0.8, 0.8, 0.78, 1])
TIMES.update({"SignalBlock_Dusk": 60, "LevelCrossing_Town": 50})
assert [p["name"] for p in P][len(ORDER):] == LEVEL_EXTRA


def manager(mode):
    """The chaining manager of a scene that holds every pattern."""
    return obj("PatternManager", comps=[{"type": "PatternManager", "PatternsGeneration": mode, "Patterns": ORDER,
        "skyboxes": [{"skyTopColor": SKIES[n][0], "skyHorizonColor": SKIES[n][1], "fogColor": SKIES[n][2]} for n in ORDER],
        "particles": ["Camera/Effects/Spray", "Camera/Effects/Leaves"]}])


def pattern_objects():
    return [{"prefab": "patterns/" + n, "name": n} for n in ORDER]


if __name__ == "__main__":
    os.makedirs(content_path("prefabs", "patterns"), exist_ok=True)
    for p in P:
        write_json(content_path("prefabs", "patterns", p["name"] + ".json"), p)

    def scene(sname, mode):
        objs = [obj("Sky", comps=[{"type": "RenderSettings"}]),
                obj("Sun", [0, 50, 0], [50, -30, 0], comps=[{"type": "Light"}]),
                obj("Camera", [12, 8, -25], [12, -20, 0], comps=[{"type": "Camera", "farClip": 900}],
                    children=[obj("Effects", children=[spray_emitter(), leaves_emitter()])]),
                obj("LevelData", comps=[{"type": "LevelData", "mi_Level": 2, "mf_TimeInSec": [TIMES[n] for n in ORDER]}]),
                manager(mode)] + pattern_objects()
        write_json(content_path("scenes", sname + ".json"), {"name": sname, "objects": objs})
    scene("FreeMode-Random", "Random"); scene("FreeMode-Queue", "Queue")
    for n in ["FreeMode-Random", "FreeMode-Queue"]:
        list_scene(n)
