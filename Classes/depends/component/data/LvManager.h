#pragma once
/// Keeps the player's level. Hearts collected in the games fill the current level; when the heart total
/// reaches the level's requirement from the level table, the level rises by one and the hearts start again
/// from zero. The level is saved under "user_key_level"; the table is read once, on first use, and held
/// for the life of the process. A table that cannot be read is an empty table (highest level 0).
/// Engine thread.
#include "engine/core/ref.h"

#include <string>

class CSVParse;

class LvManager {
public:
    static LvManager* getInstance();
    virtual ~LvManager();

    /// The saved level, 1 when never stored.
    int getSavedLevel() const;
    /// The "level" of the table's last row; 0 for an empty table.
    int getMaxLevel() const;
    /// The saved level capped at the highest.
    int getLevel() const;
    /// Saves the saved level plus one.
    void upgradeLevel();
    /// Hearts needed to leave that level; 0 when the table has no such level.
    int getUpgradeHeartNumber(int level) const;
    /// Hearts needed to leave the current level.
    int getCurrentLevelHeartNum() const;
    /// Raises the level when the hearts reach the requirement (the hearts become 0; a surplus is dropped).
    bool checkLevelIsUpgrade();
    std::string getCurrentAchievementName() const;
    int getHeartNumberByLevel(int level) const;
    int getCurrentFansNumber() const;

    /// Reads the table again from path (the constructor reads the game's table).
    void reloadTable(const std::string& path);

private:
    LvManager();
    /// The cell of a data row by column name; "" without a table or such a row.
    std::string cell(unsigned row, const char* column) const;

    engine::RefPtr<CSVParse> _table;
};
