/*
 * Observes the game through look, which has to be called again and again with the current play
 * time, since it notices changes only by comparing with the look before. It names the screen by
 * C++ class name, counts entries and nodes, and times the screen lock, the loading layer and the
 * scene change. The first of these to outlast _limitMs is described in _stuck.
 */
#include "tests/monkey/watch.h"

#include "Component/controller/SceneManager.h"
#include "Component/helper/GameHelper.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace monkey {

namespace {

/// The splash screen, which runs before the home screen.
constexpr const char* SPLASH_NAME = "DefaultScene";

// The demangled name comes in a malloc buffer, hence std::free. If demangling fails the mangled
// name is returned, which matches no screen name.
std::string classNameOf(const engine::Node& node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(node).name();
}

bool isScreenName(const std::string& name) {
    if (name == SPLASH_NAME)
        return true;
    for (const std::string& scene : Watch::sceneNames())
        if (scene == name)
            return true;
    return false;
}

/// The game's screen class of the scene: the scene's own class or that of one of its children.
std::string screenOf(engine::Scene& scene) {
    std::string own = classNameOf(scene);
    if (isScreenName(own))
        return own;
    for (engine::Node* child : scene.getChildren()) {
        std::string name = classNameOf(*child);
        if (isScreenName(name))
            return name;
    }
    // An unknown scene goes by its own class name, for which look then adds a new entry.
    return own;
}

/// Counts the subtree's nodes, and whether a lock layer in it hangs under a visible chain of nodes (an
/// invisible one swallows nothing).
void survey(engine::Node* node, bool visibleChain, int& nodes, bool& locked) {
    ++nodes;
    visibleChain = visibleChain && node->isVisible();
    if (visibleChain && node->getTag() == GameHelper::LOCK_LAYER_TAG)
        locked = true;
    for (engine::Node* child : node->getChildren())
        survey(child, visibleChain, nodes, locked);
}

} // namespace

// The order matters: the main program turns index i into SceneType(i + 1), so HomeScene stands for
// 1 and ChocolateMakeScene for 9.
const std::vector<std::string>& Watch::sceneNames() {
    static const std::vector<std::string> names = {
        "HomeScene",     "MapScene",          "SpaScene",     "MakeUpScene",        "DressUpScene",
        "DressManScene", "ChocolateDiyScene", "AirPortScene", "ChocolateMakeScene",
    };
    return names;
}

void Watch::look(int64_t nowMs) {
    // Screens never reached need a zero entry too, because the report reads each registered one
    // with at().
    if (_entries.empty())
        for (const std::string& name : sceneNames())
            _entries[name] = 0;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    const bool inTransition = director->isInTransition();
    if (inTransition || !scene) {
        // Forgetting the scene makes whatever runs after the change count as an entry, even a new
        // scene at the old address. _screen keeps the last name meanwhile.
        _sceneSeen = nullptr;
    } else if (scene != _sceneSeen) {
        _sceneSeen = scene;
        _screen = screenOf(*scene);
        _screenSinceMs = nowMs;
        ++_entries[_screen];
    }
    bool locked = false;
    _nodeCount = 0;
    if (scene)
        survey(scene, true, _nodeCount, locked);
    watchState(locked, "the screen lock stayed on", nowMs, _lockSince);
    watchState(SceneManager::getInstance()->isInloading(), "a loading layer never handed over", nowMs,
               _loadingSince);
    watchState(inTransition, "a scene change never ended", nowMs, _transitionSince);
}

// A since of 0 means the condition is off, so a start at time 0 is stored as 1. With a limit of
// 60000 and since at 1000, a look at 61000 still passes and one at 61001 reports 60 s. Later
// faults do not replace the first.
void Watch::watchState(bool on, const char* what, int64_t nowMs, int64_t& since) {
    if (!on) {
        since = 0;
        return;
    }
    if (!since)
        since = nowMs ? nowMs : 1;
    if (_stuck.empty() && nowMs - since > _limitMs)
        _stuck = std::string(what) + " for " + std::to_string((nowMs - since) / 1000) + " s on " +
                 (_screen.empty() ? std::string("no screen") : _screen);
}

} // namespace monkey
