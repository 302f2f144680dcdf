#pragma once
// Sound effects and the music loop, synthesised so that every build makes the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace ContentTool {

// Writes Brindle/Audio/Sounds/<SoundType>.wav and Brindle/Audio/Music/Background.wav;
// returns a short summary.
std::string BuildAudio(const std::string& outDir);

// 16-bit mono PCM WAV bytes of the samples (clamped to [-1, 1]).
std::string WavBytes(const std::vector<float>& samples, int rate);

}  // namespace ContentTool
