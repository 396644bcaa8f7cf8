#pragma once
/// The economy's one point of truth for unlockable items and the two currencies: holds the item table (one
/// CSVItem per row, in table order), answers each item's lock kind and coin price, unlocks items, locks the
/// rewarded-video unlocks again at launch, keeps the saved coin and heart totals, and forwards two yes/no
/// questions to the Java side. Engine thread; the single instance lives until the process ends.
#include "depends/component/data/CSVItem.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

class TBXManager : public engine::Ref {
public:
    /// Lock kinds, the item's "type" read as a whole number.
    enum Type {
        kTypeFree = 0,
        kTypeRewardedVideo = 1,
        kTypeCoins = 2,
        kTypeGift = 3,
    };

    static TBXManager* getInstance();

    void initConfig(const std::string& path);
    void clearDatas() { _items.clear(); }
    std::vector<engine::RefPtr<CSVItem>> getItemCollector() const { return _items; }
    void setItemCollector(const std::vector<engine::RefPtr<CSVItem>>& items) { _items = items; }
    /// The index-th item of the category (1-based; 1 or less means the first); null when there is none.
    CSVItem* findCSVItem(const std::string& sort, int index) const;
    CSVItem* findCSVItem(const std::string& id) const;

    /// The lock kind (1 or 2) of a locked item, else 0.
    int isFree(const std::string& sort, int index) const;
    /// The coin change that unlocking makes: negative for a price, 0 for none.
    int getVGC(const std::string& sort, int index) const;
    void purchase(const std::string& sort, int index);
    void purchase(const std::string& id);
    void unPurchaseAll(int kind);
    bool shouldShowAds() const { return true; }

    int getTotalCoin() const;
    /// Whether the coin total plus the (negative) price is at least 0.
    bool canAfford(int price) const;
    /// Adds n (either sign) to the saved total, which stops at the largest or smallest int.
    void addCoin(int n);
    /// Sells an item for coins: when the total can take the (negative) price, marks the item unlocked (a
    /// null item: nothing) and adds the price, in one write of the saved settings, so that a process
    /// killed at any moment leaves the purchase whole or not made. False, and nothing changed, when the
    /// coins do not suffice.
    bool buyWithCoins(CSVItem* item, int price);
    int getTotalHeart() const;
    /// As addCoin, for the heart total.
    void addHeart(int n);
    void setTotalHeart(int n);

    std::vector<CSVItem*> getItemsByMode(const std::string& mode) const;
    std::vector<CSVItem*> getAllUnpurchasedItems() const;
    std::vector<CSVItem*> getUnpurchasedItemsByMode(const std::string& mode) const;
    std::vector<CSVItem*> getUnpurchasedItems(const std::string& sort) const;
    bool isCurrentTypePurchased(const std::string& sort) const;

    /// The platform's remote switch by name ("incentive_ad", "freestore"); false when it cannot answer.
    bool getSwitchState(const std::string& name) const;
    /// Whether the rate-us entrance may be shown; false when the Java side cannot answer.
    bool showRatingntrance() const;

private:
    TBXManager() = default;

    std::vector<engine::RefPtr<CSVItem>> _items;
};
