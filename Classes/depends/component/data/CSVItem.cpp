/*
 * Mirrors the seven item columns between members and the row map inherited from CSVData. The
 * constructor copies them once the base has read the row; after that each getter refreshes its
 * member from the map and each setter changes both. The id matters most, since getKey returns it
 * and the unlock flag is saved under it.
 */
#include "depends/component/data/CSVItem.h"

namespace {

constexpr const char* COL_ID = "id";
constexpr const char* COL_MODE = "mode";
constexpr const char* COL_SORT = "sort";
constexpr const char* COL_TYPE = "type";
constexpr const char* COL_COIN = "coin";
constexpr const char* COL_ICON_URL = "icon_url";
constexpr const char* COL_RES = "res";

} // namespace

// The base constructor runs first and fills the map, so the columns can be read here. A column the
// table lacks leaves its member "".
CSVItem::CSVItem(CSVParse* parser, int row) : CSVData(parser, row) {
    _id = CSVData::getData(COL_ID);
    _mode = CSVData::getData(COL_MODE);
    _sort = CSVData::getData(COL_SORT);
    _type = CSVData::getData(COL_TYPE);
    _coin = CSVData::getData(COL_COIN);
    _iconUrl = CSVData::getData(COL_ICON_URL);
    _res = CSVData::getData(COL_RES);
}

std::string CSVItem::readColumn(std::string& member, const char* column) const {
    // The map is the source of truth: whatever the member held is overwritten, which is why the
    // members are mutable.
    member = getData(column);
    return member;
}

void CSVItem::writeColumn(std::string& member, const char* column, const std::string& value) {
    member = value;
    insertData(column, value);
}

std::string CSVItem::getID() const {
    return readColumn(_id, COL_ID);
}
void CSVItem::setID(const std::string& value) {
    // This also changes the row key, so isPurchase then looks up the flag of the new id.
    writeColumn(_id, COL_ID, value);
}
std::string CSVItem::getMode() const {
    return readColumn(_mode, COL_MODE);
}
void CSVItem::setMode(const std::string& value) {
    writeColumn(_mode, COL_MODE, value);
}
std::string CSVItem::getSort() const {
    return readColumn(_sort, COL_SORT);
}
void CSVItem::setSort(const std::string& value) {
    writeColumn(_sort, COL_SORT, value);
}
std::string CSVItem::getType() const {
    return readColumn(_type, COL_TYPE);
}
void CSVItem::setType(const std::string& value) {
    writeColumn(_type, COL_TYPE, value);
}
std::string CSVItem::getCoin() const {
    return readColumn(_coin, COL_COIN);
}
void CSVItem::setCoin(const std::string& value) {
    writeColumn(_coin, COL_COIN, value);
}
std::string CSVItem::getIconUrl() const {
    return readColumn(_iconUrl, COL_ICON_URL);
}
void CSVItem::setIconUrl(const std::string& value) {
    writeColumn(_iconUrl, COL_ICON_URL, value);
}
std::string CSVItem::getRes() const {
    return readColumn(_res, COL_RES);
}
void CSVItem::setRes(const std::string& value) {
    writeColumn(_res, COL_RES, value);
}
