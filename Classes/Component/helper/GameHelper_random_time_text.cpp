// Random choices, the clock, civil dates, saved first-time and new-day flags, and text splitting.
#include "Component/helper/GameHelper.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The tag under which the logPrint calls below write.
constexpr const char* LOG_TAG = "GameHelper";

// These two keys hold the day last seen by isNewDay: a calendar year and a day of the year counted
// from 0.
constexpr const char* KEY_YEAR = "Year";
constexpr const char* KEY_DAY = "Day";

/// The zone of currentTimeDate: the game's dates are kept at +8 hours, whatever the device says.
constexpr int FIXED_ZONE_HOURS = 8;
/// convertToDateFormat writes at most this many characters.
constexpr size_t DATE_TEXT_MAX = 63;

constexpr int64_t SECONDS_PER_DAY = 86400;
/// lrand48 draws are below 2^31, so a step count above that cannot change a modulo.
constexpr double MAX_USEFUL_STEPS = 2147483648.0;

// The first day of each month counted from 0, indexed 1 to 12 (index 0 is never read).
constexpr int MONTH_START_LEAP[13] = {-1, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
constexpr int MONTH_START_COMMON[13] = {-1, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool isLeapYear(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

/// Days from 1970-01-01 to the first day of year y.
int64_t daysBeforeYear(int64_t y) {
    // 365 days a year plus the leap days in between; 492, 19 and 4 are the quotients for 1969, so
    // 1970 gives 0. For 2024: 54 * 365 + 13 - 1 + 1 = 19723.
    return (y - 1970) * 365 + ((y - 1) / 4 - 492) - ((y - 1) / 100 - 19) + ((y - 1) / 400 - 4);
}

} // namespace

// Two separate generators are seeded. The draws in these helpers come from lrand48, which srand
// alone would leave untouched.
void GameHelper::seedRandom(uint32_t seed) {
    srand48(long(seed));
    std::srand(seed);
}

int GameHelper::randomI(int min, int max) const {
    if (min > max) {
        ENGINE_ASSERT(min <= max, "GameHelper::randomI: 最小值大于最大值错误");
        return min;
    }
    // 64 bits: the count of values overflows an int for the widest ranges.
    int64_t count = int64_t(max) - int64_t(min) + 1;
    // Both ends can be drawn: for -2 to 3 the count is 6, and a raw draw of 10 leaves 4, giving 2.
    return int(int64_t(min) + int64_t(lrand48()) % count);
}

float GameHelper::randomF(float min, float max, float digits) const {
    if (min > max) {
        ENGINE_ASSERT(min <= max, "GameHelper::randomF: 最小值大于最大值错误");
        return min;
    }
    // The number of steps in one whole unit: digits 2 gives 100, so results lie whole hundredths
    // above min, within float precision.
    float scale = float(std::pow(10.0, double(digits)));
    float steps = max * scale - min * scale + scale;
    // A count below one (a negative digits argument) means the one value min; a count past the
    // generator's range, or not finite, draws the same as the generator's range.
    double bounded = std::isfinite(steps) ? std::min(double(steps), MAX_USEFUL_STEPS) : MAX_USEFUL_STEPS;
    int64_t count = int64_t(bounded);
    if (count < 1)
        return min;
    int64_t k = int64_t(lrand48()) % count;
    return (float(k) + min * scale) / scale;
}

bool GameHelper::percentToDo(float p) const {
    // The draw is 1 to 100, so p is a fraction: 0.25 passes for 1 to 25, 0 or less never passes,
    // and 1 or more always does.
    return float(lrand48() % 100 + 1) <= p * 100;
}

std::string GameHelper::randomUUID(bool lowerCase) const {
    static constexpr size_t LENGTH = 36;
    char base = lowerCase ? 'a' : 'A';
    std::string id(LENGTH, '-');
    for (size_t i = 0; i < LENGTH; ++i) {
        // The string starts as all hyphens, so skipping these four positions leaves the separators
        // of an 8-4-4-4-12 layout; every other position gets one of 26 letters.
        if (i == 8 || i == 13 || i == 18 || i == 23)
            continue;
        id[i] = char(base + lrand48() % 26);
    }
    return id;
}

int64_t GameHelper::currentTimeMillis() const {
    return engine::Clock::nowMilliseconds();
}

std::string GameHelper::currentTimeMillisString() const {
    return atos(currentTimeMillis());
}

// The zone offset is added before anything is split off, so the fields read as local time in that
// zone with no daylight saving.
GameHelper::kDate GameHelper::convertToDate(int64_t milliseconds, int zone) const {
    // Seconds in 64 bits: a 32-bit count ends in January 2038.
    int64_t t = milliseconds / 1000 + int64_t(zone) * 3600;
    kDate date;
    date.second = int(t % 60);
    date.minute = int((t / 60) % 60);
    date.hour = int((t / 3600) % 24);
    int64_t days = t / SECONDS_PER_DAY;

    // Dividing by 366 can only guess too early for days from 1970 on, so the loop need only step
    // upward. Day 19723 starts at 2023, where it would be day 365 of a 365-day year, and moves on
    // to 2024 with day 0.
    int64_t year = days / 366 + 1970;
    int64_t dayOfYear = 0;
    for (;;) {
        dayOfYear = days - daysBeforeYear(year);
        if (dayOfYear < (isLeapYear(year) ? 366 : 365))
            break;
        ++year;
    }

    // The tables differ only from March on, so through day 58 either gives the same date. Day 59
    // needs the right one: 29 February in a leap year, 1 March otherwise.
    const int* starts = (isLeapYear(year) && dayOfYear > 58) ? MONTH_START_LEAP : MONTH_START_COMMON;
    date.month = 1;
    date.day = 1;
    // Searching back from December, the first month that starts on or before the day is the right
    // one. Leap day 59 stops at February: 59 - 31 + 1 = 29.
    for (int m = 12; m >= 1; --m) {
        if (dayOfYear >= starts[m]) {
            date.month = m;
            date.day = int(dayOfYear - starts[m] + 1);
            break;
        }
    }
    date.year = int(year);
    // Keeps the instant as it was passed in, without the zone shift that the other fields carry.
    date.time = milliseconds;
    return date;
}

GameHelper::kDate GameHelper::currentTimeDate() const {
    return convertToDate(currentTimeMillis(), FIXED_ZONE_HOURS);
}

std::string GameHelper::convertToDateFormat(kDate date, const char* format) const {
    if (!format)
        return "";
    char text[DATE_TEXT_MAX + 1];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The format must take int conversions in this order: year, month, day, hour, minute, second.
    // It may stop early, since surplus arguments are ignored, but must not ask for more than six.
    int written = std::snprintf(text, sizeof text, format, date.year, date.month, date.day, date.hour,
                                date.minute, date.second);
#pragma GCC diagnostic pop
    return written < 0 ? std::string() : std::string(text);
}

std::string GameHelper::getCurrentTimeFormat(const char* format) const {
    return convertToDateFormat(currentTimeDate(), format);
}

// Counts days from 1 January of year 1, which is 0, so subtracting two results gives the days
// between two dates. The time of day is ignored, and a month outside 1 to 12 is read as January to
// stay inside the table.
int GameHelper::absDay(kDate date) const {
    int64_t y = int64_t(date.year) - 1;
    int month = date.month >= 1 && date.month <= 12 ? date.month : 1;
    const int* starts = isLeapYear(date.year) ? MONTH_START_LEAP : MONTH_START_COMMON;
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + starts[month] + date.day - 1;
    return int(days);
}

// Works in the device's own time zone, unlike currentTimeDate. Each call stores today, so a change
// of day is reported to one call only and later calls that day get false.
bool GameHelper::isNewDay() const {
    std::time_t now = std::time_t(engine::Clock::nowSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    int year = local.tm_year + 1900;
    int day = local.tm_yday;

    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    // Today is the default, so the very first call, with nothing saved, does not count as a new
    // day. Both reads must come before the writes below.
    int savedYear = store.getIntegerForKey(KEY_YEAR, year);
    int savedDay = store.getIntegerForKey(KEY_DAY, day);
    store.setIntegerForKey(KEY_YEAR, year);
    store.setIntegerForKey(KEY_DAY, day);
    store.flush();

    if (savedDay == day && savedYear == year) {
        engine::logPrint(engine::LogPriority::Debug, LOG_TAG, "==== Same day, Same year ====");
        return false;
    }
    if (savedDay == day)
        engine::logPrint(engine::LogPriority::Debug, LOG_TAG,
                         "==== Same day, New Year, Also a New Day !!! ====");
    else
        engine::logPrint(engine::LogPriority::Debug, LOG_TAG, "==== New Day !!! ====");
    return true;
}

// A key never stored reads as true. The flag is cleared and flushed before returning, so asking
// already uses up the first time, whether or not the caller then acts.
bool GameHelper::isFirstTimeToDo(const std::string& key) const {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    bool first = store.getBoolForKey(key, true);
    if (first) {
        store.setBoolForKey(key, false);
        store.flush();
    }
    return first;
}

std::vector<std::string> GameHelper::split(std::string text, std::string delimiter) const {
    if (delimiter.empty()) {
        // Searching for nothing finds it everywhere and never moves on.
        engine::logPrint(engine::LogPriority::Error, LOG_TAG, "GameHelper::split: empty delimiter");
        return {text};
    }
    std::vector<std::string> pieces;
    // A closing delimiter lets the last piece be found like the others: "a,b" becomes "a,b," and
    // yields a and b. Empty pieces are kept, so "a,,b" gives three and an empty text gives one.
    text += delimiter;
    size_t i = 0;
    while (i < text.size()) {
        size_t p = text.find(delimiter, i);
        if (p != std::string::npos && p < text.size()) {
            pieces.push_back(text.substr(i, p - i));
            i = p + delimiter.size();
        } else {
            ++i;
        }
    }
    return pieces;
}

std::string GameHelper::splitEdges(const std::string& text, const std::string& left,
                                   const std::string& right) const {
    // Any single character of left matches here, while right is searched for as a whole string
    // after it. With "[" and "]", "a[b][c]" has b = 4 and e = 6, giving "c".
    size_t b = text.find_last_of(left);
    if (b == std::string::npos)
        return "";
    size_t e = text.find(right, b + 1);
    if (e == std::string::npos)
        return "";
    return text.substr(b + 1, e - b - 1);
}
