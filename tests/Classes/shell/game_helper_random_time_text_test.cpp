// The scene helper's random draws, clock and dates, saved day and first-time flags, and text splitting.
#include "Component/helper/GameHelper.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "tests/support/log_capture.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <unistd.h>

namespace {

GameHelper& helper() {
    return *GameHelper::getInstance();
}

/// Saved settings in a fresh file of their own, on a virtual clock.
class SavedSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("helper_settings_" + std::to_string(getpid()));
        // Tests in one process share this path, so whatever an earlier one left is removed before
        // the store is pointed at it.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::SettingsStore::getInstance().setFilePath((folder / "settings.json").string());
    }
    void TearDown() override {
        // The clock is global, so a virtual time set by one test would carry over into the next.
        engine::Clock::useSystemClock();
        engine::SettingsStore::getInstance().sync(); // the last save is written before its folder goes
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

} // namespace

// The last draw spans 2^32 values, a width that would overflow if it were worked out in int. Its
// result is not compared, as every int lies in that range.
TEST(GameHelperRandom, IntegersCoverBothEndsAndNothingOutside) {
    GameHelper::seedRandom(7);
    std::set<int> seen;
    // Eleven values share 2000 draws, about 182 each, so a missing one points to an end left out
    // and not to chance.
    for (int i = 0; i < 2000; ++i) {
        int v = helper().randomI(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 10);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 11u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(helper().randomI(5, 5), 5);
    // The widest range does not overflow.
    int wide = helper().randomI(INT32_MIN, INT32_MAX);
    (void)wide;
}

TEST(GameHelperRandom, MinAboveMaxIsLoggedAndGivesMin) {
    testing_support::LogCapture log;
    // The ends are not swapped when they come in the wrong order: the first argument is returned
    // as it is.
    EXPECT_EQ(helper().randomI(9, 3), 9);
    EXPECT_FLOAT_EQ(helper().randomF(2.5f, 1.0f, 2), 2.5f);
    EXPECT_TRUE(log.contains("最小值大于最大值错误"));
}

TEST(GameHelperRandom, FloatsStepByTheDigitsAndReachNearlyMaxPlusOne) {
    GameHelper::seedRandom(11);
    std::set<int> tenths;
    for (int i = 0; i < 4000; ++i) {
        float v = helper().randomF(0, 1, 1);
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 2.0f);
        // Rounding keeps neighbouring steps apart; a plain cast could cut a product such as 6.9999
        // to 6 and merge two of them.
        tenths.insert(int(std::lround(v * 10)));
    }
    EXPECT_EQ(tenths.size(), 20u) << "0.0, 0.1, ... 1.9";

    float lowest = 1e9f, highest = -1e9f;
    // Two digits give steps of 0.01 from -200.00 to 200.99, which is 40100 values. 99 of them lie
    // above 200, so about 49 of the 20000 draws should pass max.
    for (int i = 0; i < 20000; ++i) {
        float v = helper().randomF(-200, 200, 2);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_GE(lowest, -200.0f);
    // The top value is 201 - 0.01 = 200.99, and the extra 0.001 allows for float rounding.
    EXPECT_LE(highest, 200.99f + 1e-3f);
    EXPECT_GT(highest, 200.0f) << "values above max come up";
}

TEST(GameHelperRandom, ThreeEntriesPickedFromZeroToTwoAreEquallyLikely) {
    GameHelper::seedRandom(3);
    int counts[3] = {0, 0, 0};
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) {
        // The draw runs from 0.00 to 2.99, so cutting off the fraction gives each index 100 of the
        // 300 values. Callers can thus pass the last index as max; a range ending at 2.00 would
        // hardly ever pick it.
        int index = int(helper().randomF(0, 2, 2));
        ASSERT_GE(index, 0);
        ASSERT_LE(index, 2);
        ++counts[index];
    }
    // Each index should come up 10000 times, give or take 1000.
    for (int c : counts)
        EXPECT_NEAR(c, draws / 3, draws / 30);
}

TEST(GameHelperRandom, PercentToDoFollowsTheProbability) {
    GameHelper::seedRandom(5);
    int yes = 0;
    for (int i = 0; i < 10000; ++i)
        yes += helper().percentToDo(0.25f) ? 1 : 0;
    // The standard deviation here is about 43, so a miss by 250 means a skewed draw and not bad
    // luck.
    EXPECT_NEAR(yes, 2500, 250);
    // The two ends must be certain, and a single draw could be right by chance, so each is
    // repeated.
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(helper().percentToDo(0));
        EXPECT_TRUE(helper().percentToDo(1));
    }
}

TEST(GameHelperRandom, IdentifiersAreLettersInGroupsOfEightFourFourFourTwelve) {
    // The group lengths are those of a UUID, but the groups hold letters up to z instead of hex
    // digits, so code that parses real UUIDs would reject them.
    std::regex lower("^[a-z]{8}-[a-z]{4}-[a-z]{4}-[a-z]{4}-[a-z]{12}$");
    std::regex upper("^[A-Z]{8}-[A-Z]{4}-[A-Z]{4}-[A-Z]{4}-[A-Z]{12}$");
    std::string a = helper().randomUUID(true);
    EXPECT_TRUE(std::regex_match(a, lower)) << a;
    EXPECT_TRUE(std::regex_match(helper().randomUUID(false), upper));
    EXPECT_NE(helper().randomUUID(true), a);
}

TEST(GameHelperRandom, OneSeedReplaysTheSameDraws) {
    // Both generators are seeded, so code that draws from rand() replays too.
    GameHelper::seedRandom(42);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(helper().randomI(0, 1000));
    // rand() is read after the ten draws in both rounds, so the comparison holds even if the draws
    // themselves use up values of rand().
    int firstRand = std::rand();
    GameHelper::seedRandom(42);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(helper().randomI(0, 1000), first[size_t(i)]);
    EXPECT_EQ(std::rand(), firstRand);
}

TEST(GameHelperTime, ConvertsInstantsToCivilDatesAcrossLeapYearsAndPast2038) {
    struct Case {
        int64_t ms;
        int zone;
        int year, month, day, hour, minute, second;
    };
    for (const Case& c : {
             // The zone is in hours added to UTC: instant 0 in zone 8 reads 08:00. The second case
             // is 22:13:20 on 14 November in UTC, so eight hours more fall on the 15th. The last
             // case ends in 999 ms and still reads second 59, because the part below a second is
             // cut and not rounded.
             Case{0, 8, 1970, 1, 1, 8, 0, 0},
             Case{1'700'000'000'000, 8, 2023, 11, 15, 6, 13, 20},
             Case{951'782'400'000, 0, 2000, 2, 29, 0, 0, 0},
             Case{951'868'800'000, 0, 2000, 3, 1, 0, 0, 0},
             Case{2'147'483'648'000, 0, 2038, 1, 19, 3, 14, 8}, // one second past the 32-bit end
             Case{4'107'456'000'000, 0, 2100, 2, 28, 0, 0, 0},
             Case{4'107'542'400'000, 0, 2100, 3, 1, 0, 0, 0}, // 2100 is not a leap year
             Case{1'709'251'199'000, 0, 2024, 2, 29, 23, 59, 59},
             Case{1'704'067'199'999, 0, 2023, 12, 31, 23, 59, 59},
         }) {
        GameHelper::kDate d = helper().convertToDate(c.ms, c.zone);
        // All cases share the checks below, so the trace tells which one failed.
        SCOPED_TRACE(testing::Message() << c.ms << " ms, zone " << c.zone);
        EXPECT_EQ(d.year, c.year);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.day, c.day);
        EXPECT_EQ(d.hour, c.hour);
        EXPECT_EQ(d.minute, c.minute);
        EXPECT_EQ(d.second, c.second);
        // `time` keeps the instant as it was passed in, without the zone's shift: the first case
        // gives 0, not 28,800,000.
        EXPECT_EQ(d.time, c.ms);
    }
}

TEST(GameHelperTime, CurrentDateIsAtPlusEightHoursWhateverTheDeviceZone) {
    // 2024-05-10 17:30:00 UTC.
    engine::Clock::useVirtualClock(1'715'362'200'000);
    EXPECT_EQ(helper().currentTimeMillis(), 1'715'362'200'000);
    EXPECT_EQ(helper().currentTimeMillisString(), "1715362200000");
    GameHelper::kDate d = helper().currentTimeDate();
    // 17:30 plus 8 hours is 25:30, which is 01:30 on the next day.
    EXPECT_EQ(d.day, 11);
    EXPECT_EQ(d.hour, 1);
    EXPECT_EQ(d.minute, 30);
    EXPECT_EQ(helper().getCurrentTimeFormat("%04d-%02d-%02d %02d:%02d:%02d"), "2024-05-11 01:30:00");
    // This test has no fixture to put the system clock back, so it does so itself.
    engine::Clock::useSystemClock();
}

TEST(GameHelperTime, FormattedDatesAreCutAtSixtyThreeCharacters) {
    GameHelper::kDate d = helper().convertToDate(0, 0);
    std::string longFormat(80, 'x');
    longFormat += "%d";
    std::string text = helper().convertToDateFormat(d, longFormat.c_str());
    // The "%d" stands behind 80 other characters and so falls past the cut.
    EXPECT_EQ(text.size(), 63u);
    EXPECT_EQ(text, std::string(63, 'x'));
    // A format may take fewer fields than the six used for a full date and time; they are filled
    // from the year on.
    EXPECT_EQ(helper().convertToDateFormat(d, "%d/%d/%d"), "1970/1/1");
}

TEST(GameHelperTime, DaysCountFromTheFirstOfJanuaryOfYearOne) {
    auto date = [](int y, int m, int d) {
        GameHelper::kDate k;
        k.year = y;
        k.month = m;
        k.day = d;
        return k;
    };
    EXPECT_EQ(helper().absDay(date(1, 1, 1)), 0);
    // Counting starts at 0, so the last day of a year with 365 days is 364.
    EXPECT_EQ(helper().absDay(date(1, 12, 31)), 364);
    // 29 February lies between these two dates in 2024, which makes the difference 2; in 2023 they
    // are neighbours.
    EXPECT_EQ(helper().absDay(date(2024, 3, 1)) - helper().absDay(date(2024, 2, 28)), 2);
    EXPECT_EQ(helper().absDay(date(2023, 3, 1)) - helper().absDay(date(2023, 2, 28)), 1);
    // 1969 years of 365 days make 718685, and their 492 - 19 + 4 = 477 leap days bring the count
    // to 719162.
    EXPECT_EQ(helper().absDay(date(1970, 1, 1)), 719162);
}

TEST_F(SavedSettingsTest, NewDayIsReportedOnceAfterTheDateMovesOn) {
    // A fixed zone keeps the calendar day the same on every machine; tzset() makes the C library
    // take up the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    engine::Clock::useVirtualClock(1'715'362'200'000); // 2024-05-10 17:30 UTC
    testing_support::LogCapture log;
    // With nothing saved yet the answer is false, so a fresh install does not count as a new day.
    EXPECT_FALSE(helper().isNewDay()) << "the first call ever";
    EXPECT_TRUE(log.contains("==== Same day, Same year ===="));
    EXPECT_FALSE(helper().isNewDay());
    engine::Clock::advanceMilliseconds(24LL * 3600 * 1000);
    EXPECT_TRUE(helper().isNewDay());
    EXPECT_TRUE(log.contains("==== New Day !!! ===="));
    // The call that reports the new day also saves it, so asking again gives false. Callers must
    // keep the first answer if they need it twice.
    EXPECT_FALSE(helper().isNewDay());
    // The same day of the year, a year later (2024 is a leap year: 366 days on).
    engine::Clock::advanceMilliseconds(366LL * 24 * 3600 * 1000);
    // The clock stood at 11 May 2024, day 132 of a leap year; 366 days on is 12 May 2025, again
    // day 132. The day number alone would miss the change, so the year is compared as well.
    EXPECT_TRUE(helper().isNewDay());
    EXPECT_TRUE(log.contains("==== Same day, New Year, Also a New Day !!! ===="));
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("Year"), 2025);
    // Tracing lines: shown only when the log is asked for debug lines.
    for (const char* line : {"==== Same day, Same year ====", "==== New Day !!! ====", "Also a New Day"})
        EXPECT_EQ(log.priorityOf(line), engine::LogPriority::Debug) << line;
}

TEST_F(SavedSettingsTest, FirstTimeIsTrueOnceForEachKeyAlsoAfterARestart) {
    EXPECT_TRUE(helper().isFirstTimeToDo("tutorial_shown"));
    EXPECT_FALSE(helper().isFirstTimeToDo("tutorial_shown"));
    EXPECT_TRUE(helper().isFirstTimeToDo("another_key"));

    // A restart: the store is read again from its file.
    ASSERT_TRUE(engine::SettingsStore::getInstance().sync());
    engine::SettingsStore reopened((folder / "settings.json").string());
    // The default is true, so a false here can only have come from the file.
    EXPECT_FALSE(reopened.getBoolForKey("tutorial_shown", true));
}

TEST(GameHelperText, SplitKeepsEmptyPiecesBetweenDelimiters) {
    struct Case {
        std::string text, delimiter;
        std::vector<std::string> pieces;
    };
    for (const Case& c :
         {Case{"a,b,,c", ",", {"a", "b", "", "c"}}, Case{"", ",", {""}}, Case{"a,b", ",", {"a", "b"}},
          Case{"a,b,", ",", {"a", "b", ""}}, Case{",a", ",", {"", "a"}},
          Case{"one--two----three", "--", {"one", "two", "", "three"}}, Case{"plain", ";", {"plain"}}}) {
        // There is one piece more than there are delimiters, empty ones included:
        // "one--two----three" holds three and gives four pieces. An empty text therefore gives one
        // empty piece, not an empty list.
        EXPECT_EQ(helper().split(c.text, c.delimiter), c.pieces) << c.text;
    }
}

TEST(GameHelperText, SplitAtAnEmptyDelimiterGivesTheWholeText) {
    testing_support::LogCapture log;
    // An empty delimiter matches at every position without moving forward, so it needs an answer
    // of its own; the call is logged as well.
    EXPECT_EQ(helper().split("a,b", ""), std::vector<std::string>{"a,b"});
    EXPECT_TRUE(log.contains("GameHelper::split"));
}

TEST(GameHelperText, SplitEdgesGivesWhatLiesBetweenTheLastLeftEdgeAndTheNextRightEdge) {
    struct Case {
        std::string text, left, right, result;
    };
    for (const Case& c :
         {Case{"key[value]", "[", "]", "value"}, Case{"a[b]c[d]", "[", "]", "d"},
          Case{"name(x)y", "([", ")", "x"}, Case{"tag<<body>>rest", "<", ">>", "body"},
          Case{"x[]", "[", "]", ""}, Case{"x[>>", "[", ">>", ""}, Case{"no edges", "[", "]", ""},
          Case{"open[only", "[", "]", ""}, Case{"a]b", "", "]", ""}}) {
        // The left edge is a set of characters: "([" matches the single "(" in "name(x)y". Its
        // last match counts, so "a[b]c[d]" gives "d" and "<<" leaves no "<" in the result. A
        // missing edge on either side, or an empty left one, gives an empty text, which looks the
        // same as nothing between the edges.
        EXPECT_EQ(helper().splitEdges(c.text, c.left, c.right), c.result) << c.text;
    }
}

TEST(GameHelperText, NumbersBecomeDecimalText) {
    EXPECT_EQ(helper().atos(int64_t(0)), "0");
    EXPECT_EQ(helper().atos(int64_t(-42)), "-42");
    // All 19 digits must come out; a detour through double would end in 808.
    EXPECT_EQ(helper().atos(INT64_MAX), "9223372036854775807");
    EXPECT_FALSE(helper().isiPhoneSystem());
    EXPECT_TRUE(helper().isAndroidSystem());
}
