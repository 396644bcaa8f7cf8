#pragma once
/// Names and sizes that every source file of the game shares: notification names, the node name by which
/// screens find the coin and heart counter, and the 640 x 960 design size that all layouts are made for.
#include "engine/core/types.h"

/// Posted when the offer wall has paid a reward.
inline constexpr const char* IntegralWallRewardNotificationKey = "IntegralWallRewardNotificationKey";
/// Posted when the player comes back from rating the app.
inline constexpr const char* RatingRewardNotificationKey = "RatingRewardNotificationKey";
/// The node name of the coin and heart counter inside a screen.
inline constexpr const char* VirtualCurrencyLayerCommonName = "VirtualCurrencyLayerCommonName";
/// The design size, in design points, that every layout is made for.
inline constexpr engine::Size DesignResolutionSize{640, 960};
