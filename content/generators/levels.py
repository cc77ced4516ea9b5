#!/usr/bin/env python3
"""Writes content/scenes/Game_levels.json: the career's ten levels, laid by
the level builder (levelManager) from the nine track patterns of
content/prefabs/patterns/. Run again after changing it:
    python3 content/generators/levels.py

A level is a recipe: one token per 300 m stretch, "ts<n>" for pattern n with
its station in use (a stop the level counts), "tn<n>" for pattern n run
straight through. Every level starts at the platform of a station pattern run
as "tn" and ends with a stop at a station pattern.

How the numbers are aimed (write them down again when you change them):

  Speed unit: a wheel speed v (m/s) reads floor(v*v)/5, so the usual limit of
  60 is 17.3 m/s; a careful driver holds 35 to 50 (13 to 15.8 m/s) on open
  line, well inside the limit, and less in the tunnel, the curve and after
  each pull-away. Over a whole level we count 12 m/s.

  Distance: the train starts at z = 215 of the first pattern (beside its
  platform) and the last stop is at z = 205 of the last one, so
      D = (300 - 215) + 300 * (N - 2) + 205   metres for N patterns.

  The countdown stands still during the fly-by and while the train stands at
  a station (the run is not in GamePlay then), so a stop costs only the
  braking into it and the pull away: about 35 s more than running through at
  cruise speed (a careful driver brakes early and creeps up to the middle of
  the platform, then pulls away gently). The first pull-away costs 20 s, and
  a signal block holds the train at red while the freight crosses (its last
  wagon is off the line about 40 s after the train passed its start volume):
  we allow 40 s per signal.

      careful time T = D / 12 + 35 * stations + 20 + 20 * signals

  Time limit = T / (1 - spare), rounded up to 5 s, with the spare falling
  from 40 % on level 1 to 25 % on level 10: always more than the 15 % a
  careful driver should have left, with room for the junctions' branches
  (a branch taken adds a few seconds of slower running).

  Checked against the autopilot's drives (eight seeds a level, the branches
  taken or not by its coin): its slowest drive takes within 10 s of T on
  levels 1 to 6 and up to 50 s under it on the longest levels, so it always
  has more than 20 % of the time left.

  Experience: 5 points per second while the speed is above 10 and within the
  limit. A careful driver is legal nearly all the way, about D / 15.8 seconds
  at cruise, less the slow starts (x 0.9):  XP_careful = 5 * 0.9 * D / 15.8.
  The three-star total is 80 % of that, rounded down to 10, so the careful
  driver has a cushion for a missed horn or a late junction. One who ignores
  the limits (the trains top out between 62 and 90 at full throttle) earns
  points only while passing through the legal band, well under half the
  total: one star at best.


  Speed limits belong to the patterns' own triggers, so the levels ask for
  higher speeds through their time: the average speed needed between the
  stops, D / (limit - the stop, start and signal allowances), rises from
  about 5 m/s on level 1 to 7.5 m/s on level 10 (column "needs"; a level
  with an extra stop or signal may dip a little below the one before).

  Coins for three stars: 100 on level 1, 50 more each level; one and two
  stars pay half and 85 % of it (rounded up).

The printed table is what the level list page should show (experience
total, stops, time limit per level).
"""
import math, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sceneobjects import content_path, list_scene, look, obj, read_json, write_json  # noqa: E402
from runkit import comp, rect, rgb, image, text, run_objects  # noqa: E402
from patterns import CHAIN_Z, LEVEL_EXTRA, ORDER, SKIES, sample  # noqa: E402

OUT = content_path("scenes", "Game_levels.json")
GAME = "--no-game" not in sys.argv

# Recipes number the patterns in the chaining order of the endless scenes,
# then the career's own harder variants: 0 and 2 have stations, 3 and 9 are
# signal blocks (9 at dusk, its red shown late, under a 45 limit), 1 and 10
# level crossings (10 in a town, under a 30 limit), 4 junctions.
PATTERNS = ORDER + LEVEL_EXTRA
SIGNALS, CROSSINGS, JUNCTION = (3, 9), (1, 10), 4

# Rising difficulty: more stations (2 to 6), longer lines, more signal blocks,
# crossings and junctions, the harder variants from level 5 on, tighter time.
# Level 1 is a gentle first drive (a hill and a bridge); level 10 lays every
# pattern there is.
RECIPES = [
    "tn0,tn8,ts2,tn6,ts0",
    "tn0,tn1,ts2,tn8,tn6,ts0",
    "tn0,tn1,ts2,tn3,ts0,tn8,ts2",
    "tn0,tn4,ts2,tn3,tn6,ts0,tn1,ts2",
    "tn0,tn3,ts2,tn4,ts0,tn7,tn10,ts2,tn5,ts0",
    "tn2,tn4,ts0,tn3,ts2,tn7,tn10,ts0,tn9,ts2",
    "tn0,tn3,ts2,tn4,tn10,ts0,tn7,tn9,ts2,tn5,tn4,ts0,tn6,ts2",
    "tn2,tn4,ts0,tn9,ts2,tn4,tn3,ts0,tn7,tn10,ts2,tn3,tn4,ts0",
    "tn0,tn9,ts2,tn4,ts0,tn3,tn7,ts2,tn10,ts0,tn5,tn9,ts2,tn4,tn1,ts0",
    "tn2,tn4,tn9,ts0,tn7,ts2,tn3,tn10,ts0,tn1,tn9,ts2,tn6,tn5,ts0,tn3,tn8,ts2",
]

START_Z, STOP_Z, LENGTH = 215.0, 205.0, 300.0
CRUISE, LEGAL = 12.0, 15.8
STOP_S, START_S, SIGNAL_S = 35, 20, 40


def level_numbers(n, recipe):
    tokens = recipe.split(",")
    kinds = [t[:2] for t in tokens]
    pats = [int(t[2:]) for t in tokens]
    stations = kinds.count("ts")
    signals = sum(pats.count(k) for k in SIGNALS)
    junctions = pats.count(JUNCTION)
    dist = (LENGTH - START_Z) + LENGTH * (len(tokens) - 2) + STOP_Z
    careful = dist / CRUISE + STOP_S * stations + START_S + SIGNAL_S * signals
    spare = 0.40 - 0.15 * (n - 1) / 9
    limit = int(math.ceil(careful / (1 - spare) / 5.0) * 5)
    xp = int(0.8 * 5 * 0.9 * dist / LEGAL) // 10 * 10
    reward = 100 + 50 * (n - 1)
    needs = dist / (limit - (STOP_S * stations + START_S + SIGNAL_S * signals))
    return dict(needs=needs, tokens=len(tokens), stations=stations, signals=signals, junctions=junctions, dist=dist,
                careful=careful, limit=limit, spare=1 - careful / limit, xp=xp, reward=reward)


def check(recipe):
    toks = recipe.split(",")
    for a, b in zip(toks, toks[1:]):
        assert a[2:] != b[2:], "pattern twice in a row in " + recipe
    for t in toks:
        assert t[:2] in ("ts", "tn") and 0 <= int(t[2:]) < len(PATTERNS), t
        assert t[:2] != "ts" or PATTERNS[int(t[2:])].startswith("Station"), t
    assert toks[-1].startswith("ts"), "a level ends at a station: " + recipe


LEVELS = []
for i, r in enumerate(RECIPES):
    check(r)
    LEVELS.append(level_numbers(i + 1, r))
for a, b in zip(LEVELS, LEVELS[1:]):
    assert b["stations"] >= a["stations"] and b["signals"] >= a["signals"] - 1 and b["spare"] <= a["spare"]
assert all(lv["spare"] >= 0.15 for lv in LEVELS)
assert all(b["needs"] >= a["needs"] - 0.45 for a, b in zip(LEVELS, LEVELS[1:]))
# Level 10 lays every pattern; no level after the first lays fewer kinds than level 1.
assert {int(t[2:]) for t in RECIPES[-1].split(",")} == set(range(len(PATTERNS)))
assert all(len({int(t[2:]) for t in r.split(",")}) >= len({int(t[2:]) for t in RECIPES[0].split(",")}) for r in RECIPES)

# ------------------------------------------------------------------ the scene
objects = []
cam = [comp("Camera", fieldOfView=58, nearClip=0.3, farClip=900)]
if GAME:
    cam.append(comp("CameraSmoothFollowWithRotation", distance=10, height=3.5, rotationOffSet=[0, 10, 0],
                    rotationDamping=3, heightDamping=2, enabled=False))
# The fly-by looks at the train beside the first platform (the first pattern
# is a station pattern at the scene's origin).
flyby = [((26, 14, 300), (0, 2, 225)), ((12, 3.5, 250), (0, 2.2, 212)), ((8, 6, 130), (0, 2.6, 200))]
objects.append(obj("Main Camera", flyby[0][0], cam, rot=look(*flyby[0])))
objects.append(obj("Sun", rot=[48, -35, 0], comps=[comp("Light", color=rgb(1, 0.96, 0.88), intensity=1.0,
                                                        ambientColor=rgb(0.44, 0.47, 0.55))]))
objects.append(obj("Sky", comps=[comp("RenderSettings", skyTopColor=SKIES["Station_Left"][0],
                                      skyHorizonColor=SKIES["Station_Left"][1], fog=True,
                                      fogColor=SKIES["Station_Left"][2], fogStart=220, fogEnd=850)]))
for k, (p, t) in enumerate(flyby):
    objects.append(obj("Pos%d" % (k + 1), p, rot=look(p, t)))
objects.append(obj("LevelFailedCameraView", (28, 18, 250), rot=look((28, 18, 250), (0, 1, 200))))
objects.append(obj("StartPoint", (0, 0, START_Z)))

# The builder comes before the run's objects: it lays the first stretch and
# counts the stations before the train is built and the run controller wakes.
builder = [comp("levelManager", LevelsData=PATTERNS, levelString=RECIPES,
                skyboxes=[{"skyTopColor": SKIES[n][0], "skyHorizonColor": SKIES[n][1], "fogColor": SKIES[n][2]}
                          for n in PATTERNS],
                levelTimeInSec=[lv["limit"] for lv in LEVELS], levelXP=[lv["xp"] for lv in LEVELS],
                levelMaxRewards=[lv["reward"] for lv in LEVELS])] if GAME else None
objects.append(obj("LevelBuilder", comps=builder))
# Every pattern waits switched off at the origin until the builder lays it.
# A level starts beside a platform, far past where the endless line keeps its
# chaining triggers (40 m in), so here each trigger's box is moved on to 250 m:
# the next stretch is laid when the train nears the end of the one it is on.
# The box must sit across the rails there, not on the pattern's centre line:
# by 250 m the curve's track runs 20 m to the side and a junction's branch
# 5.5 m, and a box the train drives past never lays the next stretch, so
# the level would end at the buffer stop with its stations unmade.
LEVEL_CHAIN_Z = 250.0
CHAIN_WIDTH = 12.0  # the endless line's box, wide enough for any train


def rails_across(pattern_name, z_at):
    """The x of every rail of the pattern at z_at (pattern space), from its prefab."""
    prefab = read_json("prefabs", "patterns", pattern_name + ".json")["root"]
    xs = []

    def walk(o, offset, turned=False):
        pos = o.get("position", [0, 0, 0])
        turned = turned or any(o.get("rotation", [0, 0, 0]))
        at = [offset[i] + pos[i] for i in range(3)]
        for c in o.get("components", []):
            if c.get("type") == "RailTrack":
                assert not turned, "a turned track in " + pattern_name
                start = [at[i] + c.get("start", [0, 0, 0])[i] for i in range(3)]
                pts, end = sample(c["pieces"], start, c.get("heading", 0.0), step=1.0)
                pts = [(q[0], q[2]) for q in pts] + [(end[0], end[2])]
                for (x0, z0), (x1, z1) in zip(pts, pts[1:]):
                    if min(z0, z1) <= z_at <= max(z0, z1) and z0 != z1:
                        xs.append(x0 + (x1 - x0) * (z_at - z0) / (z1 - z0))
        for k in o.get("children", []):
            walk(k, at, turned)

    walk(prefab, [-prefab.get("position", [0, 0, 0])[i] for i in range(3)])
    assert xs, "no rail at %g m in %s" % (z_at, pattern_name)
    return xs


for n in PATTERNS:
    xs = rails_across(n, LEVEL_CHAIN_Z)
    centre = round((min(xs) + max(xs)) / 2, 3)
    width = round(max(xs) - min(xs) + CHAIN_WIDTH, 3)
    objects.append({"prefab": "patterns/" + n, "name": n, "active": False,
                    "fields": {"NextPattern:BoxCollider": {"center": [centre, 0, LEVEL_CHAIN_Z - CHAIN_Z],
                                                           "size": [width, 6, 2]}}})

run = run_objects(GAME, start_point="StartPoint",
                  level_data={"mi_Level": 2, "mf_TimeInSec": [LEVELS[0]["limit"]] * len(PATTERNS),
                              "_iMaximumRewards": LEVELS[0]["reward"]},
                  timer_seconds=LEVELS[0]["limit"])


def find(objs, name):
    for o in objs:
        if o.get("name") == name:
            return o
        hit = find(o.get("children", []), name)
        if hit:
            return hit
    return None


# The career's own HUD, under the speed readout: experience and the three
# stars it has earned (the run controller switches them on).
STAR = rgb(1, 0.82, 0.2)
hud = find(run, "GamePlayUICanvas")
stars = [obj("Star%d" % (k + 1), comps=[rect((1, 0.5), pos=(-110 + 38 * k, 0), size=(32, 32)),
                                        image(STAR, "Star", raycast=False)], active=False) for k in range(3)]
hud["children"].append(obj("XPPanel", comps=[rect((0.5, 1), pos=(4, -138), size=(290, 50)),
                                             image(rgb(0.08, 0.1, 0.14, 0.55), raycast=False)],
                           children=[obj("XPUnit", comps=[rect((0, 0.5), pos=(34, 0), size=(44, 30)),
                                                          text("XP", 22, rgb(0.85, 0.9, 1))]),
                                     obj("XPGained", comps=[rect((0, 0.5), pos=(100, 0), size=(90, 40)),
                                                            text("0", 28, rgb(1, 1, 1), "Left")])] + stars))
# The level-complete pop-up already carries the stars and experience rows (runkit).
objects += run

scene = {"name": "Game_levels", "objects": objects}
write_json(OUT, scene)

# The scene list: after the endless chaining scenes, never reordered.
list_scene("Game_levels", after="FreeMode-Queue")

print("level patterns stations signals junctions metres  careful  limit  spare needs   xp  coins(1/2/3)")
for i, lv in enumerate(LEVELS):
    r = lv["reward"]
    print("%5d %8d %8d %7d %9d %6d %8.0f %6d %5.0f%% %5.1f %5d  %d/%d/%d" % (
        i + 1, lv["tokens"], lv["stations"], lv["signals"], lv["junctions"], lv["dist"], lv["careful"], lv["limit"],
        100 * lv["spare"], lv["needs"], lv["xp"], math.ceil(r * 0.5), math.ceil(r * 0.85), r))
print("Xpdata", [lv["xp"] for lv in LEVELS])
print("stopCount", [lv["stations"] for lv in LEVELS])
print("Timeval", [lv["limit"] for lv in LEVELS])
