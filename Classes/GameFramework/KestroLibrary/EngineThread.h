#pragma once
/// Hands work from a Java thread (or the engine thread itself) to the engine thread: it runs at the
/// scheduler's next pass, never inside the call. Thread-safe.
#include "engine/core/scheduler.h"
#include "engine/scene/director.h"

#include <functional>

inline void performInEngineThread(std::function<void()> work) {
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(work));
}
