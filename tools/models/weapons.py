"""The 13 guns, by weapon id (the bullet kinds' order). Each hangs from the hero's "gunR" socket:
the origin is in the hand, the barrel along +z, up is +y. Metres of a real gun, grown with the hero.
"""

from common import box, part, scaled

METAL = "#3b4047"
DARK = "#23262a"
STEEL = "#9aa4ae"
WOOD = "#8a5a33"
WOOD_DARK = "#6a4326"
OLIVE = "#55603d"
TAN = "#b59a6a"


def barrel(name, length, radius, at_z, y=0.05, color=METAL, x=0.0, segments=6):
    """A round barrel from at_z forward."""
    return part(name, shape="cylinder", size=[radius * 2, length, radius * 2], pivot=[x, y, at_z + length / 2],
                rotation=[90, 0, 0], color=color, segments=segments)


def grip(color=DARK, slant=15, h=0.11, z=-0.01):
    return box("grip", [0.035, h, 0.05], [0, -0.02, z], color, rotation=[-slant, 0, 0])


def stock(color, length=0.22, h=0.08, drop=0.0, z=-0.1):
    return box("stock", [0.045, h, length], [0, 0.03 - drop, z - length / 2], color)


def sight(name, z, y=0.1, w=0.012):
    return box(name, [w, 0.025, 0.012], [0, y, z], DARK)


def scope(z, length, radius=0.022, y=0.115):
    return [barrel("scope", length, radius, z, y=y, color=DARK, segments=8),
            box("scopeLens", [radius * 1.6, radius * 1.6, 0.006], [0, y, z + length + 0.002], "#6fc3ff"),
            box("scopeMount", [0.02, 0.03, 0.05], [0, y - 0.03, z + length / 2], METAL)]


def mag(h, z, color=DARK, slant=0, w=0.03, d=0.05):
    return box("mag", [w, h, d], [0, -h / 2 + 0.02, z], color, rotation=[slant, 0, 0])


def gun(*parts):
    return {"parts": list(parts)}


WEAPONS = {
    "weapon_pistol": gun(
        box("slide", [0.035, 0.04, 0.2], [0, 0.055, 0.06], METAL), box("lower", [0.032, 0.025, 0.16], [0, 0.025, 0.05], DARK),
        grip(), sight("sightFront", 0.15, 0.08), box("trigger", [0.01, 0.03, 0.03], [0, 0.005, 0.03], DARK)),
    "weapon_revolver_snub": gun(
        barrel("barrel", 0.07, 0.012, 0.07, y=0.055), part("drum", shape="cylinder", size=[0.05, 0.05, 0.05],
                                                            pivot=[0, 0.045, 0.04], rotation=[90, 0, 0], color=STEEL,
                                                            segments=7),
        box("frameTop", [0.03, 0.02, 0.1], [0, 0.07, 0.04], METAL), grip(WOOD, 20, 0.09)),
    "weapon_revolver": gun(
        barrel("barrel", 0.2, 0.012, 0.07, y=0.06, color=STEEL), box("rib", [0.012, 0.012, 0.2], [0, 0.075, 0.17], STEEL),
        part("drum", shape="cylinder", size=[0.055, 0.055, 0.055], pivot=[0, 0.045, 0.04], rotation=[90, 0, 0],
             color=STEEL, segments=7), grip(WOOD, 20, 0.1), sight("sightFront", 0.26, 0.085)),
    "weapon_shotgun_sawed": gun(
        barrel("barrelL", 0.26, 0.018, 0.06, y=0.055, x=-0.019), barrel("barrelR", 0.26, 0.018, 0.06, y=0.055, x=0.019),
        box("action", [0.075, 0.05, 0.09], [0, 0.045, 0.02], STEEL), box("foreEnd", [0.06, 0.03, 0.12], [0, 0.025, 0.14], WOOD),
        box("pistolStock", [0.045, 0.12, 0.07], [0, -0.02, -0.04], WOOD, rotation=[-30, 0, 0])),
    "weapon_submachine_gun": gun(
        box("body", [0.045, 0.07, 0.26], [0, 0.05, 0.08], DARK), barrel("barrel", 0.08, 0.012, 0.21, y=0.06),
        mag(0.16, 0.1, METAL), grip(DARK, 5, 0.1, -0.02), box("stockWire", [0.03, 0.02, 0.16], [0, 0.07, -0.12], METAL),
        sight("sightFront", 0.2, 0.095)),
    "weapon_rifle_assault_1": gun(
        box("receiver", [0.05, 0.075, 0.3], [0, 0.05, 0.08], DARK), barrel("barrel", 0.3, 0.012, 0.23, y=0.06),
        box("handguard", [0.055, 0.05, 0.2], [0, 0.055, 0.3], OLIVE), mag(0.17, 0.1, DARK, 12),
        box("carryHandle", [0.02, 0.04, 0.14], [0, 0.105, 0.07], DARK), grip(DARK, 15, 0.1, -0.02),
        stock(OLIVE, 0.24, 0.09), sight("sightFront", 0.42, 0.1)),
    "weapon_shotgun": gun(
        barrel("barrel", 0.5, 0.016, 0.1, y=0.065, color=METAL, segments=7), barrel("tube", 0.4, 0.012, 0.1, y=0.035, color=DARK),
        box("receiver", [0.05, 0.065, 0.18], [0, 0.05, 0.03], METAL), box("pump", [0.06, 0.05, 0.14], [0, 0.035, 0.3], WOOD),
        grip(WOOD, 25, 0.09, -0.03), stock(WOOD, 0.28, 0.1, 0.03, -0.06), sight("bead", 0.6, 0.085, 0.008)),
    "weapon_rifle_assault_2": gun(  # a bullpup with a red-dot sight
        box("body", [0.06, 0.1, 0.46], [0, 0.05, 0.02], TAN), barrel("barrel", 0.2, 0.012, 0.25, y=0.065),
        mag(0.14, -0.12, DARK, 8), grip(DARK, 10, 0.1, 0.04), box("cheek", [0.055, 0.03, 0.18], [0, 0.11, -0.1], DARK),
        box("dot", [0.035, 0.045, 0.05], [0, 0.125, 0.1], DARK), box("dotLens", [0.03, 0.03, 0.005], [0, 0.13, 0.127], "#ff4d4d")),
    "weapon_rifle_assault_3": gun(  # wood furniture and a deep curved magazine
        box("receiver", [0.05, 0.07, 0.28], [0, 0.05, 0.06], METAL), barrel("barrel", 0.34, 0.011, 0.2, y=0.06),
        box("handguard", [0.055, 0.05, 0.18], [0, 0.05, 0.27], WOOD), box("gasTube", [0.02, 0.02, 0.16], [0, 0.085, 0.27], METAL),
        box("mag", [0.03, 0.16, 0.05], [0, -0.05, 0.11], DARK, rotation=[22, 0, 0]), grip(DARK, 15, 0.1, -0.02),
        box("stock", [0.045, 0.09, 0.26], [0, 0.01, -0.2], WOOD, rotation=[-6, 0, 0]), sight("sightFront", 0.5, 0.095)),
    "weapon_rifle_assault_4": gun(  # a long rail, a foregrip and a blue-grey finish
        box("receiver", [0.05, 0.08, 0.3], [0, 0.05, 0.08], "#4a5968"), box("rail", [0.03, 0.015, 0.5], [0, 0.098, 0.16], DARK),
        barrel("barrel", 0.28, 0.013, 0.27, y=0.06), box("handguard", [0.06, 0.06, 0.24], [0, 0.055, 0.34], "#4a5968"),
        box("foregrip", [0.03, 0.09, 0.035], [0, -0.01, 0.36], DARK), mag(0.15, 0.1, DARK, 5), grip(DARK, 15, 0.1, -0.02),
        stock("#4a5968", 0.2, 0.1), box("holo", [0.04, 0.045, 0.06], [0, 0.13, 0.12], DARK),
        box("holoLens", [0.03, 0.03, 0.005], [0, 0.135, 0.152], "#7dffb0")),
    "weapon_sniper_mil": gun(  # long and dark, a big scope and a bipod
        box("receiver", [0.055, 0.08, 0.34], [0, 0.05, 0.06], OLIVE), barrel("barrel", 0.62, 0.014, 0.23, y=0.06, color=DARK),
        box("brake", [0.04, 0.04, 0.07], [0, 0.06, 0.87], DARK), *scope(-0.02, 0.26, 0.028, 0.13),
        mag(0.09, 0.08, DARK), grip(DARK, 15, 0.1, -0.04), stock(OLIVE, 0.3, 0.11, 0.01, -0.11),
        box("bipodL", [0.012, 0.16, 0.012], [-0.03, -0.03, 0.5], DARK, rotation=[20, 0, 12]),
        box("bipodR", [0.012, 0.16, 0.012], [0.03, -0.03, 0.5], DARK, rotation=[20, 0, -12])),
    "weapon_sniper_lite": gun(  # a hunting rifle: wood stock, slim scope
        box("stockBody", [0.05, 0.06, 0.5], [0, 0.035, 0.08], WOOD), barrel("barrel", 0.5, 0.011, 0.28, y=0.06, color=STEEL),
        box("action", [0.04, 0.04, 0.14], [0, 0.07, 0.05], STEEL), *scope(-0.02, 0.22, 0.02, 0.115),
        box("butt", [0.05, 0.12, 0.2], [0, 0.0, -0.25], WOOD, rotation=[-8, 0, 0]), box("bolt", [0.05, 0.012, 0.012], [0.035, 0.07, 0.0], STEEL)),
    "weapon_machine_gun": gun(  # heavy: a perforated jacket, an ammunition box and a belt
        box("receiver", [0.08, 0.1, 0.34], [0, 0.05, 0.06], DARK), part("jacket", shape="cylinder", size=[0.06, 0.4, 0.06],
                                                                           pivot=[0, 0.06, 0.43], rotation=[90, 0, 0],
                                                                           color=METAL, segments=8),
        barrel("barrel", 0.12, 0.012, 0.63, y=0.06, color=DARK), box("ammoBox", [0.1, 0.1, 0.12], [-0.08, -0.02, 0.08], OLIVE),
        box("belt", [0.04, 0.015, 0.06], [-0.035, 0.04, 0.08], "#d8b25a"), grip(DARK, 12, 0.1, -0.04),
        stock(DARK, 0.2, 0.1, 0.0, -0.11), box("carry", [0.02, 0.03, 0.12], [0, 0.12, 0.2], METAL),
        box("bipodL", [0.012, 0.18, 0.012], [-0.03, -0.04, 0.55], DARK, rotation=[20, 0, 12]),
        box("bipodR", [0.012, 0.18, 0.012], [0.03, -0.04, 0.55], DARK, rotation=[20, 0, -12])),
}

WEAPON_ORDER = ["weapon_pistol", "weapon_revolver_snub", "weapon_revolver", "weapon_shotgun_sawed",
                "weapon_submachine_gun", "weapon_rifle_assault_1", "weapon_shotgun", "weapon_rifle_assault_2",
                "weapon_rifle_assault_3", "weapon_rifle_assault_4", "weapon_sniper_mil", "weapon_sniper_lite",
                "weapon_machine_gun"]

def with_muzzle(model):
    """A "muzzle" socket at the front of the gun (where shots and the flash start), along +z."""
    def front(p):
        length = p["size"][1] if p.get("shape") == "cylinder" else p["size"][2]  # barrels lie along z
        return p["pivot"][2] + length / 2

    tip = max(model["parts"], key=front)
    x, y, _ = tip["pivot"]
    model["parts"].append(part("muzzle", shape="none", pivot=[x, y, front(tip)]))
    return model


# Half as large again as a real gun at the hero's size: a gun must read at a glance on a phone.
MODELS = {name: scaled(with_muzzle(model), 3.0) for name, model in WEAPONS.items()}
# The bullet in flight: a bright tracer along +z.
MODELS["bullet"] = {"parts": [part("tracer", size=[0.14, 0.14, 1.1], color="#ffc43a", split=False),
                              part("tip", size=[0.18, 0.18, 0.24], pivot=[0, 0, 0.5], color="#fff6cf", split=False)]}
