#pragma once
/// The rewarded-video listener interface of the rewarded-ad manager: availability changes and the outcome of
/// each request, always delivered on the engine thread at a later scheduler pass.
#include <string>

/// The outcome of a rewarded-video request.
enum RewardCode {
    RewardCode_None = 0,
    RewardCode_Rewarded = 1,
    /// No video ready, or the Java side refused to show one.
    RewardCode_NoVideo = 2,
    RewardCode_NoNetwork = 3,
};

class KSRewardAdsDelegate {
public:
    /// Whether a video can be shown has changed; ask ZQAdsManager::isRewardAvailable() for the new state.
    virtual void onRewardAdsStateChanged() {}
    /// name, skipped and value as the Java side reported them (empty, true and 0 when the request failed
    /// before any video); rewardName and rewardIndex name what the last request asked for.
    virtual void onRewardAdsPlayed(const std::string& /*name*/, int /*code*/, bool /*skipped*/,
                                   const std::string& /*rewardName*/, int /*rewardIndex*/, int /*value*/) {}

protected:
    ~KSRewardAdsDelegate() = default;
};
