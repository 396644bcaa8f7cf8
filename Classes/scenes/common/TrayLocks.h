#pragma once
/// Locks on the tool-tray games' tools and grid items (make-up table, spa, chocolate decorating): what
/// the item table makes of a tool, the lock badges and their looks, the unlock sparkle, the rewarded-video
/// request and the two-tap coin purchase. The scenes decide where a badge sits and what an unlock
/// changes; these functions hold what all of them do alike.
///
/// Ownership: a made badge is autoreleased and belongs to whoever adds it to the tree; a badge list
/// retains its badges; the counter and layers passed in are borrowed for the call.
#include "engine/core/ref.h"
#include "engine/core/types.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
} // namespace engine

class CSVItem;
class TBXAdapter;
class Tool;
class VirtualCurrencyLayer;

namespace tray_locks {

/// Badge tags, on tools and on grid cells alike.
constexpr int BADGE_PLAIN = 20, BADGE_VIDEO = 30, BADGE_COIN = 40;

using Badges = std::vector<engine::RefPtr<engine::Node>>;

/// What one non-empty "coin" or "sort" value of a tool makes of it, by the first item of that category.
struct ToolOffer {
    enum Kind { VIDEO_LOCK, COIN_LOCK, PAYS_PROGRESS };
    Kind kind;
    std::string value; // the category named by the column
    int price;         // the item's coin value: negative for a coin lock
};

/// The offers of a tool's "coin" and then "sort" column; free or unlocked values give none.
std::vector<ToolOffer> offersOf(const Tool* tool);
/// Turns a tool's progress counting on: the progress handler hears the covered share of `worldRect`.
void countProgress(Tool* tool, const engine::Rect& worldRect, std::function<void(Tool*, float)> onProgress);

bool networkAvailable();
/// The middle of the tool's tray picture, a fifth of the way up (tool coordinates); the tool node
/// itself has no size.
engine::Vec2 badgePlace(Tool* tool);
/// A video-lock badge, tagged BADGE_VIDEO, with the picture for the network as it is now.
engine::Sprite* makeVideoBadge();
/// A coin-lock badge, tagged BADGE_COIN, with the absolute price on it in a label named "coin_num".
engine::Sprite* makeCoinBadge(int price);
/// Gives a video badge the look and tag for now: BADGE_VIDEO while a video is ready and the network is
/// there, else BADGE_PLAIN.
void showVideoReadiness(engine::Sprite* badge);
/// Takes the badge from the list and from the tree; a null badge does nothing.
void removeBadge(Badges& badges, engine::Node* badge);

/// The unlock sound and sparkle, the sparkle a child of `parent` at `at` (parent coordinates).
void unlockEffects(engine::Node* parent, engine::Vec2 at);
/// Asks for the rewarded video of item (name, index) after `delay` seconds and pauses the music then.
void askForVideo(const std::string& name, long index, float delay);
/// A video that was skipped: the alert on Android; nothing is unlocked.
void reportSkippedVideo();

/// One tap on a coin-locked tool or grid item. Two taps in a row on the same one buy it: the first
/// shows the price; the confirming one pays when the coins suffice and otherwise shows the price again,
/// unless its hint still shows.
struct CoinTap {
    VirtualCurrencyLayer* counter = nullptr; // may be null: no hints and no amounts then
    engine::Node* effectsLayer = nullptr;    // takes the unlock sparkle (the scene's UI layer)
    int price = 0;                           // negative: what the unlock adds to the coin total
    engine::Vec2 point;                      // world point of the hint and of the amount paid
    bool confirming = false;                 // the second tap in a row on the same tool or item
    engine::Vec2 firstAnchor{0.5f, 0.5f};    // where the first hint hangs from the point
    bool sparkleWhileHintShows = false;      // a short confirming tap still sparkles under a hint
};
/// True when the tap paid: the item (which may be null) is marked bought, the coins are taken and shown.
bool tapCoinLock(const CoinTap& tap, CSVItem* item);
/// A tap on a coin-locked tool, priced and bought by its "sort" value; `pending` is the tool tapped
/// once before, and becomes this one on a first tap. The tap gives the counter, the sparkle's layer and
/// the hint point. True when bought now: the caller then takes the badge off.
bool tapCoinLockedTool(Tool* tool, engine::RefPtr<Tool>& pending, CoinTap tap);
/// A tap on coin-locked item `index` (from 1) of the grid's category `key`; `previous` is the item
/// selected before it, so a tap on the same one confirms. A first tap marks the item as chosen. The
/// hints hang middle right of the item. True when bought now: the caller then refreshes the grid.
bool tapCoinLockedItem(TBXAdapter* adapter, const std::string& key, long index, long previous, CoinTap tap);

} // namespace tray_locks
