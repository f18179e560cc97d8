#!/usr/bin/env python3
"""Writes the game's models, clip sets and effects into data/ (run from anywhere):

    python3 tools/models/author.py

The JSON files it writes are the game's data; this script is where they are authored. Change a piece
here and run it again (see docs/models.md for the formats).
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import characters  # noqa: E402
import clips  # noqa: E402
import effects  # noqa: E402
import weapons  # noqa: E402
import world  # noqa: E402
from common import rounded  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "data")


def write(folder, name, value):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w") as f:
        json.dump(rounded(value), f, indent=1)
        f.write("\n")


def hip_height(model):
    return model["parts"][0]["pivot"][1]


def main():
    models = {}
    models.update(characters.MODELS)
    models.update(weapons.MODELS)
    models.update(world.MODELS)
    sets = {}
    # Each figure size moves by its own set: heights and steps follow the figure.
    for name, model in characters.MODELS.items():
        k = hip_height(model) / 0.92
        set_name = name
        if model["clips"] == "zombie":
            sets[set_name] = clips.zombie(hip_height(model), k)
        else:
            sets[set_name] = clips.humanoid(hip_height(model), k)
        model["clips"] = set_name
    mdir = os.path.join(ROOT, "models")
    for name, model in sorted(models.items()):
        write(mdir, name, model)
    for name, s in sets.items():
        write(os.path.join(mdir, "clips"), name, s)
    for name, e in effects.EFFECTS.items():
        write(os.path.join(ROOT, "effects"), name, e)
    print("%d models, %d clip sets, %d effects" % (len(models), len(sets), len(effects.EFFECTS)))


if __name__ == "__main__":
    main()
