/*
 * Copies one table row into a map by column name and keeps the row's unlock flag in the settings
 * store. The map is filled once through the parser, which is not kept; the flag is read from the
 * store on each call, under the key the subclass supplies.
 */
#include "depends/component/data/CSVData.h"

#include "depends/component/data/CSVParse.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"

CSVData::CSVData(CSVParse* parser, int row) {
    // Runs inside the base constructor, so the base's initData reads every row.
    CSVData::initData(parser, row);
}

void CSVData::initData(CSVParse* parser, int row) {
    if (!parser || row < 0)
        return;
    // The parser answers "" past the last header cell, which ends the loop; columns behind a blank
    // header are not read.
    for (unsigned c = unsigned(_startCols);; ++c) {
        const std::string name = parser->getData(unsigned(_typeRow), c);
        if (name.empty())
            break;
        // A row shorter than the header still gets the column, with "" as its value.
        insertData(name, parser->getDatas(unsigned(row), name));
    }
}

std::string CSVData::getData(const std::string& column) const {
    auto found = _rowData.find(column);
    return found == _rowData.end() ? "" : found->second;
}

bool CSVData::isContainData(const std::string& column) const {
    return _rowData.count(column) != 0;
}

void CSVData::insertData(const std::string& column, const std::string& value) {
    _rowData[column] = value;
}

void CSVData::purchase() {
    engine::log("==purchase=====>get key: %s", getKey().c_str());
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setBoolForKey(getKey(), true);
    store.flush();
}

void CSVData::unPurchase() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setBoolForKey(getKey(), false);
    store.flush();
}

bool CSVData::isPurchase() {
    engine::log("=======>get key: %s", getKey().c_str());
    return engine::SettingsStore::getInstance().getBoolForKey(getKey(), false);
}
