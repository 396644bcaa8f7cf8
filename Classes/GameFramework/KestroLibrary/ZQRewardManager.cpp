#include "GameFramework/KestroLibrary/ZQRewardManager.h"

#include "GameFramework/KestroLibrary/EngineThread.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"

namespace {

constexpr const char* ALERT_NO_NETWORK = "对不起，网络连接失败，请检查你的网络设置！";
constexpr const char* ALERT_NO_VIDEO = "视频暂时无法播放，请稍后再试！";

} // namespace

ZQRewardManager* ZQRewardManager::getInstance() {
    static ZQRewardManager instance;
    return &instance;
}

ZQRewardManager::ZQRewardManager() {
    _rewardAvailable = ZQAdsManager::getInstance()->isRewardAvailable();
    // Registered here only, and removed only by the destructor: the manager hears every video that ends.
    ZQAdsManager::getInstance()->addDelegate(this);
}

ZQRewardManager::~ZQRewardManager() {
    ZQAdsManager::getInstance()->removeDelegate(this);
}

void ZQRewardManager::showRewardAd(const std::string& rewardName, long rewardIndex) {
    ZQSystemFunction system;
    if (!system.checkNetworkAvailable()) {
        system.popAlertDialog(ALERT_NO_NETWORK, "");
        exitRewardAD("", 0, true, RewardCode_NoNetwork);
        return;
    }
    if (!ZQAdsManager::getInstance()->isRewardAvailable()) {
        system.popAlertDialog(ALERT_NO_VIDEO, "");
        exitRewardAD("", 0, true, RewardCode_NoVideo);
        return;
    }
    setRewardName(rewardName);
    setRewardIndex(rewardIndex);
    if (!_claim.ask())
        exitRewardAD("", 0, true, RewardCode_NoVideo);
    // Otherwise the outcome arrives later as onAdsRewarded.
}

void ZQRewardManager::exitRewardAD(const std::string& name, int value, bool skipped, RewardCode code) {
    report(name, value, skipped, code, true);
}

void ZQRewardManager::report(const std::string& name, int value, bool skipped, RewardCode code,
                             bool forRequest) {
    // Queued also on the engine thread, so that no listener hears of a result inside the call that made it.
    performInEngineThread([this, name, value, skipped, code, forRequest] {
        dispatchDelegateEvent(&KSRewardAdsDelegate::onRewardAdsPlayed, name, int(code), skipped,
                              forRequest ? getRewardName() : std::string(),
                              forRequest ? int(getRewardIndex()) : 0, value);
    });
}

void ZQRewardManager::onAdsRewarded(int adKind, std::string name, int value, bool skipped) {
    if (adKind != ADS_TYPE_REWARDED)
        return;
    // Rewarded also when skipped: the listener decides with the flag. A video that another requester
    // started since the manager's own request is not the requested reward's.
    report(name, value, skipped, RewardCode_Rewarded, _claim.isCurrent());
}

void ZQRewardManager::onAdsLoaded(int adKind) {
    if (adKind == ADS_TYPE_REWARDED)
        availabilityMayHaveChanged();
}

void ZQRewardManager::onAdsLoadFailed(int adKind, std::string /*message*/) {
    if (adKind == ADS_TYPE_REWARDED)
        availabilityMayHaveChanged();
}

void ZQRewardManager::availabilityMayHaveChanged() {
    if (ZQAdsManager::getInstance()->isRewardAvailable() == _rewardAvailable)
        return;
    _rewardAvailable = ZQAdsManager::getInstance()->isRewardAvailable();
    performInEngineThread([this] { dispatchDelegateEvent(&KSRewardAdsDelegate::onRewardAdsStateChanged); });
}
