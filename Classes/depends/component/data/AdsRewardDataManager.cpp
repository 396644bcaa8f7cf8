#include "depends/component/data/AdsRewardDataManager.h"

#include "Component/helper/GameHelper.h"
#include "depends/component/data/CSVParse.h"
#include "depends/component/data/Saturating.h"
#include "depends/component/data/TBXManager.h"
#include "engine/io/settings_store.h"

#include <utility>

namespace {

constexpr const char* OFFER_TABLE = "configs/AdsRewardConfig.csv";
constexpr const char* COUNT_SUFFIX = "_COUNT_SUFIX";
constexpr const char* REWARD_ID_SUFFIX = "_REWARD_ID_SUFIX";

std::string countKey(const AdsRewardItemData& row) {
    return row.getKey() + COUNT_SUFFIX;
}

std::string rewardIdKey(const AdsRewardItemData& row) {
    return row.getKey() + REWARD_ID_SUFFIX;
}

} // namespace

AdsRewardDataManager::AdsRewardDataManager() {
    reloadTable(OFFER_TABLE);
}

void AdsRewardDataManager::reloadTable(const std::string& path) {
    _rows.clear();
    CSVParse* parser = CSVParse::create(path, false);
    if (!parser)
        return;
    for (unsigned r = 1; r < parser->getRows(); ++r) {
        auto* row = new AdsRewardItemData(parser, int(r));
        _rows.emplace_back(row);
        row->release(); // the list holds it now
    }
}

AdsRewardItemData* AdsRewardDataManager::getRewardItem(const std::string& name) const {
    AdsRewardItemData* found = nullptr;
    for (const auto& row : _rows)
        if (row->getName() == name)
            found = row.get();
    return found;
}

std::vector<std::string> AdsRewardDataManager::getRewardItemName() const {
    std::vector<std::string> names;
    for (const auto& row : _rows)
        names.push_back(row->getName());
    return names;
}

void AdsRewardDataManager::increaseItemSuccessCount(const std::string& name, int n) {
    AdsRewardItemData* row = getRewardItem(name);
    if (!row)
        return;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setIntegerForKey(countKey(*row), saturatingAdd(store.getIntegerForKey(countKey(*row), 0), n));
    store.flush();
}

int AdsRewardDataManager::getItemCurrentCount(const std::string& name) const {
    AdsRewardItemData* row = getRewardItem(name);
    return row ? engine::SettingsStore::getInstance().getIntegerForKey(countKey(*row), 0) : 0;
}

bool AdsRewardDataManager::canGetItemReward(const std::string& name) const {
    return getRewardItem(name) != nullptr;
}

std::string AdsRewardDataManager::getRewardProductID(const std::string& name) {
    AdsRewardItemData* row = getRewardItem(name);
    if (!row)
        return "";
    const std::string saved = engine::SettingsStore::getInstance().getStringForKey(rewardIdKey(*row), "");
    // A saved item that is unlocked by now (collected, or unlocked on another screen) can no longer be
    // given: another is drawn, or none, and the offer then pays coins.
    CSVItem* item = saved.empty() ? nullptr : TBXManager::getInstance()->findCSVItem(saved);
    if (saved.empty() || (item && item->isPurchase()))
        return randomNextRewardProductID(name);
    return saved;
}

std::string AdsRewardDataManager::randomNextRewardProductID(const std::string& name) {
    AdsRewardItemData* row = getRewardItem(name);
    if (!row)
        return "";
    std::vector<CSVItem*> candidates = TBXManager::getInstance()->getUnpurchasedItemsByMode(row->getMode());
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    if (candidates.empty()) {
        // The earlier draw is unlocked by now; kept, it would be handed out again as if it were new.
        if (!store.getStringForKey(rewardIdKey(*row), "").empty()) {
            store.setStringForKey(rewardIdKey(*row), "");
            store.flush();
        }
        return "";
    }
    // Fisher-Yates on the game's seeded generator, so that a seeded run draws the same items.
    GameHelper* helper = GameHelper::getInstance();
    for (int i = int(candidates.size()) - 1; i > 0; --i)
        std::swap(candidates[size_t(i)], candidates[size_t(helper->randomI(0, i))]);
    const std::string id = candidates.front()->getID();
    store.setStringForKey(rewardIdKey(*row), id);
    store.flush();
    return id;
}

void AdsRewardDataManager::clearCurrentRewardItemData(const std::string& name) {
    AdsRewardItemData* row = getRewardItem(name);
    if (!row)
        return;
    // Flushed at once, with the next draw: a reset lost in a crash would let the same reward be collected
    // twice.
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    engine::SettingsStore::Batch resetTogether(store);
    store.setIntegerForKey(countKey(*row), 0);
    store.flush();
    randomNextRewardProductID(name);
}
