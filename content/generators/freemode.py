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

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "scenes", "FreeMode-Unlimited.json")
GAME = "--no-game" not in sys.argv  # the game's own components; --no-game leaves them out (shapes and physics only)
RAIL_Y = 0.8  # rail head above the fields: the ballast bed sits on the ground

def rgb(r, g, b, a=1):
    return [round(r, 3), round(g, 3), round(b, 3), a]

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

# ------------------------------------------------------------------ the run's objects
def comp(kind, **kw):
    c = {"type": kind}
    c.update(kw)
    return c

run = []
tm_comps = []
if GAME:
    tm_comps.append(comp("TrainManager", _DiffTrains=["trains/Train_%d" % i for i in range(7)], _trainPos="Station/StartPoint",
                         _GamePlayManager="GamePlayManager", _smoothFollow="Main Camera"))
objects.append(obj("TrainManager", comps=tm_comps))
gpm = [comp("GamePlayManager", _cColorForNormalText=rgb(1, 1, 1), _cColorForWaringText=rgb(1, 0.35, 0.2))]
if GAME:
    gpm[0]["_SoundImgs"] = [{"shape": "RoundedRectangle", "color": rgb(0.28, 0.32, 0.4)},
                            {"shape": "RoundedRectangle", "color": rgb(0.6, 0.18, 0.15)}]
if GAME:
    gpm.append(comp("KeyboardDriving"))
objects.append(obj("GamePlayManager", comps=gpm, active=False))
objects.append(obj("LevelEnabler", comps=[comp("LevelEnabler")] if GAME else None))
objects.append(obj("LevelData", comps=[comp("LevelData", mi_Level=2, mf_TimeInSec=[240, 240, 240, 240],
                                            _iMaximumRewards=100)] if GAME else None))
sources = [("ButtonSource", "click", False, 1.0), ("ButtonSource2", "click2", False, 1.0), ("Music", "music", True, 0.3),
           ("HornSource", "horn", False, 1.0), ("BreakSource", "brake", False, 0.8), ("TrainSource", "engine_idle", True, 0.7),
           ("CrashSource", "crash", False, 1.0), ("FailedSource", "jingle_failed", False, 1.0),
           ("CompletedSource", "jingle_complete", False, 1.0)]
objects.append(obj("SoundController", comps=[comp("SoundController", _ButtonSource="SoundController/ButtonSource",
                                                  _ButtonSource2="SoundController/ButtonSource2",
                                                  _BGSource="SoundController/Music", _HornSource="SoundController/HornSource",
                                                  _BreakSource="SoundController/BreakSource",
                                                  _TrainSource="SoundController/TrainSource",
                                                  _TrainCrash="SoundController/CrashSource",
                                                  _LevelFailed="SoundController/FailedSource",
                                                  _LevelCompleted="SoundController/CompletedSource")],
                   children=[obj(n, comps=[comp("AudioSource", clip=c, loop=l, volume=v, playOnAwake=False)])
                             for n, c, l, v in sources]))

# ------------------------------------------------------------------ the HUD
def rect(amin, amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(amin), anchorMax=list(amax or amin), pivot=list(pivot),
                anchoredPosition=list(pos), sizeDelta=list(size))

def image(color, shape_="RoundedRectangle", radius=14, raycast=True):
    return comp("Image", color=color, shape=shape_, cornerRadius=radius, raycastTarget=raycast)

def text(t, size=26, color=rgb(1, 1, 1), align="Center"):
    return comp("Text", text=t, fontSize=size, color=color, alignment=align)

def label(t, size=24, color=rgb(1, 1, 1), box=(160, 40), pos=(0, 0), align="Center"):
    return obj("Label", comps=[rect((0.5, 0.5), pos=pos, size=box), text(t, size, color, align)])

def shadowed(name, t, anchor, pos, size, font, color=rgb(1, 1, 1), align="Center", extra=None):
    """A text over the 3D view with a soft dark shadow behind it, for contrast."""
    shadow = obj("Shadow", comps=[rect((0, 0), (1, 1), pos=(2, -2), size=(0, 0)),
                                  text(t, font, rgb(0, 0, 0, 0.55), align)])
    return obj(name, comps=[rect(anchor, pos=pos, size=size), text(t, font, color, align)] + (extra or []),
               children=[shadow])

def button(name, command, anchor, pos, size, color, caption, shape_="RoundedRectangle", font=24, press=True,
           caption_color=rgb(1, 1, 1), extra=None):
    comps = [rect(anchor, pos=pos, size=size), image(color, shape_, 16)]
    if command is not None:
        comps.append(comp("Button", command=command))
    if press:
        comps.append(comp("UIButtonClickAnimation"))
    comps += extra or []
    return obj(name, comps=comps, children=[label(caption, font, caption_color, (size[0], 40))])

PANEL = rgb(0.08, 0.10, 0.14, 0.82)
ACCENT = rgb(0.98, 0.62, 0.12)
WHITE = rgb(1, 1, 1)

hud = []
hud.append(button("PauseButton", "PauseButton", (0, 1), (64, -64), (80, 80), PANEL, "II", font=34))
hud.append(obj("DistancePanel", comps=[rect((0, 1), pos=(250, -52), size=(250, 64)), image(rgb(0.08, 0.1, 0.14, 0.55), raycast=False)],
               children=[obj("KM-Dist", comps=[rect((0, 0.5), pos=(80, 0), size=(130, 50)), text("0.00", 34, WHITE, "Right")]),
                         obj("KmUnit", comps=[rect((0, 0.5), pos=(175, -4), size=(60, 40)), text("km", 24, rgb(0.85, 0.9, 1), "Left")])]))
hud.append(obj("StopsPanel", comps=[rect((0, 1), pos=(250, -124), size=(250, 56)), image(rgb(0.08, 0.1, 0.14, 0.55), raycast=False)],
               children=[obj("AllStopsText", comps=[rect((0.5, 0.5), size=(240, 44)), text("Stations 0", 26, WHITE)])]))
# Speed readout and the speed-limit sign: a red ring round a white disc, so the limit reads as a sign, not a colour.
hud.append(obj("SpeedPanel", comps=[rect((0.5, 1), pos=(-40, -62), size=(190, 92)), image(rgb(0.08, 0.1, 0.14, 0.6), raycast=False)],
               children=[obj("SpeedText", comps=[rect((0.5, 0.5), pos=(0, 6), size=(180, 70)), text("0", 56, WHITE)]),
                         obj("SpeedUnit", comps=[rect((0.5, 0), pos=(0, 12), size=(180, 24)), text("speed", 18, rgb(0.8, 0.85, 0.95))])]))
hud.append(obj("SpeedLimitSign", comps=[rect((0.5, 1), pos=(110, -62), size=(88, 88)), image(rgb(0.85, 0.1, 0.08), "Circle", raycast=False)],
               children=[obj("Disc", comps=[rect((0.5, 0.5), size=(68, 68)), image(WHITE, "Circle", raycast=False)]),
                         obj("MaxSpeedText", comps=[rect((0.5, 0.5), size=(80, 50)), text("60", 32, rgb(0.1, 0.1, 0.1))])]))
hud.append(obj("TimerPanel", comps=[rect((1, 1), pos=(-140, -52), size=(200, 64)), image(rgb(0.08, 0.1, 0.14, 0.55), raycast=False)],
               children=[obj("Timer", comps=[rect((0.5, 0.5), size=(190, 56)), text("04:00", 38, WHITE)]
                                        + ([comp("GameTimerHandler", mf_LevelCompleteTimer=240, min=4, sec=0,
                                                 BaseColor=rgb(1, 1, 1), AlertColor=rgb(1, 0.3, 0.2))] if GAME else []))]))
hud.append(obj("CoinsPanel", comps=[rect((1, 1), pos=(-140, -124), size=(200, 56)), image(rgb(0.08, 0.1, 0.14, 0.55), raycast=False)],
               children=[obj("CoinIcon", comps=[rect((0, 0.5), pos=(34, 0), size=(40, 40)), image(rgb(1, 0.82, 0.2), "Coin", raycast=False)]),
                         obj("CoinsText", comps=[rect((0.5, 0.5), pos=(22, 0), size=(130, 44)), text("0", 30, WHITE, "Right")])]))
hud.append(shadowed("WarningText", "", (0.5, 0.7), (0, 0), (760, 60), 36, rgb(1, 0.62, 0.15)))
hud.append(shadowed("CrashResetAlert", "", (0.5, 0.6), (0, 0), (600, 50), 30, rgb(1, 0.85, 0.3)))
# Throttle along the left edge.
hud.append(obj("Accelerometer", comps=[rect((0, 0.5), pos=(84, -40), size=(96, 470)), image(PANEL),
                                       comp("Slider", minValue=0, maxValue=1, value=0, direction="Vertical",
                                            handleRect="GamePlayUICanvas/Accelerometer/HandleArea/Handle",
                                            fillRect="GamePlayUICanvas/Accelerometer/FillArea/Fill")],
               children=[obj("FillArea", comps=[rect((0, 0), (1, 1), size=(-24, -72))],
                             children=[obj("Fill", comps=[rect((0, 0), (1, 0), size=(0, 0)),
                                                          image(rgb(0.25, 0.78, 0.35, 0.9), radius=12, raycast=False)])]),
                         obj("HandleArea", comps=[rect((0, 0), (1, 1), size=(0, -72))],
                             children=[obj("Handle", comps=[rect((0.5, 0), size=(24, 72)), image(rgb(0.95, 0.95, 0.98), radius=18)],
                                           children=[label("=", 34, rgb(0.2, 0.2, 0.25), (120, 60))])]),
                         obj("ThrottleLabel", comps=[rect((0.5, 1), pos=(0, 26), size=(160, 32)), text("THROTTLE", 22, WHITE)])]))
# Brake and horn, large, on the right; reverse and view smaller beside them.
hud.append(button("Halt", "Halt", (1, 0), (-120, 140), (150, 150), rgb(0.86, 0.14, 0.12), "BRAKE", "Circle", 28,
                  extra=[comp("TrainBreakScript", isReverse=False)] if GAME else None))
hud.append(button("Horn", "Horn", (1, 0), (-120, 370), (110, 110), rgb(0.98, 0.74, 0.16), "HORN", "Circle", 24,
                  caption_color=rgb(0.15, 0.1, 0.05), extra=[comp("HornCheckScript")] if GAME else None))
hud.append(button("Reverse", None, (1, 0), (-290, 96), (96, 96), PANEL, "REV", font=24,
                  extra=[comp("TrainBreakScript", isReverse=True,
                              ReverseButtons=[{"shape": "RoundedRectangle", "color": rgb(0.95, 0.55, 0.1)},
                                              {"shape": "RoundedRectangle", "color": PANEL}])] if GAME else None))
hud.append(button("View", "CameraButton", (1, 0), (-290, 220), (96, 96), PANEL, "VIEW", font=24))
hud.append(button("Light", "Light", (1, 0), (-290, 344), (96, 96), PANEL, "LIGHT", font=22))
# Junction slider bottom centre: springs back to the middle; left and right are written on it.
hud.append(obj("DirectionChangeSlider", comps=[rect((0.5, 0), pos=(0, 72), size=(380, 84)), image(PANEL),
                                               comp("Slider", minValue=-1, maxValue=1, value=0, direction="Horizontal",
                                                    handleRect="GamePlayUICanvas/DirectionChangeSlider/HandleArea/Handle")]
                                          + ([comp("TrainDirectionChangeController")] if GAME else []),
               children=[obj("LeftMark", comps=[rect((0, 0.5), pos=(40, 0), size=(70, 50)), text("< L", 26, rgb(0.85, 0.9, 1))]),
                         obj("RightMark", comps=[rect((1, 0.5), pos=(-40, 0), size=(70, 50)), text("R >", 26, rgb(0.85, 0.9, 1))]),
                         obj("HandleArea", comps=[rect((0, 0), (1, 1), size=(-96, 0))],
                             children=[obj("Handle", comps=[rect((0.5, 0.5), size=(96, -8)), image(rgb(0.95, 0.95, 0.98), radius=18)],
                                           children=[label("||", 28, rgb(0.2, 0.2, 0.25), (96, 50))])]),
                         obj("JunctionLabel", comps=[rect((0.5, 1), pos=(0, 20), size=(200, 30)), text("JUNCTION", 20, WHITE)])]))
objects.append(obj("GamePlayUICanvas", comps=[comp("Canvas", sortOrder=0, commandTarget="GamePlayManager")], children=hud))

# Pop-up panels: a dark rounded body, a bright title bar, one accent button.
def popup(name, title, buttons, texts=(), order=10):
    body = [obj("TitleBar", comps=[rect((0.5, 1), pos=(0, -36), size=(560, 64)), image(ACCENT, radius=16, raycast=False)],
                children=[obj("Title", comps=[rect((0.5, 0.5), size=(540, 50)), text(title, 34, rgb(0.1, 0.08, 0.05))])])]
    y = 90
    for tname, tval in texts:
        body.append(obj(tname, comps=[rect((0.5, 1), pos=(0, -y - 20), size=(520, 40)), text(tval, 28, WHITE)]))
        y += 46
    n = len(buttons)
    for k, (bname, cmd, cap) in enumerate(buttons):
        x = (k - (n - 1) / 2) * 170
        colour = ACCENT if k == n - 1 else rgb(0.28, 0.32, 0.4)
        body.append(button(bname, cmd, (0.5, 0), (x, 70), (150, 76), colour, cap, font=26,
                           caption_color=rgb(0.1, 0.08, 0.05) if k == n - 1 else WHITE,
                           extra=[comp("BtnEffect")] if False else None))
    panel = obj("Panel", comps=[rect((0.5, 0.5), size=(600, 420)), image(PANEL, radius=22)], children=body)
    backdrop = obj("Backdrop", comps=[rect((0, 0), (1, 1), size=(0, 0)), image(rgb(0, 0, 0, 0.35), "Rectangle")])
    comps = [comp("Canvas", sortOrder=order, commandTarget="GamePlayManager", enabled=False)]
    if GAME:
        comps.append(comp("ButtonAnims", blackScreen=True, _blackTexture=name + "/Backdrop"))
    return obj(name, comps=comps, children=[backdrop, panel])

objects.append(popup("LevelComplete", "Run complete",
                     [("Home", "Home", "HOME"), ("Share", "Share", "SHARE"), ("Retry", "Retry", "AGAIN")],
                     [("LC_RewardEarned", ""), ("LC_TotalCoins", ""), ("_LC_Distance", "")]))
objects.append(popup("LevelFailed", "Run over",
                     [("Home", "Home", "HOME"), ("Retry", "Retry", "RETRY")],
                     [("LF_Title", ""), ("LF_Coins", ""), ("LF_Distance", ""), ("LF_TotalCoins", "")]))
pause = popup("PausePopUp", "Paused", [("Home", "Home", "HOME"), ("Retry", "Retry", "RESTART"), ("Resume", "Resume", "RESUME")])
pause["children"][1]["children"].append(obj("Sound", comps=[rect((0.5, 0.5), pos=(0, 20), size=(96, 96)),
                                                            image(rgb(0.28, 0.32, 0.4), "RoundedRectangle"),
                                                            comp("Button", command="Sound")],
                                            children=[label("SOUND", 20, WHITE, (96, 40))]))
objects.append(pause)
objects.append(popup("ExitCanvas", "Leave the run?", [("Exit", "Exit", "LEAVE"), ("PlayOn", "PlayOn", "PLAY ON")]))
objects.append(popup("RateCanvas", "Enjoying the ride?", [("Later", "Later", "LATER"), ("Rate", "Rate", "RATE")],
                     [("RateText", "Tell us how it feels")], order=11))
objects.append(popup("ShareCanvas", "Share your run", [("Cancel", "Cancel", "CANCEL"), ("Share", "Share", "SHARE")],
                     [("ShareText", "Show your friends the line")], order=11))

scene = {"name": "FreeMode-Unlimited", "objects": objects}
with open(OUT, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
print("line points", len(LOOP), "end of loop", [round(v, 2) for v in LOOP[-1][:3]], "trees", count)
