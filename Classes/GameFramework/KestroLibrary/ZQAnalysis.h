#pragma once
/// The analytics facade for game code: plain events with a value, events with parameters, and timed
/// events (a screen starts the timer on entering and reports the seconds spent on leaving). One start time
/// serves all timed events. Engine thread; the single instance lives until the process ends.
#include <cstdint>
#include <map>
#include <string>

class ZQAnalysis {
public:
    static ZQAnalysis* getInstance();
    virtual ~ZQAnalysis() = default;

    void sendEvent(std::string name, std::string value);
    void sendEvent(std::string name, std::string value, std::map<std::string, std::string> params);
    void setDebugMode(bool debug);
    bool getDebugMode();
    void endSession();
    /// Starts the shared timer; the name is not used.
    void beginEvent(std::string name);
    /// Sends name with the whole seconds since the last beginEvent.
    void endEvent(std::string name);
    /// Wall-clock milliseconds since the epoch.
    static int64_t currentTimeMillis();

    static ZQAnalysis* _pInstance;

private:
    ZQAnalysis() = default;
    /// Whole seconds since the epoch at the last beginEvent; 0 before any.
    static int64_t s_startSeconds;
};
