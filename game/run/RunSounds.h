#pragma once
// The run's sounds, generated in code like the board's: a shot per kind of weapon, a hit, a zombie's
// death, the chest burst, the finish and the hero's death.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SoundMixer;
}

namespace game {

// "shot-light", "shot-heavy", "shot-shotgun", "shot-rifle", "hit", "zombie-death", "chest-burst",
// "finish", "death".
const std::vector<std::string>& runSoundNames();
// Mono samples in -1..1; empty for a name that is not one of the run's clips.
std::vector<float> synthesizeRunSound(std::string_view clip, int sampleRate);
// Every run sound, made at the mixer's rate.
void registerRunSounds(engine::SoundMixer& mixer);
// The shot of weapon id `weapon` (0 to 12).
std::string shotClip(int weapon);

}  // namespace game
