/*
 * Holds the shared opening and closing steps of the tray games as free functions that keep no
 * state of their own. Both ways to the map run through leaveForMap, which saves, drops the model's
 * armature data and then asks for the scene. The finish is split in two: finishFanfare plays at
 * once, while rewardThenLeave waits for the pop-up and leaves the choice of the next screen to the
 * caller's callback.
 */
#include "scenes/common/TrayGameFlow.h"

#include "Component/controller/SceneEnter.h"
#include "Component/helper/GameHelper.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "GameFramework/CFLayer.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "engine/actions/actions.h"
#include "engine/core/ref.h"
#include "engine/io/settings_store.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/armature_data_manager.h"
#include "scenes/economy/GotCSBLayer.h"

#include <utility>

using engine::Vec2;

namespace tray_flow {

namespace {
constexpr int STAGE_Z = 49;
constexpr int FANFARE_Z = 101;
constexpr float FANFARE_INSET = 50; // from the top right corner
constexpr float LEAVE_DELAY = 1.0f;
} // namespace

void prepareToolManager(engine::Node* contentLayer) {
    ToolManager* manager = ToolManager::getInstance();
    // The manager is a single shared object, so tools and callbacks left from an earlier tray go
    // before the new stage is registered.
    manager->clear(true);
    manager->clearToolfnCall();
    manager->registerManager(contentLayer, STAGE_Z);
    manager->setShouldSavedTool(true);
}

void leaveForMap(const char* modelFile, const char* savedKey) {
    if (savedKey) {
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        store.setBoolForKey(savedKey, true);
        // Written out before the scene changes, so the flag does not depend on a later flush.
        store.flush();
    }
    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(modelFile);
    SceneEnter::getInstance()->enterScene(SceneEnter::kMapScene, SceneEnter::kAdsDefault);
}

void backToMap(const char* modelFile) {
    leaveForMap(modelFile, nullptr);
    ZQAdsManager::getInstance()->showFullAds("main");
}

void finishFanfare(CFLayer* layer) {
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    // Stopping comes first, or it would cut off the click started next.
    audio->stopAllEffect();
    audio->playEffect("sounds/ui/bt_common.mp3", false);
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create("particle/finish_2.plist")) {
        particles->setPosition(Vec2(screen.width - FANFARE_INSET, screen.height - FANFARE_INSET));
        layer->addToUILayer(particles, FANFARE_Z);
    }
}

void rewardThenLeave(engine::Node* layer, std::function<void()> leave) {
    // Both callbacks below carry this reference, so the layer that runs the delay exists until
    // leave has been called, even if its parent lets it go.
    engine::RefPtr<engine::Node> self(layer);
    GotCSBLayer::showGotCSBLayer(
        layer->getParent() ? layer->getParent() : layer, kGiftTypeCoin,
        "res/assets_ld/public/gift/gift_star.png", GameHelper::getInstance()->randomI(5, 10), true,
        [self, leave = std::move(leave)] {
            self->runAction(engine::Sequence::create(engine::DelayTime::create(LEAVE_DELAY),
                                                     engine::CallFunc::create([self, leave] { leave(); })));
        });
}

} // namespace tray_flow
