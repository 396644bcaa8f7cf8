#pragma once
/// The game's application object: the host makes it through createGameApplication() once the GL context
/// and the Java VM exist, and owns it until it shuts down.
#include "engine/core/application.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
