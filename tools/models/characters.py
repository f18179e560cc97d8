"""The characters: one jointed figure, dressed and proportioned per character.

Every character shares the part names below, so the clip sets in clips.py move any of them:
hips > torso > head, armL > forearmL > handL, armR > forearmR > handR > gunR, and
hips > legL > shinL > bootL, legR > shinR > bootR. Figures face +z with their feet at y = 0.
Sizes are in metres of a 1.8 m figure; `scale` grows the whole figure into world units.
"""

from common import part, scaled


def figure(c):
    """c: a dict of proportions and colours (see HERO)."""
    leg, shin = c["thigh"], c["shin"]
    hip_y = leg + shin + c["boot_h"]
    tw, th, td = c["torso"]
    arm, fore = c["upper_arm"], c["forearm"]
    aw = c["arm_w"]
    hs = c["head"]

    def arm_side(side, sx):
        hand = part("hand" + side, pivot=[0, -fore, 0], size=[aw * 0.9, 0.12, aw * 0.9], offset=[0, -0.06, 0],
                    color=c["skin"], children=[])
        if side == "R":
            # The socket a held gun hangs from: +z along the arm, +y up when the arm points ahead.
            hand["children"].append(part("gunR", shape="none", pivot=[0, -0.08, 0.02], rotation=[90, 0, 0]))
        forearm = part("forearm" + side, pivot=[0, -arm, 0], size=[aw * 0.92, fore, aw * 0.92],
                       offset=[0, -fore / 2, 0], color=c["sleeve_lower"], children=[hand])
        return part("arm" + side, pivot=[sx * (tw / 2 + aw / 2 + 0.005), th - aw * 0.45, 0],
                    rotation=[0, 0, -sx * c.get("arm_spread", 4)], size=[aw, arm, aw], offset=[0, -arm / 2, 0],
                    color=c["shirt"], children=[forearm] + c.get("shoulder_" + side, []))

    def leg_side(side, sx):
        boot = part("boot" + side, pivot=[0, -shin, 0], size=[c["leg_w"] * 1.05, c["boot_h"], c["leg_w"] * 1.5],
                    offset=[0, -c["boot_h"] / 2, 0.05], color=c["boots"])
        shin_p = part("shin" + side, pivot=[0, -leg, 0], size=[c["leg_w"] * 0.92, shin, c["leg_w"] * 0.92],
                      offset=[0, -shin / 2, 0], color=c["pants_lower"], children=[boot])
        return part("leg" + side, pivot=[sx * c["hip_w"] / 4, -0.02, 0], size=[c["leg_w"], leg, c["leg_w"]],
                    offset=[0, -leg / 2, 0], color=c["pants"], children=[shin_p])

    head = part("head", pivot=[0, th, 0], size=[hs, hs * 1.05, hs * 0.95], offset=[0, hs * 0.55 + 0.03, 0],
                color=c["skin"], children=c["head_extras"](hs))
    torso = part("torso", pivot=[0, 0.08, 0], size=[tw, th, td], offset=[0, th / 2, 0], color=c["shirt"],
                 children=[head, arm_side("L", -1), arm_side("R", 1)] + c.get("torso_extras", []))
    hips = part("hips", pivot=[0, hip_y, 0], size=[c["hip_w"], 0.2, td * 0.95], offset=[0, 0.02, 0],
                color=c["pants"], children=[torso, leg_side("L", -1), leg_side("R", 1)])
    return {"shadow": c["shadow"], "clips": c["clips"], "parts": [hips]}


def eyes(color, hs, y=0.6, gap=0.22, size=0.2):
    return [part("eye" + s, pivot=[0, 0, 0], size=[hs * size, hs * size * 0.8, 0.02],
                 offset=[sx * hs * gap, hs * y, hs * 0.48], color=color, bias=0.08) for s, sx in (("L", -1), ("R", 1))]


def hero_head(hs):
    helmet = part("helmet", size=[hs * 1.14, hs * 0.42, hs * 1.1], offset=[0, hs * 0.98, -0.01], color="#4f6b3a")
    brim = part("helmetBrim", size=[hs * 1.18, hs * 0.08, hs * 0.3], offset=[0, hs * 0.8, hs * 0.48], color="#3f5730",
                bias=0.06)
    visor = part("goggles", size=[hs * 0.9, hs * 0.16, 0.03], offset=[0, hs * 0.66, hs * 0.49], color="#1d2a33",
                 bias=0.08)
    return [helmet, brim, visor]


HERO = dict(
    thigh=0.42, shin=0.4, boot_h=0.1, hip_w=0.38, leg_w=0.17, torso=[0.46, 0.55, 0.28], upper_arm=0.3,
    forearm=0.28, arm_w=0.14, head=0.3, shadow=0.45, clips="humanoid",
    skin="#e0ac7e", shirt="#3d7fd0", sleeve_lower="#e0ac7e", pants="#2f3a4c", pants_lower="#2f3a4c", boots="#2a2320",
    head_extras=hero_head,
    torso_extras=[
        part("vest", size=[0.5, 0.34, 0.32], offset=[0, 0.36, 0], color="#566e3d", bias=0.05),
        part("belt", size=[0.48, 0.07, 0.3], offset=[0, 0.03, 0], color="#2a2320", bias=0.05),
        part("pack", size=[0.34, 0.38, 0.14], offset=[0, 0.32, -0.2], color="#4d5f35", bias=0.05),
    ],
)


def zombie_head(eye, jaw, extras=()):
    def make(hs):
        out = eyes(eye, hs)
        out.append(part("jaw", size=[hs * 0.7, hs * 0.22, hs * 0.3], offset=[0, hs * 0.2, hs * 0.36], color=jaw, bias=0.05))
        for e in extras:
            out.append(e(hs))
        return out
    return make


def torn(color, y, w, d):
    """A ragged hem: two slanted flaps below the shirt."""
    return [part("rag" + s, size=[w * 0.45, 0.1, d * 1.02], offset=[sx * w * 0.22, y, 0], rotation=[0, 0, sx * 12],
                 color=color, bias=0.03) for s, sx in (("L", -1), ("R", 1))]


def zombie(skin, shirt, pants, eye="#ffe14d", **over):
    c = dict(HERO)
    c.update(skin=skin, shirt=shirt, sleeve_lower=skin, pants=pants, pants_lower=skin, boots="#3a302a",
             clips="zombie", head_extras=zombie_head(eye, "#5b3b3b"), torso_extras=torn(shirt, 0.02, 0.46, 0.28),
             shadow=0.45, arm_spread=2)
    c.update(over)
    return figure(c)


def horn(sx):
    return lambda hs: part("horn" + ("L" if sx < 0 else "R"), shape="wedge", size=[hs * 0.16, hs * 0.5, hs * 0.2],
                           offset=[sx * hs * 0.4, hs * 1.2, 0], rotation=[0, 0, -sx * 25], color="#e8dcc0")


def spikes(y, w):
    return [part("spike" + s, shape="wedge", size=[0.12, 0.26, 0.14], offset=[sx * (w / 2 + 0.02), y, 0],
                 rotation=[0, 0, -sx * 30], color="#d9d0b8") for s, sx in (("L", -1), ("R", 1))]


MODELS = {
    "hero": scaled(figure(HERO), 2.0),
    # Small: a thin, big-headed walker in orange rags, a head shorter than the hero.
    "zombie_small": scaled(zombie("#8fbf6a", "#e07b2e", "#5a4a3a", thigh=0.36, shin=0.34, torso=[0.36, 0.46, 0.22],
                                  upper_arm=0.28, forearm=0.27, arm_w=0.11, leg_w=0.13, hip_w=0.3, head=0.34,
                                  torso_extras=torn("#e07b2e", 0.02, 0.36, 0.22), shadow=0.38), 1.75),
    # Medium: the common one, a torn blue shirt.
    "zombie_medium": scaled(zombie("#7aa860", "#4060a8", "#4b3f35"), 2.1),
    # Big: broad and heavy in a dark red shirt, thick arms.
    "zombie_big": scaled(zombie("#6f9a58", "#9a2f2f", "#3b3b46", torso=[0.66, 0.6, 0.4], hip_w=0.5, leg_w=0.22,
                                arm_w=0.2, head=0.32, eye="#ff6a3d",
                                torso_extras=torn("#9a2f2f", 0.02, 0.66, 0.4) + [
                                    part("belly", size=[0.5, 0.3, 0.12], offset=[0, 0.2, 0.2], color="#6f9a58", bias=0.05)],
                                shadow=0.6), 2.4),
    # Boss: a purple giant with horns, shoulder spikes and red eyes.
    "zombie_boss": scaled(zombie("#8e5aa8", "#4a2f5a", "#2a2530", torso=[0.7, 0.66, 0.42], hip_w=0.52, leg_w=0.24,
                                 arm_w=0.22, head=0.34, eye="#ff2a2a",
                                 head_extras=zombie_head("#ff2a2a", "#3a1f3f", [horn(-1), horn(1)]),
                                 torso_extras=spikes(0.62, 0.7) + [
                                     part("plate", size=[0.56, 0.3, 0.1], offset=[0, 0.42, 0.2], color="#6a6078", bias=0.05),
                                     part("chain", size=[0.72, 0.06, 0.44], offset=[0, 0.1, 0], color="#b0a890", bias=0.05)],
                                 shadow=0.7), 3.2),
    # The arena's hero: a figure in an orange vest, seen from above.
    "arena_hero": scaled(figure(dict(HERO, shirt="#e88a2e", pants="#2c3440", pants_lower="#2c3440",
                                     torso_extras=[part("vest", size=[0.5, 0.36, 0.32], offset=[0, 0.36, 0],
                                                        color="#f2b540"),
                                                   part("belt", size=[0.48, 0.07, 0.3], offset=[0, 0.03, 0],
                                                        color="#2a2320")])), 1.0),
    # The arena's guards: red coats, black caps.
    "arena_enemy": scaled(figure(dict(HERO, shirt="#b8322e", pants="#242424", pants_lower="#242424",
                                      head_extras=lambda hs: [part("cap", size=[hs * 1.1, hs * 0.3, hs * 1.1],
                                                                   offset=[0, hs * 1.0, 0], color="#1c1c1c")]
                                      + eyes("#1c1c1c", hs, gap=0.2, size=0.1),
                                      torso_extras=[part("belt", size=[0.48, 0.07, 0.3], offset=[0, 0.03, 0],
                                                         color="#1c1c1c")])), 1.0),
}
