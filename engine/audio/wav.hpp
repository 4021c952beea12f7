#pragma once
// RIFF WAVE files: our own reader (integer PCM of 8, 16, 24 or 32 bits, 32-bit float, any
// channel count) and a 16-bit PCM writer for the sound generator.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct PcmData {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved, in [-1, 1]
  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0; }
};

class WavError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `where` names the data in error messages (usually the file).
PcmData ParseWav(const std::uint8_t* data, std::size_t size, const std::string& where);
PcmData ReadWav(const std::filesystem::path& file);

std::vector<std::uint8_t> EncodeWav16(const PcmData& pcm);
void WriteWav16(const std::filesystem::path& file, const PcmData& pcm);

}  // namespace engine
