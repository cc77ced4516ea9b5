#!/usr/bin/env python3
"""Writes content/scenes/TutorialMode.json: the tutorial's short line and the
run's objects. Run again after changing it:  python3 content/generators/tutorial.py

The line is three of the endless line's patterns chained in list order: a
quiet hill to learn the controls on, a station and a level crossing. The
lesson itself is taught by the controls (view, OK, throttle, brake, horn);
the hint volumes along the line repeat the lessons where they matter, in the
order the tutorial teaches them: the speed limit first, the station stop,
then the horn at the crossing. The level data's level 1 marks the tutorial:
the run starts on pattern 0 without a timer.
"""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sceneobjects import content_path, leaves_emitter, list_scene, obj, rain_emitter, rgb, write_json  # noqa: E402
from runkit import run_objects  # noqa: E402
from patterns import GROUND_Y, HILL_GRADE, SKIES as PATTERN_SKIES  # noqa: E402
from terrain import Terrain  # noqa: E402

OUT = content_path("scenes", "TutorialMode.json")
L = 300.0  # every pattern is 300 m long, laid along +Z

# Patterns in the order the train meets them; the queue places each at the
# head of the one before, so pattern k starts at z = k * L.
ORDER = ["Hill", "Station_Left", "LevelCrossing"]
SKIES = {name: PATTERN_SKIES[name] for name in ORDER}


def rail_height(z):
    """Height of the rail head at z on the hill pattern (flat beyond it)."""
    if z < 120:
        return z * HILL_GRADE
    if z < 180:
        return 120 * HILL_GRADE
    if z < 300:
        return (300 - z) * HILL_GRADE
    return 0.0


def hint(name, trigger, z):
    """A hint volume across the line: the train's engine drives into it."""
    return obj(name, (0, rail_height(z) + 2, z),
               comps=[{"type": "BoxCollider", "isTrigger": True, "size": [8, 5, 3]},
                      {"type": "InstructionTriggerScript", "mTriggerState": trigger}])


# The run starts on a level lead-in before the hill, not on the climb: the
# lessons come while the train stands, and on a grade it would roll back.
# The run-up before the climb lets a train at full throttle take the hill
# above half the line speed.
START_Z = -120
LEAD_IN = 260  # metres of level track behind the hill pattern
SHIFT = START_Z - 90  # the fly-by was placed round a train standing at z = 90
objects = [
    obj("Sky", comps=[{"type": "RenderSettings", "fog": True, "fogStart": 200, "fogEnd": 900}]),
    obj("Sun", (0, 50, 0), rot=[50, -30, 0], comps=[{"type": "Light", "color": rgb(1, 0.93, 0.82), "intensity": 1.0,
                                                    "ambientColor": rgb(0.46, 0.44, 0.48)}]),
]
cam = (9, 6, -14 + SHIFT)
# The weather the patterns switch on rides ahead of the camera.
objects.append(obj("Main Camera", cam, rot=[14, -30, 0], comps=[
    {"type": "Camera", "fieldOfView": 58, "nearClip": 0.3, "farClip": 900},
    {"type": "CameraSmoothFollowWithRotation", "distance": 10, "height": 3.5, "rotationOffSet": [0, 10, 0],
     "rotationDamping": 3, "heightDamping": 2, "enabled": False}],
    children=[obj("Effects", children=[rain_emitter(), leaves_emitter()])]))
# A short fly-by round the waiting train, then the driver gets control.
for k, (p, r) in enumerate([((9, 6, -14), [14, -30, 0]), ((-7, 3, 6), [8, 60, 0]), ((4, 4.5, -6), [12, -20, 0])]):
    objects.append(obj("Pos%d" % (k + 1), (p[0], p[1], p[2] + SHIFT), rot=r))
objects.append(obj("LevelFailedCameraView", (14, 12, -10 + SHIFT), rot=[28, -45, 0]))
objects.append(obj("PatternManager", comps=[{
    "type": "PatternManager", "PatternsGeneration": "Queue", "Patterns": ORDER,
    "skyboxes": [{"skyTopColor": SKIES[n][0], "skyHorizonColor": SKIES[n][1], "fogColor": SKIES[n][2]} for n in ORDER],
    "particles": ["Main Camera/Effects/Rain", "Main Camera/Effects/Leaves"]}]))
for k, n in enumerate(ORDER):
    inst = {"prefab": "patterns/" + n, "name": n}
    if k == 0:
        # The tutorial's first pattern keeps its chaining trigger as the scene
        # sets it: armed here, so the line goes on past the hill.
        inst["fields"] = {"NextPattern:BoxCollider": {"enabled": True}}
    objects.append(inst)
objects.append(obj("LeadIn", children=[
    obj("Track", comps=[{"type": "RailTrack", "start": [0, 0, -LEAD_IN], "heading": 0,
                         "pieces": [{"kind": "straight", "length": LEAD_IN}]},
                        {"type": "TrackMesh", "chunkLength": 120, "groundHeight": -0.45, "poleSpacing": 50, "poleSide": 1}]),
    # Level meadows with hills behind, ending in the cross-section the hill pattern starts with.
    obj("Ground", (0, GROUND_Y, -LEAD_IN), comps=[Terrain(length=LEAD_IN, flat_left=44, flat_right=44, hills=12, seed=12,
                                                          colours={"grass": rgb(0.45, 0.62, 0.3)}).component()])]))
objects.append(obj("StartPoint", (0, 0, START_Z)))

# The hint volumes, in the order the lessons come.
objects.append(obj("TutorialHints", children=[
    hint("SpeedHint", "SpeedTrigger", 170),
    hint("StationStopHint", "StationStopTrigger", L + 140),
    hint("HornHint", "HornTrigger", 2 * L + 70),
]))

objects += run_objects(True, start_point="StartPoint",
                       level_data={"mi_Level": 1, "mf_TimeInSec": [90, 90, 90], "_iMaximumRewards": 100},
                       timer_seconds=90)

write_json(OUT, {"name": "TutorialMode", "objects": objects})
list_scene("TutorialMode")
print("wrote", OUT)
