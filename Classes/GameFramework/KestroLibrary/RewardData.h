#pragma once
/// A record of one rewarded-video result, reference-counted like every engine object.
#include "GameFramework/KestroLibrary/KSRewardAdsDelegate.h"
#include "engine/core/ref.h"

#include <string>

class RewardData : public engine::Ref {
public:
    virtual std::string getName() const { return _name; }
    virtual void setName(std::string name) { _name = std::move(name); }
    virtual long getIndex() const { return _index; }
    virtual void setIndex(long index) { _index = index; }
    virtual std::string getProductID() const { return _productID; }
    virtual void setProductID(std::string id) { _productID = std::move(id); }
    virtual bool getSkip() const { return _skip; }
    virtual void setSkip(bool skip) { _skip = skip; }
    virtual RewardCode getResultCode() const { return _resultCode; }
    virtual void setResultCode(RewardCode code) { _resultCode = code; }

private:
    std::string _name;
    long _index = 0;
    std::string _productID;
    bool _skip = false;
    RewardCode _resultCode = RewardCode_None;
};
