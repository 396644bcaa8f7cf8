// The one place that knows every screen's class: each scene type's case calls that screen's
// createScene(). A type whose screen is not part of the game yet answers null, and the switch then leaves
// the running scene in place.
#include "Component/controller/SceneEnter.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "scenes/airport/AirPortScene.h"
#include "scenes/chocolate/ChocolateDiyScene.h"
#include "scenes/chocolate/ChocolateMakeScene.h"
#include "scenes/dressup/DressManScene.h"
#include "scenes/dressup/DressUpScene.h"
#include "scenes/home/HomeScene.h"
#include "scenes/makeup/MakeUpScene.h"
#include "scenes/map/MapScene.h"
#include "scenes/spa/SpaScene.h"

engine::Scene* SceneEnter::createSceneByType(SceneType type) {
    switch (type) {
    case kHomeScene:
        return HomeScene::createScene();
    case kMapScene:
        return MapScene::createScene();
    case kMakeUpScene:
        return MakeUpScene::createScene();
    case kDressUpScene:
        return DressUpScene::createScene();
    case kDressManScene:
        return DressManScene::createScene();
    case kAirPortScene:
        return AirPortScene::createScene();
    case kChocolateMakeScene:
        return ChocolateMakeScene::createScene();
    case kChocolateDiyScene:
        return ChocolateDiyScene::createScene();
    case kSpaScene:
        return SpaScene::createScene();
    case kSceneNone:
        break;
    }
    engine::log("SceneEnter::createSceneByType: no screen for scene type %d", int(type));
    return nullptr;
}
