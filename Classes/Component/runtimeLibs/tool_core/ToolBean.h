#pragma once
/// The per-tool data of an operate logic, filled from one tool-table row (and the scene's model). A plain
/// copyable value: the tool owns its copy and its logic reads it through a pointer.
#include <string>

namespace engine {
class Node;
}

struct ToolBean {
    /// The scene's model armature; not owned (null until the scene sets it).
    engine::Node* model = nullptr;
    /// The bone, or bone-name pattern or braced list, that the logic works on.
    std::string boneName;
    /// Brush picture of the painting logics.
    std::string brushPath;
    /// Picture or folder that the logic reveals or drops.
    std::string targetPath;
    /// Particle-system file shown at the tool's action point while it is used.
    std::string particle;
    /// Sound looped while the tool is used.
    std::string soundLoop;
    /// Sound played once on a tap.
    std::string soundClick;
};
