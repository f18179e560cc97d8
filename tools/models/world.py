"""Chests, the run's track pieces and the arena's pieces, in world units.

Track pieces are 18 long along z and centred on their origin; the road is 10 wide. The run's camera
looks from the +x side, so tall dressing stands on the far (-x) side and only low kerbs and bushes on
the near side, where they would hide the hero.
"""

from common import box, part, scaled

# ---------------------------------------------------------------------------------------------- chests

KINDS = {
    # kind: (body, lid, emblem builder)
    "weapon": ("#9a6536", "#86552b"),
    "ammo": ("#5f6e3a", "#515e31"),
    "medicine": ("#f0efe9", "#dcdad2"),
    "armour": ("#4f6f8f", "#43607d"),
}
TRIM = {1: "#3d3a38", 2: "#c7ccd2", 3: "#e8b83a"}


def emblem(kind, trim, tag):
    """The kind's sign, drawn in a face's plane: x right, y up, +z out of the face."""
    if kind == "weapon":
        return [box("barrel" + tag, [0.56, 0.1, 0.03], [0.06, 0.07, 0], "#2c2f33"),
                box("grip" + tag, [0.12, 0.24, 0.03], [-0.14, -0.07, 0], "#2c2f33", rotation=[0, 0, -15])]
    if kind == "ammo":
        out = []
        for i in range(3):
            out.append(box("round%d%s" % (i, tag), [0.11, 0.28, 0.03], [-0.17 + 0.17 * i, -0.04, 0], "#e0b040"))
            out.append(box("tip%d%s" % (i, tag), [0.07, 0.08, 0.03], [-0.17 + 0.17 * i, 0.14, 0], "#b07a3a"))
        return out
    if kind == "medicine":
        return [box("crossV" + tag, [0.16, 0.5, 0.03], [0, 0, 0], "#d8342c"),
                box("crossH" + tag, [0.5, 0.16, 0.03], [0, 0, 0], "#d8342c")]
    return [box("shield" + tag, [0.4, 0.3, 0.03], [0, 0.06, 0], "#d5dde5"),
            box("shieldTip" + tag, [0.26, 0.26, 0.03], [0, -0.08, 0], "#d5dde5", rotation=[0, 0, 45]),
            box("shieldBar" + tag, [0.07, 0.4, 0.035], [0, 0.0, 0.004], trim)]


def chest(kind, grade):
    body, lid = KINDS[kind]
    trim = TRIM[grade]
    # Faces the camera may see: the lid and both ends (a chest lands turned any way along the road).
    faces = [("Top", [0, 1.135, 0], [-90, 0, 0]), ("East", [0.77, 0.38, 0], [0, 90, 0]),
             ("West", [-0.77, 0.38, 0], [0, -90, 0])]
    # Trims are thin plates on the faces, never boxes through the body: a plate in front of its face
    # sorts after it (bias); a box through the body would show its buried faces through the wood.
    parts = [
        box("body", [1.5, 0.75, 1.0], [0, 0.375, 0], body),
        box("lid", [1.54, 0.36, 1.04], [0, 0.93, 0], lid),
        box("lock", [0.22, 0.26, 0.04], [0, 0.76, 0.54], trim, bias=0.12),
    ]
    for side, sx in (("L", -1), ("R", 1)):
        x = sx * 0.5
        parts += [box("band%sFront" % side, [0.14, 1.11, 0.03], [x, 0.555, 0.535], trim, bias=0.06),
                  box("band%sBack" % side, [0.14, 1.11, 0.03], [x, 0.555, -0.535], trim, bias=0.06),
                  box("band%sTop" % side, [0.14, 0.03, 1.1], [x, 1.125, 0], trim, bias=0.06)]
    parts += [box("rimFront", [1.5, 0.08, 0.03], [0, 0.76, 0.525], trim, bias=0.04),
              box("rimBack", [1.5, 0.08, 0.03], [0, 0.76, -0.525], trim, bias=0.04),
              box("rimEast", [0.03, 0.08, 1.0], [0.765, 0.76, 0], trim, bias=0.04),
              box("rimWest", [0.03, 0.08, 1.0], [-0.765, 0.76, 0], trim, bias=0.04)]
    for tag, at, turn in faces:
        signs = emblem(kind, trim, tag)
        for p in signs:
            p["bias"] = 0.2
        parts.append(part("sign" + tag, shape="none", pivot=at, rotation=turn, children=signs))
    if grade == 3:
        parts += [box("gem%d" % i, [0.13, 0.13, 0.13], [0.5 * sx, 1.2, 0.36 * sz], c, bias=0.1)
                  for i, (sx, sz, c) in enumerate(((-1, -1, "#e0344a"), (1, -1, "#3ac0ff"), (-1, 1, "#4ee06a"),
                                                   (1, 1, "#e0344a")))]
    return scaled({"shadow": 0.75, "parts": parts}, [1.0, 1.12, 1.25][grade - 1])


# ------------------------------------------------------------------------------------------------ road

ASPHALT = "#4b4e56"
LINE = "#ece6d6"
KERB = "#c9c3b8"
WALK = "#a8a298"
GRASS = "#6f9a4a"
CONCRETE = "#b7b3aa"


def road_base(tag):
    parts = [
        box("asphalt", [10, 0.1, 18], [0, -0.05, 0], ASPHALT, ground=True),
        box("walkFar", [2.4, 0.1, 18], [-6.2, -0.05, 0], WALK, ground=True),
        box("walkNear", [2.4, 0.1, 18], [6.2, -0.05, 0], WALK, ground=True),
        box("grassFar", [14, 0.1, 18], [-14.4, -0.05, 0], GRASS, ground=True),
        box("grassNear", [14, 0.1, 18], [14.4, -0.05, 0], GRASS, ground=True),
        box("edgeFar", [0.16, 0.02, 18], [-4.55, 0.005, 0], LINE, decal=True),
        box("edgeNear", [0.16, 0.02, 18], [4.55, 0.005, 0], LINE, decal=True),
        box("kerbFar", [0.35, 0.22, 18], [-5.15, 0.11, 0], KERB),
        box("kerbNear", [0.35, 0.22, 18], [5.15, 0.11, 0], KERB),
    ]
    parts += [box("dash%d" % i, [0.22, 0.02, 2.8], [0, 0.005, z], LINE, decal=True) for i, z in enumerate((-6, 0, 6))]
    return parts


def lamp(name, z, x=-6.6):
    return [part(name + "Pole", shape="cylinder", size=[0.18, 4.6, 0.18], pivot=[x, 2.3, z], color="#3b4047",
                 segments=6, split=False),
            box(name + "Arm", [1.3, 0.12, 0.14], [x + 0.6, 4.55, z], "#3b4047", split=False),
            box(name + "Light", [0.5, 0.14, 0.34], [x + 1.15, 4.45, z], "#ffe9a8", split=False)]


def tree(name, x, z, h=3.6):
    return [part(name + "Trunk", shape="cylinder", size=[0.34, h * 0.45, 0.34], pivot=[x, h * 0.22, z],
                 color="#6b4a2e", segments=6, split=False),
            part(name + "Leaves", shape="sphere", size=[2.2, h * 0.7, 2.2], pivot=[x, h * 0.7, z], color="#4f8a3c",
                 segments=6, split=False),
            part(name + "Top", shape="sphere", size=[1.4, h * 0.4, 1.4], pivot=[x + 0.2, h * 1.02, z - 0.2],
                 color="#5e9c45", segments=5, split=False)]


def building(name, x, z, w, h, d, color, windows="#8fb4c8"):
    out = [box(name, [w, h, d], [x, h / 2, z], color, split=False),
           box(name + "Roof", [w + 0.3, 0.3, d + 0.3], [x, h + 0.15, z], "#6a6460", split=False)]
    rows = int(h // 2.6)
    cols = int(d // 3)
    for r in range(rows):
        for c in range(cols):
            out.append(box("%sWin%d_%d" % (name, r, c), [0.08, 1.1, 1.3], [x + w / 2 + 0.04, 1.6 + r * 2.6,
                                                                            z - d / 2 + 1.5 + c * 3], windows,
                           split=False, bias=0.3))
    return out


def cone(name, x, z):
    return [part(name, shape="cylinder", size=[0.5, 0.7, 0.5], pivot=[x, 0.35, z], color="#ff7a1a", segments=6),
            part(name + "Band", shape="cylinder", size=[0.42, 0.14, 0.42], pivot=[x, 0.42, z], color="#f4f4f4",
                 segments=6, bias=0.05),
            box(name + "Foot", [0.6, 0.06, 0.6], [x, 0.03, z], "#ff7a1a")]


def barrier(name, x, z, length=3.6):
    """A concrete road barrier with red and white stripes."""
    out = [box(name, [0.7, 0.5, length], [x, 0.25, z], CONCRETE),
           box(name + "Top", [0.35, 0.45, length], [x, 0.72, z], CONCRETE)]
    out += [box("%sStripe%d" % (name, i), [0.37, 0.2, 0.5], [x, 0.8, z - length / 2 + 0.45 + i * 0.9],
                "#d8342c" if i % 2 == 0 else "#f4f4f4", bias=0.1) for i in range(int(length / 0.9))]
    return out


def barrel_prop(name, x, z, color="#3f6fa8"):
    return [part(name, shape="cylinder", size=[0.8, 1.1, 0.8], pivot=[x, 0.55, z], color=color, segments=8),
            part(name + "Ring", shape="cylinder", size=[0.84, 0.08, 0.84], pivot=[x, 0.75, z], color="#2c2f33",
                 segments=8)]


def crate(name, x, z, s=1.0, turn=0):
    return [box(name, [s, s, s], [x, s / 2, z], "#a87b45", rotation=[0, turn, 0]),
            box(name + "Band", [s * 1.02, s * 0.16, s * 1.02], [x, s / 2, z], "#7a5530", rotation=[0, turn, 0],
                bias=0.05)]


def car_wreck(name, x, z):
    out = [box(name + "Body", [2.0, 0.8, 4.2], [x, 0.7, z], "#a8452f"),
           box(name + "Cabin", [1.8, 0.7, 2.2], [x, 1.45, z - 0.2], "#8e3a28"),
           box(name + "Glass", [1.7, 0.5, 0.06], [x, 1.45, z + 0.92], "#2f3e4c"),
           box(name + "Bumper", [2.05, 0.25, 0.2], [x, 0.45, z + 2.1], "#2c2f33")]
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        out.append(part("%sWheel%d" % (name, i), shape="cylinder", size=[0.7, 0.3, 0.7], pivot=[x + sx * 0.95, 0.35,
                                                                                              z + sz * 1.35],
                        rotation=[0, 0, 90], color="#1e1e20", segments=8))
    return out


def fence(name, x, z0, z1):
    out = [box(name + "RailTop", [0.08, 0.1, z1 - z0], [x, 1.1, (z0 + z1) / 2], "#7a5530"),
           box(name + "RailLow", [0.08, 0.1, z1 - z0], [x, 0.5, (z0 + z1) / 2], "#7a5530")]
    n = int((z1 - z0) / 2) + 1
    out += [box("%sPost%d" % (name, i), [0.16, 1.3, 0.16], [x, 0.65, z0 + i * (z1 - z0) / (n - 1)], "#6a4326")
            for i in range(n)]
    return out


def arch(name, colour, banner, z=0.0):
    """Two posts and a beam across the road, with a banner under the beam."""
    return [box(name + "PostFar", [0.6, 6.2, 0.6], [-5.6, 3.1, z], colour, split=False),
            box(name + "PostNear", [0.6, 6.2, 0.6], [5.6, 3.1, z], colour, split=False),
            box(name + "Beam", [11.8, 0.7, 0.7], [0, 6.2, z], colour, split=False),
            box(name + "Banner", [8.0, 1.2, 0.12], [0, 5.2, z], banner, split=False, bias=0.1)]


def checkers(name, z, rows=2, cols=12):
    size = 10 / cols
    return [box("%s%d_%d" % (name, r, c), [size, 0.02, size], [-5 + size * (c + 0.5), 0.006, z + size * (r - rows / 2 + 0.5)],
                "#1e1e20" if (r + c) % 2 else "#f4f4f4", decal=True)
            for r in range(rows) for c in range(cols)]


ROAD = {
    "road_city": road_base("city") + lamp("lampA", -5) + lamp("lampB", 5)
    + building("house", -14, -2, 5, 7.5, 9, "#c9a27a") + tree("tree", -9.2, 6.5)
    + [box("bench", [0.6, 0.45, 1.8], [-6.9, 0.45, 0.5], "#7a5530")],
    "road_works": road_base("works") + barrier("barrierA", -6.3, -4.5) + barrier("barrierB", -6.3, 0.5)
    + cone("coneA", -4.0, 5.5) + cone("coneB", -4.0, 7.5) + barrel_prop("barrelA", -7.6, 6.2)
    + barrel_prop("barrelB", -8.4, 7.0, "#d8a73a") + building("shed", -13, -5, 4, 4.5, 6, "#9a8f80"),
    "road_wreck": road_base("wreck") + car_wreck("car", -7.6, -2) + crate("crateA", -7.2, 4.5)
    + crate("crateB", -8.3, 5.2, 0.8, 20) + fence("fence", -9.8, -8.5, 8.5) + tree("treeA", -12.5, -6)
    + tree("treeB", -13.0, 5, 4.2),
}

START_FINISH = {
    "track_start": road_base("start") + arch("startArch", "#3a78c8", "#f4f4f4", 2) + checkers("startLine", 2, 1)
    + lamp("lampA", -4) + tree("tree", -9, 6),
    "track_finish": road_base("finish") + arch("finishArch", "#d8342c", "#e8b83a", 0) + checkers("finishLine", 0)
    + [box("flag%d" % i, [0.06, 0.8, 1.0], [-5.6 + 11.2 * i, 7.0, 0.5], c)
       for i, c in enumerate(("#e8b83a", "#3a78c8"))]
    + [box("flagPole%d" % i, [0.1, 1.4, 0.1], [-5.6 + 11.2 * i, 7.1, 0], "#3b4047") for i in range(2)],
}

# A gantry from the far side only, over the road's far half: a post on the near side would stand
# between the camera and the hero.
GATE = {
    "checkpoint_gate": {"parts": [
        box("post", [0.5, 5.0, 0.5], [-5.4, 2.5, 0], "#ffb020", split=False),
        box("arm", [6.4, 0.45, 0.45], [-2.4, 4.8, 0], "#2c2f33", split=False),
        box("sign", [2.6, 1.0, 0.12], [-1.6, 4.05, 0], "#ffb020", split=False),
        box("signMark", [1.8, 0.3, 0.14], [-1.6, 4.05, 0], "#2c2f33", split=False, bias=0.1),
        box("bollard", [0.4, 0.7, 0.4], [5.4, 0.35, 0], "#ffb020"),
    ] + [box("stripe%d" % i, [0.6, 0.47, 0.47], [-4.6 + i * 1.2, 4.8, 0], "#ffb020", split=False, bias=0.05) for i in range(5)]
      + [box("lineMark", [10, 0.02, 0.5], [0, 0.006, 0], "#ffb020", decal=True)]},
}

# ---------------------------------------------------------------------------------------------- arena

ARENA = {
    "arena_floor": {"parts": [box("slab", [10, 0.1, 10], [0, -0.05, 0], "#8c8a84", ground=True)]
                    + [box("seam%d" % i, [10, 0.02, 0.08], [0, 0.004, -2.5 + 2.5 * i], "#77756f", decal=True)
                       for i in range(3)]
                    + [box("seamX%d" % i, [0.08, 0.02, 10], [-2.5 + 2.5 * i, 0.004, 0], "#77756f", decal=True)
                       for i in range(3)]},
    "arena_wall": {"parts": [box("wall", [4, 2.2, 0.5], [0, 1.1, 0], "#a19a8e"),
                             box("cap", [4.1, 0.2, 0.6], [0, 2.3, 0], "#7e786e", bias=0.05),
                             box("footFront", [4.1, 0.25, 0.08], [0, 0.125, 0.29], "#7e786e", bias=0.05),
                             box("footBack", [4.1, 0.25, 0.08], [0, 0.125, -0.29], "#7e786e", bias=0.05)]},
    "arena_pillar": {"parts": [box("pillar", [0.9, 2.8, 0.9], [0, 1.4, 0], "#a19a8e"),
                               box("top", [1.1, 0.25, 1.1], [0, 2.9, 0], "#7e786e", bias=0.05)]},
    "arena_crate": {"parts": crate("crate", 0, 0, 1.2)},
    "arena_barrel": {"parts": barrel_prop("barrel", 0, 0, "#b8322e")},
    "arena_sandbags": {"parts": [part("bag%d" % i, shape="capsule", size=[0.4, 0.62, 0.42],
                                      pivot=[-1.1 + 0.55 * (i % 5) + (0.27 if i >= 5 else 0), 0.2 + 0.36 * (i // 5), 0],
                                      rotation=[0, 0, 90], color="#b59a6a", segments=6)
                                 for i in range(9)]},
    # The aim marker under the pointer: a flat ring of four bars and a dot.
    "aim_marker": {"parts": [box("bar%d" % i, [0.5 if i % 2 == 0 else 0.1, 0.02, 0.1 if i % 2 == 0 else 0.5],
                                 [(0.45 if i == 0 else -0.45 if i == 2 else 0), 0.01,
                                  (0.45 if i == 1 else -0.45 if i == 3 else 0)], "#ff3b3b", decal=True)
                             for i in range(4)]
                   + [box("dot", [0.12, 0.02, 0.12], [0, 0.01, 0], "#ff3b3b", decal=True)]},
    "projectile": {"parts": [part("glow", shape="sphere", size=[0.25, 0.25, 0.25], color="#ffd84a", segments=6),
                             part("trail", size=[0.1, 0.1, 0.5], pivot=[0, 0, -0.3], color="#ff9a2a")]},
}

MODELS = {}
for k in KINDS:
    for g in (1, 2, 3):
        MODELS["chest_%s_%d" % (k, g)] = chest(k, g)
for table in (ROAD, START_FINISH):
    for name, parts in table.items():
        MODELS[name] = {"parts": parts}
MODELS.update(GATE)
MODELS.update(ARENA)
