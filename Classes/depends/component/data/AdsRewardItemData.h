#pragma once
/// One offer of the free store's table: the offer's name (the base of its saved keys and the name of its
/// panel in the free-store layout), a description, the item-table mode whose gift items it gives, and the
/// number of watched videos it needs. Getters read their column again; setters write it back.
#include "depends/component/data/CSVData.h"

class AdsRewardItemData : public CSVData {
public:
    AdsRewardItemData(CSVParse* parser, int row);

    /// "ADS_REWARD_ITEM_PREFIX_" and the name: the stem of the offer's saved keys.
    std::string getKey() const override;

    virtual std::string getName() const;
    virtual void setName(const std::string& value);
    virtual std::string getDescription() const;
    virtual void setDescription(const std::string& value);
    virtual std::string getMode() const;
    virtual void setMode(const std::string& value);
    virtual std::string getTarget() const;
    virtual void setTarget(const std::string& value);

private:
    std::string readColumn(std::string& member, const char* column) const;
    void writeColumn(std::string& member, const char* column, const std::string& value);

    mutable std::string _name, _description, _mode, _target;
};
