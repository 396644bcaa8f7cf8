#pragma once
/// A row of the item table: the seven item columns as members, kept in step with the row data (a getter
/// reads its column again; a setter writes it back). The row key is the item's id.
#include "depends/component/data/CSVData.h"

class CSVItem : public CSVData {
public:
    CSVItem(CSVParse* parser, int row);

    std::string getKey() const override { return getID(); }

    virtual std::string getID() const;
    virtual void setID(const std::string& value);
    virtual std::string getMode() const;
    virtual void setMode(const std::string& value);
    virtual std::string getSort() const;
    virtual void setSort(const std::string& value);
    virtual std::string getType() const;
    virtual void setType(const std::string& value);
    virtual std::string getCoin() const;
    virtual void setCoin(const std::string& value);
    virtual std::string getIconUrl() const;
    virtual void setIconUrl(const std::string& value);
    virtual std::string getRes() const;
    virtual void setRes(const std::string& value);

private:
    /// Reads the column into the member and returns a copy.
    std::string readColumn(std::string& member, const char* column) const;
    void writeColumn(std::string& member, const char* column, const std::string& value);

    mutable std::string _id, _mode, _sort, _type, _coin, _iconUrl, _res;
};
