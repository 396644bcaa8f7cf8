#include "tests/monkey/monkey.h"

#include "depends/component/data/LvManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/clock.h"
#include "engine/core/teardown.h"
#include "engine/input/event.h"
#include "engine/input/event_dispatcher.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "scenes/chocolate/ChocolateMakeScene.h"
#include "scenes/chocolate/DragSprite.h"
#include "scenes/map/MapScene.h"
#include "tests/monkey/monkey_java.h"
#include "tests/support/engine_driver.h"
#include "tests/support/node_query.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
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
/// How often a child follows what the screen invites, when it invites something; the other steps are
/// the random kinds below.
constexpr double INVITED_SHARE = 0.6;
/// The share of a busy child's other touches that aim at something the screen listens to.
constexpr double ENGAGED_TARGETED_SHARE = 0.15;
/// How often a child whom a story screen offers nothing for the moment just watches it play (the
/// chocolate pouring) rather than doing something random.
constexpr double WATCH_SHARE = 0.6;
/// Moves of one stirring drag: a few turns of the pot, as a child's patience goes.
constexpr int STIR_MOVES_MIN = 60, STIR_MOVES_MAX = 260;
/// A quit at any frame, out of the blue: a few in a run of 20,000 steps.
constexpr double QUIT_PER_FRAME = 1.0 / 150'000;
/// A quit soon after coins or hearts changed, and how soon at most (frames).
constexpr double QUIT_AFTER_EARNING = 0.03;
constexpr int QUIT_AFTER_EARNING_FRAMES = 90;
/// The saved answers of the first-run questions, and a node of each question's layout.
constexpr const char* GENDER_ANSWERED_KEY = "count_sex_finish";
constexpr const char* AGE_ANSWERED_KEY = "count_age_finish";
constexpr const char* GENDER_QUESTION_NODE = "girl_17";
constexpr const char* AGE_QUESTION_NODE = "wheel_bg";
constexpr const char* MAP_SCREEN = "MapScene";
/// Frames between two looks for a question on the map.
constexpr long QUESTION_LOOK_FRAMES = 6;

/// Words in the names of the buttons that lead on once they show.
constexpr const char* NEXT_WORDS[] = {"next", "done"};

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

std::string SavedGame::text() const {
    return "coins " + std::to_string(coins) + ", hearts " + std::to_string(hearts) + ", level " +
           std::to_string(level) + ", unlocked " + unlocked + ", questions answered " +
           (genderAnswered ? "gender" : "-") + "/" + (ageAnswered ? "age" : "-");
}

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
    _lastCoins = TBXManager::getInstance()->getTotalCoin();
    _lastHearts = TBXManager::getInstance()->getTotalHeart();
}

void Monkey::quit() {
    if (!_app)
        return;
    engine::tearDown();
    _app.reset();
}

SavedGame Monkey::readSavedGame() {
    SavedGame game;
    TBXManager* items = TBXManager::getInstance();
    game.coins = items->getTotalCoin();
    game.hearts = items->getTotalHeart();
    game.level = LvManager::getInstance()->getSavedLevel();
    for (const auto& item : items->getItemCollector())
        game.unlocked += item->isPurchase() ? '1' : '0';
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    game.genderAnswered = store.getBoolForKey(GENDER_ANSWERED_KEY, false);
    game.ageAnswered = store.getBoolForKey(AGE_ANSWERED_KEY, false);
    return game;
}

void Monkey::relaunch(const char* why) {
    ++_stepCounts[std::string("quit (") + why + ")"];
    if (_options.trace)
        std::fprintf(stderr, "monkey step %ld: quit (%s) on %s at %lld ms\n", _step, why,
                     _watch.screen().c_str(), static_cast<long long>(_playMs));
    const SavedGame held = readSavedGame();
    // What the file holds: a process that ends takes the rest with it.
    engine::SettingsStore::getInstance().forgetUnflushed();
    SavedGame saved = readSavedGame();
    if (held != saved)
        fail("a change was not saved when the game quit (" + std::string(why) + "): the game held " +
             held.text() + "; the file holds " + saved.text());
    // The launch locks again what rewarded videos unlocked.
    const auto table = TBXManager::getInstance()->getItemCollector();
    for (size_t i = 0; i < table.size() && i < saved.unlocked.size(); ++i)
        if (std::atoi(table[i]->getType().c_str()) == TBXManager::kTypeRewardedVideo)
            saved.unlocked[i] = '0';
    quit();
    // The teardown lets the screen leave, and a leaving counter credits the coins and hearts still shown
    // on it, in one flush: the totals the next process finds are the file's after the teardown.
    TBXManager* items = TBXManager::getInstance();
    saved.coins = items->getTotalCoin();
    saved.hearts = items->getTotalHeart();
    saved.level = LvManager::getInstance()->getSavedLevel();
    launch();
    readLog();
    const SavedGame found = readSavedGame();
    if (found != saved)
        fail("the relaunch after a quit (" + std::string(why) + ") found " + found.text() +
             "; the last flush saved " + saved.text());
    _mapEntrySeen = false;
    _watch.relaunched();
}

void Monkey::maybeQuitMidway() {
    if (!_options.relaunches)
        return;
    const int coins = TBXManager::getInstance()->getTotalCoin();
    const int hearts = TBXManager::getInstance()->getTotalHeart();
    const bool changed = coins != _lastCoins || hearts != _lastHearts;
    _lastCoins = coins;
    _lastHearts = hearts;
    if (_quitIn < 0 && changed && chance(QUIT_AFTER_EARNING)) {
        _quitIn = randomInt(0, QUIT_AFTER_EARNING_FRAMES);
        _quitWhy = "while coins or hearts changed";
    }
    if (_quitIn < 0 && chance(QUIT_PER_FRAME)) {
        _quitIn = 0;
        _quitWhy = "midway";
    }
    if (_quitIn >= 0 && _quitIn-- == 0) {
        _quitIn = -1;
        relaunch(_quitWhy);
    }
}

void Monkey::watchQuestions() {
    if (_watch.screen() != MAP_SCREEN) {
        _mapEntrySeen = false;
        return;
    }
    if (!_mapEntrySeen || _mapEnteredAtMs != _watch.screenSinceMs()) {
        _mapEntrySeen = true;
        _mapEnteredAtMs = _watch.screenSinceMs();
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        _genderAnsweredAtEntry = store.getBoolForKey(GENDER_ANSWERED_KEY, false);
        _ageAnsweredAtEntry = store.getBoolForKey(AGE_ANSWERED_KEY, false);
        return;
    }
    if (_frames % QUESTION_LOOK_FRAMES != 0)
        return;
    engine::Node* gender = testing_support::findInRunningScene(GENDER_QUESTION_NODE);
    engine::Node* age = testing_support::findInRunningScene(AGE_QUESTION_NODE);
    if (_genderAnsweredAtEntry && gender && visibleChain(gender))
        fail("the gender question came back on the map, though it was answered");
    if (_ageAnsweredAtEntry && age && visibleChain(age))
        fail("the age question came back on the map, though it was answered");
}

bool Monkey::play() {
    engine::Clock::setRandomSeed(_options.seed);
    launch();
    for (_step = 0; _step < _options.steps && _failure.empty(); ++_step) {
        const auto& quits = _options.quitBeforeSteps;
        if (std::find(quits.begin(), quits.end(), _step) != quits.end())
            relaunch("asked for");
        oneStep();
    }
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
    // A child busy with what the screen offers, or watching its story, does not go for the back key.
    _engaged = false;
    bool& engaged = _engaged;
    if (!restless) {
        std::vector<std::function<void()>> offers = invitations();
        const bool story = testing_support::runningLayerOf<ChocolateMakeScene>() != nullptr;
        engaged = !offers.empty() || story;
        const char* kind = nullptr;
        if (!offers.empty() && chance(INVITED_SHARE))
            kind = "invited";
        else if (offers.empty() && story && chance(WATCH_SHARE))
            kind = "watch";
        if (kind) {
            ++_stepCounts[kind];
            if (_options.trace)
                std::fprintf(stderr, "monkey step %ld: %s on %s at %lld ms%s\n", _step, kind,
                             _watch.screen().c_str(), static_cast<long long>(_playMs), storyState().c_str());
            if (offers.empty())
                frames(randomInt(20, 120));
            else
                offers[size_t(randomInt(0, int(offers.size()) - 1))]();
            afterStep();
            return;
        }
    }
    const StepKind* chosen = restless ? &KINDS[BACK_KEY_KIND] : nullptr;
    if (!chosen) {
        int total = 0;
        for (size_t k = 0; k < std::size(KINDS); ++k)
            total += engaged && k == BACK_KEY_KIND ? 0 : KINDS[k].weight;
        int pick = randomInt(0, total - 1);
        for (size_t k = 0; k < std::size(KINDS); ++k) {
            const int weight = engaged && k == BACK_KEY_KIND ? 0 : KINDS[k].weight;
            if (pick < weight) {
                chosen = &KINDS[k];
                break;
            }
            pick -= weight;
        }
    }
    ++_stepCounts[chosen->name];
    if (_options.trace)
        std::fprintf(stderr, "monkey step %ld: %s on %s at %lld ms%s\n", _step, chosen->name,
                     _watch.screen().c_str(), static_cast<long long>(_playMs), storyState().c_str());
    (this->*chosen->run)();
    afterStep();
}

void Monkey::afterStep() {
    for (const auto& [name, count] : _watch.entries())
        if (count > 0 && !_firstEntry.count(name))
            _firstEntry[name] = _step;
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
    watchQuestions();
    if (engine::Director::getInstance()->isEndRequested()) {
        // The child quit the game; it is started again, as from the phone's home screen.
        relaunch("the game ended");
        return;
    }
    maybeQuitMidway();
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

/// The part of the node's world-space bounds that is on screen; false when none is (a child cannot touch
/// what is scrolled out of sight).
static bool onScreen(const engine::Node* node, engine::Rect& out) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size s = node->getContentSize();
    if (s.width <= 0 || s.height <= 0 || !visibleChain(node))
        return false;
    float left = origin.x + visible.width, right = origin.x;
    float bottom = origin.y + visible.height, top = origin.y;
    for (const engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(s.width, 0), engine::Vec2(0, s.height),
                                      engine::Vec2(s.width, s.height)}) {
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
    if (right - left < 1 || top - bottom < 1)
        return false;
    out = engine::Rect(left, bottom, right - left, top - bottom);
    return true;
}

engine::Vec2 Monkey::targetPoint() {
    // What the screen listens to, where it is on screen.
    std::vector<engine::Rect> targets;
    for (engine::Node* node : engine::Director::getInstance()->getEventDispatcher()->touchListenerNodes()) {
        engine::Rect r;
        if (onScreen(node, r))
            targets.push_back(r);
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
    // A busy child's other touches mostly land anywhere, not on the screen's buttons.
    return chance(_engaged ? ENGAGED_TARGETED_SHARE : 0.5) ? targetPoint() : randomPoint();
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

std::string Monkey::storyState() {
    if (auto* kitchen = testing_support::runningLayerOf<ChocolateMakeScene>())
        return " (kitchen step " + std::to_string(kitchen->getStep()) + ", stirred " +
               std::to_string(kitchen->getStirProgress()) + ")";
    return "";
}

std::vector<std::function<void()>> Monkey::invitations() {
    engine::Director* director = engine::Director::getInstance();
    std::vector<std::function<void()>> offers;
    const bool onMap = testing_support::runningLayerOf<MapScene>() != nullptr;
    for (engine::Node* node : director->getEventDispatcher()->touchListenerNodes()) {
        if (!node->isRunning() || !visibleChain(node))
            continue;
        // A building of the town, with its light on it.
        const int building = node->getTag() - MapScene::FIRST_BUILDING_TAG;
        engine::Rect seen;
        if (onMap && building >= 0 && building < MapScene::BUILDING_COUNT && onScreen(node, seen)) {
            const engine::Vec2 at(seen.getMidX(), seen.getMidY());
            offers.push_back([this, at] { tapAt(at); });
            continue;
        }
        if (auto* sprite = dynamic_cast<DragSprite*>(node)) {
            // An ingredient on offer goes to its target; the utensil stirs there for a while.
            const engine::Rect target = sprite->getResponseRect();
            if (target.size.width <= 0 || target.size.height <= 0)
                continue;
            const engine::Vec2 from = testing_support::centreOf(sprite);
            const bool stirs = bool(sprite->getMoveCallback());
            offers.push_back([this, from, target, stirs] {
                dragInto(from, target, stirs ? randomInt(STIR_MOVES_MIN, STIR_MOVES_MAX) : randomInt(8, 30));
            });
        } else if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) {
            if (!widget->isEnabled() || !widget->isTouchEnabled())
                continue;
            bool leadsOn = false;
            for (const char* word : NEXT_WORDS)
                leadsOn = leadsOn || widget->getName().find(word) != std::string::npos;
            if (leadsOn) {
                const engine::Vec2 at = testing_support::centreOf(widget);
                offers.push_back([this, at] { tapAt(at); });
            }
        }
    }
    // The tapping hand over the kitchen's spoon.
    if (auto* kitchen = testing_support::runningLayerOf<ChocolateMakeScene>()) {
        engine::Node* hint = kitchen->getSpoonTipNode();
        if (hint && visibleChain(hint)) {
            const engine::Vec2 at = hint->convertToWorldSpace(engine::Vec2(0, 0));
            offers.push_back([this, at] { tapAt(at); });
        }
    }
    return offers;
}

void Monkey::tapAt(engine::Vec2 at) {
    const engine::Vec2 wobble(float(randomInt(-8, 8)), float(randomInt(-8, 8)));
    const int finger = _nextFinger++ % MAX_FINGERS;
    _driver.touchDown(finger, at + wobble);
    frames(randomInt(1, 4));
    _driver.touchUp(finger, at + wobble);
    frames(randomInt(5, 40));
}

void Monkey::dragInto(engine::Vec2 from, const engine::Rect& target, int moves) {
    const engine::Vec2 centre(target.getMidX(), target.getMidY());
    const int approach = std::min(moves, randomInt(6, 15));
    const float radius = std::min(target.size.width, target.size.height) * 0.3f;
    const int finger = _nextFinger++ % MAX_FINGERS;
    _driver.touchDown(finger, from);
    frame();
    engine::Vec2 at = from;
    for (int i = 1; i <= moves && _failure.empty(); ++i) {
        const engine::Vec2 wobble(float(randomInt(-4, 4)), float(randomInt(-4, 4)));
        if (i <= approach) {
            at = from + (centre - from) * (float(i) / float(approach)) + wobble;
        } else {
            // Round and round the pot.
            const float angle = float(i - approach) * 0.35f;
            at = centre + engine::Vec2(std::cos(angle), std::sin(angle)) * radius + wobble;
        }
        _driver.touchMove(finger, at);
        frame();
    }
    _driver.touchUp(finger, at);
    frames(randomInt(5, 40));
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
