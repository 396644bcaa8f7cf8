#pragma once
/// The game's application object: the host makes it through createGameApplication() once the GL context
/// and the Java VM exist, and owns it until it shuts down. Its launch hook fits the design area to the
/// screen, prepares the saved settings, the item table, the search paths, the ads and the sounds, and
/// runs the splash, which hands over to the home screen. Engine thread only.
#include "GameFramework/KestroLibrary/DelegateManager.h"
#include "GameFramework/KestroLibrary/KSAdsDelegate.h"
#include "GameFramework/LaunchDelegate.h"

class AppDelegate : private gameFramework::LaunchDelegate, public DelegateManager<KSAdsDelegate> {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    /// A new delegate as the engine's application (the base is private to everyone else).
    static engine::Application* create();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    engine::Size initDesignSize() override;
    bool isEnableHDDisplay() override { return false; }

    /// What the splash's completion does: marks the home screen as entered from the splash and puts it in
    /// place of the running scene; without a home screen the running scene stays.
    static void enterHomeFromSplash();

private:
    bool _enteredBackground = false;
};
