#include "scenes/dressup/DressedBoy.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/CFLayer.h"
#include "depends/component/data/GameData.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"

namespace DressedBoy {

engine::Armature* placeOn(CFLayer& screen, engine::Vec2 position, const char* caller) {
    engine::ArmatureDataManager& store = engine::ArmatureDataManager::getInstance();
    store.removeArmatureFileInfo(ARMATURE_FILE);
    store.addArmatureFileInfo(ARMATURE_FILE);
    engine::Armature* boy = GameData::getInstance()->getDressManModel();
    if (!boy)
        boy = engine::Armature::create(ARMATURE_NAME);
    if (!boy) {
        engine::log("%s: no armature %s", caller, ARMATURE_NAME);
        return nullptr;
    }
    // The stored boy keeps his own armature data, and he may still hang in an earlier scene's tree: keep
    // him while he moves here.
    engine::RefPtr<engine::Armature> keep(boy);
    boy->removeFromParent();
    screen.addToContentLayer(boy, -1);
    boy->setPosition(position);
    GameHelper::getInstance()->setBonesBlendFuncAlpha(boy);
    return boy;
}

} // namespace DressedBoy
