#pragma once
// The game's asset pack on the usual search paths, a private writable folder with its own saved settings,
// the item table loaded as the launch loads it, and the virtual clock. Each test starts from a fresh
// install; restart() reloads the saved settings and the table as a new launch would.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace economy_test {

/// 2027-01-15 12:00:00 UTC, the middle of a UTC day.
inline constexpr int64_t START_MS = 1'800'000'000'000 - 1'800'000'000'000 % 86'400'000 + 43'200'000;

class EconomyFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Reads the saved settings again from their file and runs the launch's item steps.
    void restart();
    /// Writes a file into the private folder and returns its absolute path.
    std::string writeFile(const std::string& name, const std::string& bytes) const;
    std::string settingsPath() const;

    std::filesystem::path folder;
};

} // namespace economy_test
