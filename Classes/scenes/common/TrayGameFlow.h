#pragma once
/// The steps that open and close the tool-tray games (make-up table, spa, chocolate decorating) alike:
/// the tool manager made ready for a new tray, the back key's way to the town map, and the finish with
/// its fanfare and the star reward pop-up that leads on to the next screen.
///
/// Ownership: the layers passed in are borrowed; the reward pop-up keeps the finishing layer alive until
/// the next screen has been asked for.
#include <functional>

namespace engine {
class Node;
} // namespace engine

class CFLayer;

namespace tray_flow {

/// Empties the tool manager of tools and callbacks and gives it the content layer as its stage
/// (z-order 49), keeping the last used tool for touches beside the tools.
void prepareToolManager(engine::Node* contentLayer);
/// The map button: the saved bool `savedKey` (none when null) becomes true, the model's armature file
/// leaves the store and the town map follows.
void leaveForMap(const char* modelFile, const char* savedKey);
/// The back key: the way of the map button without a saved bool, then a full-screen ad.
void backToMap(const char* modelFile);
/// The finishing click sound (other effects stop) and sparkle at the top right of the UI layer.
void finishFanfare(CFLayer* layer);
/// The star reward pop-up of 5 to 10 coins over the layer's parent (the layer itself without one); a
/// second after its coins are taken, `leave` runs.
void rewardThenLeave(engine::Node* layer, std::function<void()> leave);

} // namespace tray_flow
