// The engine's log: which lines reach standard error at a chosen lowest priority, while the sinks still
// see every line, and the names a priority is given by.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LogPriority;

/// Restores the echo settings a test changes.
class LogEchoTest : public testing::Test {
protected:
    void TearDown() override {
        engine::setLogEchoPriority(_saved);
        engine::setLogEcho(true);
    }

private:
    // Read while the fixture is built, before the test body runs, so it holds the priority in
    // force before the test sets its own.
    LogPriority _saved = engine::logEchoPriority();
};

TEST_F(LogEchoTest, LinesBelowTheLowestPriorityAreNotEchoedButSinksSeeThemAll) {
    std::vector<std::string> seen;
    // The sink writes into a local vector by reference, so it has to be removed before the test
    // returns.
    int sink = engine::addLogSink(
        [&](LogPriority, const std::string&, const std::string& message) { seen.push_back(message); });
    engine::setLogEchoPriority(LogPriority::Info);
    testing::internal::CaptureStderr();
    engine::logPrint(LogPriority::Verbose, "t", "verbose line");
    // This call takes no priority or tag. It counts as Debug, below Info, so only the sink gets
    // it, with the 1 already formatted in.
    engine::log("debug line %d", 1);
    engine::logPrint(LogPriority::Info, "t", "info line");
    engine::logPrint(LogPriority::Warn, "t", "warn line");
    engine::logPrint(LogPriority::Error, "from jni", "error line");
    const std::string echoed = testing::internal::GetCapturedStderr();
    engine::removeLogSink(sink);

    // The Info line shows that the lowest priority itself is still echoed.
    EXPECT_EQ(echoed, "I/t: info line\nW/t: warn line\nE/from jni: error line\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"verbose line", "debug line 1", "info line", "warn line",
                                              "error line"}));
}

TEST_F(LogEchoTest, EveryLineIsEchoedByDefault) {
    // Holds only if earlier tests put back the priority they changed, as TearDown does.
    EXPECT_EQ(engine::logEchoPriority(), LogPriority::Verbose);
    testing::internal::CaptureStderr();
    engine::log("debug line");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "D/engine: debug line\n");
}

// The name must match as a whole: "infos" and "warning" give no priority, though each begins with
// a valid word.
TEST(LogPriorityNames, AreReadByWordOrLetterInAnyCase) {
    const struct {
        const char* name;
        std::optional<LogPriority> priority;
    } cases[] = {
        {"verbose", LogPriority::Verbose}, {"DEBUG", LogPriority::Debug},
        {"Info", LogPriority::Info},       {"warn", LogPriority::Warn},
        {"error", LogPriority::Error},     {"d", LogPriority::Debug},
        {"E", LogPriority::Error},         {"", std::nullopt},
        {"warning", std::nullopt},         {"x", std::nullopt},
        {"infos", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::parseLogPriority(c.name), c.priority) << '"' << c.name << '"';
}

} // namespace
