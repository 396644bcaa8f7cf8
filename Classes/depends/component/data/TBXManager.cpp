/*
 * Turns the item table into a list of CSVItem objects and answers questions about them by walking
 * that list in table order. Lock state is asked of and changed through the items themselves, while
 * coins and hearts live only in the settings store and are read anew for each question. A purchase
 * with coins runs through canAfford, the item's own purchase and addCoin, the last two inside one
 * batch. initConfig has to run, or setItemCollector supply a list, before the lookups can find
 * anything.
 */
#include "depends/component/data/TBXManager.h"

#include "GameFramework/KestroLibrary/ZQAdsManagerJNI.h"
#include "depends/component/data/CSVParse.h"
#include "depends/component/data/Saturating.h"
#include "engine/core/clock.h"
#include "engine/io/settings_store.h"

#include <cstdlib>

namespace {

constexpr const char* KEY_COIN = "data_key_coin";
constexpr const char* KEY_HEART = "data_key_heart";
constexpr const char* TOOL_MARK = "tool";
// Compared with the item's type as text, so only exactly this spelling counts, whereas isFree
// reads the type as a number.
constexpr const char* GIFT_TYPE_TEXT = "3";
// A positive coin change is kept about half of the time.
constexpr int CHANCE_RANGE = 100;
constexpr int CHANCE_KEEP_BELOW = 50;

// Text without leading digits gives 0, so an item with an empty type counts as kTypeFree.
int wholeNumber(const std::string& text) {
    return int(std::strtol(text.c_str(), nullptr, 10));
}

bool isToolCategory(const std::string& sort) {
    return sort.find(TOOL_MARK) != std::string::npos;
}

} // namespace

TBXManager* TBXManager::getInstance() {
    static TBXManager* instance = new TBXManager(); // lives as long as the process
    return instance;
}

void TBXManager::initConfig(const std::string& path) {
    // Emptied before the read, so a table that does not load leaves no items. Item pointers
    // obtained earlier are borrowed from this list and must not be used past this point unless
    // something else holds the items.
    _items.clear();
    CSVParse* parser = CSVParse::create(path, false);
    if (!parser)
        return;
    // Row 0 makes no item; the data starts at row 1.
    for (unsigned r = 1; r < parser->getRows(); ++r) {
        auto* item = new CSVItem(parser, int(r));
        _items.emplace_back(item);
        item->release(); // the list holds it now
    }
}

CSVItem* TBXManager::findCSVItem(const std::string& sort, int index) const {
    int count = index;
    for (const auto& item : _items) {
        if (item->getSort() != sort)
            continue;
        // With index 3 the count falls to 2, 1 and 0, so the third match is returned. With index 0
        // it is -1 at the first match, which is returned at once.
        if (--count <= 0)
            return item.get();
    }
    return nullptr;
}

CSVItem* TBXManager::findCSVItem(const std::string& id) const {
    for (const auto& item : _items)
        if (item->getID() == id)
            return item.get();
    return nullptr;
}

// An unknown item, an unlocked one and a locked gift all give 0, so 0 alone does not prove that
// the item is unlocked.
int TBXManager::isFree(const std::string& sort, int index) const {
    CSVItem* item = findCSVItem(sort, index);
    if (!item || item->isPurchase())
        return 0;
    const int kind = wholeNumber(item->getType());
    return kind == kTypeRewardedVideo || kind == kTypeCoins ? kind : 0;
}

int TBXManager::getVGC(const std::string& sort, int index) const {
    int value = 0;
    CSVItem* item = findCSVItem(sort, index);
    if (item && !item->isPurchase() && !item->getCoin().empty())
        value = wholeNumber(item->getCoin());
    // Prices (negative) and 0 leave before the draw, so a cost is never dropped by chance.
    if (value <= 0)
        return value;
    // The seed is the current second, so repeated calls within one second draw the same number. A
    // draw of 49 keeps the coins and a draw of 50 turns them into 0.
    std::srand(unsigned(engine::Clock::nowSeconds()));
    if (std::rand() % CHANCE_RANGE >= CHANCE_KEEP_BELOW)
        value = 0;
    return value;
}

void TBXManager::purchase(const std::string& sort, int index) {
    if (CSVItem* item = findCSVItem(sort, index))
        item->purchase();
}

void TBXManager::purchase(const std::string& id) {
    if (CSVItem* item = findCSVItem(id))
        item->purchase();
}

void TBXManager::unPurchaseAll(int kind) {
    for (const auto& item : _items)
        if (wholeNumber(item->getType()) == kind)
            item->unPurchase();
}

int TBXManager::getTotalCoin() const {
    return engine::SettingsStore::getInstance().getIntegerForKey(KEY_COIN, 0);
}

bool TBXManager::canAfford(int price) const {
    // Prices are negative: 300 coins and a price of -200 leave 100, which is enough, while -301
    // would leave -1. The sum saturates, so a huge price cannot wrap round to a positive result.
    return saturatingAdd(getTotalCoin(), price) >= 0;
}

void TBXManager::addCoin(int n) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setIntegerForKey(KEY_COIN, saturatingAdd(getTotalCoin(), n));
    store.flush();
}

bool TBXManager::buyWithCoins(CSVItem* item, int price) {
    if (!canAfford(price))
        return false;
    // Opened only after the price test and kept until the return, so the unlock and the coin
    // change are written together although addCoin flushes by itself.
    engine::SettingsStore::Batch purchase;
    if (item)
        item->purchase();
    addCoin(price);
    return true;
}

int TBXManager::getTotalHeart() const {
    return engine::SettingsStore::getInstance().getIntegerForKey(KEY_HEART, 0);
}

void TBXManager::addHeart(int n) {
    setTotalHeart(saturatingAdd(getTotalHeart(), n));
}

void TBXManager::setTotalHeart(int n) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setIntegerForKey(KEY_HEART, n);
    store.flush();
}

// The pointers stay owned by the item list; a caller must not keep them past clearDatas or the
// next initConfig.
std::vector<CSVItem*> TBXManager::getItemsByMode(const std::string& mode) const {
    std::vector<CSVItem*> found;
    for (const auto& item : _items)
        if (item->getMode() == mode && !isToolCategory(item->getSort()))
            found.push_back(item.get());
    return found;
}

std::vector<CSVItem*> TBXManager::getAllUnpurchasedItems() const {
    std::vector<CSVItem*> found;
    for (const auto& item : _items)
        if (item->getType() == GIFT_TYPE_TEXT && !item->isPurchase() && !isToolCategory(item->getSort()))
            found.push_back(item.get());
    return found;
}

std::vector<CSVItem*> TBXManager::getUnpurchasedItemsByMode(const std::string& mode) const {
    std::vector<CSVItem*> found;
    for (CSVItem* item : getAllUnpurchasedItems())
        if (item->getMode() == mode)
            found.push_back(item);
    return found;
}

// Unlike the two lists of unpurchased items above, this one takes every lock kind and also tool
// categories.
std::vector<CSVItem*> TBXManager::getUnpurchasedItems(const std::string& sort) const {
    std::vector<CSVItem*> found;
    for (const auto& item : _items)
        if (item->getSort() == sort && !item->isPurchase())
            found.push_back(item.get());
    return found;
}

// Also true for a category without items, since nothing in it is left to unlock.
bool TBXManager::isCurrentTypePurchased(const std::string& sort) const {
    return getUnpurchasedItems(sort).empty();
}

bool TBXManager::getSwitchState(const std::string& name) const {
    return ZQAdsManagerJNI::getInstance()->getSwitchState(name);
}

bool TBXManager::showRatingntrance() const {
    return ZQAdsManagerJNI::getInstance()->showRatingntrance();
}
