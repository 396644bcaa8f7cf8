#pragma once
/// The more-games facade for the screens: forwards to the more-games bridge and is the registry of
/// offer-wall listeners, to which it hands each reward as decimal text. Engine thread.
#include "GameFramework/KestroLibrary/DelegateManager.h"
#include "GameFramework/KestroLibrary/KSMoreGameDelegate.h"

class ZQMGManager : public DelegateManager<KSMoreGameDelegate> {
public:
    static ZQMGManager* getInstance();

    bool hasMoreGame();
    void showMoreGame();
    bool hasIntegralWall();
    bool hasMoreGameIcon();
    void hideMoreGameIcon();
    void showMoreGameIcon(int x, int y, int width, int height);
    void showIntegralWall();
    void clickMoreGameIcon() {}
    void activeIntegralWallReward() {}
};
