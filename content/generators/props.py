"""Scenery props that react to the passing train, for the line generators to
add to a pattern: pigeons that fly off the platform as the train comes in,
a welcome on the platform that shows for the line's theme (seven times in
ten), and the shade under the platform roof baked into a light map that the
piece installs when it is laid.

    from props import station_props
    extra += station_props(name, sx)   # sx: -1 platform on the left, 1 right
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sceneobjects import obj  # noqa: E402


def _box(size, color):
    return {"type": "MeshRenderer", "mesh": "Box", "size": size, "color": color}


def _volume(size):
    return {"type": "BoxCollider", "isTrigger": True, "size": size}


def station_props(name, sx):
    """Objects under the pattern root `name`, platform on side `sx`."""
    # Pigeons on the platform edge, gone once the train reaches the platform's start.
    pigeons = obj("Pigeons", [sx * 3.4, 0.8, 150],
                  children=[obj("Pigeon_%d" % i, [0, 0, i * 2.5], comps=[_box([0.22, 0.2, 0.34], [0.55, 0.57, 0.62, 1])])
                            for i in range(4)])
    scare = obj("PigeonScare", [0, 2, 125], comps=[_volume([6, 4, 2]),
                                                   {"type": "ObjectDisableHandler", "disableObject": name + "/Pigeons"}])
    # The welcome: bunting for the green and the autumn lines, lanterns for the snow line.
    bunting = obj("Bunting", [sx * 4.4, 3.2, 180], active=False,
                  children=[obj("Flag_%d" % i, [0, 0, (i - 4) * 4], comps=[_box([0.05, 0.6, 0.8], c)])
                            for i, c in enumerate([[0.9, 0.2, 0.2, 1], [0.95, 0.8, 0.2, 1], [0.2, 0.5, 0.9, 1]] * 3)])
    lanterns = obj("Lanterns", [sx * 4.4, 3.0, 180], active=False,
                   children=[obj("Lantern_%d" % i, [0, 0, (i - 3) * 6], comps=[_box([0.3, 0.4, 0.3], [1, 0.75, 0.35, 1])])
                             for i in range(7)])
    welcome = obj("WelcomeVolume", [0, 2, 140], comps=[_volume([6, 4, 2]),
                                                       {"type": "ParticleHandler",
                                                        "particleObject": [name + "/Bunting", name + "/Lanterns"]}])
    # Baked shade: the strip of ground under the platform roof, darkened by a
    # light map that comes with the piece.
    shade = obj("ShadeStrip", [sx * 6.0, 0.76, 180], comps=[_box([4, 0.02, 196], [0.58, 0.56, 0.54, 1]),
                                                              {"type": "Tiling", "LightMapIndexNumber": 0,
                                                               "LightMapOffset": [1, 1, 0, 0]}])
    baked = obj("BakedShade", comps=[{"type": "LightMapScript",
                                      "J_renderer": [{"renderer": name + "/ShadeStrip", "lightmapIndex": 0,
                                                      "lightmapOffsetScale": [1, 1, 0, 0]}],
                                      "J_Lightmap": [[0.78, 0.78, 0.84, 1]]}])
    return [pigeons, scare, bunting, lanterns, welcome, shade, baked]
