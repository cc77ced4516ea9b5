"""What every generator shares: where the content folder is, one scene object
as the content files write it, the small component and colour helpers, and how
a written file and the scene list are laid out.

The generators read and write under one content folder: content/ beside this
folder, or the folder named by KV_CONTENT_DIR. scripts/test points it at a
scratch copy of content/ and compares what comes out with the committed files,
so a generator that no longer reproduces its output is caught."""

import json
import math
import os

CONTENT = os.environ.get("KV_CONTENT_DIR") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def content_path(*parts):
    """A path under the content folder the generators work on."""
    return os.path.join(CONTENT, *parts)


def read_json(*parts):
    with open(content_path(*parts)) as f:
        return json.load(f)


def write_json(path, data, indent=1):
    """Writes one content file the way every committed one is laid out: indented,
    ending with a newline."""
    with open(path, "w") as f:
        json.dump(data, f, indent=indent)
        f.write("\n")


def list_scene(name, after=None):
    """Adds a scene to content/scenes.json once, after the scene `after` when
    that one is listed, else at the end; a listed scene is never moved."""
    scenes = read_json("scenes.json")
    if name in scenes["scenes"]:
        return
    at = scenes["scenes"].index(after) + 1 if after in scenes["scenes"] else len(scenes["scenes"])
    scenes["scenes"].insert(at, name)
    write_json(content_path("scenes.json"), scenes, indent=2)


def obj(name, pos=None, comps=None, children=None, rot=None, active=None, layer=None):
    o = {"name": name}
    if pos is not None and any(pos):
        o["position"] = [round(v, 3) for v in pos]
    if rot:
        o["rotation"] = rot
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def rgb(r, g, b, a=1):
    return [round(r, 3), round(g, 3), round(b, 3), a]


def comp(kind, **kw):
    c = {"type": kind}
    c.update(kw)
    return c


def shape(kind, **kw):
    """A ShapeBuilder component: one of the engine's generated meshes."""
    return comp("ShapeBuilder", shape=kind, **kw)


def look(frm, to):
    """The rotation (pitch, yaw, 0 in degrees) that turns an object at `frm`
    to face `to`; front is +Z."""
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    return [round(math.degrees(math.atan2(-dy, math.hypot(dx, dz))), 2), round(math.degrees(math.atan2(dx, dz)), 2), 0]


def daylight():
    """The plain day's sun and sky of the open lines."""
    return [obj("Sun", rot=[48, -35, 0], comps=[{"type": "Light", "color": rgb(1, 0.96, 0.88), "intensity": 1.0,
                                                 "ambientColor": rgb(0.44, 0.47, 0.55)}]),
            obj("Sky", comps=[{"type": "RenderSettings", "skyTopColor": rgb(0.30, 0.53, 0.88),
                               "skyHorizonColor": rgb(0.80, 0.88, 0.97), "fog": True,
                               "fogColor": rgb(0.77, 0.85, 0.93), "fogStart": 250, "fogEnd": 1400}])]


# ---------------------------------------------------------------- weather round the camera
# The pattern themes switch these on and off by name ("Effects/Leaves" and
# its kin under the scene's camera). Each is a ParticleEmitter riding ahead
# of the camera: it spawns in a box in front of the view, but every leaf or
# drop lives in the world from then on, so the train runs past them; what the
# camera has passed dies (killBehind), so the few alive stay in sight. Kept
# small and few: a software rasteriser pays for every pixel they cover.

def leaves_emitter(name="Leaves"):
    """Autumn leaves tumbling down through the view: towns, fields, woods."""
    return obj(name, (0, 1.5, 22), active=False, comps=[{
        "type": "ParticleEmitter", "look": "Flake", "rate": 34, "maxParticles": 120, "prewarm": True,
        "lifetime": 5, "lifetimeSpread": 0.3, "startSize": 0.26, "endSize": 0.24,
        "startColor": rgb(0.78, 0.4, 0.12), "startColorAlt": rgb(0.72, 0.58, 0.16), "endColor": rgb(0.5, 0.28, 0.1, 0.75),
        "velocity": [0.9, -0.6, 0.2], "velocitySpread": [0.8, 0.4, 0.8], "gravity": [0, -1.6, 0], "drag": 1.2,
        "spin": 4, "spawnBox": [30, 9, 36], "killBehind": 24, "drawDistance": 70}])


def spray_emitter(name="Spray"):
    """Sea spray blown up off the water's edge on the view's left, where the
    seaside pattern keeps its beach and sea: spawned at sea level whichever
    way the camera looks down."""
    return obj(name, (-17, 0, 24), active=False, comps=[{
        "type": "ParticleEmitter", "look": "Puff", "rate": 40, "maxParticles": 110, "prewarm": True,
        "lifetime": 1.8, "lifetimeSpread": 0.35, "startSize": 0.6, "endSize": 1.8,
        "startColor": rgb(0.97, 0.99, 1, 0.9), "startColorAlt": rgb(0.88, 0.94, 1, 0.75), "endColor": rgb(0.9, 0.95, 1, 0),
        "velocity": [0, 3.6, 0], "velocitySpread": [1.6, 1.2, 1.6], "gravity": [0, -3.5, 0], "drag": 0.7,
        "spin": 1, "spawnBox": [10, 0.6, 44], "atHeight": True, "spawnHeight": 0.2, "killBehind": 30, "drawDistance": 80}])


def rain_emitter(name="Rain"):
    """A light shower: thin pale drops falling fast through the view."""
    return obj(name, (0, 3, 20), active=False, comps=[{
        "type": "ParticleEmitter", "look": "Flake", "rate": 60, "maxParticles": 110, "prewarm": True,
        "lifetime": 1.4, "lifetimeSpread": 0.2, "startSize": 0.07, "endSize": 0.07,
        "startColor": rgb(0.75, 0.82, 0.95, 0.7), "startColorAlt": rgb(0.85, 0.9, 1, 0.6), "endColor": rgb(0.75, 0.82, 0.95, 0.5),
        "velocity": [0.5, -9, 0], "velocitySpread": [0.3, 1.5, 0.3], "gravity": [0, -4, 0], "drag": 0.2,
        "spawnBox": [26, 10, 32], "killBehind": 22, "drawDistance": 60}])
