/*
 * Checks how command line arguments become a ParsedOptions, and how the log level is then settled.
 * parseHostOptions gives one of three outcomes: run with the options, show help, or an error with
 * a message. An option that was not given stays unset, which lets resolveLogLevel fall back to the
 * environment variable's value and then to Info. The tests pass that value in as an argument, so
 * they do not depend on the real environment.
 */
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
    EXPECT_FALSE(parsed.options.logLevel);
}

// A value may follow as the next argument or after an equals sign. The separator in a size may be
// a small or a capital x, and level names are accepted in either case.
TEST(HostOptions, ReadsEveryOptionInBothSpellings) {
    ParsedOptions parsed = parseHostOptions(
        {"--size", "720x1280", "--assets=/a/b", "--data-dir", "/c d", "--log-level", "debug"});
    ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
    EXPECT_EQ(parsed.options.logLevel, engine::LogPriority::Debug);
    EXPECT_EQ(parsed.options.width, 720);
    EXPECT_EQ(parsed.options.height, 1280);
    EXPECT_EQ(parsed.options.assetsDir, "/a/b");
    EXPECT_EQ(parsed.options.dataDir, "/c d");

    parsed = parseHostOptions({"--size=300X400", "--size", "500x600"});
    ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
    EXPECT_EQ(parsed.options.width, 500) << "the last --size wins";
    EXPECT_EQ(parsed.options.height, 600);
    EXPECT_EQ(parseHostOptions({"--log-level=Error"}).options.logLevel, engine::LogPriority::Error);
}

TEST(HostOptions, HelpWinsOverWhatFollows) {
    EXPECT_EQ(parseHostOptions({"--help"}).outcome, Outcome::Help);
    // Parsing stops at -h, so the unknown option behind it is not reported as an error.
    EXPECT_EQ(parseHostOptions({"--size", "100x100", "-h", "--bogus"}).outcome, Outcome::Help);
}

TEST(HostOptions, RejectsBadArguments) {
    // The sizes cover missing parts, signs, spaces and a third number. 63 and 16385 lie one
    // outside the accepted range of 64 to 16384, "0x810" is a width of zero and not a hexadecimal
    // number, and 99999999999 does not fit in 32 bits and must be refused, not wrapped.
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
        {"--log-level"},
        {"--log-level", "loud"},
        {"--log-level="},
    };
    for (const auto& args : cases) {
        // Brackets make empty arguments visible in a failure message: "--data-dir" with an empty
        // value prints as [--data-dir][].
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

TEST(HostOptions, LogLevelIsTheOptionElseTheVariableElseInfo) {
    // Each case gives the arguments, the variable's value (null when unset), the level expected
    // and whether a warning is expected. An empty variable counts as unset. "chatty" alone gives
    // Info and a warning, but with "--log-level error" it is not consulted, so there is no
    // warning.
    const struct {
        std::vector<std::string> args;
        const char* variable;
        engine::LogPriority shown;
        bool warned;
    } cases[] = {
        {{}, nullptr, engine::LogPriority::Info, false},
        {{}, "", engine::LogPriority::Info, false},
        {{}, "debug", engine::LogPriority::Debug, false},
        {{}, "W", engine::LogPriority::Warn, false},
        {{}, "chatty", engine::LogPriority::Info, true},
        {{"--log-level", "verbose"}, "error", engine::LogPriority::Verbose, false},
        {{"--log-level", "error"}, "chatty", engine::LogPriority::Error, false},
    };
    for (const auto& c : cases) {
        ParsedOptions parsed = parseHostOptions(c.args);
        ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
        // Fresh for each case, so a warning from an earlier one cannot carry over.
        std::string warning;
        EXPECT_EQ(resolveLogLevel(parsed.options, c.variable, warning), c.shown)
            << (c.variable ? c.variable : "");
        EXPECT_EQ(!warning.empty(), c.warned) << warning;
    }
}

TEST(HostOptions, UsageNamesEveryOption) {
    // The usage text must also name the environment variable, not only the options.
    std::string usage = hostUsage("makeover-game");
    for (const char* option :
         {"--size", "--assets", "--data-dir", "--log-level", "--help", "MAKEOVER_LOG_LEVEL"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
} // namespace desktop
