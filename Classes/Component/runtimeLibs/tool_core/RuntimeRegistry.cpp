// The one table of built-in runtime classes. The factory runs it once when it is made, so every name is
// registered before the first lookup, whatever the linker does with static initialisers. Names are the
// class names, case-sensitive; a new class gets its line here.
#include "Component/effect/MyEffect/EyeMaskEffects.h"
#include "Component/effect/MyEffect/ThemedEffects.h"
#include "Component/effect/MyLogic/EyeMaskLogic.h"
#include "Component/effect/MyLogic/MyFoamLogics.h"
#include "Component/effect/MyLogic/MyPaintingLogics.h"
#include "Component/effect/MyLogic/MyRectLogics.h"
#include "Component/effect/MyLogic/MyRinseLogics.h"
#include "Component/effect/MyLogic/RemoverLogic.h"
#include "Component/runtimeLibs/tool_core/RuntimeFactory.h"
#include "Component/runtimeLibs/tool_effect/Effect/AfterEffects.h"
#include "Component/runtimeLibs/tool_effect/Effect/BeforeEffects.h"
#include "Component/runtimeLibs/tool_effect/Effect/ClickEffects.h"
#include "Component/runtimeLibs/tool_effect/Effect/DefaultEffects.h"
#include "Component/runtimeLibs/tool_effect/Effect/UsingEffects.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/EraseLogics.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/FoamLogics.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/PaintingLogics.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/RectLogics.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/RinseLogics.h"

// The class is passed as a bare token and used twice: as the template argument and, through #, as
// the key. REGISTER_RUNTIME(f, Click_1) becomes (f).registRuntime<Click_1>("Click_1"), so key and
// class cannot drift apart. Renaming a class therefore also changes the string that the configured
// names have to match. A class in a namespace would carry its qualifier into the key as written.
#define REGISTER_RUNTIME(factory, Class) (factory).registRuntime<Class>(#Class)

namespace {

// The stage prefixes are only part of the names. Nothing here binds a class to a stage:
// ToolManager runs an effect at the stage whose name list holds its string. A class without a line
// here still compiles, but executeEffect() then logs the name as not found and runs nothing.
void registerGeneralEffects(RuntimeFactory& f) {
    REGISTER_RUNTIME(f, Default_1);
    REGISTER_RUNTIME(f, Default_2);
    REGISTER_RUNTIME(f, Default_3);
    REGISTER_RUNTIME(f, Default_4);
    REGISTER_RUNTIME(f, DefaultShadow_1);
    REGISTER_RUNTIME(f, DefaultShadow_3);
    REGISTER_RUNTIME(f, DefaultShadow_4);
    REGISTER_RUNTIME(f, DefaultShadow_6);
    REGISTER_RUNTIME(f, DefaultShadow_7);
    REGISTER_RUNTIME(f, DefaultNext);

    // This is an ordinary class that goes through the factory. It differs from the name "none",
    // which ToolManager::executeEffect() catches before the lookup and which therefore needs no
    // entry.
    REGISTER_RUNTIME(f, BeforeEffect_None);
    REGISTER_RUNTIME(f, Before_1);
    REGISTER_RUNTIME(f, Before_2);
    // BeforeEffect_3 and Before_3 are two classes under two keys, so a configured name has to use
    // the exact form it means.
    REGISTER_RUNTIME(f, BeforeEffect_3);
    REGISTER_RUNTIME(f, Before_3);
    REGISTER_RUNTIME(f, Before_4);
    REGISTER_RUNTIME(f, BeforeNext);

    REGISTER_RUNTIME(f, Using_1);
    REGISTER_RUNTIME(f, Using_2);
    REGISTER_RUNTIME(f, Using_3);
    REGISTER_RUNTIME(f, Using_4);
    REGISTER_RUNTIME(f, Using_5);
    REGISTER_RUNTIME(f, Using_6);
    REGISTER_RUNTIME(f, Using_RotateNegative45);
    REGISTER_RUNTIME(f, UsingShadow_3);
    REGISTER_RUNTIME(f, UsingShadow_4);
    REGISTER_RUNTIME(f, UsingShadow_5);
    REGISTER_RUNTIME(f, UsingShadow_6);
    REGISTER_RUNTIME(f, UsingShadow_7);
    REGISTER_RUNTIME(f, UsingShadow_8);
    REGISTER_RUNTIME(f, UsingShadow_9);
    REGISTER_RUNTIME(f, UsingShadow_10);
    REGISTER_RUNTIME(f, UsingShadow_11);
    REGISTER_RUNTIME(f, UsingShadow_12);
    REGISTER_RUNTIME(f, UsingShadow_13);

    REGISTER_RUNTIME(f, Click_1);
    REGISTER_RUNTIME(f, Click_2);
    REGISTER_RUNTIME(f, Click_3);
    REGISTER_RUNTIME(f, Click_4);
    REGISTER_RUNTIME(f, ClickShadow_1);
    REGISTER_RUNTIME(f, ClickShadow_2);
    REGISTER_RUNTIME(f, ClickShadow_3);

    REGISTER_RUNTIME(f, After_1);
    REGISTER_RUNTIME(f, After_2);
    REGISTER_RUNTIME(f, After_3);
    REGISTER_RUNTIME(f, After_4);
    REGISTER_RUNTIME(f, After_5);
    REGISTER_RUNTIME(f, After_6);
    REGISTER_RUNTIME(f, After_RotateNegative45);
    REGISTER_RUNTIME(f, AfterShadow_1);
    REGISTER_RUNTIME(f, AfterShadow_2);
    REGISTER_RUNTIME(f, AfterShadow_4);
    REGISTER_RUNTIME(f, AfterShadow_5);
    REGISTER_RUNTIME(f, AfterNext);
}

// These entries share one key space with the general effects, so a new name has to differ from
// every name there. A longer name is an entry of its own: UsingShadow_5_Lashes sits beside
// UsingShadow_5 and does not replace it.
void registerThemedEffects(RuntimeFactory& f) {
    REGISTER_RUNTIME(f, DefaultEyeMask_1);
    REGISTER_RUNTIME(f, UsingEyeMask_1);
    REGISTER_RUNTIME(f, ClickEyeMask_1);
    REGISTER_RUNTIME(f, AfterEyeMask_1);

    REGISTER_RUNTIME(f, Default_Shower);
    REGISTER_RUNTIME(f, Click_Shower);
    REGISTER_RUNTIME(f, After_Shower);

    REGISTER_RUNTIME(f, Default_Oil);
    REGISTER_RUNTIME(f, UsingShadow_Oil);
    REGISTER_RUNTIME(f, UsingShadow_Stone);
    REGISTER_RUNTIME(f, Click_Oil);
    REGISTER_RUNTIME(f, After_Oil);

    REGISTER_RUNTIME(f, Using_Painting);
    REGISTER_RUNTIME(f, Using_Blusher);
    REGISTER_RUNTIME(f, Click_Painting);

    REGISTER_RUNTIME(f, DefaultLipGross);
    REGISTER_RUNTIME(f, UsingLipGross);

    REGISTER_RUNTIME(f, UsingShadow_5_Lashes);
    REGISTER_RUNTIME(f, AfterShadow_delay);

    // The _Ext classes are extra entries as well: DefaultNext and DefaultNext_Ext can both be
    // looked up, and the configured string picks one.
    REGISTER_RUNTIME(f, DefaultShadow_2);
    REGISTER_RUNTIME(f, DefaultNext_Ext);
    REGISTER_RUNTIME(f, UsingShadow_6_Ext);
    REGISTER_RUNTIME(f, UsingShadow_10_Ext);
    REGISTER_RUNTIME(f, AfterShadow_4_Ext);
}

// The operate logics, a function per source group: the classes of Component/effect/MyLogic, then those of
// runtimeLibs/tool_effect/OperateLogic.
void registerMyLogics(RuntimeFactory& f) {
    REGISTER_RUNTIME(f, MyLogic_1);
    REGISTER_RUNTIME(f, MyLogic_5);
    REGISTER_RUNTIME(f, MyLogic_2);
    REGISTER_RUNTIME(f, MyLogic_3);
    REGISTER_RUNTIME(f, MyLogic_4);
    REGISTER_RUNTIME(f, Logic_10_Type);
    REGISTER_RUNTIME(f, MyLogic_6);
    REGISTER_RUNTIME(f, MyLogic_4_s);
    REGISTER_RUNTIME(f, MyLogic_4_s_alpha);
    REGISTER_RUNTIME(f, MyLogic_e1);
    REGISTER_RUNTIME(f, MyLogic_e4);
    REGISTER_RUNTIME(f, MyLogic_e6);
    REGISTER_RUNTIME(f, MyLogic_e8);
    REGISTER_RUNTIME(f, MyLogic_11);
    // Logic_5_Ext here and Logic_5_ext in registerOperateLogics() differ in the case of one letter
    // and are two classes. Changing that letter in a tool's data selects the other logic without
    // an error.
    REGISTER_RUNTIME(f, Logic_5_Ext);
    REGISTER_RUNTIME(f, Logic_6_Ext);
    REGISTER_RUNTIME(f, Logic_11_Remover);
    REGISTER_RUNTIME(f, LogicEyeMask_1);
}

void registerOperateLogics(RuntimeFactory& f) {
    // Logics and effects go into the same factory through the same call. The kind is checked at
    // lookup, where ToolManager asks for an OperateLogic or an Effect by type.
    REGISTER_RUNTIME(f, Logic_1);
    REGISTER_RUNTIME(f, Logic_9);
    REGISTER_RUNTIME(f, Logic_2);
    REGISTER_RUNTIME(f, Logic_3);
    REGISTER_RUNTIME(f, Logic_4);
    REGISTER_RUNTIME(f, OperateLogic_rect);
    REGISTER_RUNTIME(f, Logic_5);
    REGISTER_RUNTIME(f, Logic_6);
    REGISTER_RUNTIME(f, Logic_7);
    REGISTER_RUNTIME(f, Logic_8);
    REGISTER_RUNTIME(f, Logic_MakeUp);
    REGISTER_RUNTIME(f, Logic_10);
    REGISTER_RUNTIME(f, Logic_12);
    REGISTER_RUNTIME(f, Logic_11);
    REGISTER_RUNTIME(f, Logic_1_ext);
    REGISTER_RUNTIME(f, Logic_2_ext);
    REGISTER_RUNTIME(f, Logic_5_ext);
    REGISTER_RUNTIME(f, Logic_CalcDistance);
    REGISTER_RUNTIME(f, Logic_Eraser);
    REGISTER_RUNTIME(f, Logic_VerticallyErase);
    REGISTER_RUNTIME(f, Logic_SmearBones);
    REGISTER_RUNTIME(f, Logic_SmearClippingBone);
}

} // namespace

// The helpers above have internal linkage, so a new group takes effect only when it is called from
// here. The factory comes in as a parameter because it is still being made when this runs;
// fetching the singleton from here could re-enter its creation. No name occurs in two groups, so
// the order of the four calls does not matter.
void registerBuiltInRuntimes(RuntimeFactory& factory) {
    registerGeneralEffects(factory);
    registerThemedEffects(factory);
    registerMyLogics(factory);
    registerOperateLogics(factory);
}
