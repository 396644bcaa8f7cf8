#pragma once
/// The twinkle that circles a button the child should notice (free gifts, next): a particle trail that
/// runs round the button for ever. The button owns it as a child.
namespace engine {
class Node;
}

/// Adds the circling twinkle to the button; does nothing when the button or the particle file is missing.
void addCircuitSparkle(engine::Node* button);
