"""Writes Tiled JSON maps (world units in, map pixels out: 32 px per unit, y down)."""
import json

PPU = 32


class Ref:
    def __init__(self, obj):
        self.obj = obj


def px(v):
    r = round(v * PPU, 3)
    return int(r) if float(r).is_integer() else r


class Map:
    LAYERS = ["Ground", "Hazards", "Elements", "Pickups", "Markers", "Characters"]

    def __init__(self, width, height=14, **props):
        self.width, self.height = width, height
        self.props = props
        self.layers = {n: [] for n in self.LAYERS}
        self.next_id = 1

    def add(self, layer, type_, name, x, y, w=0.0, h=0.0, point=False, polygon=None, **props):
        o = {"id": self.next_id, "name": name, "type": type_, "x": px(x), "y": px(y),
             "width": px(w), "height": px(h), "rotation": 0, "visible": True}
        self.next_id += 1
        if point:
            o["point"] = True
        if polygon:
            o["polygon"] = [{"x": px(a), "y": px(b)} for a, b in polygon]
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        self.layers[layer].append(o)
        return o

    # --- shorthands (x, y: top-left corner in units; y grows downward) ---
    def ground(self, name, x, y, w, h, **p):
        return self.add("Ground", "Ground", name, x, y, w, h, **p)

    def snow(self, name, x, y, w, h=0.25):
        return self.add("Ground", "Snow", name, x, y, w, h)

    def pool(self, kind, name, x, floor_y, w, depth=0.5):
        return self.add("Hazards", kind, name, x, floor_y - depth, w, depth)

    def point(self, layer, type_, name, x, y, **p):
        return self.add(layer, type_, name, x, y, point=True, **p)

    def rect_centered(self, layer, type_, name, cx, cy, w, h, **p):
        return self.add(layer, type_, name, cx - w / 2, cy - h / 2, w, h, **p)

    def write(self, path):
        layers = []
        lid = 1
        for n in self.LAYERS:
            layers.append({"id": lid, "name": n, "type": "objectgroup", "visible": True,
                           "opacity": 1, "x": 0, "y": 0, "draworder": "topdown",
                           "objects": self.layers[n]})
            lid += 1
        props = [prop("pixelsPerUnit", PPU)] + [prop(k, v) for k, v in self.props.items()]
        m = {"type": "map", "version": "1.10", "tiledversion": "1.10.2",
             "orientation": "orthogonal", "renderorder": "right-down",
             "width": int(self.width), "height": int(self.height),
             "tilewidth": PPU, "tileheight": PPU, "infinite": False,
             "nextlayerid": lid, "nextobjectid": self.next_id,
             "properties": props, "tilesets": [], "layers": layers}
        with open(path, "w") as f:
            json.dump(m, f, indent=1)
            f.write("\n")


def prop(k, v):
    if isinstance(v, Ref):
        return {"name": k, "type": "object", "value": v.obj["id"]}
    if isinstance(v, bool):
        return {"name": k, "type": "bool", "value": v}
    if isinstance(v, int):
        return {"name": k, "type": "int", "value": v}
    if isinstance(v, float):
        return {"name": k, "type": "float", "value": v}
    return {"name": k, "type": "string", "value": v}
