#pragma once
/// The free store's data: the offers of "configs/AdsRewardConfig.csv" (read once, at creation), and per
/// offer the saved count of watched videos and the saved id of the drawn reward item, which stays the same
/// from its draw until the reward is collected. Offers are named by their "name"; an unknown name is no
/// error (nothing happens, 0 or "" is answered). Engine thread.
#include "GameFramework/SingleTon.h"
#include "depends/component/data/AdsRewardItemData.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

class AdsRewardDataManager : public SingleTon<AdsRewardDataManager> {
public:
    /// The offer of that name (the last row when several bear it), or null.
    AdsRewardItemData* getRewardItem(const std::string& name) const;
    std::vector<std::string> getRewardItemName() const;
    void increaseItemSuccessCount(const std::string& name, int n);
    int getItemCurrentCount(const std::string& name) const;
    bool canGetItemReward(const std::string& name) const;
    /// The saved reward id, drawn anew when none is saved or the saved item is unlocked by now; "" when
    /// nothing can be drawn.
    std::string getRewardProductID(const std::string& name);
    /// Draws one of the mode's locked gift items, saves and returns its id; "" (and no saved id) when none.
    std::string randomNextRewardProductID(const std::string& name);
    /// Count back to 0 and the next item drawn.
    void clearCurrentRewardItemData(const std::string& name);
    void setInRewardAdsProgress(bool flag) { _inRewardAdsProgress = flag; }
    bool getInRewardAdsProgress() const { return _inRewardAdsProgress; }

    /// Reads the offers again from path (the constructor reads the game's table).
    void reloadTable(const std::string& path);

protected:
    AdsRewardDataManager();
    friend class SingleTon<AdsRewardDataManager>;

private:
    std::vector<engine::RefPtr<AdsRewardItemData>> _rows;
    bool _inRewardAdsProgress = false;
};
