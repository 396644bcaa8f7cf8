#include "GameFramework/KestroLibrary/RewardedVideoClaim.h"

#include "GameFramework/KestroLibrary/ZQAdsManager.h"

bool RewardedVideoClaim::ask() {
    ZQAdsManager* ads = ZQAdsManager::getInstance();
    if (!ads->showRewardAds())
        return false;
    _request = ads->getLastRewardRequest();
    return true;
}

bool RewardedVideoClaim::isCurrent() const {
    return _request != 0 && _request == ZQAdsManager::getInstance()->getLastRewardRequest();
}

bool RewardedVideoClaim::take() {
    const bool current = isCurrent();
    if (current)
        _request = 0;
    return current;
}
