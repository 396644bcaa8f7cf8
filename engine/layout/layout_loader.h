#pragma once
/// Loads the game's layout files (".csb" names holding the engine's JSON layout format, defined in
/// docs/assets.md): a node tree of plain nodes, sprites, layers, labels, widgets, particle systems,
/// armatures, skeletons and nested layouts, and, separately, the file's timeline. Every call reads the
/// file again; the caller owns what it gets (autoreleased, like every created node).
///
/// A file that is missing, malformed or in another format gives null and one log line naming the
/// function, the file and the reason. A picture, font, sound or other file that a layout names but that
/// is missing gives one "missing asset" line per file and load; the node is built without it.
#include <string>

namespace engine {

class Node;
class Timeline;

class LayoutLoader {
public:
    /// The file's node tree, or null.
    static Node* createNode(const std::string& path);
    /// The file's timeline (not yet run on any node), or null: silently when the file has none, with a
    /// log line when the file does not load or its timeline is malformed.
    static Timeline* createTimeline(const std::string& path);
    /// Makes a loaded root cover the visible area (its size and, anchor ignored, its origin) and runs the
    /// widget layout pass over it, so that edge and percent rules follow the screen's shape.
    static void fitToVisibleArea(Node* root);
};

} // namespace engine
