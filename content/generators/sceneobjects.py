"""One scene object as the content files write it; shared by the generators."""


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
