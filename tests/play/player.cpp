#include "tests/play/player.h"

#include "desktop/java_services.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/io/file_utils.h"
#include "engine/render/gl.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "platform/java_vm.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace play {

namespace {

constexpr const char* JAVA_ENTRY_CLASS = "org/makeover/game/GameLibrary";
constexpr const char* JAVA_ENTRY_METHOD = "start";
/// The Java side's log, which keeps its recent lines, and what it writes when an answer threw.
constexpr const char* JAVA_LOG_CLASS = "org/makeover/game/platform/PlatformLog";
constexpr const char* JAVA_ANSWER_FAILED = "an answer failed";

/// What the engine and the game write when an asset is missing or unreadable, an assertion fails or GL
/// reports an error. A line with any of these fails the play-through.
constexpr const char* PROBLEM_SIGNS[] = {
    "not found",        // images, atlases, armatures, skeletons, fonts, particle textures, slots, skins
    "no such file",     // property lists
    "missing asset",    // a layout naming a picture, sound or font that the pack lacks
    "no sound file",    // effects and music
    "cannot load",      // sprites of the game's own classes, glyphs
    "cannot decode",    // sounds
    "cannot open",      // any file read
    "cannot read",      // any file read
    "cannot be loaded", // layouts
    "no frame named",   // sprite frames
    "Assert failed",    // ENGINE_ASSERT and engine::assertFailed
    "GL error",         // checkGLError
};

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

} // namespace

Player::Player() : _driver(std::make_unique<testing_support::EngineDriver>(FRAME_WIDTH, FRAME_HEIGHT)) {}

Player::~Player() {
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    // The scenes and their GL objects go before the application, as when the host ends.
    engine::Director::getInstance()->reset();
    _app.reset();
    _driver.reset();
}

bool Player::launch(const std::filesystem::path& dataDir, std::string& error) {
    if (!_driver->glReady()) {
        error = "no GL context";
        return false;
    }
    // The tray and the item grids lay themselves out when drawn and the tools paint when drawn, so frames
    // are drawn; but only one in DRAW_EVERY, which keeps a play-through under the sanitizers quick. The
    // hook runs in each frame's update, before the frame would be drawn.
    _driver->setDrawing(true);
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float) {
        engine::Director::getInstance()->setRenderEnabled(++_frames % DRAW_EVERY == 0);
    });
    const char* assets = std::getenv("GAME_ASSETS");
    if (!assets) {
        error = "GAME_ASSETS names no asset pack";
        return false;
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(withSlash(assets));
    files.setWritablePath(withSlash(dataDir.string()));

    // The host's start-up: the Java side loads this very game library, then hands over its services.
    desktop::JavaVmSettings settings{GAME_JAR, GAME_LIBRARY_DIR, dataDir.string(), true};
    _vm = desktop::HostJavaVm::start(settings, error);
    if (!_vm || !_vm->callStaticVoid(JAVA_ENTRY_CLASS, JAVA_ENTRY_METHOD, error))
        return false;
    if (gameJavaVM() != _vm->vm()) {
        error = "the Java side loaded another copy of the game library";
        return false;
    }
    if (!desktop::startJavaServices(_vm->env(), (dataDir / "Pictures").string(), assets, error))
        return false;

    engine::Clock::setRandomSeed(RANDOM_SEED);
    _app.reset(createGameApplication());
    if (!_app) {
        error = "the game made no application";
        return false;
    }
    _glErrorsAtLaunch = engine::glErrorCount();
    if (!_app->applicationDidFinishLaunching()) {
        error = "the game failed to launch";
        return false;
    }
    return true;
}

bool Player::waitFor(const std::function<bool()>& condition, float seconds) {
    const int frames = int(seconds / testing_support::EngineDriver::FRAME) + 1;
    for (int i = 0; i < frames; ++i) {
        if (condition())
            return true;
        _driver->step();
    }
    return condition();
}

bool Player::waitForJava(const std::function<bool()>& condition, float realSeconds) {
    constexpr auto PAUSE = std::chrono::milliseconds(20);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(realSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(PAUSE);
        _driver->step();
    }
    return true;
}

engine::Node* Player::waitForShown(const std::string& name, float seconds) {
    engine::Node* found = nullptr;
    waitFor([&] { return (found = findShown(name)) != nullptr; }, seconds);
    return found;
}

engine::Node* Player::find(const std::string& name) const {
    return testing_support::findInRunningScene(name);
}

engine::Node* Player::findShown(const std::string& name, engine::Node* root) const {
    std::vector<engine::Node*> nodes;
    testing_support::collectNodes(root ? root : find(""), nodes);
    for (engine::Node* node : nodes)
        if (node->getName() == name && isShown(node))
            return node;
    return nullptr;
}

namespace {
void collectInDrawOrder(engine::Node* node, std::vector<engine::Node*>& out) {
    out.push_back(node);
    std::vector<engine::Node*> children(node->getChildren().begin(), node->getChildren().end());
    std::stable_sort(children.begin(), children.end(), [](engine::Node* a, engine::Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    for (engine::Node* child : children)
        collectInDrawOrder(child, out);
}
} // namespace

std::vector<engine::Node*> Player::inDrawOrder() const {
    std::vector<engine::Node*> nodes;
    if (engine::Node* scene = find(""))
        collectInDrawOrder(scene, nodes);
    return nodes;
}

bool Player::isShown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

engine::Vec2 Player::centreOf(const engine::Node* node) {
    return testing_support::centreOf(node);
}

bool Player::onScreen(engine::Vec2 point, float margin) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    return point.x >= origin.x + margin && point.x <= origin.x + size.width - margin &&
           point.y >= origin.y + margin && point.y <= origin.y + size.height - margin;
}

bool Player::tap(const engine::Node* node) {
    if (!node || !onScreen(centreOf(node)))
        return false;
    _driver->tap(centreOf(node));
    return true;
}

bool Player::tap(const std::string& name) {
    return tap(findShown(name));
}

bool Player::tapUntil(const std::string& name, const std::function<bool()>& done, float seconds) {
    constexpr float PATIENCE = 0.5f;
    for (float waited = 0; waited < seconds; waited += PATIENCE) {
        if (done())
            return true;
        tap(name);
        if (waitFor(done, PATIENCE))
            return true;
    }
    return done();
}

std::vector<std::string> Player::problems() const {
    std::vector<std::string> found;
    for (const std::string& line : _driver->logLines())
        for (const char* sign : PROBLEM_SIGNS)
            if (line.find(sign) != std::string::npos) {
                found.push_back(line);
                break;
            }
    return found;
}

bool Player::javaAnswerFailed() const {
    JNIEnv* env = _vm ? _vm->env() : nullptr;
    if (!env)
        return false;
    jclass log = env->FindClass(JAVA_LOG_CLASS);
    jmethodID contains = log ? env->GetStaticMethodID(log, "contains", "(Ljava/lang/String;)Z") : nullptr;
    jstring text = contains ? env->NewStringUTF(JAVA_ANSWER_FAILED) : nullptr;
    const bool failed = text && env->CallStaticBooleanMethod(log, contains, text);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    if (text)
        env->DeleteLocalRef(text);
    if (log)
        env->DeleteLocalRef(log);
    return failed;
}

int Player::glErrors() const {
    return engine::glErrorCount() - _glErrorsAtLaunch;
}

} // namespace play
