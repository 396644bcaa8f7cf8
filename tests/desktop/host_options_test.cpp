#include "desktop/host_options.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

using Outcome = ParsedOptions::Outcome;

TEST(HostOptions, NoArgumentsRunWithDefaults) {
    ParsedOptions parsed = parseHostOptions({});
    EXPECT_EQ(parsed.outcome, Outcome::Run);
    EXPECT_FALSE(parsed.options.width);
    EXPECT_TRUE(parsed.options.assetsDir.empty());
    EXPECT_TRUE(parsed.options.dataDir.empty());
}

TEST(HostOptions, ReadsEveryOptionInBothSpellings) {
    ParsedOptions parsed = parseHostOptions({"--size", "720x1280", "--assets=/a/b", "--data-dir", "/c d"});
    ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
    EXPECT_EQ(parsed.options.width, 720);
    EXPECT_EQ(parsed.options.height, 1280);
    EXPECT_EQ(parsed.options.assetsDir, "/a/b");
    EXPECT_EQ(parsed.options.dataDir, "/c d");

    parsed = parseHostOptions({"--size=300X400", "--size", "500x600"});
    ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
    EXPECT_EQ(parsed.options.width, 500) << "the last --size wins";
    EXPECT_EQ(parsed.options.height, 600);
}

TEST(HostOptions, HelpWinsOverWhatFollows) {
    EXPECT_EQ(parseHostOptions({"--help"}).outcome, Outcome::Help);
    EXPECT_EQ(parseHostOptions({"--size", "100x100", "-h", "--bogus"}).outcome, Outcome::Help);
}

TEST(HostOptions, RejectsBadArguments) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"game.csb"},
        {"--size"},
        {"--size", "540"},
        {"--size", "540x"},
        {"--size", "x810"},
        {"--size", "-540x810"},
        {"--size", "540x810x2"},
        {"--size", "540 x810"},
        {"--size", "0x810"},
        {"--size", "63x810"},
        {"--size", "540x16385"},
        {"--size", "99999999999x10"},
        {"--assets"},
        {"--assets="},
        {"--data-dir", ""},
        {"--help=yes"},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args)
            joined += "[" + a + "]";
        ParsedOptions parsed = parseHostOptions(args);
        EXPECT_EQ(parsed.outcome, Outcome::Error) << joined;
        EXPECT_FALSE(parsed.error.empty()) << joined;
    }
}

TEST(HostOptions, AcceptsTheSizeBounds) {
    ParsedOptions parsed = parseHostOptions({"--size", "64x16384"});
    ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
    EXPECT_EQ(parsed.options.width, 64);
    EXPECT_EQ(parsed.options.height, 16384);
}

TEST(HostOptions, UsageNamesEveryOption) {
    std::string usage = hostUsage("makeover-game");
    for (const char* option : {"--size", "--assets", "--data-dir", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
} // namespace desktop
