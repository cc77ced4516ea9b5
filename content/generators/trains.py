#!/usr/bin/env python3
"""Writes content/prefabs/trains/Train_0..6.json from the compact train
descriptions below. The prefabs are data and are committed; run this again
after changing a description:  python3 content/generators/trains.py

Every train: engine and coach bodies (Rigidbody + RailWheel radius 0), driven
wheel bodies under the engine (Rigidbody + RailWheel with a radius), bogies
with visible wheel sets, door leaves per compartment, lamps, camera anchors
Cam_0..Cam_5 on the engine. Front is +Z; the root stands at the engine's
centre at rail level.
"""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sceneobjects import content_path, look, obj, rgb, shape, write_json  # noqa: E402

OUT = content_path("prefabs", "trains")
FLOOR = 1.2
WIRE = 5.5            # the contact wire above the rail (TrackMesh's wireHeight)
WIRE_HALF = 0.045     # half the wire's thickness: the pan head rubs its underside
PAN_BASE = 0.33       # pantograph base frame to the top of its pan head, beyond its height
SMALL_PARTS_LOD = 90  # wheels, bogies, doors and lamps: not drawn past this distance
HEAD_LENS, TAIL_LENS = [1.0, 0.97, 0.82, 1], [0.95, 0.1, 0.05, 1]


def far(distance=SMALL_PARTS_LOD):
    """A renderer that draws its shape up to `distance` and nothing beyond:
    a wheel 90 m off is a pixel or two, yet each of its faces costs a set-up."""
    return {"type": "MeshRenderer", "mesh": "Generated", "lodDistance": distance}


def spin(radius, **kw):
    """The wheel turns as its car rolls (the game's WheelSpin)."""
    return [dict({"type": "WheelSpin", "radius": radius}, **kw)] if GAME else []


def lamp(name, pos, lens, radius=0.12, back=False):
    """A head or tail lamp: its own small mesh, named HeadLamp_* or TailLamp_*,
    its lens in HEAD_LENS or TAIL_LENS, so whatever lights lamps finds them."""
    return obj(name, pos, [far(), shape("Lamp", radius=radius, bodyColor=rgb(0.12, 0.12, 0.13), accentColor=lens)],
               rot=[0, 180, 0] if back else None)
GAME = "--no-game" not in sys.argv  # the game's own components; --no-game leaves them out (shapes and physics only)


class Train:
    def __init__(self, desc, index):
        self.s = desc
        self.i = index
        self.doors = []        # Doors records, paths
        self.lights = []
        self.wheel_bodies = []  # paths
        self.wheel_sets = []    # (bogie path, [visible wheel paths])
        self.left_points, self.right_points = [], []

    def bogie(self, car_path, name, z, radius, base=2.5, colour=None, wheel_colour=None, spokes=1):
        wheels = []
        kids = []
        for j, dz in enumerate((base / 2, -base / 2)):
            wn = "Wheel_%d" % (j + 1)
            kids.append(obj(wn, (0, radius, dz), [far(), shape("WheelSet", radius=radius, count=spokes, detail=8,
                                                               bodyColor=wheel_colour or rgb(0.3, 0.3, 0.32),
                                                               accentColor=rgb(0.78, 0.78, 0.8))] + spin(radius)))
            wheels.append("%s/%s/%s" % (car_path, name, wn))
        self.wheel_sets.append(("%s/%s" % (car_path, name), wheels))
        return obj(name, (0, 0, z), [far(), shape("Bogie", length=base, radius=radius,
                                           bodyColor=colour or rgb(0.2, 0.2, 0.22), accentColor=rgb(0.55, 0.5, 0.2))],
                   kids)

    def door_set(self, car_path, kids, z, half_width, colour, window):
        names = {}
        for side, sx in (("L", -1), ("R", 1)):
            for part, dz in (("F", 0.33), ("B", -0.33)):
                n = "Door_%s%s_%d" % (side, part, len(self.doors) + 1)
                leaf = [far(), shape("DoorLeaf", length=0.64, height=1.95, bodyColor=colour, windowColor=window,
                                     accentColor=rgb(0.2, 0.2, 0.2))]
                if GAME:
                    leaf.append({"type": "DoorSlide"})
                kids.append(obj(n, (sx * (half_width + 0.045), FLOOR + 1.0, z + dz), leaf))
                names[side + part] = "%s/%s" % (car_path, n)
            # The dark doorway the leaves uncover, just inside them.
            kids.append(obj("Doorway_%s_%d" % (side, len(self.doors) + 1), (sx * (half_width - 0.02), FLOOR + 1.0, z),
                            [dict(box((0.05, 2.05, 1.36), rgb(0.07, 0.07, 0.08)), lodDistance=SMALL_PARTS_LOD)]))
        for side, sx in (("L", -1), ("R", 1)):
            p = "DoorPoint_%s_%d" % (side, len(self.doors) + 1)
            kids.append(obj(p, (sx * (half_width + 1.6), 0.3, z)))
            (self.left_points if side == "L" else self.right_points).append("%s/%s" % (car_path, p))
        self.doors.append({"_DoorLF": names["LF"], "_DoorLB": names["LB"], "_DoorRF": names["RF"],
                           "_DoorRB": names["RB"]})

    def car(self, name, z, car, body_comps):
        """One body on the rails: shell, bogies, doors, roof gear."""
        L, w = car["length"], car.get("width", 2.9)
        kids = []
        path = name
        for extra in car.get("parts", []):
            kids.append(extra)
        bog_off = L / 2 - car.get("bogieInset", 3.4)
        r = car.get("bogieRadius", self.s.get("wheelRadius", 0.46))
        if car.get("bogies", True):
            kids.append(self.bogie(path, "Bogie_F", bog_off, r, colour=car.get("bogieColor")))
            kids.append(self.bogie(path, "Bogie_R", -bog_off, r, colour=car.get("bogieColor")))
        for dz in car.get("doors", []):
            self.door_set(path, kids, dz, w / 2, car.get("doorColor", car["body"].get("bodyColor")),
                          car["body"].get("windowColor", rgb(0.12, 0.16, 0.22)))
        for k, pz in enumerate(car.get("pantographs", [])):
            # Raised until its pan head rubs the underside of the contact wire.
            base = car["body"].get("height", 4.0) + 0.05
            kids.append(obj("Pantograph_%d" % (k + 1), (0, base, pz),
                            [shape("Pantograph", height=round(WIRE - WIRE_HALF - base - PAN_BASE, 3),
                                   bodyColor=rgb(0.25, 0.25, 0.27))]))
        body_desc = car["body"]
        cab = body_desc.get("cabEnds", 0) if body_desc.get("shape", "CarBody") == "CarBody" else 0
        for end, bit in ((1, 1), (-1, 2)):
            if cab & bit:
                kids += cab_lamps(car, end)
        if car.get("tailLamps") and not cab & 2:
            for sx in (-1, 1):
                kids.append(lamp("TailLamp_%s" % ("L" if sx < 0 else "R"), (sx * (w / 2 - 0.45), FLOOR + 0.6, -L / 2 - 0.05),
                                 TAIL_LENS, back=True))
        body = dict(car["body"])
        kids.insert(0, obj("Body", comps=[shape(body.pop("shape", "CarBody"), length=L, width=w, **body)]))
        # A soft shadow on the ballast under the car, fading out past its sides.
        kids.append(obj("ContactShadow", (0, -0.27, 0), [shape("ContactShadow", length=L - 0.6, width=w - 0.4, radius=1.1,
                                                               bodyColor=[0.02, 0.02, 0.03, 0.5])]))
        comps = body_comps + [{"type": "BoxCollider", "center": [0, 2.3, 0], "size": [w, 2.6, L]}]
        return obj(name, (0, 0, z), comps, kids)

    def build(self):
        s = self.s
        cars = s["cars"]
        children = []
        z = 0
        bodies = []
        for n, car in enumerate(cars):
            if n > 0:
                z -= cars[n - 1]["length"] / 2 + car["length"] / 2 + s.get("gap", 1.0)
            name = "Engine" if n == 0 else "Coach_%d" % n
            mass = car.get("mass", 30000)
            comps = [{"type": "Rigidbody", "mass": mass, "drag": 0, "angularDrag": 0.05,
                      "constraints": "FreezePositionY" if n == 0 else "None"},
                     {"type": "RailWheel", "radius": 0, "height": 0, "train": ""}]
            if GAME:
                # Every car crashes on an obstacle; only the engine's handler reads the
                # track's volumes (and holds the station stop the driving code checks).
                comps.append({"type": "TrainCollisionHandler", "IsEngine": n == 0})
            children.append(self.car(name, z, car, comps))
            bodies.append(name)
        # Driven wheel bodies at the engine's axles (or the steam engine's drivers).
        eng = cars[0]
        r = s.get("wheelRadius", 0.46)
        axles = s.get("drivenAxles")
        if axles is None:
            off = eng["length"] / 2 - eng.get("bogieInset", 3.4)
            axles = [off + 1.25, off - 1.25, -off + 1.25, -off - 1.25]
        for k, az in enumerate(axles):
            name = "WheelBody_%d" % (k + 1)
            comps = [{"type": "Rigidbody", "mass": s.get("wheelMass", 300), "drag": 0, "angularDrag": 0.05,
                      "maxAngularVelocity": 50},
                     {"type": "RailWheel", "radius": r, "height": r, "friction": 0.25}]
            if GAME:
                comps.append({"type": "TrainWheelsScript", "IsLeftWheel": k % 2 == 0, "f_DragSpeed": 0.5})
            children.append(obj(name, (0, r, az), comps))
            self.wheel_bodies.append(name)
        # Lamps and cab lights; camera anchors on the engine.
        L = eng["length"]
        front = L / 2
        # Lamps are objects the train switches on and off; what shows is a bright
        # lens over each head lamp and a warm glow in the cab (the engine's Light
        # is the scene's sun, not a lamp).
        body = eng["body"]
        w2 = eng.get("width", 2.9) / 2
        style, nose = body.get("noseStyle", "Flat"), body.get("frontNose", 0)
        if body.get("shape") == "SteamLoco":
            lamps = [STEAM_TOP_LAMP]
        elif style == "Pointed" and nose > 0:
            half = w2 * (1 - 0.84 * 0.75 ** 1.7)
            lamps = [(sx * (half - 0.04), FLOOR + 0.5, front - nose * 0.25) for sx in (-1, 1)]
        else:
            lw = (w2 * 0.86 if nose > 0 else w2) - 0.35
            lamps = [(sx * lw, FLOOR + (0.45 if nose > 0 else 0.55), front + 0.09) for sx in (-1, 1)]
        lamps = [(x, y, z + 0.03) for x, y, z in lamps]
        glow = [obj("Beam_%d" % (k + 1), p, [shape("Lamp", radius=0.16, bodyColor=rgb(1, 0.97, 0.75),
                                                    accentColor=rgb(1, 1, 0.9))])
                for k, p in enumerate(lamps)]
        # Off until the train switches them on (as it does at the start of a run),
        # so a parked train in the garage shows its lamps unlit.
        head = obj("HeadLight", children=glow, active=False)
        seat = s.get("seat", (-0.55, FLOOR + 1.75, front - s.get("seatBack", 1.6)))
        cab_view = cab_interior(seat, eng.get("width", 2.9), body.get("accentColor", DARK))
        # Under the cab roof: a long nose comes down low over the driver.
        cab_y = FLOOR + 2.55
        if style == "Pointed" and nose > 0:
            t = max(0.0, (seat[2] + 0.4 - (front - nose)) / nose)
            cab_y = min(cab_y, FLOOR + (body.get("height", 4.0) - FLOOR) * (1 - 0.72 * t ** 1.15) - 0.25 * t * t - 0.2)
        cab = obj("CabLight", (0, cab_y, seat[2] + 0.4),
                  [{"type": "MeshRenderer", "mesh": "Box", "size": [0.8, 0.08, 0.5], "color": rgb(1, 0.85, 0.5)}],
                  active=False)
        self.lights = ["Engine/HeadLight", "Engine/CabLight"]
        total = -z + cars[-1]["length"] / 2 + L / 2
        mid = -(total / 2 - L / 2)
        roof = max(c["body"].get("height", 4.0) for c in cars)
        anchors = [
            # The driver's view follows this point from 1 m behind it: the eye
            # is at the seat, and the point a metre ahead of it.
            ((seat[0], seat[1], seat[2] + 1), (seat[0], seat[1] - 0.25, seat[2] + 21)),
            # The follow view looks at this point from 10 m behind and 3.5 m above
            # it, turned 10 degrees off the heading: put there, the camera rides
            # high behind the cab on the right, the engine fills the lower third
            # and the view's axis comes down on the rails some 15 m ahead of
            # the nose, with the line running on to the horizon above it.
            ((1.2, roof + 1.1, front - 0.5), (1.2, roof + 1.1, front + 9.5)),
            # The bridge view: from the bank ahead and to the right, low, so the
            # whole train crosses the picture along the deck.
            ((9, 3.5, front + 22), (0, 1.6, front - total * 0.3)),
            # The full train from high on the side the platforms usually are not.
            full_view(front, mid, total),
            # The station views stand on the platform well ahead of the cab,
            # at a tall passenger's eye and past the canopy, and look back
            # along the train: the doors down the whole side, the platform
            # beside them, the canopy small in the distance (platform on the
            # left, then right).
            ((-4.2, 3.3, front + 28), (-0.9, 1.7, front - 20)),
            ((4.2, 3.3, front + 28), (0.9, 1.7, front - 20)),
        ]
        engine_kids = children[0].setdefault("children", [])
        engine_kids += [head, cab, cab_view]
        for k, (p, t) in enumerate(anchors):
            engine_kids.append(obj("Cam_%d" % k, p, rot=look(p, t)))

        root_comps = []
        if GAME:
            root_comps.append({
                "type": "TrainMovementScript",
                "_EngineRigidBody": "Engine",
                "_iConstantForMoveVelocity": s["torque"],
                "_fMaxSpeedOfTrain": s["maxSpeed"],
                "_WheelRigidBodys": self.wheel_bodies,
                "_TrainLights": self.lights,
                "_LeftSideDoorPoints": self.left_points,
                "_RightSideDoorPoints": self.right_points,
                "cameraPositions": ["Engine/Cam_%d" % k for k in range(6)],
                "_CompartmentDoors": self.doors,
                "_fDoorOpenXVal": 0.06,
                "_fDoorOpenZVal": 0.6,
                "_rigidBodiesToRemoveConsrtrain": bodies[1:],
                "enabled": False,
            })
            root_comps.append({
                "type": "CabGauges", "_Cab": "Engine/Cab", "_SpeedNeedle": "Engine/Cab/SpeedDial/Needle",
                "_ThrottleLever": "Engine/Cab/Throttle/Lever", "_BrakeLamp": "Engine/Cab/BrakeLamp",
                "fullScaleSpeed": round(s["maxSpeed"] * 1.25, -1),
            })
            root_comps.append({"type": "TrainSoundMixer"})
        root = obj("Train_%d" % self.i, comps=root_comps, children=children)
        return {"name": "Train_%d" % self.i, "root": root}

def cab_lamps(car, end):
    """Head and tail lamps on a cab end (end 1 the front, -1 the rear): where
    the body's shape leaves room for them, as the shell's builder shapes it."""
    body = car["body"]
    w2, L = car.get("width", 2.9) / 2, car["length"]
    style = body.get("noseStyle", "Flat")
    nose = body.get("frontNose", 0) if end > 0 else body.get("rearNose", 0)
    tag, back, z_end = ("F" if end > 0 else "B"), end < 0, end * L / 2
    out = []
    if style == "Pointed" and nose > 0:
        # In the nose's flanks, three quarters of the way out.
        half = w2 * (1 - 0.84 * 0.75 ** 1.7)
        z = z_end - end * nose * 0.25
        for sx, side in ((-1, "L"), (1, "R")):
            out.append(lamp("HeadLamp_%s%s" % (tag, side), (sx * (half - 0.04), FLOOR + 0.5, z), HEAD_LENS, 0.1, back))
            out.append(lamp("TailLamp_%s%s" % (tag, side), (sx * (half - 0.06), FLOOR + 0.27, z - end * 0.12), TAIL_LENS,
                            0.06, back))
        return out
    lw = (w2 * 0.86 if nose > 0 else w2) - 0.35
    y = FLOOR + (0.45 if nose > 0 else 0.55)
    z = z_end + end * 0.05
    for sx, side in ((-1, "L"), (1, "R")):
        out.append(lamp("HeadLamp_%s%s" % (tag, side), (sx * lw, y, z), HEAD_LENS, 0.14, back))
        out.append(lamp("TailLamp_%s%s" % (tag, side), (sx * (lw - 0.36), y, z), TAIL_LENS, 0.08, back))
    if nose <= 0 or style == "Flat":
        out.append(lamp("HeadLamp_%sT" % tag, (0, body.get("height", 4.0) - 0.25, z), HEAD_LENS, 0.12, back))
    return out


def box(size, colour):
    return {"type": "MeshRenderer", "mesh": "Box", "size": [round(v, 3) for v in size], "color": colour}

def full_view(front, mid, total):
    """High on the left and well out, a little ahead of the middle: far enough
    that all of the train fits the picture whatever its length."""
    back = max(24.0, total * 0.75)
    p = (-back * 0.85, back * 0.42, mid + total * 0.12)
    return (tuple(round(v, 2) for v in p), (0, 1.5, mid))

def cab_interior(seat, width, accent):
    """What the driver sees of the cab: the windscreen's frame (pillars, header
    and the sill), the desk under it with a lit speed dial, the throttle lever
    and the brake lamp. Large flat pieces at the edges of the picture, so the
    line ahead stays clear in the middle; the engine's shell is seen from inside
    and so not drawn at all (its faces point outward)."""
    sx, sy, sz = seat
    frame, desk, face = rgb(0.16, 0.17, 0.19), rgb(0.26, 0.27, 0.29), rgb(1.0, 0.95, 0.78)
    z = sz + 1.05  # the windscreen's plane
    cx = 0.0       # the cab's middle, the windscreen's centre
    half = width / 2 - 0.12
    kids = [
        obj("PillarL", (min(cx - half + 0.12, sx - 0.85), sy + 0.05, z), [box((0.42, 1.6, 0.08), frame)]),
        obj("PillarR", (cx + half - 0.12, sy + 0.05, z), [box((0.42, 1.6, 0.08), frame)]),
        obj("Mullion", (sx + 0.95, sy + 0.05, z), [box((0.1, 1.6, 0.08), frame)]),
        obj("Header", (cx, sy + 0.62, z - 0.05), [box((width - 0.2, 0.34, 0.2), frame)]),
        obj("Sill", (cx, sy - 0.36, z), [box((width - 0.2, 0.1, 0.1), frame)]),
        obj("WallL", (-half - 0.02, sy + 0.1, sz + 0.25), [box((0.06, 2.2, 1.7), desk)]),
        obj("WallR", (half + 0.02, sy + 0.1, sz + 0.25), [box((0.06, 2.2, 1.7), desk)]),
        obj("Desk", (cx, sy - 0.62, sz + 0.82), [box((width - 0.2, 0.5, 0.5), desk)]),
        obj("SpeedDial", (sx - 0.1, sy - 0.3, sz + 0.95), rot=[-20, 0, 0], children=[
            obj("Face", (0, 0, 0.01), [{"type": "MeshRenderer", "mesh": "Cylinder", "size": [0.11, 0.02, 0.11], "segments": 16, "color": face}], rot=[90, 0, 0]),
            obj("Needle", (0, 0, -0.005), children=[obj("Hand", (0, 0.022, 0), [box((0.01, 0.045, 0.01), rgb(0.9, 0.1, 0.05))])]),
        ]),
        obj("Throttle", (sx + 0.28, sy - 0.37, sz + 0.95), children=[
            obj("Slot", (0, 0.01, 0), [box((0.04, 0.02, 0.14), rgb(0.1, 0.1, 0.1))]),
            obj("Lever", (0, 0.01, 0), children=[obj("Grip", (0, 0.05, 0), [box((0.03, 0.1, 0.03), rgb(0.2, 0.75, 0.3))])]),
        ]),
        obj("BrakeLamp", (sx + 0.5, sy - 0.31, sz + 0.99), [box((0.06, 0.06, 0.02), rgb(0.32, 0.08, 0.07))]),
    ]
    # Shut until the driver's view opens it (CabGauges): nowhere else may the
    # cab's frame show through the shell, the garage's turntable included.
    return obj("Cab", children=kids, active=False)

# ---------------------------------------------------------------- liveries
WHITE = rgb(0.95, 0.95, 0.93)
GLASS = rgb(0.1, 0.14, 0.2)
GREY = rgb(0.6, 0.62, 0.64)
DARK = rgb(0.2, 0.2, 0.22)

def coach(length, body, doors, **kw):
    c = {"length": length, "body": body, "doors": doors}
    c.update(kw)
    return c

def emu_body(col, lower, band, cab=0, nose=0.0, style="Flat", roof=GREY, boxes=1, pitch=1.6, h=3.95):
    return {"bodyColor": col, "stripeColor": lower, "accentColor": band, "windowColor": GLASS, "roofColor": roof,
            "height": h, "cabEnds": cab, "frontNose": nose if cab & 1 else 0, "rearNose": nose if cab & 2 else 0,
            "noseStyle": style, "count": boxes, "windowPitch": pitch}

RED, RED_LOW = rgb(0.80, 0.10, 0.10), rgb(0.80, 0.10, 0.10)
regional = {
    "cars": [
        coach(22, emu_body(RED, RED_LOW, WHITE, 1, 2.2, "Bevel"), [6.5, -6.5], mass=26000),
        coach(22, emu_body(RED, RED_LOW, WHITE, 0, boxes=2), [6.5, -6.5], mass=24000, pantographs=[0]),
        coach(22, emu_body(RED, RED_LOW, WHITE, 2, 2.2, "Bevel"), [6.5, -6.5], mass=26000),
    ],
    "torque": 22000, "maxSpeed": 76, "wheelRadius": 0.44, "wheelMass": 400,
}

BLUE = rgb(0.10, 0.24, 0.66)
intercity = {
    "cars": [
        coach(19, emu_body(BLUE, WHITE, rgb(0.85, 0.12, 0.1), 3, 1.4, "Bevel", pitch=0, boxes=2), [],
              mass=60000, pantographs=[4.5, -4.5]),
        coach(26, emu_body(BLUE, WHITE, rgb(0.85, 0.12, 0.1), pitch=2.0, h=4.05), [11.3, -11.3], mass=40000,
              bogieInset=3.8, tailLamps=False),
        coach(26, emu_body(BLUE, WHITE, rgb(0.85, 0.12, 0.1), pitch=2.0, h=4.05), [11.3, -11.3], mass=40000,
              bogieInset=3.8),
        coach(26, emu_body(BLUE, WHITE, rgb(0.85, 0.12, 0.1), pitch=2.0, h=4.05), [11.3, -11.3], mass=40000,
              bogieInset=3.8, tailLamps=True),
    ],
    "torque": 56000, "maxSpeed": 88, "wheelRadius": 0.46, "wheelMass": 500,
}

GREEN_STEAM, BRASS, RED_STEAM = rgb(0.09, 0.30, 0.17), rgb(0.85, 0.68, 0.25), rgb(0.72, 0.09, 0.07)
MAROON, CREAM = rgb(0.45, 0.08, 0.1), rgb(0.92, 0.86, 0.7)
DRIVERS = (2.0, 0.1, -1.8)
STEAM_TOP_LAMP = (0, 3.06, 6.13)  # on the smokebox door, above its centre
CRANK = 0.3  # the side rods' crank pins, out from the drivers' axles


def steam_running_gear():
    """Three pairs of red drivers, the pony truck ahead of them, the side rods
    that couple the drivers (carried round on their cranks as they turn), and
    the head lamps on the buffer beam."""
    parts = []
    for k, z in enumerate(DRIVERS):
        rod = {}
        if k in (0, 2):
            # Driver 1 carries the left rod, driver 3 the right one: all three turn alike.
            rod = {"_CouplingRod": "Engine/SideRod_%s" % ("L" if k == 0 else "R"), "crankRadius": CRANK}
        parts.append(obj("Driver_%d" % (k + 1), (0, 0.85, z),
                         [far(), shape("WheelSet", radius=0.85, count=8, detail=14, bodyColor=RED_STEAM,
                                       accentColor=RED_STEAM)] + spin(0.85, **rod)))
    parts.append(obj("PonyWheel", (0, 0.45, 4.6), [far(), shape("WheelSet", radius=0.45, count=4, detail=10,
                                                                bodyColor=RED_STEAM, accentColor=RED_STEAM)]
                     + spin(0.45)))
    span = DRIVERS[0] - DRIVERS[-1]
    for sx, side in ((-1, "L"), (1, "R")):
        parts.append(obj("SideRod_%s" % side, (sx * 0.93, 0.85, (DRIVERS[0] + DRIVERS[-1]) / 2 + CRANK),
                         [dict(box((0.06, 0.12, span + 0.3), rgb(0.62, 0.63, 0.66)), lodDistance=SMALL_PARTS_LOD)]))
        parts.append(lamp("HeadLamp_F%s" % side, (sx * 0.95, 1.48, 6.2), HEAD_LENS, 0.12))
    parts.append(lamp("HeadLamp_FT", STEAM_TOP_LAMP, HEAD_LENS, 0.14))
    # The chimney's smoke: the puffs start at its lip.
    if GAME:
        parts.append(obj("Smoke", (0, 4.3, 5.65), [{"type": "SteamSmoke"}]))
    return parts


steam_parts = steam_running_gear()
steam = {
    "cars": [
        {"length": 12.5, "width": 2.8, "mass": 70000, "bogies": False, "parts": steam_parts,
         "body": {"shape": "SteamLoco", "radius": 0.85, "height": 4.0, "detail": 12, "bodyColor": GREEN_STEAM,
                  "stripeColor": BRASS, "accentColor": RED_STEAM, "roofColor": GREEN_STEAM, "windowColor": GLASS}},
        {"length": 7.5, "width": 2.8, "mass": 30000, "bogieInset": 1.9, "bogieRadius": 0.5,
         "body": {"shape": "Tender", "height": 3.3, "roofColor": GREEN_STEAM, "stripeColor": BRASS,
                  "accentColor": RED_STEAM}},
        coach(20, emu_body(MAROON, MAROON, CREAM, pitch=1.3, roof=rgb(0.3, 0.3, 0.32), boxes=0, h=3.9),
              [8.2, -8.2], mass=28000, doorColor=MAROON),
        coach(20, emu_body(MAROON, MAROON, CREAM, pitch=1.3, roof=rgb(0.3, 0.3, 0.32), boxes=0, h=3.9),
              [8.2, -8.2], mass=28000, doorColor=MAROON, tailLamps=True),
    ],
    "torque": 66000, "maxSpeed": 66, "wheelRadius": 0.85, "wheelMass": 900,
    "drivenAxles": [2.0, 0.1, -1.8, 4.6], "seat": (-1.25, 3.6, -4.4), "gap": 0.8,
}

DGREEN, YEL = rgb(0.12, 0.36, 0.22), rgb(0.96, 0.78, 0.1)
diesel_parts = [
    obj("Grille_%s%d" % ("L" if sx < 0 else "R", k), (sx * 1.47, 2.9, z),
        [far(), shape("Grille", length=2.6, height=1.0, count=12, bodyColor=rgb(0.1, 0.1, 0.1), accentColor=rgb(0.3, 0.3, 0.3))])
    for sx in (-1, 1) for k, z in enumerate((2.0, -1.4, -4.8))
]
# The diesel's roof, what the follow view sees most of: two radiator fans
# over the cooling group and the exhaust stack ahead of them.
diesel_parts += [
    obj("RoofFan_%d" % (k + 1), (0, 4.06, z), [{"type": "MeshRenderer", "mesh": "Cylinder", "size": [1.3, 0.12, 1.3],
                                               "segments": 10, "color": rgb(0.12, 0.12, 0.13)}])
    for k, z in enumerate((3.2, 5.4))
] + [
    obj("Exhaust", (0.45, 4.2, -1.9), [{"type": "MeshRenderer", "mesh": "Cylinder", "size": [0.36, 0.4, 0.36],
                                      "segments": 8, "color": rgb(0.08, 0.08, 0.08)}]),
]
diesel = {
    "cars": [
        {"length": 20, "width": 2.95, "mass": 80000, "parts": diesel_parts, "pantographs": [],
         "body": emu_body(DGREEN, YEL, YEL, 1, 0.0, "Flat", pitch=0, boxes=1, roof=rgb(0.3, 0.32, 0.3), h=4.0)},
        coach(23, emu_body(DGREEN, rgb(0.9, 0.88, 0.8), YEL, pitch=1.8, h=4.0), [9.4, -9.4], mass=34000),
        coach(23, emu_body(DGREEN, rgb(0.9, 0.88, 0.8), YEL, pitch=1.8, h=4.0), [9.4, -9.4], mass=34000),
        coach(23, emu_body(DGREEN, rgb(0.9, 0.88, 0.8), YEL, pitch=1.8, h=4.0), [9.4, -9.4], mass=34000,
              tailLamps=True),
    ],
    "torque": 46000, "maxSpeed": 70, "wheelRadius": 0.5, "wheelMass": 600,
}

HS_WHITE, HS_RED, HS_GREY = rgb(0.96, 0.96, 0.96), rgb(0.82, 0.08, 0.12), rgb(0.45, 0.47, 0.5)
def hs_body(cab, nose):
    b = emu_body(HS_WHITE, HS_GREY, HS_RED, cab, nose, "Pointed", roof=rgb(0.85, 0.86, 0.88), boxes=1,
                 pitch=1.4 if cab == 0 else 0, h=3.85)
    return b
highspeed = {
    "cars": [
        coach(24, hs_body(1, 8.0), [], mass=55000, pantographs=[-6], bogieInset=8.6),
        coach(25, hs_body(0, 0), [10.5, -10.5], mass=36000),
        coach(25, hs_body(0, 0), [10.5, -10.5], mass=36000),
        coach(24, hs_body(2, 8.0), [], mass=55000, pantographs=[6], bogieInset=8.6),
    ],
    "torque": 52000, "maxSpeed": 90, "wheelRadius": 0.46, "wheelMass": 500, "seatBack": 6.2,
}

CYEL, CBLUE = rgb(0.98, 0.80, 0.08), rgb(0.12, 0.3, 0.72)
def c_body(cab):
    return emu_body(CYEL, rgb(0.3, 0.3, 0.33), CBLUE, cab, 0.5 if cab else 0, "Flat", boxes=2, pitch=1.5, h=3.9)
commuter = {
    "cars": [
        coach(20, c_body(1), [6.2, 0, -6.2], mass=22000),
        coach(20, c_body(0), [6.2, 0, -6.2], mass=21000, pantographs=[-3]),
        coach(20, c_body(2), [6.2, 0, -6.2], mass=22000),
    ],
    "torque": 20000, "maxSpeed": 62, "wheelRadius": 0.42, "wheelMass": 400,
}

HGREEN, HBROWN = rgb(0.16, 0.42, 0.3), rgb(0.42, 0.26, 0.14)
heritage = {
    "cars": [
        {"length": 16, "width": 2.9, "mass": 70000, "pantographs": [3.6, -3.6], "bogieColor": rgb(0.3, 0.15, 0.1),
         "body": emu_body(HGREEN, HGREEN, rgb(0.9, 0.82, 0.4), 3, 0.9, "Bevel", pitch=0, boxes=2,
                          roof=rgb(0.7, 0.72, 0.74), h=3.9)},
        coach(20, emu_body(HBROWN, HBROWN, CREAM, pitch=1.2, roof=rgb(0.35, 0.35, 0.36), boxes=0, h=3.85),
              [8.3, -8.3], mass=30000, doorColor=HBROWN),
        coach(20, emu_body(HBROWN, HBROWN, CREAM, pitch=1.2, roof=rgb(0.35, 0.35, 0.36), boxes=0, h=3.85),
              [8.3, -8.3], mass=30000, doorColor=HBROWN, tailLamps=True),
    ],
    "torque": 34000, "maxSpeed": 68, "wheelRadius": 0.5, "wheelMass": 600, "seatBack": 1.2,
}

TRAINS = [regional, intercity, steam, diesel, highspeed, commuter, heritage]

def main():
    os.makedirs(OUT, exist_ok=True)
    for i, desc in enumerate(TRAINS):
        data = Train(desc, i).build()
        write_json(os.path.join(OUT, "Train_%d.json" % i), data)

if __name__ == "__main__":
    main()
