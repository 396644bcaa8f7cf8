#pragma once
/// An invisible node that hides the banner ad while it is on screen: while at least one is between its
/// onEnter and onExit the banner is hidden; when the last one leaves, the banner is shown again.
/// Engine thread only.
#include "engine/scene/node.h"

class NoBannerNode : public engine::Node {
public:
    static NoBannerNode* create();

    void onEnter() override;
    void onExit() override;
    /// Makes the banner follow the count of hiders on screen.
    void updateBannerVisibility();

    /// The hiders between their onEnter and their onExit.
    static int _iBannerCount;
};
