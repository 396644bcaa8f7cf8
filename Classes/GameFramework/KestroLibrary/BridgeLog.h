#pragma once
/// The log of the Java bridges: error priority under the tag "from jni", as the phone's log has it.
#include "engine/core/log.h"

#define bridgeLog(...) ::engine::logPrint(::engine::LogPriority::Error, "from jni", __VA_ARGS__)
