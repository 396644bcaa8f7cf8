/*
 * Effects and a touch logic that write one entry per recorded call into a shared list, so a test
 * can compare the exact order in which the tool manager drives them. The factory builds them by
 * name, so tests run registerSpies first and then hand those names to the manager as effects and
 * logic.
 */
#pragma once
// Test runtimes that record what the tool manager asks of them, registered under their own names.
#include "Component/runtimeLibs/tool_core/Effect.h"
#include "Component/runtimeLibs/tool_core/OperateLogic.h"
#include "Component/runtimeLibs/tool_core/RuntimeFactory.h"
#include "Component/runtimeLibs/tool_core/Tool.h"

#include <string>
#include <vector>

namespace tools_test {

/// Every recorded call, oldest first: "Before:t0", "Using:t0:active", "down", "move", ...
inline std::vector<std::string>& journal() {
    // One list serves the whole program and outlives a single test, so a fixture has to clear it
    // before relying on its contents.
    static std::vector<std::string> entries;
    return entries;
}

template <int Stage> class SpyEffect : public Effect {
public:
    static constexpr const char* NAMES[] = {"SpyBefore", "SpyUsing", "SpyClick", "SpyAfter", "SpyDefault"};
    static SpyEffect* createRuntime() { return engine::createAutoreleased<SpyEffect>(); }
    void execute(Tool* tool, bool fromActive) override {
        std::string name = NAMES[Stage];
        // Dropping the first three letters turns "SpyBefore" on tool t0 into "Before:t0".
        journal().push_back(name.substr(3) + ":" + tool->getToolTag() + (fromActive ? ":active" : ""));
    }
};

class SpyLogic : public OperateLogic {
public:
    static SpyLogic* createRuntime() { return engine::createAutoreleased<SpyLogic>(); }
    void touchDown(const engine::Vec2& p) override {
        // The base runs first, so the entry is written once its work is done.
        OperateLogic::touchDown(p);
        journal().push_back("down");
    }
    void touchMove(const engine::Vec2& a, const engine::Vec2& b) override {
        OperateLogic::touchMove(a, b);
        journal().push_back("move");
    }
    void touchEnd(const engine::Vec2& p) override {
        OperateLogic::touchEnd(p);
        journal().push_back("up");
    }
    void touchClick(const engine::Vec2& p) override {
        OperateLogic::touchClick(p);
        journal().push_back("click");
    }
};

inline void registerSpies() {
    RuntimeFactory* f = RuntimeFactory::getInstance();
    // The number must match the name's place in NAMES, because the journal text is taken from
    // there and not from the name given here.
    f->registRuntime<SpyEffect<0>>("SpyBefore");
    f->registRuntime<SpyEffect<1>>("SpyUsing");
    f->registRuntime<SpyEffect<2>>("SpyClick");
    f->registRuntime<SpyEffect<3>>("SpyAfter");
    f->registRuntime<SpyEffect<4>>("SpyDefault");
    f->registRuntime<SpyLogic>("SpyLogic");
}

} // namespace tools_test
