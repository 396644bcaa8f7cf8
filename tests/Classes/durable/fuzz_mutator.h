#pragma once
// Makes damaged copies of real files for the reader tests: bit flips, cuts, inserted and deleted bytes,
// swapped and duplicated tokens, numbers replaced by extreme ones, and for JSON documents and property
// lists also damage that keeps the syntax (values of another kind or size, members removed, copied or
// swapped), so that the readers' own checks are reached and not only the parser's. A case is fixed by its
// seed, so a failing case replays on its own.
#include <cstdint>
#include <random>
#include <string>

namespace durable {

/// The seed of one case, from the run's seed, the reader's name and the case number.
uint64_t caseSeed(uint64_t runSeed, const std::string& reader, int index);

class Mutator {
public:
    explicit Mutator(uint64_t seed) : _random(seed) {}
    /// The original with one to four damages.
    std::string mutate(std::string bytes);

private:
    size_t position(size_t size) { return std::uniform_int_distribution<size_t>(0, size)(_random); }
    void flipBits(std::string& b);
    void cut(std::string& b);
    void insertBytes(std::string& b);
    void deleteBytes(std::string& b);
    void swapTokens(std::string& b);
    void duplicateRange(std::string& b);
    void replaceNumber(std::string& b);
    /// Damage inside a JSON document that still parses; false when b is not JSON.
    bool damageJson(std::string& b);
    /// Damage inside a property list that keeps it well formed: leaf values of another kind or content,
    /// keys repeated; false when b holds no leaf elements.
    bool damageMarkup(std::string& b);

    std::mt19937_64 _random;
};

} // namespace durable
