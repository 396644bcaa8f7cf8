#pragma once
/// The base of the stage effects. An effect is made by name for one run of one stage of a tool (Default,
/// Before, Using, Click, After), animates the tool's pictures in `execute` and is then let go: whatever
/// lasts lives in the actions it started and in the tool. The base itself only logs.
#include "engine/core/ref.h"

class Tool;

class Effect : public engine::Ref {
public:
    static Effect* createRuntime();
    ~Effect() override = default;

    virtual bool init() { return true; }
    /// fromActiveTool: the present touch hit no tool and was handed to the tool manager's active tool.
    virtual void execute(Tool* tool, bool fromActiveTool);
};

/// Declares an effect class of the table: derived directly from Effect, no fields, its own execute.
#define TOOL_EFFECT_CLASS(Name)                                                                              \
    class Name : public Effect {                                                                             \
    public:                                                                                                  \
        static Name* createRuntime() { return engine::createAutoreleased<Name>(); }                          \
        ~Name() override = default;                                                                          \
        void execute(Tool* tool, bool fromActiveTool) override;                                              \
    }
