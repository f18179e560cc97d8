#pragma once
// The board's short effects, generated in code and handed to the mixer by name.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SoundMixer;
}

namespace game {

// "tap", "unpack", "merge", "coin", "level-up", "refused": what BoardFeedback plays.
const std::vector<std::string>& boardSoundNames();
// Mono samples in −1..1; empty for a name that is not one of them.
std::vector<float> synthesizeBoardSound(std::string_view clip, int sampleRate);
// Every board sound, made at the mixer's rate.
void registerBoardSounds(engine::SoundMixer& mixer);

}  // namespace game
