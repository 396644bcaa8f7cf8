// The one place that knows every screen's class: each scene type's case calls that screen's
// createScene(). A type whose screen is not part of the game yet answers null, and the switch then leaves
// the running scene in place.
#include "Component/controller/SceneEnter.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"

engine::Scene* SceneEnter::createSceneByType(SceneType type) {
    switch (type) {
    case kHomeScene:
    case kMapScene:
    case kSpaScene:
    case kMakeUpScene:
    case kDressUpScene:
    case kDressManScene:
    case kChocolateDiyScene:
    case kAirPortScene:
    case kChocolateMakeScene:
    case kSceneNone:
        break;
    }
    engine::log("SceneEnter::createSceneByType: no screen for scene type %d", int(type));
    return nullptr;
}
