"""The life beside the line, for the line generators to place: stations with
shelters, name boards, a signal box and a crowd that boards the train;
villages of cottages, farms with barns, a town of terraces, flats and a
church; woods of mixed trees in clumps, hedges round fields; and the
lineside's own furniture (mileposts, speed boards, relay cabinets). Nothing
here writes a file.

Every board stands on its posts (SignText builds them with the board) and
every building stands on the ground it is given. Colours come from a
random.Random seeded per call, so the output is the same on every run.
Small things (people, benches, boards, cabinets) go on DETAIL_LAYER, which
the driving cameras stop drawing at 200 m; villages and woods are a few
dozen triangles a building or tree and are drawn as far as the fog allows.

    from life import station_life, village, wood
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sceneobjects import obj  # noqa: E402

DETAIL_LAYER = 9

# The ground's rise over the level land under (x, z), or the lowest under a
# footprint r across: the line generator that lays a relief sets it, so what
# stands beyond the level band stands on its slope. None: level everywhere.
LIFT = None


def _lift(x, z, r=0.0):
    return round(LIFT(x, z, r), 3) if LIFT else 0.0

WALLS = [[0.93, 0.9, 0.82, 1], [0.86, 0.78, 0.62, 1], [0.78, 0.5, 0.38, 1], [0.95, 0.93, 0.9, 1],
         [0.72, 0.62, 0.5, 1], [0.9, 0.84, 0.7, 1], [0.68, 0.42, 0.32, 1]]
ROOFS = [[0.55, 0.22, 0.18, 1], [0.35, 0.36, 0.42, 1], [0.45, 0.28, 0.2, 1], [0.28, 0.3, 0.34, 1],
         [0.62, 0.32, 0.22, 1]]
DOORS = [[0.3, 0.18, 0.1, 1], [0.15, 0.3, 0.5, 1], [0.5, 0.12, 0.12, 1], [0.15, 0.4, 0.25, 1]]
GLASS = [0.14, 0.18, 0.24, 1]
BRICK = [0.6, 0.32, 0.24, 1]
LEAVES = [0.26, 0.5, 0.22, 1]
NEEDLES = [0.13, 0.33, 0.2, 1]
BARK = [0.38, 0.26, 0.16, 1]


def _o(name, pos=None, rot=None, comps=None, children=None, layer=None):
    return obj(name, pos, comps, children, rot=[round(v, 3) for v in rot] if rot and any(rot) else None, layer=layer)


def _shape(kind, **kw):
    c = {"type": "ShapeBuilder", "shape": kind}
    c.update({k: (round(v, 3) if isinstance(v, float) else v) for k, v in kw.items()})
    return c


def facing(x):
    """The yaw that turns a building's front (+X) towards the line at x = 0."""
    return 180 if x > 0 else 0


def sign(name, pos, text, yaw=0, letter=0.4, post=2.0, posts=2, board=(0.1, 0.25, 0.6, 1),
         letters=(1, 1, 1, 1), layer=DETAIL_LAYER):
    """A board with words on it standing on its posts; its front faces -Z before `yaw`."""
    return _o(name, pos, [0, yaw, 0], [{"type": "SignText", "text": text, "letterHeight": letter, "postHeight": post,
                                        "posts": posts, "boardColor": list(board), "letterColor": list(letters)}],
              layer=layer)


def speed_board(name, pos, limit, yaw=0):
    """The limit that starts here, black on white, on one post facing the coming train."""
    return sign(name, pos, str(limit), yaw, letter=0.42, post=2.2, posts=1, board=(0.97, 0.97, 0.95, 1),
                letters=(0.08, 0.08, 0.1, 1))


def milepost(name, pos, number, yaw=0):
    """A short post with the distance along the line, white on black."""
    return sign(name, pos, str(number), yaw, letter=0.22, post=0.9, posts=1, board=(0.1, 0.1, 0.12, 1),
                letters=(0.95, 0.95, 0.9, 1))


def relay_cabinet(name, pos, yaw=0, length=1.6):
    return _o(name, pos, [0, yaw, 0], [_shape("RelayCabinet", length=length, height=1.4,
                                               bodyColor=[0.55, 0.58, 0.56, 1])], layer=DETAIL_LAYER)


def lineside(prefix, length=300.0, x=-3.4, every=100, cabinets=(), y=0.0):
    """Mileposts every `every` metres on the side away from the masts, and a
    relay cabinet at each (x, z) given (beside a signal or a junction)."""
    out = [milepost("%sMilepost_%d" % (prefix, k), (x, y - 0.45 + _lift(x, z), z), k, 0)
           for k, z in enumerate(range(every, int(length), every), start=1)]
    out += [relay_cabinet("%sRelayCabinet_%d" % (prefix, k), (cx, y - 0.45 + _lift(cx, cz), cz), 0) for k, (cx, cz) in enumerate(cabinets)]
    return out


def fence(name, x, z0, z1, colour=(0.45, 0.36, 0.26, 1)):
    """A post-and-rail fence along the line at `x`, from z0 to z1, its posts on the ground."""
    mid = (z0 + z1) / 2
    return _o(name, (x, -0.45 + _lift(x, mid), mid), comps=[_shape("Fence", length=round(z1 - z0, 2), height=1.2,
                                                                     bodyColor=list(colour))], layer=DETAIL_LAYER)


def station_life(name, station_name, sx, platform_top, z_mid, length, seed, crowd=10, signal_box=True, line_x=0.0, ground=-0.45,
                 crowd_shift=0.0):
    """What stands on and by a platform on side `sx` (-1 left of the line, 1
    right) whose edge is 1.75 m from the line and whose top is at
    `platform_top`: shelters at both ends, benches, name boards along the
    back, across the platform and at both ends, the waiting crowd, and a
    signal box across the line beyond the platform's end."""
    rnd = random.Random(seed)
    turn = 0 if sx < 0 else 180  # a shelter's open side, a crowd's edge, face the line
    y = platform_top
    half = length / 2
    out = []
    for k, dz in enumerate((-half + 18, half - 18)):
        out.append(_o("Shelter_%d" % k, (line_x + sx * 7.4, y, z_mid + dz), [0, turn, 0],
                      [_shape("Shelter", length=6, width=2.0, height=2.6, bodyColor=[0.3, 0.36, 0.5, 1],
                              windowColor=[0.62, 0.74, 0.8, 1], roofColor=[0.25, 0.27, 0.3, 1],
                              accentColor=[0.25, 0.27, 0.3, 1], stripeColor=[0.55, 0.35, 0.2, 1])],
                      layer=DETAIL_LAYER))
    for k, dz in enumerate((-half + 34, half - 34)):
        out.append(_o("Bench_%d" % k, (line_x + sx * 7.6, y, z_mid + dz), [0, turn, 0],
                      [_shape("Bench", length=1.8, bodyColor=[0.55, 0.35, 0.2, 1], accentColor=[0.2, 0.2, 0.22, 1])],
                      layer=DETAIL_LAYER))
    # Along the back, read from the train; at each end, read by a train running in.
    for k, dz in enumerate((-half * 0.45, half * 0.45)):
        out.append(sign("NameBoard_%d" % k, (line_x + sx * 8.2, y, z_mid + dz), station_name, 90, letter=0.45, post=2.0))
    for k, dz in enumerate((-half + 3, half - 3)):
        out.append(sign("EndBoard_%d" % k, (line_x + sx * 7.2, y, z_mid + dz), station_name, 0, letter=0.32, post=2.3))
    # Across the platform, clear of the canopy: read from the cab as the train runs in.
    for k, dz in enumerate((-half * 0.4, half * 0.5)):
        out.append(sign("CrossBoard_%d" % k, (line_x + sx * 6.9, y, z_mid + dz), station_name, 0, letter=0.42, post=2.2))
    # The crowd waits in the open strip along the edge, in sight of the
    # train's doors and the station view, over the half of the platform a
    # train of any length stands beside when it stops early in the zone.
    out.append(_o("Crowd", (line_x + sx * 1.75, y, z_mid + crowd_shift), [0, turn, 0],
                  [{"type": "PlatformCrowd", "count": crowd, "length": round(length * 0.5, 1), "depth": 1.6,
                    "edgeGap": 0.9}], layer=DETAIL_LAYER))
    if signal_box:
        bx = -sx * 8.5
        out.append(_o("SignalBox", (line_x + bx, ground + _lift(line_x + bx, z_mid + half + 12, 3.5), z_mid + half + 12), [0, facing(bx), 0],
                      [_shape("SignalBox", width=4, length=6, height=2.8, bodyColor=[0.9, 0.86, 0.74, 1],
                              stripeColor=BRICK, roofColor=rnd.choice(ROOFS), windowColor=GLASS,
                              accentColor=[0.2, 0.32, 0.22, 1])]))
        out.append(relay_cabinet("RelayCabinet", (line_x - sx * 4.2, ground + _lift(line_x - sx * 4.2, z_mid + half + 4), z_mid + half + 4)))
    return out


def _house(kind, name, pos, yaw, rnd, **size):
    wall = rnd.choice(WALLS)
    return _o(name, pos, [0, yaw, 0], [_shape(kind, bodyColor=wall, stripeColor=rnd.choice(WALLS if kind == "Terrace" else [BRICK]),
                                              roofColor=rnd.choice(ROOFS), windowColor=GLASS, accentColor=rnd.choice(DOORS),
                                              seed=rnd.randint(0, 99), **size)])


def village(prefix, side, z0, seed, houses=5, x0=22.0, ground=-0.45):
    """A few cottages and a farmhouse with its barn on side `side`, from z0 on,
    between x0 and x0 + 18 m from the line, facing it."""
    rnd = random.Random(seed)
    out = []
    z = z0
    for k in range(houses):
        x = side * (x0 + rnd.uniform(0, 14))
        farm = k == houses // 2
        if farm:
            out.append(_house("Cottage", "%sFarmhouse" % prefix, (x, ground + _lift(x, z, 6), z), facing(x), rnd, count=2, width=8, length=11, height=5.6))
            bx = x + side * 16
            out.append(_house("Barn", "%sBarn" % prefix, (bx, ground + _lift(bx, z + 4, 9), z + 4), facing(bx) + 90, rnd, width=10, length=18, height=4.5))
            out[-1]["components"][0]["bodyColor"] = rnd.choice([[0.62, 0.16, 0.12, 1], [0.45, 0.3, 0.2, 1]])
            z += 24
        else:
            out.append(_house("Cottage", "%sCottage_%d" % (prefix, k), (x, ground + _lift(x, z, 5), z), facing(x) + rnd.choice([0, 0, 15, -15]), rnd,
                              count=1 + (rnd.random() < 0.4), width=round(rnd.uniform(6, 8), 1), length=round(rnd.uniform(7, 10), 1),
                              height=3.0))
            z += rnd.uniform(14, 20)
    return out


def town(prefix, side, z0, z1, seed, x0=20.0, ground=-0.45, church=True, flats=True):
    """A town on side `side`: a street of terraces facing the line from x0, a
    second street of flats and shops behind it, a church at one end, and
    the streets' asphalt between them."""
    rnd = random.Random(seed)
    out = []
    street_x = side * (x0 + 11)
    out.append(_o("%sStreet" % prefix, (street_x, ground + 0.03 + _lift(street_x, (z0 + z1) / 2, 3), (z0 + z1) / 2),
                  comps=[{"type": "MeshRenderer", "mesh": "Box", "size": [6, 0.05, round(z1 - z0, 1)],
                          "color": [0.3, 0.3, 0.32, 1]}]))
    z = z0
    k = 0
    while z < z1 - 20:
        units = rnd.choice([3, 4, 4, 5])
        length = units * 5.5
        x = side * (x0 + 4.5)
        out.append(_house("Terrace", "%sTerrace_%d" % (prefix, k), (x, ground + _lift(x, z + length / 2, length / 2), z + length / 2), facing(x), rnd,
                          count=units, width=8, length=length, height=rnd.choice([5.5, 6.0, 6.5])))
        z += length + rnd.uniform(5, 9)
        k += 1
    z = z0 + 6
    k = 0
    while flats and z < z1 - 24:
        x = side * (x0 + 22)
        if church and k == 1:
            out.append(_o("%sChurch" % prefix, (x - side * 2, ground + _lift(x - side * 2, z + 14, 11), z + 14), [0, facing(x), 0],
                          [_shape("Church", width=9, length=22, height=7, bodyColor=[0.82, 0.78, 0.7, 1],
                                  stripeColor=[0.74, 0.7, 0.62, 1], roofColor=[0.3, 0.32, 0.38, 1], windowColor=GLASS,
                                  accentColor=[0.35, 0.2, 0.12, 1])]))
            z += 34
        else:
            floors = rnd.choice([3, 4, 5])
            out.append(_house("Flats", "%sFlats_%d" % (prefix, k), (x, ground + _lift(x, z + 10, 10), z + 10), facing(x), rnd,
                              count=floors, width=11, length=20, height=3))
            z += 26
        k += 1
    return out


def wood(prefix, side, z0, z1, seed, x0=14.0, x1=60.0, clumps=8, mix=2, tall=10.0, y=-0.45, leaves=LEAVES, needles=NEEDLES,
         trees=(6, 10)):
    """Clumps of trees (between trees[0] and trees[1] each) between x0 and
    x1 on side `side`, from z0 to z1."""
    rnd = random.Random(seed)
    out = []
    for k in range(clumps):
        z = z0 + (z1 - z0) * (k + rnd.uniform(0.15, 0.85)) / clumps
        r = rnd.uniform(5, 9)
        x = side * rnd.uniform(x0 + r, max(x0 + r, x1 - r))
        out.append(_o("%sWood_%d" % (prefix, k), (x, y + _lift(x, z), z), [0, rnd.randint(0, 359), 0],
                      [_shape("TreeClump", count=rnd.randint(*trees), radius=round(r, 1), height=round(tall * rnd.uniform(0.85, 1.15), 1),
                              detail=mix, seed=rnd.randint(0, 97), bodyColor=list(leaves), stripeColor=list(needles),
                              accentColor=BARK)]))
    return out


def hedges(prefix, x, z, w, d, y=-0.45, gap_side=None):
    """Hedges round a field `w` by `d` centred at (x, z), but on the side
    towards the line (a gate's gap there would face the train)."""
    out = []
    toward = -1 if x > 0 else 1
    far_x = x - toward * w / 2
    out.append(_o("%sHedge_0" % prefix, (far_x, y + _lift(far_x, z), z), comps=[_shape("Hedge", length=d, width=1.0, height=1.4, seed=abs(int(x + z)) % 13,
                                                                    bodyColor=[0.22, 0.42, 0.18, 1])]))
    for k, end in enumerate((-1, 1)):
        out.append(_o("%sHedge_%d" % (prefix, k + 1), (x, y + _lift(x, z + end * d / 2), z + end * d / 2), [0, 90, 0],
                      [_shape("Hedge", length=w, width=1.0, height=1.3, seed=abs(int(x - z + k)) % 13,
                              bodyColor=[0.24, 0.44, 0.2, 1])]))
    return out
