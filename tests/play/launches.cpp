// The two launches of the play-through. The first plays a fresh save: splash, home, map, the first-run
// questions and the phone call, then the chain of games from the spa to the airport, a saved
// photo, and the map again; it writes what it ended with beside the data folder. The restart launches on
// the same folder and must find those coins, hearts, level and bought items, in the item table and on the
// map's counter, with no first-run question asked again.
#include "GameFramework/GameCommon.h"
#include "depends/component/data/LvManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/clock.h"
#include "engine/ui/text.h"
#include "scenes/common/VirtualCurrencyLayer.h"
#include "scenes/map/MapScene.h"
#include "tests/play/play_steps.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

namespace play {

namespace {

constexpr const char* PROGRESS_FILE = "progress.json";
/// The lock kind of items bought with coins; video unlocks last one launch only.
constexpr const char* COIN_LOCK = "2";
/// The restart comes an hour after the first launch ended.
constexpr long long RESTART_AFTER_MS = 3'600'000;
/// The map's first building, the spa, where the chain of games begins.
constexpr int SPA_BUILDING = 0;
constexpr int GIRLS_ROOM_BUILDING = 2;

std::vector<std::string> boughtItems() {
    std::vector<std::string> ids;
    for (const auto& item : TBXManager::getInstance()->getItemCollector())
        if (item->getType() == COIN_LOCK && item->isPurchase())
            ids.push_back(item->getID());
    return ids;
}

Progress currentProgress() {
    Progress now;
    now.coins = TBXManager::getInstance()->getTotalCoin();
    now.hearts = TBXManager::getInstance()->getTotalHeart();
    now.level = LvManager::getInstance()->getLevel();
    now.bought = boughtItems();
    now.clockMs = engine::Clock::nowMilliseconds();
    return now;
}

void writeProgress(const std::filesystem::path& file, const Progress& p) {
    nlohmann::json json = {{"coins", p.coins},
                           {"hearts", p.hearts},
                           {"level", p.level},
                           {"bought", p.bought},
                           {"clockMs", p.clockMs}};
    std::ofstream(file) << json.dump(2) << "\n";
}

bool readProgress(const std::filesystem::path& file, Progress& p) {
    std::ifstream in(file);
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded())
        return false;
    p.coins = json.value("coins", -1);
    p.hearts = json.value("hearts", -1);
    p.level = json.value("level", -1);
    p.bought = json.value("bought", std::vector<std::string>());
    p.clockMs = json.value("clockMs", 0LL);
    return true;
}

void expectNoProblems(const Player& player) {
    const std::vector<std::string> problems = player.problems();
    for (const std::string& line : problems)
        ADD_FAILURE() << "log: " << line;
    EXPECT_EQ(player.glErrors(), 0) << "GL errors";
    EXPECT_FALSE(player.javaAnswerFailed()) << "an answer of the Java side threw";
}

std::string counterText(Player& player, const char* name) {
    auto* counter = dynamic_cast<VirtualCurrencyLayer*>(player.find(VirtualCurrencyLayerCommonName));
    auto* text = counter ? dynamic_cast<engine::ui::Text*>(player.findShown(name, counter)) : nullptr;
    return text ? text->getString() : "<none>";
}

/// The chain of games, from the spa to the airport, each left by its finishing button.
void playGames(Player& player, const std::filesystem::path& dataDir, std::vector<std::string>& bought) {
    PLAY_ASSERT(enterBuilding(player, SPA_BUILDING));
    PLAY_ASSERT(spa(player));
    PLAY_ASSERT(makeUp(player));
    PLAY_ASSERT(girlsRoom(player, bought));
    PLAY_ASSERT(boysRoom(player));
    PLAY_ASSERT(cooking(player));
    PLAY_ASSERT(decorating(player));
    PLAY_ASSERT(airport(player, dataDir));
}

} // namespace

namespace {

void firstLaunch(Player& player, const std::filesystem::path& folder) {
    const std::filesystem::path dataDir = folder / "data";
    std::string error;
    ASSERT_TRUE(player.launch(dataDir, error)) << error;
    PLAY_ASSERT(splashToHome(player));
    PLAY_ASSERT(homeToMap(player));
    PLAY_ASSERT(firstRunQuestions(player));
    std::vector<std::string> bought;
    PLAY_ASSERT(playGames(player, dataDir, bought));
    PLAY_ASSERT(takeOpenRewards(player));
    ASSERT_NE(screen<MapScene>(player), nullptr) << "back on the map";

    const Progress end = currentProgress();
    EXPECT_EQ(end.bought, bought) << "the bought items are the ones the child paid for";
    EXPECT_GT(end.hearts + end.level, 1) << "the games gave hearts";
    writeProgress(folder / PROGRESS_FILE, end);
}

void restart(Player& player, const std::filesystem::path& folder) {
    Progress before;
    ASSERT_TRUE(readProgress(folder / PROGRESS_FILE, before)) << "the first launch noted its progress";
    ASSERT_FALSE(before.bought.empty());
    engine::Clock::useVirtualClock(before.clockMs + RESTART_AFTER_MS);
    std::string error;
    ASSERT_TRUE(player.launch(folder / "data", error)) << error;
    PLAY_ASSERT(splashToHome(player));

    const Progress found = currentProgress();
    EXPECT_EQ(found.coins, before.coins);
    EXPECT_EQ(found.hearts, before.hearts);
    EXPECT_EQ(found.level, before.level);
    EXPECT_EQ(found.bought, before.bought);

    PLAY_ASSERT(homeToMap(player));
    player.advance(3.0f);
    EXPECT_EQ(player.find("btn_sex"), nullptr) << "no gender question on a restart";
    EXPECT_EQ(player.find("btn_age"), nullptr) << "no age question on a restart";
    EXPECT_EQ(player.find("btn_answer"), nullptr) << "no phone call on a restart";
    EXPECT_EQ(counterText(player, "quantity_3"), std::to_string(before.coins)) << "the counter's coins";
    EXPECT_EQ(counterText(player, "Text_1"), std::to_string(before.level)) << "the counter's level";
    PLAY_ASSERT(enterBuilding(player, GIRLS_ROOM_BUILDING));
    PLAY_ASSERT(girlsRoomAgain(player));
}

} // namespace

void playFirstLaunch(const std::filesystem::path& folder) {
    Player player;
    firstLaunch(player, folder);
    expectNoProblems(player); // also after a failed step, for what led to it
}

void playRestart(const std::filesystem::path& folder) {
    Player player;
    restart(player, folder);
    expectNoProblems(player);
}

} // namespace play
