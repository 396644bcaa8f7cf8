#include "AppDelegate.h"

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace {

// The game is laid out for a portrait phone screen; NO_BORDER fills any frame and crops one axis.
constexpr float DESIGN_WIDTH = 640;
constexpr float DESIGN_HEIGHT = 960;

// A warm pastel peach, the backdrop until the first screen is up.
constexpr engine::Color4B BACKDROP_COLOUR{255, 222, 204, 255};

} // namespace

AppDelegate::~AppDelegate() = default;

// The start of the launch sequence. For now it sets the design resolution and shows an empty scene on the
// backdrop colour; the real launch (settings, audio, the first screen) builds on this.
bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT, engine::ResolutionPolicy::NO_BORDER);

    engine::Scene* scene = engine::Scene::create();
    engine::ColorLayer* backdrop = engine::ColorLayer::create(BACKDROP_COLOUR);
    if (!scene || !backdrop)
        return false;
    scene->addChild(backdrop);
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

extern "C" engine::Application* createGameApplication() {
    return new AppDelegate();
}
