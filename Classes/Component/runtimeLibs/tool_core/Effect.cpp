/*
 * Makes the plain base effect, whose execute ignores its arguments and logs.
 */
#include "Component/runtimeLibs/tool_core/Effect.h"

#include "engine/core/log.h"

Effect* Effect::createRuntime() {
    return engine::createAutoreleased<Effect>();
}

void Effect::execute(Tool*, bool) {
    engine::log("Effect execute!");
}
