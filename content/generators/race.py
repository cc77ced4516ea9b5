#!/usr/bin/env python3
"""Writes content/scenes/MultiPlayerMode.json: the race scene. Two lines run
side by side northwards from a shared start to a finish gantry across both,
each with its own speed boards, horn zone at a road crossing, timed race
signal, passing-loop junction and station, and a terminus past the finish.
Five themes (scenery, sky, time of day) sit in the file; the race shows one.
Run again after changing it:  python3 content/generators/race.py

The player's line is x = 0, the opponent's x = LINE_GAP. The opponent meets
its signal and junction at other places than the player, so the two trains
are rarely held at the same moment. The opponent's station-side volume (the
one that tells the computer driver to brake for good) is only at its
terminus, past the finish line.
"""
import math, os, random, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sceneobjects import content_path, list_scene, look, obj, read_json, rgb, shape, write_json  # noqa: E402
from runkit import comp, rect, image, text, label, button, PANEL, ACCENT, WHITE, run_objects  # noqa: E402
from life import speed_board, station_life  # noqa: E402
from terrain import Terrain, feature  # noqa: E402

OUT = content_path("scenes", "MultiPlayerMode.json")
RAIL_Y = 0.8
# Close enough that the follow view, aimed between the lines, holds both
# trains when they are level; wide enough for the crossing's lorry to wait
# between them, clear of both.
LINE_GAP = 12.0
START_Z = 80.0          # the engines' spawn points
TRACK_FROM = -120.0     # rail behind the start for the coaches
FINISH_Z = 2000.0
TRACK_TO = 2900.0       # buffer stops
RACE_SECONDS = 300

# Where each line meets its features (z along the line).
# The limits stay above what the weakest opponent can reach (0.7 of the
# fastest train's top speed, about 62), so a driver who keeps to them can
# still beat it; the strongest opponent ignores them and can win.
LINES = {
    "P": {"x": 0.0, "bulge": -1, "speed": [(300, 80), (1250, 70), (1500, 90)], "horn": 520, "crossing": 600,
          "signal": 900, "signal_time": 7, "junction": 1320, "station": 700, "platform_side": -1},
    "O": {"x": LINE_GAP, "bulge": 1, "speed": [(330, 80), (1150, 70), (1450, 90)], "horn": 520, "crossing": 600,
          "signal": 1050, "signal_time": 6, "junction": 1500, "station": 260, "platform_side": 1},
}
LOOP_R, LOOP_A = 300.0, 6.0  # passing loop: four arcs, bulging 3.3 m
JUNCTION = "Railway/Line_%s/Rails/Junction_%s"
LOOP_LEN = 4 * LOOP_R * math.sin(math.radians(LOOP_A))

# The ground: level round both lines, their stations and the farms, rolling
# hills beyond, the valley's sides rising far out; a level band carries the
# crossing's road right across. The strip starts behind the coaches.
GROUND_FROM, GROUND_LENGTH = -300.0, 3400.0
# Its hills are long and low, so rows 20 m apart draw them, in long chunks.
# It reaches 300 m each side, where the mountains drawn with the sky take
# over: on a software renderer every ridge further out, and every tall one,
# is drawn again behind the nearer ones, chunk after chunk along the line
# (450 m and hills of 26 m cost the race's two-core frame a third more).
LAND = Terrain(length=GROUND_LENGTH, left=300, right=300, corridor=13, flat_left=100, flat_right=100, hills=12, seed=21,
               row_spacing=20,
               features=[feature("Level", LINES["P"]["crossing"] - 4.5 - GROUND_FROM, LINES["P"]["crossing"] + 4.5 - GROUND_FROM, 20, 0)])


def ground_y(x, z):
    """The race ground's height at (x, z) of the scene."""
    return round(LAND.ground(x - LINE_GAP / 2, z - GROUND_FROM), 3)


def pole(height, colour=rgb(0.35, 0.35, 0.35), width=0.1):
    """A board's post from the ground (RAIL_Y below the board's object) up to `height` above the rails."""
    return obj("Pole", (0, round((height - RAIL_Y) / 2, 3), 0), [mesh("Cylinder", [width, round(height + RAIL_Y, 3), width], colour)])


def mesh(kind, size, color, **kw):
    c = {"type": "MeshRenderer", "mesh": kind, "size": size, "color": color}
    c.update(kw)
    return c


def track(name, start, pieces, junction_piece=False, **meshkw):
    comps = [{"type": "RailTrack", "start": [round(v, 4) for v in start], "heading": 0, "pieces": pieces},
             dict({"type": "TrackMesh", "chunkLength": 120, "poleSpacing": 50, "poleSide": 1}, **meshkw)]
    if junction_piece:
        comps.append({"type": "BoxCollider", "isTrigger": True, "size": [0.1, 0.1, 0.1]})
    return obj(name, comps=comps)


def volume(prefab, name, x, z, **fields):
    o = {"prefab": "track/volumes/" + prefab, "name": name, "position": [x, RAIL_Y + 2, z]}
    if fields:
        o["fields"] = {":TriggerPropertiesForTrain": fields}
    return o


def race_signal(name, path, x, z, hold, side):
    """The signal block prefab, made a timed race signal: it shows green until
    a train passes its alert board 150 m ahead, then red for `hold` seconds."""
    sig = read_json("prefabs", "track", "Signal.json")["root"]
    sig["name"] = name
    sig["position"] = [x, RAIL_Y, z]
    kids = {c["name"]: c for c in sig["children"]}
    sig["children"] = [c for c in sig["children"] if c["name"] != "ClearingVolume"]
    alert = kids["AlertVolume"]
    alert["position"] = [0, 2, -150]
    for c in alert["components"]:
        if c["type"] == "TriggerPropertiesForTrain":
            c["mTriggerState"] = "TrainSignalAlertMP"
        if c["type"] == "TrainSignalHandler":
            c["mCurrentSignal"] = "Green"
            c["multiplayerSignalTime"] = hold
            c.pop("AISignalCollider", None)
            # In the scene, references are paths from the top of the file.
            for f in ("mg_signalRed", "mg_signalGreen", "_trainAlertEntryCollider", "_trainAlertExitCollider"):
                c[f] = path + "/" + c[f]
            c["SignalEffect"] = [path + "/" + e for e in c["SignalEffect"]]
            # The colour-blind aid's shapes and words ride on the same post.
            if "SignalShapes" in c:
                c["SignalShapes"] = [path + "/" + e for e in c["SignalShapes"]]
            if c.get("SignalWords"):
                c["SignalWords"] = path + "/" + c["SignalWords"]
    for c in kids["ExitVolume"]["components"]:
        if c["type"] == "TriggerPropertiesForTrain":
            c["mTriggerState"] = "TrainSignalAlertExitMP"
    post = kids["Post"]
    post["position"] = [3 * side, 0, 0]
    # The post reaches down to the ground, RAIL_Y under the rails here.
    for part in post["children"]:
        if part["name"] == "Pole":
            top = part["position"][1] + part["components"][0]["size"][1] / 2
            part["position"][1] = round((top - RAIL_Y) / 2, 3)
            part["components"][0]["size"][1] = round(top + RAIL_Y, 3)
    for lamp in post["children"]:
        if lamp["name"] == "GreenLamp":
            lamp["active"] = True
        if lamp["name"] == "RedLamp":
            lamp["active"] = False
    # A distant board where the alert is, so the driver sees the warning coming.
    sig["children"].append(obj("AlertBoard", (3.2 * side, 0, -150), children=[
        pole(2.8, rgb(0.3, 0.3, 0.3), 0.12),
        obj("Board", (0, 3.0, 0), [mesh("Box", [0.9, 0.9, 0.06], rgb(1, 0.85, 0.1))], rot=[0, 0, 45])]))
    return sig


def junction(name, key, line):
    """A passing loop: the points at `junction` lead either straight on or
    round a loop that bulges away from the other line and rejoins it."""
    x, z0, b = line["x"], line["junction"], line["bulge"]
    a = LOOP_A * b
    loop = [{"kind": "arc", "radius": LOOP_R, "angle": -a}, {"kind": "arc", "radius": LOOP_R, "angle": a},
            {"kind": "arc", "radius": LOOP_R, "angle": a}, {"kind": "arc", "radius": LOOP_R, "angle": -a}]
    direction = "Left" if b < 0 else "Right"
    path = "Railway/Line_%s/Rails/%s" % (key, name)
    # The start volume comes first: throwing the points hides the junction's
    # first child, so the zone that asked for the choice goes, not a route.
    return obj(name, comps=[{"type": "TrackChangeHandler", "_CurrentTrack": path + "/CurrentTrack",
                             "_NewTrack": path + "/NewTrack"}], children=[
        volume("DirectionChangeEnable", "StartVolume", x, z0 - 60, mDirection=direction),
        obj("CurrentTrack", children=[track("Main", (x, RAIL_Y, z0), [{"kind": "straight", "length": round(LOOP_LEN, 4)}],
                                            True, poleSpacing=0)]),
        obj("NewTrack", children=[track("Loop", (x, RAIL_Y, z0), loop, True, poleSpacing=0)]),
        volume("DirectionChangeDisable", "EndVolume", x, z0 + LOOP_LEN + 20, mDirection=direction),
        obj("PointsBoard", (x + 3.4 * (-1 if b < 0 else 1), RAIL_Y, z0 - 60), children=[
            pole(2.4, rgb(0.3, 0.3, 0.3), 0.12),
            obj("Arrow", (0, 2.6, 0), [mesh("Box", [0.9, 0.5, 0.06], rgb(0.1, 0.85, 0.3))])]),
    ])


# The name on each station's boards.
STATION_NAMES = {"Station_P": "BRACKENFORD", "Station_O": "OAKLEY HALT", "Terminus_P": "LANE END", "Terminus_O": "LANE END"}


def station(name, x, z, side, left_trigger):
    plat_x = x + side * (1.75 + 3.5)
    kids = [
        obj("Platform", (plat_x, 0, z), [shape("Platform", length=160, width=7, height=RAIL_Y + 0.76, count=48,
                                               bodyColor=rgb(0.6, 0.58, 0.55), roofColor=rgb(0.35, 0.38, 0.45),
                                               stripeColor=rgb(0.85, 0.75, 0.1), accentColor=rgb(0.3, 0.45, 0.7))]),
        obj("Building", (plat_x + side * 9.5, 0, z + 12), [shape("StationBuilding", length=26, width=10, height=7,
                                                                 bodyColor=rgb(0.88, 0.8, 0.66), stripeColor=rgb(0.55, 0.45, 0.38),
                                                                 roofColor=rgb(0.32, 0.36, 0.5), accentColor=rgb(0.35, 0.22, 0.12))],
            rot=[0, 180 if side < 0 else 0, 0]),
        volume("StationStop", "StopZone", x, z),
    ]
    # Shelters, benches, name boards and a crowd; the race's trains keep their
    # doors shut, so the crowd waits for a stopping train.
    kids += station_life(name, STATION_NAMES[name], side, RAIL_Y + 0.76, z, 160, seed=len(name) + int(z), crowd=8,
                         signal_box=False, line_x=x, ground=0.0)
    if left_trigger is not None:
        kids.append(volume("LeftStation" if left_trigger else "RightStation", "SideBoard", x, z - 90))
    return obj(name, children=kids)


def line_objects(key, line):
    x = line["x"]
    side = -1 if key == "P" else 1  # the outer side of each line
    jz = line["junction"]
    rails = [track("Track_%s_In" % key, (x, RAIL_Y, TRACK_FROM), [{"kind": "straight", "length": jz - TRACK_FROM}]),
             junction("Junction_%s" % key, key, line),
             track("Track_%s_Out" % key, (x, RAIL_Y, jz + LOOP_LEN), [{"kind": "straight", "length": round(TRACK_TO - jz - LOOP_LEN, 4)}])]
    kids = [obj("Rails", children=rails)]
    for k, (z, limit) in enumerate(line["speed"]):
        kids.append(volume("SpeedLimit", "SpeedBoard_%d" % k, x, z, SpeedLimit=limit))
        kids.append(speed_board("SpeedSign_%d" % k, (x + 3.2 * side, ground_y(x + 3.2 * side, z), z), limit))
    if key == "P":
        # The player's horn zone warns the crossing's lorry.
        kids.append(obj("HornZone", (x, RAIL_Y + 2, line["horn"]),
                        [{"type": "BoxCollider", "isTrigger": True, "size": [6, 4, HORN_ZONE_LENGTH]},
                         {"type": "TriggerPropertiesForTrain", "mTriggerState": "Horn"},
                         {"type": "HornGiveWay", "_CarsToHold": ["RoadTraffic/CrossingLorry"],
                          "mf_HoldBefore": round(LORRY_SPEED * LORRY_ON - 0.5, 3)}]))
    else:
        kids.append(volume("HornZone", "HornZone", x, line["horn"]))
    kids.append(obj("WhistleBoard", (x + 3.2 * side, RAIL_Y, line["horn"]), children=[
        pole(2.4),
        obj("Board", (0, 2.5, 0), [mesh("Box", [0.8, 0.8, 0.06], WHITE)]),
        obj("Mark", (0, 2.5, -0.04), [mesh("Box", [0.5, 0.12, 0.04], rgb(0.1, 0.1, 0.1))])]))
    kids.append(race_signal("RaceSignal_%s" % key, "Railway/Line_%s/RaceSignal_%s" % (key, key), x, line["signal"], line["signal_time"], side))
    kids.append(station("Station_%s" % key, x, line["station"], line["platform_side"],
                        True if key == "P" else None))
    # The terminus past the finish: the opponent's side board is here, so its
    # driver brakes for good only once the race is over.
    kids.append(station("Terminus_%s" % key, x, 2450, side, key == "P"))
    kids.append(obj("BufferStop_%s" % key, (x, RAIL_Y + 1.2, TRACK_TO - 4),
                    [mesh("Box", [3.2, 2.4, 1.2], rgb(0.8, 0.15, 0.1)),
                     {"type": "BoxCollider", "isTrigger": False, "size": [3.2, 2.4, 1.2]}]))
    kids[-1]["tag"] = "Obstacle"
    return obj("Line_%s" % key, children=kids)


# ------------------------------------------------------------------ themes
THEMES = [
    {"name": "MeadowNoon", "ground": rgb(0.45, 0.64, 0.32), "trees": [rgb(0.30, 0.55, 0.22), rgb(0.42, 0.60, 0.20)],
     "conifer": 0.3, "hills": rgb(0.40, 0.60, 0.30), "houses": rgb(0.93, 0.9, 0.82),
     "sky": {"skyTopColor": rgb(0.30, 0.53, 0.88), "skyHorizonColor": rgb(0.80, 0.88, 0.97), "fogColor": rgb(0.77, 0.85, 0.93),
             "fogStart": 300, "fogEnd": 1500, "sunColor": rgb(1, 0.96, 0.88), "sunIntensity": 1.0,
             "ambientColor": rgb(0.44, 0.47, 0.55), "sunRotation": [55, -35, 0]}},
    {"name": "PineEvening", "ground": rgb(0.30, 0.45, 0.25), "trees": [rgb(0.14, 0.34, 0.2), rgb(0.18, 0.38, 0.22)],
     "conifer": 0.9, "hills": rgb(0.28, 0.40, 0.26), "houses": rgb(0.75, 0.55, 0.4),
     "sky": {"skyTopColor": rgb(0.22, 0.25, 0.5), "skyHorizonColor": rgb(0.98, 0.62, 0.35), "fogColor": rgb(0.85, 0.55, 0.4),
             "fogStart": 200, "fogEnd": 1200, "sunColor": rgb(1, 0.68, 0.42), "sunIntensity": 0.85,
             "ambientColor": rgb(0.36, 0.3, 0.36), "sunRotation": [12, -70, 0]}},
    {"name": "WetMorning", "ground": rgb(0.38, 0.48, 0.36), "trees": [rgb(0.24, 0.4, 0.28), rgb(0.3, 0.44, 0.3)],
     "conifer": 0.5, "hills": rgb(0.36, 0.44, 0.38), "houses": rgb(0.7, 0.7, 0.72),
     "sky": {"skyTopColor": rgb(0.5, 0.54, 0.6), "skyHorizonColor": rgb(0.74, 0.76, 0.78), "fogColor": rgb(0.7, 0.72, 0.75),
             "fogStart": 80, "fogEnd": 700, "sunColor": rgb(0.85, 0.88, 0.92), "sunIntensity": 0.7,
             "ambientColor": rgb(0.5, 0.52, 0.56), "sunRotation": [35, 60, 0]}},
    {"name": "AutumnAfternoon", "ground": rgb(0.6, 0.55, 0.3), "trees": [rgb(0.85, 0.45, 0.12), rgb(0.7, 0.25, 0.1), rgb(0.9, 0.7, 0.2)],
     "conifer": 0.15, "hills": rgb(0.55, 0.5, 0.3), "houses": rgb(0.85, 0.78, 0.6),
     "sky": {"skyTopColor": rgb(0.35, 0.55, 0.85), "skyHorizonColor": rgb(0.95, 0.86, 0.7), "fogColor": rgb(0.9, 0.82, 0.68),
             "fogStart": 250, "fogEnd": 1400, "sunColor": rgb(1, 0.86, 0.65), "sunIntensity": 0.95,
             "ambientColor": rgb(0.46, 0.42, 0.4), "sunRotation": [30, -120, 0]}},
    {"name": "SnowDusk", "ground": rgb(0.88, 0.9, 0.94), "trees": [rgb(0.2, 0.32, 0.28), rgb(0.85, 0.9, 0.92)],
     "conifer": 0.95, "hills": rgb(0.92, 0.94, 0.98), "houses": rgb(0.6, 0.3, 0.22),
     "sky": {"skyTopColor": rgb(0.12, 0.16, 0.35), "skyHorizonColor": rgb(0.62, 0.55, 0.72), "fogColor": rgb(0.6, 0.58, 0.7),
             "fogStart": 150, "fogEnd": 1100, "sunColor": rgb(0.75, 0.72, 0.95), "sunIntensity": 0.6,
             "ambientColor": rgb(0.42, 0.44, 0.56), "sunRotation": [8, 100, 0]}},
]


def near_lines(x, z, margin):
    return -margin - 6 < x < LINE_GAP + margin + 6 and TRACK_FROM - 50 < z < TRACK_TO + 50


def theme_objects(k, th):
    rnd = random.Random(7000 + k)
    land = dict(LAND.component(), grass=th["ground"], grassHigh=th["hills"], chunkLength=360)
    if th["name"] == "SnowDusk":
        land.update(earth=rgb(0.78, 0.8, 0.86), rock=rgb(0.6, 0.62, 0.68), sand=rgb(0.8, 0.82, 0.88))
    kids = [obj("Ground", (LINE_GAP / 2, 0, GROUND_FROM), [land]),
            obj("FinishPoint", (0, RAIL_Y, FINISH_Z))]
    trees = []
    n = 0
    tries = 0
    while n < 110 and tries < 4000:
        tries += 1
        z = rnd.uniform(-100, 3000)
        x = rnd.choice([-1, 1]) * rnd.uniform(18, 260) + (LINE_GAP if rnd.random() < 0.5 else 0)
        if near_lines(x, z, 8):
            continue
        conifer = rnd.random() < th["conifer"]
        h = round((rnd.uniform(9, 16) if conifer else rnd.uniform(7, 12)) / 2) * 2
        r = round(h * (0.28 if conifer else 0.38))
        col = th["trees"][n % len(th["trees"])]
        x, z = round(x, 1), round(z, 1)
        trees.append(obj("Tree_%d" % n, (x, ground_y(x, z), z),
                         [shape("Tree", height=h, radius=r, count=0 if conifer else 1, detail=6 if conifer else 7,
                                seed=n % 5, bodyColor=col, accentColor=rgb(0.36, 0.25, 0.15))],
                         rot=[0, round(rnd.uniform(0, 360)), 0]))
        n += 1
    kids.append(obj("Trees", children=trees))
    # Woods: clumps of the theme's trees further out, so the line runs past
    # stands of forest and not only single trees.
    mix = 0 if th["conifer"] > 0.8 else 1 if th["conifer"] < 0.2 else 2
    woods = []
    while len(woods) < 12:
        z = rnd.uniform(-100, 3000)
        x = rnd.choice([-1, 1]) * rnd.uniform(30, 90) + (LINE_GAP if rnd.random() < 0.5 else 0)
        if near_lines(x, z, 20):
            continue
        woods.append(obj("Wood_%d" % len(woods), (round(x, 1), ground_y(x, z), round(z, 1)),
                         [shape("TreeClump", count=rnd.randint(5, 8), radius=round(rnd.uniform(6, 10), 1),
                                height=round(rnd.uniform(8, 13), 1), detail=mix, seed=rnd.randint(0, 97),
                                bodyColor=th["trees"][0], stripeColor=th["trees"][0] if mix == 0 else rgb(0.14, 0.34, 0.2),
                                accentColor=rgb(0.36, 0.25, 0.15))]))
    kids.append(obj("Woods", children=woods))
    houses = []
    for h, (x, z) in enumerate([(-60, 420), (80, 640), (-72, 1180), (82, 1700), (-70, 2250)]):
        assert LAND.lowest(x - LINE_GAP / 2, z - GROUND_FROM, 7, 7) == 0, "a house on a slope"
        houses.append(obj("House_%d" % h, (x, 0, z), [shape("Barn" if h == 2 else "Cottage", length=10, width=8, height=3.5, count=1 + h % 2,
                                                          bodyColor=th["houses"], stripeColor=rgb(0.5, 0.45, 0.4),
                                                          roofColor=rgb(0.45, 0.28, 0.22), windowColor=rgb(0.14, 0.18, 0.24),
                                                          accentColor=rgb(0.3, 0.2, 0.12))],
                          rot=[0, 0 if x < 0 else 180, 0]))
    kids.append(obj("Houses", children=houses))
    return obj("Theme_%d_%s" % (k, th["name"]), children=kids, active=(k == 0),
               comps=[{"type": "ThemesManager",
                       "trackChangePlayer1": [{"trackChanger": JUNCTION % ("P", "P"), "startCollider": JUNCTION % ("P", "P") + "/StartVolume"}],
                       "trackChangePlayer2": [{"trackChanger": JUNCTION % ("O", "O"), "startCollider": JUNCTION % ("O", "O") + "/StartVolume"}]}])


# ------------------------------------------------------------------ finish, crossing, tiers
def finish_gantry():
    w = LINE_GAP + 12
    cx = LINE_GAP / 2
    chequer = []
    for i in range(13):
        chequer.append(obj("Square_%d" % i, (-w / 2 + 1 + i * 2, 0, -0.05),
                           [mesh("Box", [2, 1.2, 0.05], WHITE if i % 2 == 0 else rgb(0.05, 0.05, 0.05))]))
    line = obj("FinishLine", (0, 2.5, 0), [{"type": "BoxCollider", "isTrigger": False, "size": [w, 5, 1]}])
    line["tag"] = "RaceWin"  # the race handler's finish: solid boxes report contact but never stop a train
    return obj("Finish", (cx, RAIL_Y, FINISH_Z), children=[
        line,
        obj("LeftMast", (-w / 2, 3.5 - RAIL_Y / 2, 0), [mesh("Box", [0.5, 7 + RAIL_Y, 0.5], rgb(0.2, 0.2, 0.22))]),
        obj("RightMast", (w / 2, 3.5 - RAIL_Y / 2, 0), [mesh("Box", [0.5, 7 + RAIL_Y, 0.5], rgb(0.2, 0.2, 0.22))]),
        obj("Banner", (0, 7.0, 0), [mesh("Box", [w, 1.3, 0.2], rgb(0.95, 0.95, 0.95))], children=chequer),
    ])


def crossing():
    z = LINES["P"]["crossing"]
    # The road runs across both lines on the ground's level band; between and
    # over the lines a deck filled up to just under the rail heads carries it.
    return obj("RoadCrossing", (LINE_GAP / 2, 0.02, z), children=[
        obj("Road", (0, 0, 0), [mesh("Plane", [1800, 1, 9], rgb(0.25, 0.25, 0.27), surface="Asphalt")]),
        obj("Deck", (0, (RAIL_Y - 0.04) / 2, 0), [mesh("Box", [LINE_GAP + 8, RAIL_Y - 0.04, 9], rgb(0.3, 0.3, 0.32))]),
        obj("CrossSign_W", (-LINE_GAP / 2 - 7, 2, -6), [mesh("Box", [1.6, 0.25, 0.06], WHITE)], rot=[0, 0, 30]),
        obj("CrossSign_E", (LINE_GAP / 2 + 7, 2, 6), [mesh("Box", [1.6, 0.25, 0.06], WHITE)], rot=[0, 0, -30]),
    ])


# A lorry crosses the player's line at the road crossing, set off by a start
# volume on the player's line only, and gives way to the horn (HornGiveWay on
# the player's horn zone holds it short of the rails). Unwarned it is on the
# player's rails from LORRY_ON to LORRY_OFF seconds after the start volume,
# and then waits between the two lines, clear of both: a silent train run
# flat out from the volume (198 m at 17 to 22 m/s: 9 to 11.5 s) meets it and
# the race is lost. A train that reaches the horn zone 100 m on (at 4.5 to
# 6 s) and sounds the horn finds the lorry still short of the rails, held
# there. The opponent's line never meets it.
LORRY_START_Z = 400.0
LORRY_SPEED, LORRY_HALF, LORRY_ON = 2.4, 4.0, 7.0
LORRY_RAIL_CLEAR = 1.5 + 1.0  # our train's half width and a margin
LORRY_X0 = -(LORRY_RAIL_CLEAR + LORRY_HALF + LORRY_SPEED * LORRY_ON)
LORRY_X1 = LINE_GAP / 2
LORRY_OFF = (LORRY_RAIL_CLEAR + LORRY_HALF - LORRY_X0) / LORRY_SPEED
HORN_ZONE_LENGTH = 40.0
assert LORRY_X1 - LORRY_HALF > LORRY_RAIL_CLEAR - 1.0 and LORRY_X1 + LORRY_HALF < LINE_GAP - 1.5


def crossing_traffic():
    z = LINES["P"]["crossing"] - 1.8
    lorry = {"prefab": "traffic/Lorry", "name": "CrossingLorry", "position": [LORRY_X0, RAIL_Y - 0.75, z],
             "rotation": [0, 90, 0],
             "fields": {":PathMover": {"points": [[LORRY_X0, RAIL_Y - 0.75, z], [LORRY_X1, RAIL_Y - 0.75, z]],
                                       "speed": LORRY_SPEED}}}
    start = obj("LorryStart", (0, RAIL_Y + 2, LORRY_START_Z),
                [{"type": "BoxCollider", "isTrigger": True, "size": [6, 4, 2]},
                 {"type": "TriggerPropertiesForTrain", "mTriggerState": "AICarStart"},
                 {"type": "TrainAIEnableOnTrigger", "_CarsAIScript": ["RoadTraffic/CrossingLorry"]}])
    return obj("RoadTraffic", children=[lorry, start])


TIERS = [("Bronze", rgb(0.72, 0.45, 0.22), 500), ("Silver", rgb(0.78, 0.8, 0.84), 1000), ("Gold", rgb(0.95, 0.75, 0.2), 2000)]


def tier_objects():
    out = []
    w = LINE_GAP + 12
    for k, (name, colour, prize) in enumerate(TIERS):
        out.append(obj("Tier_%d_%s" % (k, name), (LINE_GAP / 2, RAIL_Y, START_Z + 30), active=(k == 0), children=[
            obj("LeftMast", (-w / 2, 3.5 - RAIL_Y / 2, 0), [mesh("Box", [0.6, 7 + RAIL_Y, 0.6], colour)]),
            obj("RightMast", (w / 2, 3.5 - RAIL_Y / 2, 0), [mesh("Box", [0.6, 7 + RAIL_Y, 0.6], colour)]),
            obj("Beam", (0, 7.2, 0), [mesh("Box", [w, 1.0, 0.4], colour)]),
            obj("PrizeBoard", (-w / 2 - 4, 2.6, 0), [mesh("Box", [4, 2.4, 0.2], colour)]),
        ]))
    return out


# ------------------------------------------------------------------ the race's own UI
def search_canvas():
    # Below the middle, so the progress bar above it stays in view on wide phones.
    panel = obj("Panel", comps=[rect((0.5, 0.5), pos=(0, -70), size=(620, 300)), image(PANEL, radius=24)], children=[
        obj("TitleBar", comps=[rect((0.5, 1), pos=(0, -36), size=(580, 60)), image(ACCENT, radius=16, raycast=False)],
            children=[obj("Title", comps=[rect((0.5, 0.5), size=(560, 50)), text("ONLINE RACE", 32, rgb(0.1, 0.08, 0.05))])]),
        obj("SearchingText", comps=[rect((0.5, 0.5), pos=(0, 10), size=(520, 60)), text("Searching", 40, WHITE, "Left")]),
        obj("Hint", comps=[rect((0.5, 0), pos=(0, 48), size=(560, 36)), text("Looking for a driver to race", 22, rgb(0.8, 0.85, 0.95))]),
    ])
    back = button("BTN_BACK", "BTN_BACK", (0, 0), (120, 80), (160, 80), rgb(0.36, 0.4, 0.48), "BACK", font=28)
    return obj("ServerSearching", comps=[comp("Canvas", sortOrder=20, commandTarget="TrainMultiPlayerManager")],
               children=[obj("Backdrop", comps=[rect((0, 0), (1, 1), size=(0, 0)), image(rgb(0, 0, 0, 0.45), "Rectangle")]),
                         panel, back])


BAR = 640


def map_canvas():
    bar = obj("Bar", comps=[rect((0.5, 1), pos=(0, -190), size=(BAR + 40, 46)), image(rgb(0.08, 0.1, 0.14, 0.6), raycast=False)],
              children=[
                  obj("Rail", comps=[rect((0.5, 0.5), size=(BAR, 6)), image(rgb(0.85, 0.88, 0.95), "Rectangle", raycast=False)]),
                  obj("StartFlag", comps=[rect((0, 0.5), pos=(20, 0), size=(8, 34)), image(rgb(0.25, 0.78, 0.35), "Rectangle", raycast=False)]),
                  obj("FinishFlag", comps=[rect((1, 0.5), pos=(-20, 0), size=(12, 34)), image(WHITE, "Rectangle", raycast=False)]),
                  # Level, the two markers sit one over the other without overlapping.
                  obj("OpponentMarker", comps=[rect((0, 0.5), pos=(20, -12), size=(22, 22)),
                                               image(rgb(0.95, 0.3, 0.25), "Circle", raycast=False)],
                      children=[label("AI", 22, WHITE, (60, 26), (0, -30))]),
                  obj("PlayerMarker", comps=[rect((0, 0.5), pos=(20, 12), size=(22, 22)),
                                             image(rgb(0.6, 0.6, 0.6), "Circle", raycast=False)],
                      children=[label("YOU", 22, WHITE, (60, 26), (0, 30))]),
              ])
    return obj("MapPanel", comps=[comp("Canvas", sortOrder=1),
                                  comp("PointerHandler", pointerPlayer="MapPanel/Bar/PlayerMarker",
                                       pointerOpponent="MapPanel/Bar/OpponentMarker", pointerToTravel=BAR,
                                       pointerTextures=[{"shape": "Circle", "color": rgb(0.3, 0.75, 1.0)}],
                                       finalPosition="Themes/Theme_0_MeadowNoon/FinishPoint")],
               children=[bar])


# ------------------------------------------------------------------ the scene
objects = []
cam_pos = (-22, 14, START_Z - 60)
objects.append(obj("Main Camera", cam_pos, [
    {"type": "Camera", "fieldOfView": 58, "nearClip": 0.3, "farClip": 1600,
     "layerCullDistances": [0] * 8 + [220, 220, 220, 220] + [0] * 20},
    # The follow view rides further back over the middle between the two
    # lines, straight on (the trains' follow anchor is 1.2 m right of the
    # engine's middle): both engines level in the lower half of the picture.
    {"type": "CameraSmoothFollowWithRotation", "distance": 10, "height": 3.5, "rotationOffSet": [0, 0, 0],
     "followDistance": 18, "followHeight": 5.5, "followTurn": 0, "followAside": LINE_GAP / 2 - 1.2,
     "rotationDamping": 3, "heightDamping": 2, "enabled": False}], rot=look(cam_pos, (7, 2, START_Z))))
objects.append(obj("Sun", rot=[55, -35, 0], comps=[{"type": "Light", "color": rgb(1, 0.96, 0.88), "intensity": 1.0,
                                                      "ambientColor": rgb(0.44, 0.47, 0.55)}]))
objects.append(obj("Sky", comps=[dict({"type": "RenderSettings", "fog": True}, **{k: v for k, v in THEMES[0]["sky"].items()
                                                                               if k in ("skyTopColor", "skyHorizonColor", "fogColor", "fogStart", "fogEnd")})]))
flyby = [((-30, 16, START_Z + 120), (7, 2, START_Z)), ((LINE_GAP + 12, 4, START_Z + 40), (LINE_GAP / 2, 2.5, START_Z - 10)),
         ((LINE_GAP / 2, 9, START_Z - 70), (LINE_GAP / 2, 2, START_Z + 60))]
for k, (p, t) in enumerate(flyby):
    objects.append(obj("Pos%d" % (k + 1), p, rot=look(p, t)))
objects.append(obj("LevelFailedCameraView", (30, 18, START_Z + 40), rot=look((30, 18, START_Z + 40), (7, 1, START_Z))))
objects.append(obj("PlayerStart", (0, RAIL_Y, START_Z)))
objects.append(obj("OpponentStart", (LINE_GAP, RAIL_Y, START_Z)))
# The smoke a crashed train trails: made at the hit on the engine, so the
# puffs it leaves stay in the air where the engine tumbled past.
objects.append(obj("CrashSmoke", active=False, comps=[{
    "type": "ParticleEmitter", "look": "Puff", "rate": 6, "maxParticles": 24, "lifetime": 3.5,
    "startSize": 1.0, "endSize": 3.6, "startColor": rgb(0.3, 0.29, 0.28, 0.7), "startColorAlt": rgb(0.42, 0.4, 0.38, 0.6),
    "endColor": rgb(0.55, 0.54, 0.52, 0), "velocity": [0, 1.8, 0], "velocitySpread": [0.6, 0.4, 0.6],
    "gravity": [0, 0.3, 0], "drag": 0.6, "spawnBox": [2, 1, 2], "seed": 21}]))

objects.append(obj("Railway", children=[line_objects(k, v) for k, v in LINES.items()]))
objects.append(finish_gantry())
objects.append(crossing())
objects.append(crossing_traffic())
objects.append(obj("RaceTiers", comps=[{"type": "ThemesHandler",
                                         "Themes": ["RaceTiers/Tier_%d_%s" % (k, t[0]) for k, t in enumerate(TIERS)]}],
                   children=tier_objects()))
themes = [theme_objects(k, th) for k, th in enumerate(THEMES)]
objects.append(obj("Themes", comps=[{"type": "ThemesPathHandler", "_themesInfo": [
    {"theme": "Themes/" + t["name"], "finalPosition": "Themes/%s/FinishPoint" % t["name"], "skyBox": th["sky"]}
    for t, th in zip(themes, THEMES)]}], children=themes))

# The run's objects, without the single-player spawner: the race builds its trains.
run = [o for o in run_objects(True, start_point="PlayerStart",
                              level_data={"mi_Level": 2, "mf_TimeInSec": [RACE_SECONDS], "_iMaximumRewards": 100},
                              timer_seconds=RACE_SECONDS, race=True) if o["name"] != "TrainManager"]
for o in run:
    if o["name"] == "GamePlayUICanvas":
        for child in o["children"]:
            if child["name"] in ("DistancePanel", "StopsPanel"):
                child["active"] = False  # the race shows its progress bar instead
objects += run
objects.append(map_canvas())
objects.append(search_canvas())
objects.append(obj("TrainMultiPlayerManager", comps=[{
    "type": "TrainMultiPlayerManager", "_DiffMultiPlayerTrains": ["trains/Train_%d" % i for i in range(7)],
    "Player": "PlayerStart", "Opponent": "OpponentStart", "_smoothFollow": "Main Camera",
    "_GamePlayManager": "GamePlayManager", "searchingTxt": "ServerSearching/Panel/SearchingText",
    "searchingTime": 30, "_Particle": "CrashSmoke"}]))

scene = {"name": "MultiPlayerMode", "objects": objects}
write_json(OUT, scene)
list_scene("MultiPlayerMode")
print("loop length", round(LOOP_LEN, 3), "themes", len(THEMES))


# ------------------------------------------------------------------ the race entry page of the menu
# Only the RacePage subtree of GameUI.json is written here; the rest of the
# file is read and written back unchanged (same layout, so the diff is the page).
def rt(amin, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), amax=None):
    return rect(amin, amax, pos, size, pivot)


def img(color, shape_="RoundedRectangle", radius=14, raycast=True):
    c = {"type": "Image", "color": color, "shape": shape_, "cornerRadius": radius}
    if not raycast:
        c["raycastTarget"] = False
    return c


def txt(t, size, color=WHITE):
    return text(t, size, color)


def page_button(name, command, pos, size, color, caption, font, caption_color=WHITE, anchor=(0.5, 0.5)):
    return obj(name, comps=[rt(anchor, pos, size), img(color), {"type": "Button", "command": command},
                            {"type": "ButtonAnimation"}],
               children=[obj("Label", comps=[rt((0.5, 0.5), size=(size[0] - 10, size[1] - 10)), txt(caption, font, caption_color)])])


def race_page(old):
    prizes = read_json("scenes", "Boot.json")["objects"][0]["components"][0]["Prize"]
    tiers = [("BRONZE", "BTN_500", 2500, rgb(0.72, 0.45, 0.22)), ("SILVER", "BTN_750", 5000, rgb(0.7, 0.73, 0.78)),
             ("GOLD", "BTN_1000", 10000, rgb(0.95, 0.75, 0.2))]
    cards = []
    for k, (name, command, fee, colour) in enumerate(tiers):
        cards.append(obj("Tier_" + name.capitalize(), comps=[rt((0.5, 0.5), ((k - 1) * 270, -52), (240, 250)),
                                                            img(rgb(0.13, 0.16, 0.24, 0.95), radius=18, raycast=False)],
                         children=[
                             obj("Stripe", comps=[rt((0.5, 1), (0, -26), (220, 36)), img(colour, radius=12, raycast=False)],
                                 children=[obj("Name", comps=[rt((0.5, 0.5), size=(210, 32)), txt(name, 26, rgb(0.1, 0.08, 0.05))])]),
                             obj("PrizeCaption", comps=[rt((0.5, 1), (0, -72), (220, 26)), txt("WIN", 22, rgb(0.75, 0.8, 0.9))]),
                             obj("Prize", comps=[rt((0.5, 1), (0, -104), (220, 40)), txt(str(prizes[k]), 36, rgb(1, 0.9, 0.5))]),
                             obj("FeeCaption", comps=[rt((0.5, 1), (0, -142), (220, 26)), txt("ENTRY FEE", 22, rgb(0.75, 0.8, 0.9))]),
                             page_button(command, command, (0, 46), (190, 64), ACCENT, str(fee), 30, rgb(0.1, 0.08, 0.05),
                                         anchor=(0.5, 0)),
                         ]))
    coin_badge = next(c for c in old["children"] if c["name"] == "CoinBadge")
    panel = obj("Panel", comps=[rt((0.5, 0.5), (0, 10), (880, 450)), img(rgb(0.08, 0.11, 0.18, 0.86), radius=24)], children=[
        obj("TitleBar", comps=[rt((0.5, 1), (0, -36), (840, 60)), img(ACCENT, radius=18, raycast=False)],
            children=[obj("Title", comps=[rt((0.5, 0.5), size=(820, 50)), txt("RACE", 34, rgb(0.1, 0.1, 0.14))])]),
        obj("Info", comps=[rt((0.5, 1), (0, -98), (820, 40)), txt("CHOOSE YOUR ENTRY", 28)]),
    ] + cards)
    free = obj("FreeCash", comps=[rt((1, 0), (-170, 80), (280, 80)), img(rgb(0.2, 0.62, 0.3)),
                                  {"type": "Button", "command": "freecash"}, {"type": "ButtonAnimation"}],
               children=[obj("Icon", comps=[rt((0, 0.5), (36, 0), (40, 40)), img(rgb(1, 0.8, 0.15), "Coin", raycast=False)]),
                         obj("Caption", comps=[rt((0.5, 0.5), (22, 0), (220, 60)), txt("Free 2500 coins", 24)])])
    back = next(c for c in old["children"] if c["name"] == "BTN_BACK")
    return {"name": "RacePage", "active": False,
            "components": [{"type": "MultiplayerSelectionPage", "FreeCashText": "MenuCanvas/RacePage/FreeCash/Caption",
                            "_totalCoins": "MenuCanvas/RacePage/CoinBadge/Coins"}],
            "children": [coin_badge, panel, free, back]}


GAMEUI = content_path("scenes", "GameUI.json")
gameui = read_json("scenes", "GameUI.json")
menu = next(o for o in gameui["objects"] if o["name"] == "MenuCanvas")
at = next(i for i, o in enumerate(menu["children"]) if o["name"] == "RacePage")
menu["children"][at] = race_page(menu["children"][at])
write_json(GAMEUI, gameui)
