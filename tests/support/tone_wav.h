#pragma once
// A short mono 16-bit WAV tone made in memory, which the mixer decodes both as an effect and as music:
// for tests that need a real sound file without an asset pack. Header-only.
#include <cmath>
#include <cstdint>
#include <string>

namespace testing_support {

inline std::string toneWav(int milliseconds) {
    constexpr int kRate = 22050;
    const int samples = kRate * milliseconds / 1000;
    std::string data;
    for (int i = 0; i < samples; ++i) {
        auto v = static_cast<int16_t>(8000 * std::sin(i * 0.05));
        data.push_back(static_cast<char>(v & 0xff));
        data.push_back(static_cast<char>((v >> 8) & 0xff));
    }
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(36 + uint32_t(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(kRate) +
           u32(kRate * 2) + u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
}

} // namespace testing_support
