"""Small builders for model data: parts as plain dicts, written out as JSON by author.py."""

import copy


def part(name, shape=None, size=None, offset=None, pivot=None, rotation=None, color=None, children=None, **more):
    p = {"name": name}
    if shape:
        p["shape"] = shape
    for key, value in (("size", size), ("offset", offset), ("pivot", pivot), ("rotation", rotation),
                       ("color", color)):
        if value is not None:
            p[key] = value
    p.update(more)
    if children is not None:
        p["children"] = children
    return p


def box(name, size, at, color, **more):
    """A part without a pivot of its own: the shape's centre at `at` in its parent's frame."""
    return part(name, size=size, pivot=at, color=color, **more)


def _round(v):
    return round(v, 4)


def scaled(model, k):
    """The model k times as large (sizes, offsets, pivots, points, shadow)."""
    m = copy.deepcopy(model)

    def walk(p):
        for key in ("size", "offset", "pivot"):
            if key in p:
                p[key] = [_round(x * k) for x in p[key]]
        if "points" in p:
            p["points"] = [[_round(x * k) for x in pt] for pt in p["points"]]
        for c in p.get("children", []):
            walk(c)

    for p in m["parts"]:
        walk(p)
    if "shadow" in m:
        m["shadow"] = _round(m["shadow"] * k)
    return m


def rounded(v):
    if isinstance(v, float):
        return _round(v)
    if isinstance(v, list):
        return [rounded(x) for x in v]
    if isinstance(v, dict):
        return {k: rounded(x) for k, x in v.items()}
    return v
