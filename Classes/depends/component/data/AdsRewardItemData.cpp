/*
 * Copies an offer's four columns out of the row map that the CSVData constructor has filled, and
 * keeps members and map in step from then on. Every getter goes through readColumn and every
 * setter through writeColumn, so a value put in with insertData or setCSVRowData is seen by the
 * next getter. Changes stay in memory; neither the table nor the saved settings are written here.
 */
#include "depends/component/data/AdsRewardItemData.h"

namespace {

constexpr const char* KEY_PREFIX = "ADS_REWARD_ITEM_PREFIX_";
constexpr const char* COLUMN_NAME = "name";
constexpr const char* COLUMN_DESCRIPTION = "description";
constexpr const char* COLUMN_MODE = "mode";
constexpr const char* COLUMN_TARGET = "target";

} // namespace

AdsRewardItemData::AdsRewardItemData(CSVParse* parser, int row) : CSVData(parser, row) {
    _name = getData(COLUMN_NAME);
    _description = getData(COLUMN_DESCRIPTION);
    _mode = getData(COLUMN_MODE);
    _target = getData(COLUMN_TARGET);
}

std::string AdsRewardItemData::getKey() const {
    // The offer "gift" gives "ADS_REWARD_ITEM_PREFIX_gift". After setName the key follows the new
    // name, and values saved under the old one are no longer found.
    return KEY_PREFIX + getName();
}

std::string AdsRewardItemData::readColumn(std::string& member, const char* column) const {
    // The member is mutable so that const getters can refresh it; a missing column sets it to "".
    member = getData(column);
    return member;
}

void AdsRewardItemData::writeColumn(std::string& member, const char* column, const std::string& value) {
    member = value;
    insertData(column, value);
}

std::string AdsRewardItemData::getName() const {
    return readColumn(_name, COLUMN_NAME);
}
void AdsRewardItemData::setName(const std::string& value) {
    writeColumn(_name, COLUMN_NAME, value);
}
std::string AdsRewardItemData::getDescription() const {
    return readColumn(_description, COLUMN_DESCRIPTION);
}
void AdsRewardItemData::setDescription(const std::string& value) {
    writeColumn(_description, COLUMN_DESCRIPTION, value);
}
std::string AdsRewardItemData::getMode() const {
    return readColumn(_mode, COLUMN_MODE);
}
void AdsRewardItemData::setMode(const std::string& value) {
    writeColumn(_mode, COLUMN_MODE, value);
}
std::string AdsRewardItemData::getTarget() const {
    return readColumn(_target, COLUMN_TARGET);
}
void AdsRewardItemData::setTarget(const std::string& value) {
    writeColumn(_target, COLUMN_TARGET, value);
}
