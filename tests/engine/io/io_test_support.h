/*
 * Gives each test a fresh temporary directory and records the message part of log lines while the
 * test runs. SetUp creates the directory before it derives the environment paths from it, and
 * TearDown unhooks the log before deleting the tree. The file helpers take paths relative to that
 * directory, except readFile, which takes a full path.
 */
#pragma once
// A scratch folder per test, with HOME and XDG_DATA_HOME pointing into it, and captured log lines.
#include "engine/core/log.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace io_test {

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array.
        char pattern[] = "/tmp/io_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        setenv("HOME", (dir + "/home").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir + "/xdg").c_str(), 1);
        // The callback captures this, so it must be removed before the fixture is destroyed.
        sink = engine::addLogSink([this](engine::LogPriority, const std::string&,
                                         const std::string& message) { lines.push_back(message); });
    }
    void TearDown() override {
        engine::removeLogSink(sink);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string path(const std::string& relative) const { return dir + "/" + relative; }

    void writeFile(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
        std::ofstream(path(relative), std::ios::binary) << text;
    }

    static std::string readFile(const std::string& full) {
        std::ifstream in(full, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    /// The names in a folder, sorted.
    std::vector<std::string> listFolder(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path(relative)))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    int linesContaining(const std::string& text) const {
        int n = 0;
        // Counts lines, not occurrences: a line holding the text twice adds 1.
        for (const auto& l : lines)
            n += l.find(text) != std::string::npos;
        return n;
    }

    std::string dir;
    std::vector<std::string> lines;
    int sink = 0;
};

} // namespace io_test
