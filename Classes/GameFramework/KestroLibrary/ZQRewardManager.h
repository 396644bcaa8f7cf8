#pragma once
/// Rewarded videos for game scenes: a scene asks for a video for one reward (an item's sort and index), the
/// manager checks the network and that a video is ready, tells the player when none can play, asks the ads
/// bridge to show one and reports every outcome, and every change of availability, to its listeners at a
/// later scheduler pass. A video that ends is reported with the requested reward only when it answers the
/// manager's own request; a video that a pop-up started directly is reported with no reward (empty name,
/// index 0), so that no screen unlocks what it did not ask for. It listens to the ads facade for its whole
/// life. Engine thread only; the single instance lives until the process ends.
#include "GameFramework/KestroLibrary/DelegateManager.h"
#include "GameFramework/KestroLibrary/KSAdsDelegate.h"
#include "GameFramework/KestroLibrary/KSRewardAdsDelegate.h"
#include "GameFramework/KestroLibrary/RewardedVideoClaim.h"
#include "engine/core/ref.h"

#include <string>

class ZQRewardManager : public engine::Ref,
                        public KSAdsDelegate,
                        public DelegateManager<KSRewardAdsDelegate> {
public:
    static ZQRewardManager* getInstance();
    ~ZQRewardManager() override;

    void showRewardAd(const std::string& rewardName, long rewardIndex);
    /// Reports a result to the listeners at the scheduler's next pass, with the reward stored then.
    void exitRewardAD(const std::string& name, int value, bool skipped, RewardCode code);

    void onAdsLoaded(int adKind) override;
    void onAdsLoadFailed(int adKind, std::string message) override;
    void onAdsRewarded(int adKind, std::string name, int value, bool skipped) override;

    virtual std::string getRewardName() const { return _rewardName; }
    virtual void setRewardName(std::string name) { _rewardName = std::move(name); }
    virtual long getRewardIndex() const { return _rewardIndex; }
    virtual void setRewardIndex(long index) { _rewardIndex = index; }
    virtual bool getRewardAvailable() const { return _rewardAvailable; }
    virtual void setRewardAvailable(bool available) { _rewardAvailable = available; }

private:
    ZQRewardManager();
    void availabilityMayHaveChanged();
    /// Queues the dispatch of a result; with forRequest false it names no reward.
    void report(const std::string& name, int value, bool skipped, RewardCode code, bool forRequest);

    std::string _rewardName;
    long _rewardIndex = 0;
    bool _rewardAvailable = false;
    RewardedVideoClaim _claim; // the manager's own video request
};
