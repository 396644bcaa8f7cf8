/*
 * Relays the screens' more-games calls to the KSMoreGameVeltaJNI singleton and passes offer-wall
 * rewards back to the registered delegates.
 */
#include "GameFramework/KestroLibrary/ZQMGManager.h"

#include "GameFramework/KestroLibrary/KSMoreGameVeltaJNI.h"

#include <string>

ZQMGManager* ZQMGManager::getInstance() {
    static ZQMGManager instance;
    return &instance;
}

bool ZQMGManager::hasMoreGame() {
    return KSMoreGameVeltaJNI::getInstance()->hasMoreGame();
}

void ZQMGManager::showMoreGame() {
    KSMoreGameVeltaJNI::getInstance()->showMoreGame();
}

bool ZQMGManager::hasIntegralWall() {
    return KSMoreGameVeltaJNI::getInstance()->hasIntegralWall();
}

bool ZQMGManager::hasMoreGameIcon() {
    return KSMoreGameVeltaJNI::getInstance()->hasMoreGameIcon();
}

void ZQMGManager::hideMoreGameIcon() {
    KSMoreGameVeltaJNI::getInstance()->hideMoreGameIcon();
}

void ZQMGManager::showMoreGameIcon(int x, int y, int width, int height) {
    // The bridge takes the size before the position; all four are ints, so a wrong order would
    // still compile.
    KSMoreGameVeltaJNI::getInstance()->showMoreGameIcon(width, height, x, y);
}

void ZQMGManager::showIntegralWall() {
    // The callback captures this, so it relies on the singleton still being alive when the points
    // arrive.
    KSMoreGameVeltaJNI::getInstance()->showIntegralWall([this](int points) {
        dispatchDelegateEvent(&KSMoreGameDelegate::onIntegralWallRewarded, std::to_string(points));
    });
}
