#!/usr/bin/env python3
"""Writes content/scenes/ProvingLine.json: a straight test line on which every
place a driver must act on comes once, in a known order, for the autopilot's
end-to-end runs. Run again after changing it:  python3 content/generators/provingline.py

From the start at the platform (z 230) the train meets a 35 limit (z 450) and
the 60 limit again (z 650), a horn zone (z 800), a timed signal that stays red
for the first 90 s (exit volume z 1060), a platform stop zone (z 1400), and a
stalled wagon on the line (z 1800), which a careful driver stops short of.
The line runs on to z 2600.
"""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sceneobjects import content_path, daylight, look, obj, rgb, write_json  # noqa: E402
from runkit import run_objects  # noqa: E402

OUT = content_path("scenes", "ProvingLine.json")
RAIL_Y = 0.8
LENGTH = 2600
START_Z = 230

LIMIT_DOWN_Z, LIMIT_DOWN = 450, 35
LIMIT_UP_Z = 650
HORN_Z = 800
SIGNAL_Z, SIGNAL_RED_SECONDS = 1050, 90
STATION_Z = 1400
WAGON_Z = 1800


def volume(kind, name, z, fields=None):
    o = {"prefab": "track/volumes/" + kind, "name": name, "position": [0, RAIL_Y - 0.8, z]}
    if fields:
        o["fields"] = fields
    return o


objects = []
cam = [{"type": "Camera", "fieldOfView": 58, "nearClip": 0.3, "farClip": 1600},
       {"type": "CameraSmoothFollowWithRotation", "distance": 10, "height": 3.5, "rotationOffSet": [0, 10, 0],
        "rotationDamping": 3, "heightDamping": 2, "enabled": False}]
pos1 = (18, 9, START_Z + 60)
objects.append(obj("Main Camera", pos1, cam, rot=look(pos1, (0, 2, START_Z))))
objects += daylight()
for k, (p, t) in enumerate([(pos1, (0, 2, START_Z)), ((10, 4, START_Z + 30), (0, 2, START_Z)),
                            ((8, 6, START_Z - 40), (0, 2, START_Z))]):
    objects.append(obj("Pos%d" % (k + 1), p, rot=look(p, t)))
objects.append(obj("LevelFailedCameraView", (20, 14, WAGON_Z - 40), rot=look((20, 14, WAGON_Z - 40), (0, 1, WAGON_Z))))
objects.append(obj("Ground", (0, 0, LENGTH / 2), [{"type": "MeshRenderer", "mesh": "Plane", "size": [400, 1, LENGTH + 400],
                                                   "segments": 8, "color": rgb(0.45, 0.64, 0.32), "surface": "Grass"}]))
objects.append(obj("Railway", children=[obj("Track_Main", comps=[
    {"type": "RailTrack", "start": [0, RAIL_Y, 0], "heading": 0, "pieces": [{"kind": "straight", "length": LENGTH}]},
    {"type": "TrackMesh", "chunkLength": 120, "poleSpacing": 50, "poleSide": 1}])]))
objects.append(obj("Station", children=[
    obj("Platform", (-5.25, 0, START_Z), [{"type": "ShapeBuilder", "shape": "Platform", "length": 120, "width": 7,
                                          "height": RAIL_Y + 0.76, "count": 30, "bodyColor": rgb(0.58, 0.56, 0.54),
                                          "roofColor": rgb(0.35, 0.38, 0.45), "stripeColor": rgb(0.8, 0.2, 0.15),
                                          "accentColor": rgb(0.3, 0.45, 0.7)}]),
    obj("StartPoint", (0, RAIL_Y, START_Z)),
]))
objects.append(obj("Line", children=[
    volume("SpeedLimit", "SpeedLimit_Down", LIMIT_DOWN_Z, {":TriggerPropertiesForTrain": {"SpeedLimit": LIMIT_DOWN}}),
    volume("SpeedLimit", "SpeedLimit_Up", LIMIT_UP_Z, {":TriggerPropertiesForTrain": {"SpeedLimit": 60}}),
    volume("HornZone", "HornZone", HORN_Z),
    {"prefab": "track/TimedSignal", "name": "Signal", "position": [0, RAIL_Y - 0.8, SIGNAL_Z],
     "fields": {"Post:TrainSignalController": {"mf_TargetTime": SIGNAL_RED_SECONDS}}},
    volume("LeftStation", "StationSide", STATION_Z - 150),
    volume("StationStop", "StationStop", STATION_Z),
    obj("FarPlatform", (-5.25, 0, STATION_Z), [{"type": "ShapeBuilder", "shape": "Platform", "length": 80, "width": 7,
                                               "height": RAIL_Y + 0.76, "count": 20, "bodyColor": rgb(0.58, 0.56, 0.54),
                                               "roofColor": rgb(0.35, 0.38, 0.45), "stripeColor": rgb(0.8, 0.2, 0.15),
                                               "accentColor": rgb(0.3, 0.45, 0.7)}]),
    dict(obj("StalledWagon", (0, RAIL_Y + 1.8, WAGON_Z), [
        {"type": "MeshRenderer", "mesh": "Box", "size": [3, 3.2, 12], "color": rgb(0.45, 0.3, 0.22)},
        {"type": "BoxCollider", "size": [3, 3.2, 12]}]), tag="Obstacle"),
]))

# A long clock: the line is for driving, not for racing the timer.
objects += run_objects(True, level_data={"mi_Level": 2, "mf_TimeInSec": [900, 900, 900, 900], "_iMaximumRewards": 100})
scene = {"name": "ProvingLine", "objects": objects}
write_json(OUT, scene)
