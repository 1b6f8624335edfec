/*
 * Checks the bytes of the WAV encoder and the samples of the generated sounds, without playing
 * anything. Small little-endian readers pick header fields out of the buffer at fixed offsets,
 * independently of the encoder. The sound test runs once for each row of the suite, calling that
 * row's generator and measuring what it returns.
 */
#include "tools/sound_synth.h"
#include "tools/wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace larkspur {
namespace {

// The top byte is widened before its shift because a promoted int shifted by 24 could reach the
// sign bit.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
std::string Tag(const std::vector<uint8_t>& b, size_t at) {
  return std::string(b.begin() + at, b.begin() + at + 4);
}

TEST(Wav, HeaderDescribes16BitMonoPcm) {
  const std::vector<float> samples = {0.0f, 0.5f, -0.5f};
  const std::vector<uint8_t> b = wav::Encode(samples, 44100);
  // A header of 44 bytes, then three samples of two bytes each.
  ASSERT_EQ(b.size(), 44u + 6u);
  EXPECT_EQ(Tag(b, 0), "RIFF");
  EXPECT_EQ(U32(b, 4), b.size() - 8);
  EXPECT_EQ(Tag(b, 8), "WAVE");
  EXPECT_EQ(Tag(b, 12), "fmt ");
  EXPECT_EQ(U32(b, 16), 16u);
  EXPECT_EQ(U16(b, 20), 1);  // PCM
  EXPECT_EQ(U16(b, 22), 1);  // mono
  EXPECT_EQ(U32(b, 24), 44100u);
  // Bytes per second: 44100 samples of 2 bytes.
  EXPECT_EQ(U32(b, 28), 88200u);
  EXPECT_EQ(U16(b, 32), 2);
  EXPECT_EQ(U16(b, 34), 16);
  EXPECT_EQ(Tag(b, 36), "data");
  EXPECT_EQ(U32(b, 40), 6u);
  EXPECT_EQ(static_cast<int16_t>(U16(b, 46)), 16384);
  EXPECT_EQ(static_cast<int16_t>(U16(b, 48)), -16384);
}

TEST(Wav, OverloudSamplesClampInsteadOfWrapping) {
  EXPECT_EQ(wav::ToPcm16(1.7f), 32767);
  // The lower limit is -32767, not -32768, which keeps the range symmetric about zero.
  EXPECT_EQ(wav::ToPcm16(-3.0f), -32767);
  EXPECT_EQ(wav::ToPcm16(0.0f), 0);
}

struct SoundRow {
  std::string name;
  std::function<std::vector<float>()> make;
  double minSeconds;
  double maxSeconds;
};

class Sounds : public ::testing::TestWithParam<SoundRow> {};

// Peaks at -3 dBFS, starting and ending on silence so that playback never clicks.
TEST_P(Sounds, LevelAndLengthAndQuietEnds) {
  const SoundRow& row = GetParam();
  const std::vector<float> s = row.make();
  const double seconds = static_cast<double>(s.size()) / sounds::kRate;
  EXPECT_GE(seconds, row.minSeconds);
  EXPECT_LE(seconds, row.maxSeconds);
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  // A level of -3 dB is a peak of about 0.708.
  EXPECT_NEAR(20 * std::log10(peak), -3.0, 0.05);
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_EQ(s.back(), 0.0f);
  // The last 5 ms stay far below the peak.
  const size_t tail = sounds::kRate / 200;
  // With that peak the limit is about 0.035. ASSERT stops at the first loud sample instead of
  // reporting hundreds.
  for (size_t i = s.size() - tail; i < s.size(); ++i) ASSERT_LT(std::fabs(s[i]), 0.05f * peak) << "sample " << i;
  // Same samples every time.
  EXPECT_EQ(row.make(), s);
}

INSTANTIATE_TEST_SUITE_P(AllSounds, Sounds,
                         ::testing::Values(SoundRow{"Card", sounds::Card, 0.08, 0.12},
                                           SoundRow{"Shuffle", sounds::Shuffle, 0.9, 1.2},
                                           SoundRow{"Ringout", sounds::Ringout, 0.7, 0.9}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace larkspur
