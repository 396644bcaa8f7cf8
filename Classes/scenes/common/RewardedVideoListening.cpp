/*
 * Keeps at most one listener registered with the reward manager; starting with null just ends the
 * current registration.
 */
#include "scenes/common/RewardedVideoListening.h"

#include "GameFramework/KestroLibrary/ZQRewardManager.h"

void RewardedVideoListening::start(KSRewardAdsDelegate* listener) {
    stop();
    if (!listener)
        return;
    ZQRewardManager::getInstance()->addDelegate(listener);
    _listener = listener;
}

void RewardedVideoListening::stop() {
    if (!_listener)
        return;
    ZQRewardManager::getInstance()->removeDelegate(_listener);
    _listener = nullptr;
}
