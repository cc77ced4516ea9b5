"""The ground's relief, for the line generators: the TerrainMesh component a
stretch carries, and the height of its mesh under any point, so every tree,
house, field and sign can be set on the ground instead of on a flat plane.

This mirrors engine/render/shapes/TerrainShapes.cpp line for line (the same
height function, the same grid, the same split of each grid cell into two
triangles): the C++ content test checks every placed object against the mesh
the game builds, so the two cannot drift apart unnoticed.

    from terrain import Terrain, feature
    t = Terrain(corridor=4.5, hills=12, features=[feature("Valley", 100, 200, 45, 7)])
    y = GROUND_Y + t.ground(x, z)      # the foot of whatever stands at (x, z)
    scen.append(t.object("Ground", (0, GROUND_Y, 0)))
"""
import bisect
import math

COLUMN_OFFSETS = [8, 16, 28, 44, 64, 90, 125, 165, 210, 270, 340, 430, 550, 700, 900, 1200]
KINDS = ["Valley", "Mountain", "Sea", "Level", "Rise", "Mound"]
LEVEL_EDGE = 1.5  # a level band's ramp along the line's bed


def feature(kind, frm, to, ramp, height, side=1, width=0):
    assert kind in KINDS, kind
    return {"kind": kind, "from": frm, "to": to, "ramp": ramp, "height": height, "side": side, "width": width}


def _smooth(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


def _between(a, b, v):
    if b > a:
        return _smooth((v - a) / (b - a))
    return 1.0 if v >= b else 0.0


def _fade(f, z, linear):
    r = max(f["ramp"], 0.01)
    t = 1.0
    if z < f["from"]:
        t = 1 - (f["from"] - z) / r
    if z > f["to"]:
        t = 1 - (z - f["to"]) / r
    t = min(max(t, 0.0), 1.0)
    return t if linear else _smooth(t)


def _edge_rise(d):
    return 6 * _between(90, 170, d) + max(0.0, d - 170) * 0.04


def _rolling(x, z, seed):
    return (0.55 + 0.3 * math.sin(0.021 * x + 1.7 * seed) * math.sin(0.017 * z + 2.3 * seed)
            + 0.15 * math.sin(0.043 * x + 0.031 * z + 0.9 * seed))


class Terrain:
    """One strip of ground laid along +Z from its object, `length` metres."""

    def __init__(self, length=300.0, left=200.0, right=200.0, corridor=4.5, bank_run=1.5, flat_left=60.0,
                 flat_right=60.0, hills=0.0, seed=0.0, shift=None, features=(), row_spacing=15.0, colours=None):
        self.length, self.left, self.right = float(length), float(left), float(right)
        self.corridor, self.bank_run = float(corridor), float(bank_run)
        self.flat_left, self.flat_right = float(flat_left), float(flat_right)
        self.hills, self.seed = float(hills), float(seed)
        self.shift = shift  # (from, to, offset): the line's S-curve sideways
        self.features = list(features)
        self.row_spacing = float(row_spacing)
        self.colours = colours or {}
        self._rows = self._make_rows()
        self._cols = self._make_columns()

    # ---- the height function -------------------------------------------
    def centre_x(self, z):
        if not self.shift or not self.shift[1] > self.shift[0]:
            return 0.0
        a, b, off = self.shift
        t = min(max((z - a) / (b - a), 0.0), 1.0)
        s = 2 * t * t if t < 0.5 else 1 - 2 * (1 - t) * (1 - t)
        return off * s

    def height(self, x, z):
        u = x - self.centre_x(z)
        d = abs(u)
        flat = self.flat_left if u < 0 else self.flat_right
        ends = _between(0, 60, z) * _between(0, 60, self.length - z)
        land = _edge_rise(d) + self.hills * ends * _between(flat, flat + 50, d) * _rolling(x, z, self.seed)
        line = 0.0
        steep = 0.0
        for f in self.features:
            k = f["kind"]
            if k == "Mound":
                land += f["height"] * _fade(f, z, False)
            elif k == "Mountain":
                m = _fade(f, z, False)
                land += f["height"] * m * (0.85 + 0.15 * math.sin(0.05 * x + self.seed))
                steep = max(steep, m)
            elif k == "Valley":
                land -= f["height"] * _fade(f, z, False)
                if f["from"] <= z <= f["to"]:
                    line -= f["height"]
            elif k == "Rise":
                line += f["height"] * _fade(f, z, True)
        for f in self.features:
            if f["kind"] == "Sea":
                a = _fade(f, z, False) * _between(f["width"], f["width"] + max(f["ramp"], 1.0), u * f["side"])
                land = land * (1 - a) - f["height"] * a
        for f in self.features:
            if f["kind"] == "Level":
                land += (f["height"] - land) * _fade(f, z, False)
                edge = dict(f, ramp=min(f["ramp"], LEVEL_EDGE))
                line += (f["height"] - line) * _fade(edge, z, False)
        if d <= self.corridor:
            return line
        rise = land - line
        width = max(self.bank_run, 0.05) * (1 - 0.95 * steep * steep) * abs(rise)
        t = 1.0 if width < 1e-3 else min(max((d - self.corridor) / width, 0.0), 1.0)
        return line + rise * t

    # ---- the grid the mesh is built on ----------------------------------
    def _make_columns(self):
        c = max(self.corridor, 0.0)
        out = set()
        for side in (-1, 1):
            extent = max(self.left if side < 0 else self.right, c + 3)
            offs = [c, c + 0.6, c + 2] + [o for o in COLUMN_OFFSETS if c + 2.5 < o < extent - 5] + [extent]
            out.update(side * o for o in offs)
        cols = sorted(out)
        # A column level with its neighbours in every row is dropped, as the mesh drops it.
        h = [[self.height(self.centre_x(z) + u, z) for u in cols] for z in self._rows]
        kept, last = [cols[0]], 0
        for j in range(1, len(cols) - 1):
            if all(abs(r[j] - r[last]) < 1e-4 and abs(r[j + 1] - r[j]) < 1e-4 for r in h):
                continue
            kept.append(cols[j])
            last = j
        kept.append(cols[-1])
        return kept

    def _make_rows(self):
        length = min(max(self.length, 1.0), 20000.0)
        step = min(max(self.row_spacing, 2.0), 200.0)
        rows = []
        k = 0
        while k * step < length:
            rows.append(k * step)
            k += 1
        rows.append(length)
        for f in self.features:
            rows += [f["from"] - f["ramp"], f["from"], f["to"], f["to"] + f["ramp"]]
            if f["kind"] == "Valley":
                rows += [f["from"] - 0.25, f["to"] + 0.25]
            if f["kind"] == "Level":
                rows += [f["from"] - min(f["ramp"], LEVEL_EDGE), f["to"] + min(f["ramp"], LEVEL_EDGE)]
        out = []
        for z in sorted(rows):
            if z < 0 or z > length:
                continue
            if out and z - out[-1] < 0.1:
                continue
            out.append(z)
        return out

    def ground(self, x, z):
        """The mesh's height under (x, z): what an object standing there stands on."""
        rows, cols = self._rows, self._cols
        i = min(max(bisect.bisect_right(rows, z) - 1, 0), len(rows) - 2)
        z0, z1 = rows[i], rows[i + 1]
        t = min(max((z - z0) / (z1 - z0), 0.0), 1.0)
        c0, c1 = self.centre_x(z0), self.centre_x(z1)
        u = x - (c0 + (c1 - c0) * t)
        j = min(max(bisect.bisect_right(cols, u) - 1, 0), len(cols) - 2)
        s = min(max((u - cols[j]) / (cols[j + 1] - cols[j]), 0.0), 1.0)
        a, b = self.height(c0 + cols[j], z0), self.height(c0 + cols[j + 1], z0)
        c, d = self.height(c1 + cols[j + 1], z1), self.height(c1 + cols[j], z1)
        if s >= t:
            return a + (b - a) * (s - t) + (c - a) * t
        return a + (c - a) * s + (d - a) * (t - s)

    def lowest(self, x, z, half_x, half_z):
        """The lowest ground under a footprint: where something wide must reach down to."""
        return min(self.ground(x + dx, z + dz) for dx in (-half_x, 0, half_x) for dz in (-half_z, 0, half_z))

    # ---- the component --------------------------------------------------
    def component(self):
        c = {"type": "TerrainMesh", "length": self.length, "left": self.left, "right": self.right,
             "corridor": self.corridor, "flatLeft": self.flat_left, "flatRight": self.flat_right}
        if self.bank_run != 1.5:
            c["bankRun"] = self.bank_run
        if self.hills:
            c["hills"] = self.hills
        if self.seed:
            c["seed"] = self.seed
        if self.shift:
            c["shiftFrom"], c["shiftTo"], c["shiftOffset"] = self.shift
        if self.features:
            c["features"] = self.features
        if self.row_spacing != 15:
            c["rowSpacing"] = self.row_spacing
        c.update(self.colours)
        return c
