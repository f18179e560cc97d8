"""Clip sets for the jointed figures of characters.py.

Angles in degrees about the part's pivot: a hanging limb swings ahead with a negative x turn, a knee
bends with a positive one, the torso leans forward with a positive one. Heights (`hip`, metres in the
world) and steps scale with the figure, so each figure size gets its own set.
"""


def keys(*rows):
    return [list(r) for r in rows]


def cycle(length, a, b, phase=0.0):
    """A two-pose swing a → b → a over `length`, shifted by `phase` (a fraction of the cycle)."""
    if phase == 0:
        return keys([0, *a], [length / 2, *b], [length, *a])
    # Half a cycle late: start at b.
    return keys([0, *b], [length / 2, *a], [length, *b])


def stride(length, leg, knee, arm, fore, lean, bob, k):
    """A walking or running loop: legs and arms swing in opposition, knees bend on the back swing."""
    h = length / 2
    q = length / 4
    return {
        "length": length, "loop": True,
        "tracks": {
            "legL": {"rotation": cycle(length, [-leg, 0, 0], [leg, 0, 0])},
            "legR": {"rotation": cycle(length, [-leg, 0, 0], [leg, 0, 0], 0.5)},
            "shinL": {"rotation": keys([0, knee * 0.3, 0, 0], [q, knee * 0.2, 0, 0], [h, knee, 0, 0],
                                       [h + q, knee * 0.6, 0, 0], [length, knee * 0.3, 0, 0])},
            "shinR": {"rotation": keys([0, knee, 0, 0], [q, knee * 0.6, 0, 0], [h, knee * 0.3, 0, 0],
                                       [h + q, knee * 0.2, 0, 0], [length, knee, 0, 0])},
            "armL": {"rotation": cycle(length, [arm, 0, -4], [-arm, 0, -4])},
            "armR": {"rotation": cycle(length, [arm, 0, 4], [-arm, 0, 4], 0.5)},
            "forearmL": {"rotation": keys([0, -fore, 0, 0])},
            "forearmR": {"rotation": keys([0, -fore, 0, 0])},
            "torso": {"rotation": keys([0, lean, 0, 0])},
            "hips": {"position": keys([0, 0, 0, 0], [q, 0, bob * k, 0], [h, 0, 0, 0], [h + q, 0, bob * k, 0],
                                      [length, 0, 0, 0])},
        },
    }


def fall(length, hip, k, forward):
    """Down on the back (or the face), arms flung out, held at the end."""
    s = 1 if forward else -1
    lie = 0.16 * k  # half a torso's depth: the body rests on the floor, not in it
    return {
        "length": length, "loop": False,
        "tracks": {
            "hips": {"position": keys([0, 0, 0, 0], [length * 0.45, 0, -(hip - lie) * 0.45, s * 0.15 * k],
                                      [length * 0.8, 0, -(hip - lie), s * 0.35 * k], [length, 0, -(hip - lie), s * 0.35 * k]),
                     "rotation": keys([0, 0, 0, 0], [length * 0.5, s * 45, 0, 0], [length * 0.8, s * 88, 0, 4],
                                      [length, s * 86, 0, 4])},
            "legL": {"rotation": keys([0, 0, 0, 0], [length * 0.4, -30, 0, 0], [length, -6, 0, -6])},
            "legR": {"rotation": keys([0, 0, 0, 0], [length * 0.4, -10, 0, 0], [length, 4, 0, 8])},
            "shinL": {"rotation": keys([0, 0, 0, 0], [length * 0.4, 40, 0, 0], [length, 8, 0, 0])},
            "shinR": {"rotation": keys([0, 0, 0, 0], [length * 0.4, 20, 0, 0], [length, 14, 0, 0])},
            "armL": {"rotation": keys([0, 0, 0, 0], [length * 0.5, -60, 0, -40], [length, -s * 10, 0, -75])},
            "armR": {"rotation": keys([0, 0, 0, 0], [length * 0.5, -50, 0, 40], [length, -s * 20, 0, 80])},
            "forearmL": {"rotation": keys([0, 0, 0, 0], [length, -20, 0, 0])},
            "forearmR": {"rotation": keys([0, 0, 0, 0], [length, -35, 0, 0])},
            "head": {"rotation": keys([0, 0, 0, 0], [length * 0.6, s * 25, 0, 0], [length, -s * 10, 20, 0])},
        },
    }


def aim(length, recoil, arm_r, arm_l, fore_r, fore_l, twist, kick_at):
    """Arms held out at a target, with a kick back and a settle each `length` (one shot)."""
    k1 = min(kick_at, length)
    return {
        "length": length, "loop": True,
        "tracks": {
            "armR": {"rotation": keys([0, *arm_r], [k1, arm_r[0] - recoil, arm_r[1], arm_r[2]], [length, *arm_r])},
            "armL": {"rotation": keys([0, *arm_l], [k1, arm_l[0] - recoil * 0.6, arm_l[1], arm_l[2]], [length, *arm_l])},
            "forearmR": {"rotation": keys([0, fore_r, 0, 0])},
            "forearmL": {"rotation": keys([0, fore_l, 0, 0])},
            "torso": {"rotation": keys([0, 0, twist, 0], [k1, -recoil * 0.15, twist, 0], [length, 0, twist, 0])},
            "head": {"rotation": keys([0, 0, -twist * 0.8, 0])},
            "legL": {"rotation": keys([0, -12, 0, -4])},
            "legR": {"rotation": keys([0, 14, 0, 4])},
            "shinL": {"rotation": keys([0, 10, 0, 0])},
            "shinR": {"rotation": keys([0, 6, 0, 0])},
        },
    }


def humanoid(hip, k):
    """The hero's states, and the arena figures' walk, aim, strike and fall."""
    return {"clips": {
        "Idle": {"length": 2.4, "loop": True, "tracks": {
            "torso": {"rotation": keys([0, 1, 0, 0], [1.2, 3, 0, 0], [2.4, 1, 0, 0]),
                      "scale": keys([0, 1, 1, 1], [1.2, 1.01, 1.025, 1.01], [2.4, 1, 1, 1])},
            "armL": {"rotation": keys([0, -4, 0, -5], [1.2, -7, 0, -7], [2.4, -4, 0, -5])},
            "armR": {"rotation": keys([0, -4, 0, 5], [1.2, -7, 0, 7], [2.4, -4, 0, 5])},
            "forearmL": {"rotation": keys([0, -12, 0, 0])},
            "forearmR": {"rotation": keys([0, -12, 0, 0])},
            "head": {"rotation": keys([0, 0, -6, 0], [1.2, 2, 6, 0], [2.4, 0, -6, 0])},
        }},
        "Run": stride(0.62, 42, 80, 40, 70, 12, 0.05, k),
        "Walk": stride(1.0, 24, 40, 20, 20, 4, 0.025, k),
        "Death": fall(1.0, hip, k, forward=False),
        "Fall": fall(0.9, hip, k, forward=True),
        "Dancing": {"length": 1.2, "loop": True, "tracks": {
            "hips": {"position": keys([0, -0.08 * k, 0, 0], [0.3, 0, -0.06 * k, 0], [0.6, 0.08 * k, 0, 0],
                                      [0.9, 0, -0.06 * k, 0], [1.2, -0.08 * k, 0, 0]),
                     "rotation": keys([0, 0, -18, 0], [0.6, 0, 18, 0], [1.2, 0, -18, 0])},
            "armL": {"rotation": keys([0, -150, 0, -25], [0.3, -175, 0, -45], [0.6, -150, 0, -25],
                                      [0.9, -175, 0, -45], [1.2, -150, 0, -25])},
            "armR": {"rotation": keys([0, -175, 0, 45], [0.3, -150, 0, 25], [0.6, -175, 0, 45],
                                      [0.9, -150, 0, 25], [1.2, -175, 0, 45])},
            "forearmL": {"rotation": keys([0, -30, 0, 0], [0.6, -50, 0, 0], [1.2, -30, 0, 0])},
            "forearmR": {"rotation": keys([0, -50, 0, 0], [0.6, -30, 0, 0], [1.2, -50, 0, 0])},
            "legL": {"rotation": keys([0, -25, 0, 0], [0.3, 0, 0, 0], [0.6, -5, 0, 0], [0.9, 0, 0, 0], [1.2, -25, 0, 0])},
            "legR": {"rotation": keys([0, -5, 0, 0], [0.3, 0, 0, 0], [0.6, -25, 0, 0], [0.9, 0, 0, 0], [1.2, -5, 0, 0])},
            "shinL": {"rotation": keys([0, 40, 0, 0], [0.3, 10, 0, 0], [0.6, 15, 0, 0], [0.9, 10, 0, 0], [1.2, 40, 0, 0])},
            "shinR": {"rotation": keys([0, 15, 0, 0], [0.3, 10, 0, 0], [0.6, 40, 0, 0], [0.9, 10, 0, 0], [1.2, 15, 0, 0])},
            "head": {"rotation": keys([0, 0, 0, 10], [0.6, 0, 0, -10], [1.2, 0, 0, 10])},
        }},
        # A pistol in both hands.
        "Shooting": aim(0.45, 14, [-88, -6, 0], [-84, 24, 0], -4, -14, -6, 0.06),
        # A rifle at the shoulder, the left hand under the barrel.
        "Gunplay": aim(0.22, 6, [-52, -14, 0], [-78, 42, 0], -36, -16, -14, 0.04),
        # A shotgun: a heavy kick and a slow pump.
        "Shotgun": aim(0.8, 22, [-52, -14, 0], [-76, 42, 0], -36, -16, -14, 0.08),
        "Aim": aim(1.0, 2, [-54, -12, 0], [-78, 40, 0], -34, -16, -12, 0.5),
        "Strike": {"length": 0.5, "loop": False, "tracks": {
            "armR": {"rotation": keys([0, -60, 0, 0], [0.15, -160, 0, 10], [0.32, -40, 0, -10], [0.5, -55, 0, 0])},
            "forearmR": {"rotation": keys([0, -40, 0, 0], [0.15, -70, 0, 0], [0.32, -5, 0, 0], [0.5, -30, 0, 0])},
            "armL": {"rotation": keys([0, -30, 0, -10], [0.32, 10, 0, -20], [0.5, -20, 0, -10])},
            "torso": {"rotation": keys([0, 0, 0, 0], [0.15, -8, 15, 0], [0.32, 18, -15, 0], [0.5, 6, 0, 0])},
            "legL": {"rotation": keys([0, -20, 0, 0])},
            "legR": {"rotation": keys([0, 15, 0, 0])},
        }},
    }}


def zombie(hip, k):
    return {"clips": {
        "Idle": {"length": 2.0, "loop": True, "tracks": {
            "torso": {"rotation": keys([0, 10, 0, -4], [1.0, 14, 0, 4], [2.0, 10, 0, -4])},
            "head": {"rotation": keys([0, 5, 0, 12], [1.0, 10, 0, -8], [2.0, 5, 0, 12])},
            "armL": {"rotation": keys([0, -25, 0, -4], [1.0, -35, 0, -6], [2.0, -25, 0, -4])},
            "armR": {"rotation": keys([0, -35, 0, 6], [1.0, -25, 0, 4], [2.0, -35, 0, 6])},
        }},
        "Zombie_Walk": {"length": 1.3, "loop": True, "tracks": {
            "armL": {"rotation": cycle(1.3, [-88, 6, -4], [-72, 6, -8])},
            "armR": {"rotation": cycle(1.3, [-88, -6, 4], [-72, -6, 8], 0.5)},
            "forearmL": {"rotation": keys([0, -8, 0, 0], [0.65, -20, 0, 0], [1.3, -8, 0, 0])},
            "forearmR": {"rotation": keys([0, -20, 0, 0], [0.65, -8, 0, 0], [1.3, -20, 0, 0])},
            "legL": {"rotation": cycle(1.3, [-22, 0, 0], [20, 0, 0])},
            "legR": {"rotation": cycle(1.3, [-22, 0, 0], [20, 0, 0], 0.5)},
            "shinL": {"rotation": keys([0, 8, 0, 0], [0.65, 42, 0, 0], [1.3, 8, 0, 0])},
            "shinR": {"rotation": keys([0, 42, 0, 0], [0.65, 8, 0, 0], [1.3, 42, 0, 0])},
            "torso": {"rotation": keys([0, 16, 0, -7], [0.65, 20, 0, 7], [1.3, 16, 0, -7])},
            "head": {"rotation": keys([0, 0, 10, 18], [0.65, 12, -10, -6], [1.3, 0, 10, 18])},
            "hips": {"position": keys([0, 0, 0, 0], [0.33, 0, 0.03 * k, 0], [0.65, 0, 0, 0], [0.98, 0, 0.03 * k, 0],
                                      [1.3, 0, 0, 0]),
                     "rotation": keys([0, 0, -8, 0], [0.65, 0, 8, 0], [1.3, 0, -8, 0])},
        }},
        "Death_01": fall(1.1, hip, k, forward=False),
    }}
