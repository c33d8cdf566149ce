"""Looks the scene tools give to the objects they make, shared so every scene dresses a ramp,
a barrier or a finish the same way.

    import dressing
    dressing.fit(piece, "Ramp")     # the piece's drawn box becomes the model's Ramp, fitted to it

A fitted model is made 1 m each way about its origin (tools/make_models.py) and drawn by a child
scaled to the box, so the object keeps its collider, its size and everything physics reads: only
what is drawn changes."""

TRACK_MODEL = "models/track"


def look(name, node, material, model=TRACK_MODEL, position=None, rotation=None, scale=None):
    """A collider-less object drawing `node` of `model`."""
    o = {"name": name}
    if position is not None:
        o["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = [round(v, 4) for v in scale]
    o["components"] = [{"class": "MeshFilter", "fields": {"model": model, "modelNode": node}},
                       {"class": "Renderer", "fields": {"material": material}}]
    return o


def fit(o, node, model=TRACK_MODEL):
    """Replaces the box object `o` draws with `node` of `model` scaled to that box, on a child named
    after it ("... Look"); the node's parts in "Paint" keep the box's material."""
    drawn = next(c for c in o["components"] if c["class"] == "MeshFilter")
    renderer = next(c for c in o["components"] if c["class"] == "Renderer")
    o["components"] = [c for c in o["components"] if c is not drawn and c is not renderer]
    o.setdefault("children", []).append(look(o["name"] + " Look", node, renderer["fields"]["material"], model,
                                             scale=drawn["fields"]["size"]))
    return o
