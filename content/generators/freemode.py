#!/usr/bin/env python3
"""Writes content/scenes/FreeMode-Unlimited.json: the endless line. The track
patterns of patterns.py are chained ahead of the train at random by a
PatternManager, each pattern bringing its own scenery, sky and time budget;
the run's objects and HUD come from runkit.py. Run again after changing it:
    python3 content/generators/freemode.py
(run patterns.py first when the patterns themselves changed).

The train starts 20 m into the start pattern with its coaches on a short
lead-in track that stays behind the origin: the first pattern is laid at the
origin, the others wait out of sight until the chain calls them.
"""
import os, random, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sceneobjects import content_path, daylight, leaves_emitter, look, obj, rgb, shape, spray_emitter, write_json  # noqa: E402
from runkit import run_objects  # noqa: E402
from patterns import GROUND_Y, ORDER, TIMES, manager, pattern_objects  # noqa: E402
from terrain import Terrain  # noqa: E402

OUT = content_path("scenes", "FreeMode-Unlimited.json")
GAME = "--no-game" not in sys.argv  # the game's own components; --no-game leaves them out (shapes and physics only)
LEAD_IN = 200  # metres of track behind the start pattern
START = (0, 0, 20)


rnd = random.Random(20261223)
# The lead-in's ground: level farmland, hills beyond the fields, ending in
# the cross-section every pattern starts with.
LAND = Terrain(length=LEAD_IN, corridor=4.5, flat_left=90, flat_right=90, hills=14, seed=11,
               colours={"grass": rgb(0.45, 0.64, 0.32), "grassHigh": rgb(0.55, 0.68, 0.38)})
objects = []

# ------------------------------------------------------------------ camera, sky, light
cam_comps = [{"type": "Camera", "fieldOfView": 58, "nearClip": 0.3, "farClip": 1600,
              "layerCullDistances": [0] * 8 + [200, 200, 200, 200] + [0] * 20}]
if GAME:
    cam_comps.append({"type": "CameraSmoothFollowWithRotation", "distance": 10, "height": 3.5,
                      "rotationOffSet": [0, 10, 0], "rotationDamping": 3, "heightDamping": 2, "enabled": False})
# The pattern themes' weather rides ahead of the camera: sea spray for the
# seaside, falling leaves for the towns, fields and woods.
effects = obj("Effects", children=[spray_emitter(), leaves_emitter()])
# The draws the old fixed drops and leaves took, so the lead-in's trees keep their places.
for _ in range(24 * 3): rnd.uniform(0, 1)
for _ in range(18): rnd.uniform(0, 1), rnd.uniform(0, 1), rnd.uniform(0, 1), rnd.randint(0, 60), rnd.randint(0, 360)
pos1 = (28, 11, 82)
objects.append(obj("Main Camera", pos1, cam_comps, rot=look(pos1, (0, 1.2, 12)), children=[effects]))
objects += daylight()
# Fly-by viewpoints round the train at the start, and the crash view.
flyby = [((28, 11, 82), (0, 1.2, 12)), ((14, 2.7, 52), (0, 1.4, 16)), ((10, 6.2, -70), (0, 1.8, 25))]
for k, (p, t) in enumerate(flyby):
    objects.append(obj("Pos%d" % (k + 1), p, rot=look(p, t)))
objects.append(obj("LevelFailedCameraView", (30, 17, 50), rot=look((30, 17, 50), (0, 0.2, 10))))

# ------------------------------------------------------------------ the lead-in behind the start
# Fields, a hedge of trees and a farm round the first few hundred metres, as the
# open country the endless line leaves from.
lead = [obj("Track", comps=[{"type": "RailTrack", "start": [0, 0, -LEAD_IN], "heading": 0,
                             "pieces": [{"kind": "straight", "length": LEAD_IN}]},
                            {"type": "TrackMesh", "chunkLength": 120, "groundHeight": -0.45, "poleSpacing": 50, "poleSide": 1}]),
        obj("Ground", (0, GROUND_Y, -LEAD_IN), [LAND.component()])]
palette = [rgb(0.78, 0.70, 0.36), rgb(0.55, 0.70, 0.30), rgb(0.62, 0.50, 0.32), rgb(0.70, 0.76, 0.38)]
for k in range(6):
    side = -1 if k % 2 else 1
    lead.append(obj("Field_%d" % k, (side * (40 + (k % 3) * 15), GROUND_Y + 0.03, -30 - k * 28),
                    [{"type": "MeshRenderer", "mesh": "Box", "size": [36, 0.05, 30], "color": palette[k % 4], "surface": "Crops"}]))
for k in range(14):
    side = -1 if k % 2 else 1
    x, z = side * round(rnd.uniform(14, 30), 1), round(-10 - k * 13 + rnd.uniform(-3, 3), 1)
    conifer = k % 3 == 0
    h = 10 if conifer else 8
    lead.append(obj("Tree_%d" % k, (x, round(GROUND_Y + LAND.ground(x, z + LEAD_IN), 3), z), [shape("Tree", height=h, radius=round(h * (0.28 if conifer else 0.38)),
                                                         count=0 if conifer else 1, seed=k % 5,
                                                         bodyColor=rgb(0.16, 0.40, 0.22) if conifer else rgb(0.30, 0.55, 0.22),
                                                         accentColor=rgb(0.36, 0.25, 0.15))]))
lead.append(obj("Farm", (-60, GROUND_Y, -120), rot=[0, 20, 0], children=[
    obj("House", (0, 0, 0), [shape("StationBuilding", length=10, width=8, height=5, bodyColor=rgb(0.93, 0.9, 0.82),
                                   stripeColor=rgb(0.5, 0.45, 0.4), roofColor=rgb(0.45, 0.28, 0.22), accentColor=rgb(0.3, 0.2, 0.12))]),
    obj("Barn", (16, 0, 4), [shape("StationBuilding", length=16, width=10, height=6, bodyColor=rgb(0.66, 0.16, 0.12),
                                  stripeColor=rgb(0.35, 0.1, 0.08), roofColor=rgb(0.3, 0.3, 0.32),
                                  windowColor=rgb(0.3, 0.08, 0.06), accentColor=rgb(0.25, 0.08, 0.05))])]))
lead.append(obj("Hill", (160, 0, -260), [shape("Hill", radius=220, height=60, detail=14, seed=3,
                                               bodyColor=rgb(0.40, 0.60, 0.30), stripeColor=rgb(0.55, 0.68, 0.38))]))
objects.append(obj("LeadIn", children=lead))
objects.append(obj("StartPoint", START))

# ------------------------------------------------------------------ the chain
if GAME:
    objects.append(manager("Random"))
    objects[-1]["components"][0]["particles"] = ["Main Camera/Effects/Spray", "Main Camera/Effects/Leaves"]
objects += pattern_objects()

# ------------------------------------------------------------------ the run's objects and HUD
objects += run_objects(GAME, start_point="StartPoint",
                       level_data={"mi_Level": 2, "mf_TimeInSec": [TIMES[n] for n in ORDER], "_iMaximumRewards": 100},
                       timer_seconds=TIMES[ORDER[0]])

scene = {"name": "FreeMode-Unlimited", "objects": objects}
write_json(OUT, scene)
print("patterns", len(ORDER), "objects", len(objects))
