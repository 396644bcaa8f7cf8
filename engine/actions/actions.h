#pragma once
/// Every action of the engine, for code that builds animations.
#include "engine/actions/action.h"
#include "engine/actions/action_interval.h"
#include "engine/actions/action_manager.h"
#include "engine/actions/animation.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
