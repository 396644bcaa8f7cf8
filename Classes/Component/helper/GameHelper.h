#pragma once
/// The scene helper: the one object through which every screen does the chores around the scene graph
/// (node lookup, touch hooks, the input lock, layouts and timelines, random choices, the clock and small
/// text utilities). It is a process-wide singleton, made on first use and never deleted; it owns no
/// engine object. Engine thread only.
///
/// The operations are grouped by concern, each group in its own source file beside this header
/// (GameHelper_<concern>.cpp); a new group adds its declarations here under its own heading.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class GameHelper {
public:
    /// The one helper, created on the first call.
    static GameHelper* getInstance();

    // ---- random numbers, time and text -------------------------------------------------------------
    // Every random draw comes from the process-wide lrand48 generator, seeded once at launch; none of
    // these keeps state of its own, so the sequence a screen sees depends on every other draw.

    /// A civil date and time. `time` is the millisecond timestamp that was converted, unchanged.
    struct kDate {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int64_t time = 0;
    };

    /// Seeds the process-wide generators (lrand48 and rand, which are separate on Linux). The launch calls
    /// it once with engine::Clock::randomSeed(), so that a test seed replays a run.
    static void seedRandom(uint32_t seed);

    /// An integer from min to max, both included. min > max is a caller error: logged, and min returned.
    int randomI(int min, int max) const;
    /// A value from min upwards in steps of 10^-digits, up to max + 1 - 10^-digits (the step count is
    /// (max - min + 1) x 10^digits, which callers rely on). min > max: logged, and min returned.
    float randomF(float min, float max, float digits) const;
    /// True with probability p, for p from 0 to 1 (in steps of one per cent).
    bool percentToDo(float p) const;
    /// 36 random letters in the layout 8-4-4-4-12 with '-' between the groups (no hexadecimal digits).
    std::string randomUUID(bool lowerCase) const;

    /// Wall-clock milliseconds since 1970-01-01 00:00 UTC (through engine::Clock, so tests can set it).
    int64_t currentTimeMillis() const;
    std::string currentTimeMillisString() const;
    /// The civil date of an instant given in milliseconds, shifted by `zone` hours.
    kDate convertToDate(int64_t milliseconds, int zone) const;
    /// The current date at a fixed offset of +8 hours, whatever the device's time zone.
    kDate currentTimeDate() const;
    /// printf of year, month, day, hour, minute and second (six ints) with the format; at most 63
    /// characters, longer results are cut.
    std::string convertToDateFormat(kDate date, const char* format) const;
    std::string getCurrentTimeFormat(const char* format) const;
    /// Days from 0001-01-01 (which gives 0) in the proleptic Gregorian calendar; only the date is used.
    int absDay(kDate date) const;
    /// Whether the local calendar day differs from the one saved at the previous call (saved settings
    /// "Year" and "Day"; the first call ever answers false).
    bool isNewDay() const;
    /// True the first time it is asked for a key, false afterwards, also after a restart (a saved flag).
    bool isFirstTimeToDo(const std::string& key) const;

    /// The pieces between delimiters, empty pieces kept, no empty piece after a final delimiter.
    /// An empty delimiter is a caller error: logged, and the whole text returned as the one piece.
    std::vector<std::string> split(std::string text, std::string delimiter) const;
    /// The text between the last character of `left` found in the text and the next `right` after it;
    /// empty when either edge is missing.
    std::string splitEdges(const std::string& text, const std::string& left, const std::string& right) const;
    /// The decimal digits of an integer, with '-' for negatives.
    template <class T> std::string atos(T value) const {
        static_assert(std::is_integral_v<T>, "atos converts integers");
        return std::to_string(value);
    }
    bool isiPhoneSystem() const { return false; }
    bool isAndroidSystem() const { return true; }

private:
    GameHelper() = default;
    GameHelper(const GameHelper&) = delete;
    GameHelper& operator=(const GameHelper&) = delete;

    static GameHelper* _pHelper;
    /// Turns the debugging hooks on; false unless setDebugEnable changes it.
    bool debugEnabled = false;
};
