"""The particle effects of the run, the arena and the board."""

EFFECTS = {
    # A short bright flash of shards out of the muzzle (+z of the gun's end).
    "muzzle_flash": {"duration": 0.06, "burst": 12, "shape": "shard", "lifetime": [0.06, 0.12], "speed": [2, 6],
                     "direction": [0, 0, 1], "spread": 30, "size": [0.85, 0.3],
                     "colors": ["#fffbe0", "#ffd040", "#ff7a2080"]},
    # A bullet striking a zombie: a spray of green shards and a few sparks.
    "bullet_hit": {"duration": 0.05, "burst": 16, "shape": "shard", "lifetime": [0.25, 0.45], "speed": [3, 7],
                   "spread": 70, "direction": [0, 0.4, -1], "gravity": 14, "drag": 1.5, "size": [0.5, 0.12],
                   "colors": ["#c8f060", "#6aa838", "#3a5a2080"]},
    # A zombie going down: a burst of flesh-green and dark shards that fall.
    "zombie_death": {"duration": 0.1, "burst": 36, "shape": "shard", "lifetime": [0.5, 0.9], "speed": [4, 9],
                     "spread": 80, "gravity": 16, "drag": 0.8, "emitRadius": 0.6, "size": [0.55, 0.12],
                     "colors": ["#a8d860", "#5f8f3a", "#3b2f2a"], "pickColor": True},
    # A chest bursting out of a zombie: gold shards and white sparks.
    "chest_burst": {"duration": 0.1, "burst": 30, "shape": "shard", "lifetime": [0.45, 0.8], "speed": [4, 8],
                    "spread": 60, "gravity": 12, "drag": 1.0, "size": [0.45, 0.1],
                    "colors": ["#fff3b0", "#f0c040", "#e89020"], "pickColor": True},
    # Confetti at the finish: a stream of coloured shards falling slowly for three seconds.
    "confetti": {"duration": 3.0, "burst": 60, "rate": 50, "shape": "shard", "lifetime": [1.6, 2.6], "speed": [5, 10],
                 "spread": 35, "gravity": 5, "drag": 1.6, "emitRadius": 1.5, "size": [0.45, 0.35],
                 "colors": ["#ff4d6d", "#ffd23f", "#3bceac", "#4d96ff", "#b86bff", "#ffffff"], "pickColor": True},
    # The hero's plus effect: green sparks rising around him while an item takes effect (shown 2 s).
    "plus_effect": {"duration": 2.0, "loop": True, "burst": 8, "rate": 26, "shape": "spark", "lifetime": [0.5, 0.8],
                    "speed": [2, 3.5], "spread": 12, "emitRadius": 1.2, "size": [0.45, 0.15],
                    "colors": ["#e0ffd0", "#70e060", "#30a03000"]},
    # The board's merge sparkle, over the interface: gold sparks out of the merged piece (canvas units).
    "merge_sparkle": {"space": "screen", "duration": 0.1, "burst": 26, "shape": "spark", "lifetime": [0.3, 0.55],
                      "speed": [260, 520], "spread": 180, "drag": 3.0, "size": [26, 6],
                      "colors": ["#fffbe0", "#ffd040", "#ff9a2000"]},
    # The arena: a shot striking a wall, and a guard going down.
    "arena_hit": {"duration": 0.05, "burst": 10, "shape": "spark", "lifetime": [0.15, 0.3], "speed": [3, 6],
                  "spread": 80, "gravity": 6, "size": [0.2, 0.05], "colors": ["#fff3c0", "#ffb040", "#80502000"]},
    "arena_down": {"duration": 0.1, "burst": 24, "shape": "shard", "lifetime": [0.4, 0.7], "speed": [2, 5],
                   "spread": 70, "gravity": 10, "emitRadius": 0.3, "size": [0.3, 0.08],
                   "colors": ["#d84030", "#802018", "#303030"], "pickColor": True},
}
