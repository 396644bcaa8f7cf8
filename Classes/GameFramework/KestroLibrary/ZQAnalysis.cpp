/*
 * Passes events, debug mode and session end on to AnalyticsJNI, and turns a beginEvent/endEvent
 * pair into a plain event whose value is the seconds between them.
 */
#include "GameFramework/KestroLibrary/ZQAnalysis.h"

#include "GameFramework/KestroLibrary/AnalyticsJNI.h"
#include "engine/core/clock.h"

#include <cstdio>

ZQAnalysis* ZQAnalysis::_pInstance = nullptr;
int64_t ZQAnalysis::s_startSeconds = 0;

namespace {

constexpr const char* TIMER_TRACE = "***************************";

} // namespace

ZQAnalysis* ZQAnalysis::getInstance() {
    if (!_pInstance)
        _pInstance = new ZQAnalysis(); // lives as long as the process
    return _pInstance;
}

void ZQAnalysis::sendEvent(std::string name, std::string value) {
    AnalyticsJNI::getInstance()->sendEvent(std::move(name), std::move(value));
}

void ZQAnalysis::sendEvent(std::string name, std::string value, std::map<std::string, std::string> params) {
    AnalyticsJNI::getInstance()->sendEvent(std::move(name), std::move(value), params);
}

void ZQAnalysis::setDebugMode(bool debug) {
    AnalyticsJNI::getInstance()->setDebugMode(debug);
}

bool ZQAnalysis::getDebugMode() {
    return AnalyticsJNI::getInstance()->getDebugMode();
}

void ZQAnalysis::endSession() {
    AnalyticsJNI::getInstance()->endSession();
}

void ZQAnalysis::beginEvent(std::string /*name*/) {
    std::puts(TIMER_TRACE);
    // Overwrites the start of a timing still running, so overlapping timed events measure from the
    // latest beginEvent.
    s_startSeconds = currentTimeMillis() / 1000;
}

void ZQAnalysis::endEvent(std::string name) {
    std::puts(TIMER_TRACE);
    // Both times are cut to whole seconds before subtracting: a start at 10900 ms and an end at
    // 12100 ms give 12 - 10 = 2. The start is not reset, so another endEvent measures from the
    // same beginEvent.
    const int64_t elapsed = currentTimeMillis() / 1000 - s_startSeconds;
    sendEvent(std::move(name), std::to_string(elapsed));
}

int64_t ZQAnalysis::currentTimeMillis() {
    return engine::Clock::nowMilliseconds();
}
