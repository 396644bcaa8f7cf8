#pragma once
/// The listener interface of offer-wall rewards: the points arrive as decimal text on the engine thread.
#include <string>

class KSMoreGameDelegate {
public:
    virtual void onIntegralWallRewarded(const std::string& /*points*/) {}

protected:
    ~KSMoreGameDelegate() = default;
};
