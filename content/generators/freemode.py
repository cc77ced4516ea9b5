#!/usr/bin/env python3
"""Writes content/scenes/FreeMode-Unlimited.json: the first line, a 6 km loop
through fields and woods with a station, a climb onto a river bridge, and the
driving HUD. Run again after changing it:  python3 content/generators/freemode.py

The line is three RailTrack piece lists that join end to start; each carries a
TrackMesh, so rails, sleepers, ballast and masts come from the same pieces the
wheels run on. Scenery positions come from a fixed seed here, so the file is
the same every time it is written.
"""
import json, math, os, random, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sceneobjects import obj  # noqa: E402
from runkit import rgb, run_objects  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "scenes", "FreeMode-Unlimited.json")
GAME = "--no-game" not in sys.argv  # the game's own components; --no-game leaves them out (shapes and physics only)
RAIL_Y = 0.8  # rail head above the fields: the ballast bed sits on the ground


def look(frm, to):
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    return [round(math.degrees(math.atan2(-dy, math.hypot(dx, dz))), 2), round(math.degrees(math.atan2(dx, dz)), 2), 0]


def shape(kind, **kw):
    c = {"type": "ShapeBuilder", "shape": kind}
    c.update(kw)
    return c

# ------------------------------------------------------------------ the line
R = 400
LINE_A = [
    {"kind": "straight", "length": 400, "name": "station"},
    {"kind": "straight", "length": 600},
    {"kind": "arc", "radius": R, "angle": 90, "name": "north curve"},
    {"kind": "straight", "length": 150, "grade": 0.02, "name": "climb"},
    {"kind": "straight", "length": 100, "grade": 0.02},
]
BRIDGE = [{"kind": "straight", "length": 160, "name": "river bridge"}]
LINE_B = [
    {"kind": "straight", "length": 250, "grade": -0.02, "name": "descent"},
    {"kind": "straight", "length": 140},
    {"kind": "arc", "radius": R, "angle": 90, "name": "east curve"},
    {"kind": "straight", "length": 1000},
    {"kind": "arc", "radius": R, "angle": 90, "name": "south curve"},
    {"kind": "straight", "length": 800},
    {"kind": "arc", "radius": R, "angle": 90, "name": "west curve"},
]

def walk(start, heading, pieces, step=5.0):
    """Points along a piece list (x, y, z, heading) every `step` metres."""
    x, y, z = start
    h = math.radians(heading)
    pts = [(x, y, z, h)]
    for p in pieces:
        length = p["length"] if p["kind"] == "straight" else p["radius"] * math.radians(abs(p["angle"]))
        curv = 0 if p["kind"] == "straight" else (1 / p["radius"]) * (1 if p["angle"] > 0 else -1)
        grade = p.get("grade", 0)
        n = max(1, int(length / step))
        for i in range(n):
            ds = length / n
            if curv == 0:
                x += math.sin(h) * ds
                z += math.cos(h) * ds
            else:
                h2 = h + curv * ds
                x += (math.cos(h) - math.cos(h2)) / curv
                z += (math.sin(h2) - math.sin(h)) / curv
                h = h2
            y += grade * ds
            pts.append((x, y, z, h))
    return pts

A_PTS = walk((0, RAIL_Y, 0), 0, LINE_A)
A_END = A_PTS[-1]
B_START = (A_END[0] + 160 * math.sin(A_END[3]), A_END[1], A_END[2] + 160 * math.cos(A_END[3]))
BR_PTS = walk(A_END[:3], math.degrees(A_END[3]), BRIDGE)
B_PTS = walk(B_START, math.degrees(A_END[3]), LINE_B)
LOOP = A_PTS + BR_PTS + B_PTS

def near_line(x, z, margin):
    return any((px - x) ** 2 + (pz - z) ** 2 < margin * margin for px, _, pz, _ in LOOP[::2])

def track(name, start, heading, pieces, **mesh):
    comps = [{"type": "RailTrack", "start": [round(v, 4) for v in start], "heading": round(heading, 4), "pieces": pieces},
             dict({"type": "TrackMesh", "chunkLength": 120, "poleSpacing": 50, "poleSide": 1}, **mesh)]
    return obj(name, comps=comps)

rnd = random.Random(20261223)
objects = []

# ------------------------------------------------------------------ camera, sky, light
cam_comps = [{"type": "Camera", "fieldOfView": 58, "nearClip": 0.3, "farClip": 1600,
              "layerCullDistances": [0] * 8 + [200, 200, 200, 200] + [0] * 20}]
if GAME:
    cam_comps.append({"type": "CameraSmoothFollowWithRotation", "distance": 10, "height": 3.5,
                      "rotationOffSet": [0, 10, 0], "rotationDamping": 3, "heightDamping": 2, "enabled": False})
pos1 = (28, 12, 292)
objects.append(obj("Main Camera", pos1, cam_comps, rot=look(pos1, (0, 2, 222))))
objects.append(obj("Sun", rot=[48, -35, 0], comps=[{"type": "Light", "color": rgb(1, 0.96, 0.88), "intensity": 1.0,
                                                      "ambientColor": rgb(0.44, 0.47, 0.55)}]))
objects.append(obj("Sky", comps=[{"type": "RenderSettings", "skyTopColor": rgb(0.30, 0.53, 0.88),
                                  "skyHorizonColor": rgb(0.80, 0.88, 0.97), "fog": True,
                                  "fogColor": rgb(0.77, 0.85, 0.93), "fogStart": 250, "fogEnd": 1400}]))
# Fly-by viewpoints and the crash view.
flyby = [((28, 12, 292), (0, 2, 222)), ((14, 3.5, 262), (0, 2.2, 226)), ((10, 7, 140), (0, 2.6, 235))]
for k, (p, t) in enumerate(flyby):
    objects.append(obj("Pos%d" % (k + 1), p, rot=look(p, t)))
objects.append(obj("LevelFailedCameraView", (30, 18, 260), rot=look((30, 18, 260), (0, 1, 220))))

# ------------------------------------------------------------------ ground, fields, river
ground = []
TILE = 400
for ix in range(-4, 8):
    for iz in range(-5, 8):
        ground.append(obj("Ground_%d_%d" % (ix, iz), (ix * TILE + TILE / 2, 0, iz * TILE + TILE / 2),
                          [{"type": "MeshRenderer", "mesh": "Plane", "size": [TILE, 1, TILE], "segments": 4,
                            "color": rgb(0.45, 0.64, 0.32)}]))
objects.append(obj("Ground", children=ground))
fields = []
palette = [rgb(0.78, 0.70, 0.36), rgb(0.55, 0.70, 0.30), rgb(0.62, 0.50, 0.32), rgb(0.70, 0.76, 0.38),
           rgb(0.38, 0.58, 0.28)]
placed = 0
while placed < 26:
    x, z = rnd.uniform(-700, 2300), rnd.uniform(-1100, 2100)
    sx, sz = rnd.uniform(80, 220), rnd.uniform(80, 260)
    if near_line(x, z, max(sx, sz) * 0.6 + 15) or 640 < x < 840:
        continue
    fields.append(obj("Field_%d" % placed, (x, 0.12, z),
                      [{"type": "MeshRenderer", "mesh": "Plane", "size": [sx, 1, sz], "segments": 2,
                        "color": palette[placed % len(palette)]}], rot=[0, round(rnd.uniform(-20, 20), 1), 0]))
    placed += 1
objects.append(obj("Fields", children=fields))
river_x = B_START[0] - 80
objects.append(obj("River", (river_x, 0.2, 1400), [{"type": "MeshRenderer", "mesh": "Plane", "size": [56, 1, 3400],
                                                  "segments": 34, "color": rgb(0.25, 0.48, 0.72)}]))
for side in (-1, 1):
    objects.append(obj("RiverBank_%s" % ("W" if side < 0 else "E"), (river_x + side * 31, 0.16, 1400),
                       [{"type": "MeshRenderer", "mesh": "Plane", "size": [6, 1, 3400], "segments": 34,
                         "color": rgb(0.62, 0.58, 0.42)}]))

# ------------------------------------------------------------------ the railway
line = obj("Railway", children=[
    track("Track_Main", (0, RAIL_Y, 0), 0, LINE_A),
    track("Track_Bridge", A_END[:3], math.degrees(A_END[3]), BRIDGE, ballast=False, embankment=False),
    track("Track_Return", B_START, math.degrees(A_END[3]), LINE_B),
])
objects.append(line)
bridge_mid = ((A_END[0] + B_START[0]) / 2, A_END[1], (A_END[2] + B_START[2]) / 2)
objects.append(obj("RiverBridge", bridge_mid, [shape("Bridge", length=160, width=6.4, height=A_END[1] + 0.6, count=26,
                                                    bodyColor=rgb(0.55, 0.18, 0.12), roofColor=rgb(0.62, 0.58, 0.52))],
                   rot=[0, round(math.degrees(A_END[3]), 3), 0]))

# ------------------------------------------------------------------ the station
PLAT_Z = 200
station = [
    obj("Platform", (-1.75 - 3.5, 0, PLAT_Z), [shape("Platform", length=200, width=7, height=RAIL_Y + 0.76, count=60,
                                                    bodyColor=rgb(0.58, 0.56, 0.54), roofColor=rgb(0.35, 0.38, 0.45),
                                                    stripeColor=rgb(0.8, 0.2, 0.15), accentColor=rgb(0.3, 0.45, 0.7))]),
    obj("StationBuilding", (-1.75 - 7 - 6, 0, PLAT_Z + 10), [shape("StationBuilding", length=32, width=11, height=7.5,
                                                                  bodyColor=rgb(0.86, 0.78, 0.62),
                                                                  stripeColor=rgb(0.55, 0.45, 0.38),
                                                                  roofColor=rgb(0.62, 0.22, 0.16),
                                                                  accentColor=rgb(0.35, 0.22, 0.12))],
        rot=[0, 180, 0]),
    obj("StationSign", (-5.2, RAIL_Y + 3.0, PLAT_Z - 60), [{"type": "MeshRenderer", "mesh": "Box", "size": [0.15, 0.7, 3.2],
                                                           "color": rgb(0.12, 0.3, 0.65)}]),
    obj("Fence_Station", (-1.75 - 7 - 0.5, 0, PLAT_Z - 60), [shape("Fence", length=80, height=1.2,
                                                                 bodyColor=rgb(0.9, 0.9, 0.88))]),
]
if GAME:
    station.append(obj("StartPoint", (0, RAIL_Y, PLAT_Z + 30)))
else:
    station.append(obj("StartPoint", (0, RAIL_Y, PLAT_Z + 30)))
objects.append(obj("Station", children=station))

# ------------------------------------------------------------------ trees and hills
trees = []
kinds = []
forests = [(-250, 700, 260), (1150, 450, 170), (1900, 1300, 300), (400, -900, 280), (900, 1800, 200)]
count = 0
def add_tree(x, z):
    global count
    # Keep the fly-by cameras' view open.
    if any((x - p[0]) ** 2 + (z - p[2]) ** 2 < 60 ** 2 for p, _ in flyby):
        return
    k = rnd.random()
    conifer = k < 0.55
    h = rnd.uniform(9, 16) if conifer else rnd.uniform(7, 12)
    r = h * (0.28 if conifer else 0.38)
    col = rgb(0.16, 0.40, 0.22) if conifer else [rgb(0.30, 0.55, 0.22), rgb(0.42, 0.60, 0.20), rgb(0.25, 0.48, 0.18)][count % 3]
    # Sizes and shades are rounded to a few variants so that trees share meshes (one batch each).
    h = round(h / 2) * 2
    r = round(r)
    trees.append(obj("Tree_%d" % count, (round(x, 1), 0, round(z, 1)),
                     [shape("Tree", height=h, radius=r, count=0 if conifer else 1, detail=6 if conifer else 7,
                            seed=count % 5, bodyColor=col, accentColor=rgb(0.36, 0.25, 0.15))],
                     rot=[0, round(rnd.uniform(0, 360)), 0]))
    count += 1
for fx, fz, fr in forests:
    n = int(fr / 6)
    tries = 0
    while n > 0 and tries < 400:
        tries += 1
        a, d = rnd.uniform(0, 2 * math.pi), fr * math.sqrt(rnd.random())
        x, z = fx + math.sin(a) * d, fz + math.cos(a) * d
        if near_line(x, z, 14) or abs(x - river_x) < 40:
            continue
        add_tree(x, z)
        n -= 1
# Single trees along the line, where the eye is.
tries = 0
while count < 230 and tries < 3000:
    tries += 1
    px, py, pz, _ = rnd.choice(LOOP)
    x, z = px + rnd.uniform(-70, 70), pz + rnd.uniform(-70, 70)
    if near_line(x, z, 14) or abs(x - river_x) < 36 or (-40 < x < 10 and 80 < z < 330):
        continue
    add_tree(x, z)
objects.append(obj("Trees", children=trees))

hills = []
hill_spots = [(-900, 400, 420, 95), (-700, 1500, 380, 70), (200, 2600, 500, 120), (1300, 2500, 450, 100),
              (2600, 1400, 520, 130), (2500, -200, 420, 90), (1500, -1300, 480, 110), (100, -1500, 420, 85),
              (-900, -900, 380, 80), (800, 500, 170, 28)]
for k, (x, z, r, h) in enumerate(hill_spots):
    hills.append(obj("Hill_%d" % k, (x, 0, z), [shape("Hill", radius=r, height=h, detail=14, seed=k + 1,
                                                     bodyColor=rgb(0.40, 0.60, 0.30), stripeColor=rgb(0.55, 0.68, 0.38))],
                     rot=[0, k * 37, 0]))
objects.append(obj("Hills", children=hills))

# Farms among the fields: a house and a red barn each, turned to their own yard.
farms = []
for k, (x, z, turn) in enumerate([(-160, 520, 20), (420, 300, -15), (1180, 820, 40), (1900, 300, 5), (300, 1750, 70),
                                  (-300, -250, -30)]):
    if near_line(x, z, 40):
        continue
    farms.append(obj("Farm_%d" % k, (x, 0, z), rot=[0, turn, 0], children=[
        obj("House", (0, 0, 0), [shape("StationBuilding", length=10, width=8, height=5, bodyColor=rgb(0.93, 0.9, 0.82),
                                       stripeColor=rgb(0.5, 0.45, 0.4), roofColor=rgb(0.45, 0.28, 0.22),
                                       accentColor=rgb(0.3, 0.2, 0.12))]),
        obj("Barn", (16, 0, 4), [shape("StationBuilding", length=16, width=10, height=6, bodyColor=rgb(0.66, 0.16, 0.12),
                                      stripeColor=rgb(0.35, 0.1, 0.08), roofColor=rgb(0.3, 0.3, 0.32),
                                      windowColor=rgb(0.3, 0.08, 0.06), accentColor=rgb(0.25, 0.08, 0.05))]),
        obj("Fence", (8, 0, -12), [shape("Fence", length=36, height=1.1, bodyColor=rgb(0.55, 0.42, 0.28))], rot=[0, 90, 0]),
    ]))
objects.append(obj("Farms", children=farms))

# ------------------------------------------------------------------ the run's objects and HUD
objects += run_objects(GAME)

scene = {"name": "FreeMode-Unlimited", "objects": objects}
with open(OUT, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
print("line points", len(LOOP), "end of loop", [round(v, 2) for v in LOOP[-1][:3]], "trees", count)
