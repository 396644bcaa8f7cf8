#pragma once
/// The reward that a screen has asked a rewarded video for during this visit (the screen object lives for
/// one visit). The rewarded-ad manager reports every video to every listening screen, and a video's report
/// may name what another screen, or this one on an earlier visit, asked for; so a screen acts on a report
/// only when it answers its own request. A report of a failure (no video, no network) ends the request
/// too: it always concerns the newest request, which is made by the screen that runs.
#include <string>

class RewardedVideoRequest {
public:
    /// Notes the reward, an item table category (or a tool's sort) and index, that a video is asked for.
    void asked(const std::string& name, long index);
    /// Whether a result with this code, reported now for that reward, answers the request; the request
    /// ends when it does. Codes 1 and 5 are played videos, every other code a failure.
    bool isAnsweredBy(int code, const std::string& rewardName, long rewardIndex);
    bool isPending() const { return _pending; }

private:
    std::string _name;
    long _index = 0;
    bool _pending = false;
};
