#include "engine/core/teardown.h"

#include "engine/audio/audio_engine.h"
#include "engine/input/notification_center.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

std::mutex& resetsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}

} // namespace

void atTeardown(std::function<void()> reset) {
    std::lock_guard<std::mutex> lock(resetsMutex());
    resets().push_back(std::move(reset));
}

void tearDown() {
    // Scenes first: their exits still reach the game's managers, which go next.
    Director::getInstance()->reset();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(resetsMutex());
        due.swap(resets());
    }
    for (auto it = due.rbegin(); it != due.rend(); ++it)
        (*it)();
    NotificationCenter::getInstance().removeAllObservers();
    AudioEngine::getInstance().end();
    FileUtils::getInstance().setSearchPaths({});
    SettingsStore::getInstance().forgetUnflushed();
    // What the resets released (textures of the managers' nodes among them).
    Director::getInstance()->reset();
}

} // namespace engine
