#pragma once
/// Geometry shared by the tour's placement checks: nodes' boxes in world space (design points) and the
/// tests on them, which let boxes whose edges only touch, within TOLERANCE, pass.
#include "engine/core/types.h"
#include "engine/scene/node.h"

#include <vector>

namespace tour::placement {

/// Overlaps and overhangs smaller than this (design points) are edges that only touch.
constexpr float TOLERANCE = 4;

/// Whether the node and every node above it are visible.
bool shown(const engine::Node* node);
/// The smallest upright box holding the points.
engine::Rect boxOf(const std::vector<engine::Vec2>& points);
/// The node's own box in world space.
engine::Rect worldBox(const engine::Node* node);
/// Whether the two boxes share more than TOLERANCE in both directions.
bool overlaps(const engine::Rect& a, const engine::Rect& b);
/// Whether `inner` lies inside `outer`, give or take TOLERANCE on each side.
bool contains(const engine::Rect& outer, const engine::Rect& inner);

/// Every node of type T under `node` (itself included), depth first.
template <class T> void collect(engine::Node* node, std::vector<T*>& out) {
    if (auto* found = dynamic_cast<T*>(node))
        out.push_back(found);
    for (engine::Node* child : node->getChildren())
        collect(child, out);
}

} // namespace tour::placement
