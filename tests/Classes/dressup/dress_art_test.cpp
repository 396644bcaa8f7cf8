// The dressing rooms' art tables, read as the asset build reads them: every arc in their path data is one
// that an SVG renderer draws. A renderer stops at the first malformed arc and drops the rest of that
// path, so a bad one leaves a button, a gem or a buckle missing without any message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace dressup_test {
namespace {

namespace fs = std::filesystem;

/// The arcs of a path whose flags are not 0 or 1, or whose numbers do not come in sevens.
std::vector<std::string> malformedArcs(const std::string& path) {
    static const std::regex command(R"(([A-Za-z])([^A-Za-z]*))");
    static const std::regex number(R"([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)");
    std::vector<std::string> bad;
    for (std::sregex_iterator it(path.begin(), path.end(), command), end; it != end; ++it) {
        const std::string letter = (*it)[1];
        if (letter != "A" && letter != "a")
            continue;
        const std::string args = (*it)[2];
        std::vector<std::string> numbers;
        for (std::sregex_iterator n(args.begin(), args.end(), number), e; n != e; ++n)
            numbers.push_back(n->str());
        bool ok = !numbers.empty() && numbers.size() % 7 == 0;
        for (size_t i = 0; ok && i < numbers.size(); i += 7)
            ok = (numbers[i + 3] == "0" || numbers[i + 3] == "1") &&
                 (numbers[i + 4] == "0" || numbers[i + 4] == "1");
        if (!ok)
            bad.push_back(letter + args);
    }
    return bad;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DressArtTest, MalformedArcsAreFound) {
    const std::pair<const char*, bool> cases[] = {
        {"M 112 431 A 2 2 0 1 0 112.1 431 Z", true},
        {"M 288 431 A 2 2 0 1 1 287.9 431 Z", true},
        {"M 0 0 a 5 5 0 0 1 10 0 5 5 0 0 1 -10 0 Z", true},
        {"M 288 431 A 398 2 400 1 400 112.1 -31 Z", false}, // a mirrored copy that mirrored the radii too
        {"M 0 0 A 5 5 0 1 Z", false},
    };
    for (const auto& [path, good] : cases)
        EXPECT_EQ(malformedArcs(path).empty(), good) << path;
}

TEST(DressArtTest, EveryArcOfTheRoomsTablesIsDrawable) {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const fs::path assets = fs::path(source) / "assets";
    // The cells that hold path data; the others name colours and sizes.
    const std::regex pathCell(R"(^\s*[Mm]\s*[-\d.])");
    int tables = 0;
    for (const fs::path& folder : {assets / "content" / "dress", assets / "res" / "dress"}) {
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.size() < 10 || name.compare(name.size() - 10, 10, ".table.csv") != 0)
                continue;
            ++tables;
            std::istringstream rows(readFile(entry.path()));
            std::string row;
            for (int line = 1; std::getline(rows, row); ++line) {
                std::istringstream cells(row);
                std::string cell;
                while (std::getline(cells, cell, ','))
                    if (std::regex_search(cell, pathCell))
                        for (const std::string& arc : malformedArcs(cell))
                            ADD_FAILURE() << entry.path().string() << ":" << line << ": " << arc;
            }
        }
    }
    EXPECT_GT(tables, 10);
}

} // namespace
} // namespace dressup_test
