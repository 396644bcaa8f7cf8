#pragma once
/// The rinse cycle that the rinse logics share: while the finger is down a repeating timer checks the
/// bubbles handed in from a foam logic against the tool's reach from its last point, and each crossed
/// bubble shrinks away and leaves the list (at most a given number per tick, the rest wait). The reach
/// is a 45-degree segment, two rays or a band below the point. The lists retain their bubbles; a bubble
/// stays alive while any list holds it.
#include "engine/core/ref.h"
#include "engine/core/types.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {
class Node;
}

namespace bubble_rinse {

using NodeList = std::vector<engine::RefPtr<engine::Node>>;
using CrossTest = std::function<bool(engine::Node* bubble)>;

/// Calls tick every `interval` seconds for `owner`, the first call one interval from now.
void start(void* owner, float interval, std::function<void(float)> tick);
void stop(void* owner);

/// Appends the nodes of `list` that `results` does not hold yet, in list order.
void addNodes(NodeList& results, const NodeList& list);
/// Walks the list once; each crossed bubble scales to 0.1 over shrinkSeconds, removes itself and leaves
/// the list. Stops after perTick removals.
void check(NodeList& results, size_t perTick, float shrinkSeconds, const CrossTest& crossed);
/// Every bubble fades out over the time and removes itself; the list is emptied.
void fadeAll(NodeList& results, float seconds);

/// The bubble's world rectangle: lower-left corner at its anchor's world place, its unscaled size.
engine::Rect bubbleRect(const engine::Node* bubble);
/// n samples on the 45-degree line through p, from x = p.x / n up to p itself.
bool segmentCrosses(const engine::Node* bubble, engine::Vec2 p, int n);
/// 40 samples 8 points apart on each of the rays at -135 and -80 degrees from p, starting at p.
bool raysCross(const engine::Node* bubble, engine::Vec2 p);
/// The bubble's anchor lies in the band of the given width and 300 points high below p.
bool bandCrosses(const engine::Node* bubble, engine::Vec2 p, float width);

} // namespace bubble_rinse
