#include "tests/monkey/monkey.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/clock.h"
#include "engine/input/event.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/monkey/monkey_java.h"
#include "tests/support/engine_driver.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

extern "C" engine::Application* createGameApplication();

namespace monkey {

namespace {

/// One frame of play on the virtual clock, in milliseconds (what the driver steps for 1/60 s).
constexpr int64_t FRAME_MS = 17;
/// After this long on one screen, the back key is pressed far more often, to move on.
constexpr int64_t LONG_ON_SCREEN_MS = 90'000;
constexpr int MAX_FINGERS = 5;
/// Distinct error lines kept for the report.
constexpr size_t KEPT_ERROR_LINES = 40;
/// Log lines that are faults in themselves.
constexpr const char* FAULT_MARKS[] = {"Assert failed", "GL error"};

/// The place of the back key among the kinds of step below.
constexpr size_t BACK_KEY_KIND = 5;

/// The kinds of step, with their weights out of the sum.
struct StepKind {
    const char* name;
    int weight;
    void (Monkey::*run)();
};

/// How a video that the game starts ends, and after how long (milliseconds): at once, late, very late.
constexpr const char* OUTCOMES[] = {"REWARDED", "SKIPPED", "NONE", "DOUBLED"};
constexpr int64_t PAUSES_MS[] = {0, 300, 1500, 8000, 40000};
/// Ads kinds of the Java side: banner, interstitial, cross-promotion, rewarded video.
constexpr int AD_KINDS[] = {3568, 3569, 3570, 3571};
/// Share results: shared, failed, and one no service sends.
constexpr int SHARE_RESULTS[] = {0, 1, 7};

bool visibleChain(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

} // namespace

Monkey::Monkey(const Options& options, testing_support::EngineDriver& driver, JavaSide& java)
    : _options(options), _driver(driver), _java(java), _random(options.seed), _watch(options.stuckLimitMs) {}

Monkey::~Monkey() {
    quit();
}

void Monkey::launch() {
    ++_launches;
    _app.reset(createGameApplication());
    if (!_app || !_app->applicationDidFinishLaunching())
        fail("the game did not launch");
}

void Monkey::quit() {
    engine::Director::getInstance()->reset();
    _app.reset();
}

bool Monkey::play() {
    engine::Clock::setRandomSeed(_options.seed);
    launch();
    for (_step = 0; _step < _options.steps && _failure.empty(); ++_step)
        oneStep();
    return _failure.empty();
}

void Monkey::oneStep() {
    static const StepKind KINDS[] = {
        {"tap", 36, &Monkey::tap},
        {"double tap", 8, &Monkey::doubleTap},
        {"drag", 16, &Monkey::drag},
        {"long press", 4, &Monkey::longPress},
        {"fingers", 7, &Monkey::fingers},
        {"back key", 2, &Monkey::backKey}, // BACK_KEY_KIND
        {"wait", 9, &Monkey::wait},
        {"background", 2, &Monkey::background},
        {"script java", 8, &Monkey::scriptJava},
        {"stray answer", 3, &Monkey::strayAnswer},
    };
    // A child left long on one screen goes for the back key.
    const bool restless = _playMs - _watch.screenSinceMs() > LONG_ON_SCREEN_MS && chance(0.2);
    const StepKind* chosen = restless ? &KINDS[BACK_KEY_KIND] : nullptr;
    if (!chosen) {
        int total = 0;
        for (const StepKind& kind : KINDS)
            total += kind.weight;
        int pick = randomInt(0, total - 1);
        for (const StepKind& kind : KINDS) {
            if (pick < kind.weight) {
                chosen = &kind;
                break;
            }
            pick -= kind.weight;
        }
    }
    ++_stepCounts[chosen->name];
    if (_options.trace)
        std::fprintf(stderr, "monkey step %ld: %s on %s at %lld ms\n", _step, chosen->name,
                     _watch.screen().c_str(), static_cast<long long>(_playMs));
    (this->*chosen->run)();
    digest(_watch.screen() + ":" + std::to_string(_watch.nodeCount()) + ";");
    const std::string javaFault = _java.takeException();
    if (!javaFault.empty())
        fail("the Java side: " + javaFault);
}

void Monkey::frame() {
    _java.advance(FRAME_MS);
    _driver.step();
    _playMs += FRAME_MS;
    ++_frames;
    if (_options.drawEvery > 0 && _frames % _options.drawEvery == 0)
        engine::Director::getInstance()->drawScene();
    readLog();
    _watch.look(_playMs);
    if (!_watch.stuck().empty())
        fail("stuck: " + _watch.stuck());
    if (engine::Director::getInstance()->isEndRequested()) {
        // The child quit the game; it is started again, as from the phone's home screen.
        quit();
        launch();
    }
}

void Monkey::frames(int count) {
    for (int i = 0; i < count && _failure.empty(); ++i)
        frame();
}

int Monkey::randomInt(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(_random);
}

bool Monkey::chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(_random) < p;
}

engine::Vec2 Monkey::randomPoint() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    std::uniform_real_distribution<float> x(origin.x, origin.x + size.width);
    std::uniform_real_distribution<float> y(origin.y, origin.y + size.height);
    return engine::Vec2(x(_random), y(_random));
}

engine::Vec2 Monkey::targetPoint() {
    // What the screen listens to, as the part of its world-space bounds that is on screen: a child
    // cannot touch what is scrolled out of sight.
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    std::vector<engine::Rect> targets;
    for (engine::Node* node : director->getEventDispatcher()->touchListenerNodes()) {
        const engine::Size s = node->getContentSize();
        if (s.width <= 0 || s.height <= 0 || !visibleChain(node))
            continue;
        float left = origin.x + visible.width, right = origin.x;
        float bottom = origin.y + visible.height, top = origin.y;
        for (const engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(s.width, 0),
                                          engine::Vec2(0, s.height), engine::Vec2(s.width, s.height)}) {
            const engine::Vec2 p = node->convertToWorldSpace(corner);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        left = std::max(left, origin.x);
        bottom = std::max(bottom, origin.y);
        right = std::min(right, origin.x + visible.width);
        top = std::min(top, origin.y + visible.height);
        if (right - left >= 1 && top - bottom >= 1)
            targets.emplace_back(left, bottom, right - left, top - bottom);
    }
    if (targets.empty())
        return randomPoint();
    const engine::Rect& r = targets[size_t(randomInt(0, int(targets.size()) - 1))];
    // Mostly well inside, sometimes anywhere up to the edge.
    const float margin = chance(0.8) ? 0.2f : 0.0f;
    std::uniform_real_distribution<float> u(margin, 1.0f - margin);
    return engine::Vec2(r.origin.x + r.size.width * u(_random), r.origin.y + r.size.height * u(_random));
}

engine::Vec2 Monkey::somePoint() {
    return chance(0.5) ? targetPoint() : randomPoint();
}

void Monkey::tap() {
    const engine::Vec2 at = somePoint();
    const int finger = _nextFinger++ % MAX_FINGERS;
    _driver.touchDown(finger, at);
    frames(randomInt(0, 3));
    _driver.touchUp(finger, at);
    frames(randomInt(1, 20));
}

void Monkey::doubleTap() {
    const engine::Vec2 at = somePoint();
    for (int i = 0; i < 2; ++i) {
        _driver.touchDown(0, at);
        frames(randomInt(0, 1));
        _driver.touchUp(0, at);
        frames(randomInt(0, 4));
    }
    frames(randomInt(1, 10));
}

void Monkey::drag() {
    const engine::Vec2 from = somePoint();
    const engine::Vec2 to = chance(0.5) ? somePoint() : from + (randomPoint() - from) * 0.3f;
    const int moves = randomInt(1, 40);
    const int finger = _nextFinger++ % MAX_FINGERS;
    _driver.touchDown(finger, from);
    frame();
    for (int i = 1; i <= moves && _failure.empty(); ++i) {
        const float t = float(i) / float(moves);
        // A child's finger wobbles.
        const engine::Vec2 wobble(float(randomInt(-6, 6)), float(randomInt(-6, 6)));
        _driver.touchMove(finger, from + (to - from) * t + wobble);
        frame();
    }
    if (chance(0.05))
        _driver.touchCancel(finger, to);
    else
        _driver.touchUp(finger, to);
    frames(randomInt(1, 10));
}

void Monkey::longPress() {
    const engine::Vec2 at = somePoint();
    _driver.touchDown(0, at);
    frames(randomInt(30, 150));
    _driver.touchUp(0, at);
    frames(randomInt(1, 10));
}

void Monkey::fingers() {
    const int count = randomInt(2, MAX_FINGERS);
    std::vector<engine::Vec2> at(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        at[size_t(i)] = somePoint();
        _driver.touchDown(i, at[size_t(i)]);
        if (chance(0.5))
            frame();
    }
    const int moves = randomInt(0, 20);
    for (int m = 0; m < moves && _failure.empty(); ++m) {
        for (int i = 0; i < count; ++i) {
            at[size_t(i)] =
                at[size_t(i)] + engine::Vec2(float(randomInt(-25, 25)), float(randomInt(-25, 25)));
            _driver.touchMove(i, at[size_t(i)]);
        }
        frame();
    }
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    std::shuffle(order.begin(), order.end(), _random);
    for (int i : order) {
        _driver.touchUp(i, at[size_t(i)]);
        if (chance(0.5))
            frame();
    }
    frames(randomInt(1, 10));
}

void Monkey::backKey() {
    _driver.pressKey(engine::KeyCode::BACK);
    // pressKey steps a frame of its own, outside frame(); the monkey's clocks follow it.
    _java.advance(FRAME_MS);
    _playMs += FRAME_MS;
    frames(randomInt(1, 30));
}

void Monkey::wait() {
    frames(randomInt(10, 240));
}

void Monkey::background() {
    // As the host does: fingers are cancelled, the game hears it, no frame runs while away. The wall
    // clock goes on, and the Java side's answers arrive meanwhile and wait for the engine thread.
    engine::Director::getInstance()->getEventDispatcher()->cancelAllTouches();
    _app->applicationDidEnterBackground();
    engine::AudioEngine::getInstance().suspend();
    static constexpr int64_t AWAY_MS[] = {500, 5'000, 60'000, 3'600'000, 26 * 3'600'000LL};
    const int64_t away = AWAY_MS[randomInt(0, int(std::size(AWAY_MS)) - 1)];
    engine::Clock::advanceMilliseconds(away);
    _java.advance(away);
    engine::AudioEngine::getInstance().resume();
    _app->applicationWillEnterForeground();
    frames(randomInt(1, 30));
}

void Monkey::scriptJava() {
    switch (randomInt(0, 4)) {
    case 0:
        _java.setOutcome(OUTCOMES[randomInt(0, int(std::size(OUTCOMES)) - 1)]);
        break;
    case 1:
        _java.setPauseMillis(PAUSES_MS[randomInt(0, int(std::size(PAUSES_MS)) - 1)]);
        break;
    case 2:
        _java.setVideoReady(chance(0.8));
        break;
    case 3:
        _java.setRefuse(chance(0.2));
        break;
    default:
        _java.setOnline(chance(0.8));
        break;
    }
    frame();
}

void Monkey::strayAnswer() {
    switch (randomInt(0, 5)) {
    case 0:
        _java.strayReward(chance(0.5));
        break;
    case 1:
        _java.strayShareResult(SHARE_RESULTS[randomInt(0, int(std::size(SHARE_RESULTS)) - 1)]);
        break;
    case 2:
        _java.strayRatingResult();
        break;
    case 3:
        _java.strayWallReward(randomInt(-5, 50));
        break;
    case 4:
        _java.strayAdLoaded(AD_KINDS[randomInt(0, int(std::size(AD_KINDS)) - 1)]);
        break;
    default:
        _java.strayAdFailed(AD_KINDS[randomInt(0, int(std::size(AD_KINDS)) - 1)]);
        break;
    }
    frames(randomInt(1, 5));
}

void Monkey::readLog() {
    for (const std::string& line : _driver.logLines()) {
        for (const char* mark : FAULT_MARKS)
            if (line.find(mark) != std::string::npos)
                fail("the game logged: " + line);
        // Only lines that report a failure are kept: they name the function and the cause.
        if (line.find("failed") != std::string::npos || line.find("cannot") != std::string::npos ||
            line.find("missing") != std::string::npos || line.find("no such") != std::string::npos) {
            auto found = _errors.find(line);
            if (found != _errors.end())
                ++found->second;
            else if (_errors.size() < KEPT_ERROR_LINES)
                _errors[line] = 1;
        }
    }
    _driver.clearLog();
}

void Monkey::digest(const std::string& text) {
    constexpr uint64_t FNV_PRIME = 1099511628211ULL;
    for (unsigned char c : text)
        _digest = (_digest ^ c) * FNV_PRIME;
}

void Monkey::fail(const std::string& why) {
    if (_failure.empty())
        _failure = why + " (step " + std::to_string(_step) + ", play time " + std::to_string(_playMs / 1000) +
                   " s, screen " + (_watch.screen().empty() ? std::string("none") : _watch.screen()) + ")";
}

} // namespace monkey
