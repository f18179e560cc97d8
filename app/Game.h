#pragma once
// Wires the game's layout and data to the engine: one place for the window, the runner and tests.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Session.h"
#include "engine/render/ModelLibrary.h"
#include "game/data/ArenaData.h"
#include "game/data/Loaded.h"
#include "game/data/ToysData.h"
#include "game/layout/PlayingField.h"

namespace app {

// Every designer file the app builds its scenes from.
struct GameSources {
  game::PlayingFieldData field;
  game::ArenaData arena;  // arena.json
  engine::ModelLibrary models;  // models/, models/clips/, effects/
  game::ToysData toys;          // toys.json
};
// The error names the file, the entry and the field.
using GameData = game::Loaded<GameSources>;

// Reads and checks the designer data in `dir` (the source tree's data/ when empty).
GameData loadGameData(const std::filesystem::path& dir = {});
// Seeded from the wall clock when the command line gives no seed.
uint64_t defaultSeed();

// Builds the playing field, switches modes, raises chests, describes the board and the arena, takes
// screenshots.
GameHooks gameHooks(const GameData& data);

// The board as JSON: each slot in board order with its lock state and piece; and the run.
std::string describeBoard(engine::Scene& scene);
// The run: its levels and checkpoint, the hero's health, armour, ammunition and state, the zombies
// alive, the kills and the panels shown.
nlohmann::ordered_json describeRun(engine::Scene& scene);

// Plays in a window until the player quits; returns the process's exit status. With `botMinutes`
// the player bot plays that much game time in the window and the window closes; on stdout come the
// moment of the first frame, every ten seconds of play the live objects (and how many of them are in
// the board's pieces) and resident memory, then
// the bot's log and the peak memory.
int playInWindow(const GameData& data, const std::filesystem::path& saveDir, uint64_t seed,
                 std::optional<double> botMinutes = std::nullopt);

}  // namespace app
