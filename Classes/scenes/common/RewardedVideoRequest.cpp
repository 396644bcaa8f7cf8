/*
 * Remembers a single request, which a newer one overwrites, and matches reports against it.
 */
#include "scenes/common/RewardedVideoRequest.h"

namespace {
constexpr int RESULT_REWARDED = 1;
constexpr int RESULT_REWARDED_OTHER = 5;
} // namespace

void RewardedVideoRequest::asked(const std::string& name, long index) {
    _name = name;
    _index = index;
    _pending = true;
}

bool RewardedVideoRequest::isAnsweredBy(int code, const std::string& rewardName, long rewardIndex) {
    if (!_pending)
        return false;
    const bool played = code == RESULT_REWARDED || code == RESULT_REWARDED_OTHER;
    // A played video for another reward leaves the request pending; failures skip this comparison
    // and end it.
    if (played && (rewardName != _name || rewardIndex != _index))
        return false;
    _pending = false;
    return true;
}
