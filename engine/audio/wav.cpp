/*
 * Converts between WAVE bytes and float samples. ReadWav loads a whole file for ParseWav, which
 * walks the chunks, notes the format and where the samples lie, and decodes only after the walk,
 * so those chunks may come in either order. EncodeWav16 builds the file in memory and WriteWav16
 * stores it. Numbers are assembled byte by byte, lowest first, so the host's byte order does not
 * matter. Rejected input and failed writes surface as WavError.
 */
#include "engine/audio/wav.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/file_write.hpp"

namespace engine {

namespace {

std::uint32_t U32(const std::uint8_t* p) {
  // Widening before the shift matters: a top byte of 128 or more shifted by 24 would overflow a
  // signed int.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

float Sample(const std::uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    std::uint32_t u = U32(p);
    std::memcpy(&f, &u, 4);
    // NaN would pass through clamp, so non-finite samples become silence instead.
    return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
  }
  switch (bits) {
    case 8:
      // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
      return static_cast<float>(static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: {
      std::int32_t v = static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16);
      // Extends the sign from bit 23: 0xFFFFFF is 16777215, and subtracting 16777216 gives -1.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    default:
      return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
  }
}

}  // namespace

PcmData ParseWav(const std::uint8_t* data, std::size_t size, const std::string& where) {
  // Calling fail always throws, so code after a failed check does not run.
  auto fail = [&](const std::string& what) { throw WavError(fmt::format("{}: {}", where, what)); };
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    fail("not a WAVE file (expected a \"RIFF\" header with form \"WAVE\")");

  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  const std::uint8_t* pcm = nullptr;
  std::size_t pcmSize = 0;
  std::size_t at = 12;
  // Requiring a whole 8-byte chunk header also keeps `size - at - 8` from wrapping below zero.
  while (at + 8 <= size) {
    const std::uint8_t* chunk = data + at;
    const std::size_t length = U32(chunk + 4);
    const std::size_t available = std::min(length, size - at - 8);  // tolerate a short last chunk
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (available < 16) fail(fmt::format("\"fmt \" chunk of {} bytes, expected at least 16", available));
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = U32(chunk + 12);
      bits = U16(chunk + 22);
      // The extensible form keeps its real format code 24 bytes into the chunk body, hence the 26
      // bytes needed. A shorter chunk keeps the extensible code and is rejected below.
      if (format == kFormatExtensible && available >= 26) format = U16(chunk + 8 + 24);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      pcm = chunk + 8;
      pcmSize = available;
    }
    // Steps by the declared length, not the available one, so a cut-off chunk ends the walk. A
    // 5-byte body advances 8 + 5 + 1 = 14.
    at += 8 + length + (length & 1);  // chunks are padded to even sizes
  }
  if (format == 0) fail("no \"fmt \" chunk");
  if (!pcm) fail("no \"data\" chunk");
  const bool isFloat = format == kFormatFloat;
  if (format != kFormatPcm && !isFloat)
    fail(fmt::format("sample format {}, expected integer PCM (1) or float (3)", format));
  if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
    fail(fmt::format("{} bits per sample, expected 8, 16, 24 or 32 (float: 32)", bits));
  if (channels == 0 || rate == 0) fail(fmt::format("{} channels at {} Hz, expected at least one channel and a rate", channels, rate));

  PcmData out;
  out.sampleRate = static_cast<int>(rate);
  out.channels = channels;
  const std::size_t bytes = bits / 8u;
  // Rounds down to whole frames: 11 bytes of 16-bit stereo hold 5 samples, of which 4 are kept.
  const std::size_t count = pcmSize / bytes / channels * channels;
  out.samples.resize(count);
  for (std::size_t i = 0; i < count; ++i) out.samples[i] = Sample(pcm + i * bytes, bits, isFloat);
  return out;
}

PcmData ReadWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw WavError(fmt::format("{}: file not found or unreadable", file.string()));
  // The extra parentheses around the first iterator stop this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseWav(bytes.data(), bytes.size(), file.string());
}

std::vector<std::uint8_t> EncodeWav16(const PcmData& pcm) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 for the form, 24 for the format chunk and 8
  // for the data header make 36.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, static_cast<std::uint16_t>(pcm.channels));
  Put32(out, static_cast<std::uint32_t>(pcm.sampleRate));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  Put32(out, static_cast<std::uint32_t>(pcm.sampleRate * pcm.channels * 2));
  Put16(out, static_cast<std::uint16_t>(pcm.channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : pcm.samples) {
    // Without the clamp, 1.2 would scale to about 39320, beyond the 16-bit range. Full scale maps
    // to 32767 and -32767.
    const float c = std::clamp(s, -1.0f, 1.0f);
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
  }
  return out;
}

void WriteWav16(const std::filesystem::path& file, const PcmData& pcm) {
  const std::vector<std::uint8_t> bytes = EncodeWav16(pcm);
  // WriteFileWhole reports failure as text; an empty string means success.
  const std::string why = WriteFileWhole(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!why.empty()) throw WavError(why);
}

}  // namespace engine
