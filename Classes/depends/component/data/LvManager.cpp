/*
 * Joins the saved level, the level table and the heart total that TBXManager keeps. They meet in
 * checkLevelIsUpgrade, which compares the hearts with the current level's requirement and, when
 * they suffice, saves the next level and zero hearts in one batch. The current level is the saved
 * one capped by the table, so loading another table can change it without a write. Some lookups
 * search the level column while others use the level as the row number, which ties level N to row
 * N.
 */
#include "depends/component/data/LvManager.h"

#include "depends/component/data/CSVParse.h"
#include "depends/component/data/Saturating.h"
#include "depends/component/data/TBXManager.h"
#include "engine/io/settings_store.h"

#include <cstdlib>

namespace {

constexpr const char* LEVEL_TABLE = "configs/LevelFeelingConfig.csv";
constexpr const char* KEY_LEVEL = "user_key_level";
// The same key as TBXManager's coin total; the two texts have to stay equal.
constexpr const char* KEY_COIN = "data_key_coin";
constexpr const char* COLUMN_LEVEL = "level";
constexpr const char* COLUMN_HEARTS = "upgradeHeartNumber";
constexpr const char* COLUMN_FANS = "obtainFansNumber";
constexpr const char* COLUMN_TITLE = "achievementName";
constexpr int FIRST_LEVEL = 1;

/// Leading blanks, an optional sign and the digits after it; 0 without digits.
int leadingNumber(const std::string& text) {
    return int(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

LvManager* LvManager::getInstance() {
    static LvManager* instance = new LvManager(); // lives as long as the process
    return instance;
}

LvManager::LvManager() {
    reloadTable(LEVEL_TABLE);
}

LvManager::~LvManager() = default;

void LvManager::reloadTable(const std::string& path) {
    // When the read fails the former table is dropped too, and the getters fall back to 0 or an
    // empty text.
    _table.reset(CSVParse::create(path, false));
}

std::string LvManager::cell(unsigned row, const char* column) const {
    return _table ? std::string(_table->getDatas(row, column)) : std::string();
}

int LvManager::getSavedLevel() const {
    return engine::SettingsStore::getInstance().getIntegerForKey(KEY_LEVEL, FIRST_LEVEL);
}

int LvManager::getMaxLevel() const {
    // Row numbers are unsigned, so without this test the last row of an empty table would become a
    // huge number.
    if (!_table || _table->getRows() == 0)
        return 0;
    return leadingNumber(cell(_table->getRows() - 1, COLUMN_LEVEL));
}

int LvManager::getLevel() const {
    const int saved = getSavedLevel();
    const int highest = getMaxLevel();
    return saved > highest ? highest : saved;
}

void LvManager::upgradeLevel() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setIntegerForKey(KEY_LEVEL, saturatingAdd(getSavedLevel(), 1));
    store.flush();
}

int LvManager::getUpgradeHeartNumber(int level) const {
    if (!_table)
        return 0;
    for (unsigned row = 1; row < _table->getRows(); ++row)
        if (leadingNumber(cell(row, COLUMN_LEVEL)) == level)
            return leadingNumber(cell(row, COLUMN_HEARTS));
    return 0;
}

int LvManager::getCurrentLevelHeartNum() const {
    const int level = getLevel();
    // The level itself is the row here, unlike the search in getUpgradeHeartNumber. A negative
    // level would turn into a huge row number in the cast.
    return level < 0 ? 0 : leadingNumber(cell(unsigned(level), COLUMN_HEARTS));
}

bool LvManager::checkLevelIsUpgrade() {
    const int level = getLevel();
    const int hearts = TBXManager::getInstance()->getTotalHeart();
    if (hearts < getUpgradeHeartNumber(level))
        return false;
    // Hearts are kept at the top level. The test also covers a missing table: the level is capped
    // to 0, its requirement is 0, so 0 hearts pass the first test, and 0 is the highest level as
    // well.
    if (getLevel() == getMaxLevel())
        return false;
    // The new level and the spent hearts reach the file together: hearts left over would raise the
    // level once more at the next start.
    engine::SettingsStore::Batch levelUp;
    upgradeLevel();
    TBXManager::getInstance()->setTotalHeart(0);
    return true;
}

std::string LvManager::getCurrentAchievementName() const {
    const int level = getLevel();
    return level < 0 ? std::string() : cell(unsigned(level), COLUMN_TITLE);
}

int LvManager::getHeartNumberByLevel(int level) const {
    // Reads the fans column one row past the level: level 2 looks at row 3.
    return level + 1 < 0 ? 0 : leadingNumber(cell(unsigned(level + 1), COLUMN_FANS));
}

int LvManager::getCurrentFansNumber() const {
    return engine::SettingsStore::getInstance().getIntegerForKey(KEY_COIN, 0);
}
