// A player that never stops: earns and spends coins and hearts, buys and gives back items and levels up
// through the game's own economy, so that the kill test can end it at any moment. Each act is saved by
// the call that makes it, also an act that changes several keys (a purchase: the item and the coins; a
// level-up: the level and the hearts); the program writes "P <state>" on standard output before the
// call and "S <state>" once it has returned and the store has written it, and "R <state>" for what it
// found at start. A state is "coins hearts level bought", bought being one 0/1 per coin-priced item in
// table order.
//
// Usage: durable_child <data folder> <asset folder> <seed>
#include "depends/component/data/CSVItem.h"
#include "depends/component/data/LvManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kItemTable = "configs/Kestro0047_TBX.csv";
constexpr const char* kLevelKey = "user_key_level";
constexpr int kExitBadUsage = 2;
constexpr int kExitNoItems = 3;
constexpr int kExitWrongState = 4;

struct State {
    int coins = 0;
    int hearts = 0;
    int level = 0;
    std::string bought;

    std::string text() const {
        return std::to_string(coins) + " " + std::to_string(hearts) + " " + std::to_string(level) + " " +
               bought;
    }
};

/// The items sold for coins, in table order.
std::vector<CSVItem*> coinItems() {
    std::vector<CSVItem*> items;
    for (const auto& item : TBXManager::getInstance()->getItemCollector())
        if (std::atoi(item->getType().c_str()) == TBXManager::kTypeCoins &&
            std::atoi(item->getCoin().c_str()) < 0)
            items.push_back(item.get());
    return items;
}

State readState(const std::vector<CSVItem*>& items) {
    State s;
    s.coins = TBXManager::getInstance()->getTotalCoin();
    s.hearts = TBXManager::getInstance()->getTotalHeart();
    s.level = LvManager::getInstance()->getSavedLevel();
    for (CSVItem* item : items)
        s.bought += item->isPurchase() ? '1' : '0';
    return s;
}

/// One line in one write, so that a line is in the pipe whole or not at all.
void report(char kind, const State& s) {
    std::string line = std::string(1, kind) + " " + s.text() + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        std::_Exit(kExitBadUsage);
}

/// Announces the state that the change will save, makes it, and checks that the game now holds it.
template <class Change> void saveStep(const std::vector<CSVItem*>& items, const State& next, Change change) {
    report('P', next);
    change();
    State now = readState(items);
    if (now.text() != next.text()) {
        std::fprintf(stderr, "expected %s, the game holds %s\n", next.text().c_str(), now.text().c_str());
        std::_Exit(kExitWrongState);
    }
    // Saved once it is in the file: the store writes it on a thread of its own.
    if (!engine::SettingsStore::getInstance().sync()) {
        std::fprintf(stderr, "the store could not write %s\n", now.text().c_str());
        std::_Exit(kExitWrongState);
    }
    report('S', now);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <data folder> <asset folder> <seed>\n", argv[0]);
        return kExitBadUsage;
    }
    // Only failures reach standard error; the item table logs every lookup.
    engine::setLogEcho(false);
    engine::addLogSink([](engine::LogPriority priority, const std::string& tag, const std::string& message) {
        if (priority >= engine::LogPriority::Warn)
            std::fprintf(stderr, "%s: %s\n", tag.c_str(), message.c_str());
    });
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(argv[2]);
    files.setWritablePath(argv[1]);
    TBXManager* economy = TBXManager::getInstance();
    economy->initConfig(kItemTable);
    const std::vector<CSVItem*> items = coinItems();
    if (items.empty())
        return kExitNoItems;

    State state = readState(items);
    report('R', state);
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));
    for (;;) {
        State next = state;
        const size_t pick = std::uniform_int_distribution<size_t>(0, items.size() - 1)(random);
        CSVItem* item = items[pick];
        const int price = -std::atoi(item->getCoin().c_str()); // the table holds the coin change
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
        case 0:
        case 1: { // a reward
            const int earned = std::uniform_int_distribution<int>(1, 40)(random);
            next.coins += earned;
            saveStep(items, next, [&] { economy->addCoin(earned); });
            break;
        }
        case 2: // a purchase, the way the dressing rooms and the tool trays make one
            if (state.bought[pick] == '1' || state.coins < price)
                continue;
            next.bought[pick] = '1';
            next.coins -= price;
            saveStep(items, next, [&] { economy->buyWithCoins(item, -price); });
            break;
        case 3: // an item locked again, so that there is always something to buy
            if (state.bought[pick] == '0')
                continue;
            next.bought[pick] = '0';
            saveStep(items, next, [&] { item->unPurchase(); });
            break;
        case 4:
            next.hearts += std::uniform_int_distribution<int>(-2, 3)(random);
            saveStep(items, next, [&] { economy->setTotalHeart(next.hearts); });
            break;
        default: { // hearts fill the level, which goes up and spends them
            LvManager* levels = LvManager::getInstance();
            if (levels->getLevel() >= levels->getMaxLevel()) {
                next.level = 1; // a new player, so that there are levels to go up again
                saveStep(items, next, [] {
                    engine::SettingsStore::getInstance().setIntegerForKey(kLevelKey, 1);
                    engine::SettingsStore::getInstance().flush();
                });
                break;
            }
            const int cost = levels->getUpgradeHeartNumber(levels->getLevel());
            if (next.hearts < cost) {
                next.hearts = cost;
                saveStep(items, next, [&] { economy->setTotalHeart(cost); });
            }
            next.level += 1;
            next.hearts = 0;
            saveStep(items, next, [levels] { levels->checkLevelIsUpgrade(); });
            break;
        }
        }
        state = next;
    }
}
