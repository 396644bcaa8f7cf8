#pragma once
// Small GIF files for the playback tests, written with giflib's encoder into a temporary folder.
#include <cstdint>
#include <string>
#include <vector>

namespace gif_fixtures {

struct Colour {
    uint8_t r, g, b;
};

/// The shared palette of the fixtures: index 0 white, 1 red, 2 green, 3 blue.
extern const std::vector<Colour> PALETTE;
enum : uint8_t { WHITE = 0, RED = 1, GREEN = 2, BLUE = 3 };

struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> pixels; // width x height palette indexes, rows from the top
    int delayCentiseconds = 10;
    int disposal = 0;          // 0 none, 1 keep, 2 clear to background, 3 restore previous
    int transparentIndex = -1; // -1: opaque
    bool withControlBlock = true;
};

/// A frame of one colour.
Frame solid(int left, int top, int width, int height, uint8_t index);

struct Spec {
    int width = 4, height = 4;
    int backgroundIndex = 0;
    std::vector<Colour> palette = PALETTE;
    std::vector<Frame> frames;
};

/// The encoded file.
std::vector<uint8_t> encode(const Spec& spec);
/// Writes bytes to a fresh file in the test folder and returns its absolute path.
std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes);
/// encode + writeFile.
std::string writeGif(const std::string& name, const Spec& spec);

} // namespace gif_fixtures
