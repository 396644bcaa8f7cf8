/*
 * Default action behaviour: it counts as done at once, and stopping clears only the working
 * target.
 */
#include "engine/actions/action.h"

namespace engine {

bool Action::isDone() const {
    return true;
}

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() {
    _target = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

} // namespace engine
