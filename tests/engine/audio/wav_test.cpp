/*
 * Checks WAV encoding, parsing and conversion for the mixer on data built in memory, so no sound
 * files are needed on disk. MakeWav lays out a file byte by byte and ParseWav turns it into float
 * samples or throws WavError. The round trip sends EncodeWav16's output through the same parser,
 * while the conversion test hands its own PcmData straight to ConvertForMixing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/audio/clip.hpp"
#include "engine/audio/wav.hpp"

namespace engine {
namespace {

// A WAVE file by hand: fmt chunk, an extra chunk to skip, then data.
std::vector<std::uint8_t> MakeWav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                                  std::uint16_t bits, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out;
  // Writes the low n bytes of v, least significant first, as RIFF requires: put(8000, 4) gives 40
  // 1F 00 00 in hex.
  auto put = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
  };
  tag("RIFF");
  // The RIFF size stays zero, so these tests need a reader that accepts a wrong total here.
  put(0, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(format, 2);
  put(channels, 2);
  put(rate, 4);
  // Dividing last keeps the fraction until the end: 8000 * 1 * 12 / 8 is 12000, though the block
  // size below, 12 / 8, rounds down to 1.
  put(rate * channels * bits / 8, 4);
  put(channels * bits / 8, 2);
  put(bits, 2);
  tag("LIST");
  put(3, 4);  // odd length: padded to 4
  tag("abc");  // three bytes and the pad byte
  tag("data");
  put(static_cast<std::uint32_t>(data.size()), 4);
  for (std::uint8_t b : data) out.push_back(b);
  return out;
}

TEST(Wav, WriterAndReaderRoundTrip) {
  PcmData pcm;
  pcm.sampleRate = 22050;
  pcm.channels = 2;
  // A peak of 0.8 keeps these 200 samples clear of clamping. The tolerance used on them later is
  // about two 16-bit steps.
  for (int i = 0; i < 200; ++i) pcm.samples.push_back(std::sin(static_cast<float>(i) * 0.1f) * 0.8f);
  pcm.samples.push_back(1.5f);  // out of range: clamped on the way out
  pcm.samples.push_back(-1.5f);
  const auto bytes = EncodeWav16(pcm);
  const PcmData back = ParseWav(bytes.data(), bytes.size(), "memory");
  EXPECT_EQ(back.sampleRate, 22050);
  EXPECT_EQ(back.channels, 2);
  ASSERT_EQ(back.samples.size(), pcm.samples.size());
  for (std::size_t i = 0; i < 200; ++i) EXPECT_NEAR(back.samples[i], pcm.samples[i], 1.0f / 16000);
  // Full scale in 16 bits may come back as 32767 / 32768, about 0.00003 short of 1, which the
  // tolerance allows.
  EXPECT_NEAR(back.samples[200], 1.0f, 1e-4f);
  EXPECT_NEAR(back.samples[201], -1.0f, 1e-4f);
}

TEST(Wav, ReadsEveryCommonSampleFormat) {
  struct Case {
    const char* name;
    std::uint16_t format, bits;
    std::vector<std::uint8_t> data;
    std::vector<float> expect;
  };
  float half = 0.5f;
  std::uint8_t halfBytes[4];
  // Copies the float in host byte order, which matches the file's order on a little-endian
  // machine.
  std::memcpy(halfBytes, &half, 4);
  // Integer samples are divided by half their range: 8-bit 192 gives (192 - 128) / 128 = 0.5, and
  // 24-bit 0xC00000 is -4194304 / 8388608 = -0.5.
  const Case cases[] = {
      {"8-bit unsigned", 1, 8, {0, 128, 192}, {-1.0f, 0.0f, 0.5f}},
      {"16-bit", 1, 16, {0x00, 0x80, 0x00, 0x40}, {-1.0f, 0.5f}},
      {"24-bit", 1, 24, {0x00, 0x00, 0xC0, 0x00, 0x00, 0x40}, {-0.5f, 0.5f}},
      {"32-bit integer", 1, 32, {0, 0, 0, 0x40}, {0.5f}},
      {"32-bit float", 3, 32, {halfBytes[0], halfBytes[1], halfBytes[2], halfBytes[3]}, {0.5f}},
  };
  for (const Case& c : cases) {
    const auto file = MakeWav(c.format, 1, 8000, c.bits, c.data);
    const PcmData pcm = ParseWav(file.data(), file.size(), c.name);
    ASSERT_EQ(pcm.samples.size(), c.expect.size()) << c.name;
    for (std::size_t i = 0; i < c.expect.size(); ++i) EXPECT_NEAR(pcm.samples[i], c.expect[i], 1e-4f) << c.name;
  }
}

TEST(Wav, BrokenFilesSayWhatIsWrong) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  std::vector<std::uint8_t> noData = MakeWav(1, 1, 8000, 16, {});
  // With no samples, the last eight bytes are just the tag and size, so the file ends neatly after
  // the padded LIST chunk.
  noData.resize(noData.size() - 8);  // drop the data chunk header
  const Case cases[] = {
      {"not riff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a WAVE file"},
      {"compressed", MakeWav(2, 1, 8000, 4, {1, 2}), "sample format 2"},
      {"12-bit", MakeWav(1, 1, 8000, 12, {1, 2}), "12 bits per sample"},
      {"no channels", MakeWav(1, 0, 8000, 16, {1, 2}), "0 channels"},
      {"no data", noData, "no \"data\" chunk"},
  };
  for (const Case& c : cases) {
    try {
      ParseWav(c.bytes.data(), c.bytes.size(), "where.wav");
      // Reached only when nothing was thrown; an exception of another type escapes the catch and
      // fails the test too.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const WavError& e) {
      EXPECT_NE(std::string(e.what()).find("where.wav"), std::string::npos) << c.name;
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(ClipConversion, ResamplesToTheMixRateAndKeepsPitch) {
  PcmData pcm;
  pcm.sampleRate = 22050;
  pcm.channels = 1;
  const float hz = 441;
  for (int i = 0; i < 22050; ++i) pcm.samples.push_back(std::sin(2 * 3.14159265f * hz * static_cast<float>(i) / 22050.0f));
  const auto clip = ConvertForMixing(pcm, "tone");
  EXPECT_EQ(clip->channels, 1);
  // One second of input must stay one second long, with two frames of slack for rounding at the
  // end.
  EXPECT_NEAR(static_cast<double>(clip->frames()), kMixRate, 2);
  // Same pitch at the new rate: one period is kMixRate / hz samples.
  for (int i = 0; i < 1000; i += 37)
    EXPECT_NEAR(clip->samples[static_cast<std::size_t>(i)], std::sin(2 * 3.14159265f * hz * static_cast<float>(i) / kMixRate), 0.01f) << i;

  PcmData quad;
  // Already at the mix rate, so samples can be compared exactly: the first two of four channels
  // survive in both frames.
  quad.sampleRate = kMixRate;
  quad.channels = 4;
  quad.samples = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
  const auto two = ConvertForMixing(quad, "quad");
  EXPECT_EQ(two->channels, 2);
  EXPECT_EQ(two->samples, (std::vector<float>{0.1f, 0.2f, 0.5f, 0.6f}));
}

}  // namespace
}  // namespace engine
