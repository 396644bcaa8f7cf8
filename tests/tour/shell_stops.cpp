// Tour stops of the application shell: the splash, the loading layer of a scene switch and the yes/no
// pop-up.
#include "Component/controller/SceneEnter.h"
#include "GameFramework/PopDialog.h"
#include "tests/tour/tour.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace tour {

bool splash(Session& session) {
    // Half-way through the logo's hold.
    session.advance(1.5f);
    return session.find("splash_logo") != nullptr;
}

bool loadingLayer(Session& session) {
    // Past the splash (which stays while there is no home screen), then a switch to the map.
    session.advance(1.0f);
    SceneEnter::getInstance()->enterScene(SceneEnter::kMapScene, SceneEnter::kAdsDefault);
    session.advance(0.9f); // "in" has ended, "standby" plays
    return session.find("loading_group") != nullptr;
}

bool yesNoDialog(Session& session) {
    session.advance(1.5f); // the loading layer goes when no map screen can be made
    PopDialog::showInNode(engine::Director::getInstance()->getRunningScene(), "rateus_in", nullptr, nullptr,
                          nullptr, "res/rateus.csb");
    session.advance(0.5f);
    return PopDialog::getOpenDialog() != nullptr;
}

} // namespace tour
