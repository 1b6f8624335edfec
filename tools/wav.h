// A minimal writer for 16-bit PCM mono WAV files.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace larkspur::wav {

inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// Float samples in [-1, 1] to 16-bit; anything beyond full scale is clamped, not wrapped.
inline int16_t ToPcm16(float s) {
  const float scaled = std::round(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
  return static_cast<int16_t>(scaled);
}

// The whole file: the 44-byte RIFF header followed by the little-endian samples.
inline std::vector<uint8_t> Encode(const std::vector<float>& samples, uint32_t rate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);  // fmt chunk size
  PutU16(out, 1);   // PCM
  PutU16(out, 1);   // mono
  PutU32(out, rate);
  PutU32(out, rate * 2);  // bytes per second
  PutU16(out, 2);         // bytes per frame
  PutU16(out, 16);        // bits per sample
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (float s : samples) PutU16(out, static_cast<uint16_t>(ToPcm16(s)));
  return out;
}

inline bool Write(const std::string& path, const std::vector<float>& samples, uint32_t rate) {
  const std::vector<uint8_t> bytes = Encode(samples, rate);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  f.close();
  return static_cast<bool>(f);
}

}  // namespace larkspur::wav
