#pragma once
/// One data row of a table kept in memory: a map from column name to cell text, with a row key that is
/// also the saved-settings key of the row's unlock flag. The flag lives only in the saved settings.
#include "engine/core/ref.h"

#include <map>
#include <string>

class CSVParse;

class CSVData : public engine::Ref {
public:
    /// Reads the row with header row 0 and start column 0.
    CSVData(CSVParse* parser, int row);
    ~CSVData() override = default;

    virtual std::string getKey() const = 0;
    /// Reads the columns from the start column until the first empty header cell.
    virtual void initData(CSVParse* parser, int row);
    /// "" when the row has no such column.
    virtual std::string getData(const std::string& column) const;
    virtual bool isContainData(const std::string& column) const;
    virtual void insertData(const std::string& column, const std::string& value);
    virtual std::map<std::string, std::string> getCSVRowData() const { return _rowData; }
    virtual void setCSVRowData(const std::map<std::string, std::string>& data) { _rowData = data; }
    /// Unlocks the row: true under its key, flushed.
    virtual void purchase();
    virtual void unPurchase();
    virtual bool isPurchase();
    virtual int getTypeRow() const { return _typeRow; }
    virtual void setTypeRow(int row) { _typeRow = row; }
    virtual int getStartCols() const { return _startCols; }
    virtual void setStartCols(int col) { _startCols = col; }

private:
    std::map<std::string, std::string> _rowData;
    int _typeRow = 0;
    int _startCols = 0;
};
