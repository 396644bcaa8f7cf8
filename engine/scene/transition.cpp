/*
 * Runs an outgoing and an incoming scene side by side inside a third one. initWithDuration takes
 * hold of both, onEnter starts the incoming scene and a timer, and the timer feeds onProgress
 * until finish hands the incoming scene to the director. The _finished flag tells onExit and
 * cleanup whether finish has already settled both scenes or whether that falls to them. The fade
 * only adds a colour quad and decides which scene is visible.
 */
#include "engine/scene/transition.h"

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

#include <algorithm>

namespace engine {

bool TransitionScene::initWithDuration(float seconds, Scene* inScene) {
    if (!Scene::init() || !inScene) {
        logPrint(LogPriority::Error, "engine", "TransitionScene::initWithDuration: no incoming scene");
        return false;
    }
    // A negative duration becomes 0, which the timer in onEnter treats as complete on its first
    // tick.
    _duration = std::max(0.f, seconds);
    _inScene = inScene;
    // The scene to leave is whichever one runs at this moment, so the transition has to be created
    // while that scene is still running. Null is accepted, and later uses check for it.
    _outScene = Director::getInstance()->getRunningScene();
    if (_outScene == _inScene) {
        logPrint(LogPriority::Error, "engine", "TransitionScene::initWithDuration: scene replaces itself");
        return false;
    }
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // The outgoing scene is told only that leaving has begun; its onExit waits for finish, or for
    // onExit here if the transition is cut short.
    if (_outScene)
        _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    schedule(
        [this](float dt) {
            _elapsed += dt;
            // With a duration of 0.5 and 0.1 elapsed, t is 0.2. The cap means onProgress sees
            // exactly 1 before finish runs.
            float t = _duration > 0 ? std::min(1.f, _elapsed / _duration) : 1.f;
            onProgress(t);
            if (t >= 1.f)
                finish();
        },
        0, "transition");
}

void TransitionScene::finish() {
    if (_finished)
        return;
    // Set before the calls below, so that an onExit or cleanup they lead to leaves both scenes
    // alone.
    _finished = true;
    unschedule("transition");
    Director* director = Director::getInstance();
    if (_outScene) {
        _outScene->onExit();
        // A subclass may have hidden the scene, as the fade does; it must be visible again if it
        // is shown later.
        _outScene->setVisible(true);
        // Pushed with a transition, the outgoing scene stays on the stack and must keep its timers.
        if (!director->isInSceneStack(_outScene.get()))
            _outScene->cleanup();
    }
    _inScene->setVisible(true);
    director->replaceScene(_inScene.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (_finished)
        return;
    // Cut short (another scene change, or a reset): both scenes leave with the transition.
    if (_outScene && _outScene->isRunning())
        _outScene->onExit();
    if (_inScene->isRunning()) {
        // The incoming scene has not yet been told that it is leaving, so it gets both calls; the
        // outgoing one had the first in onEnter.
        _inScene->onExitTransitionDidStart();
        _inScene->onExit();
    }
    if (_outScene)
        _outScene->setVisible(true);
    _inScene->setVisible(true);
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // After finish the incoming scene lives on and the outgoing one has been dealt with, so
    // cleaning up here is only for a transition cut short.
    if (!_finished) {
        Director* director = Director::getInstance();
        if (!director->isInSceneStack(_inScene.get()))
            _inScene->cleanup();
        if (_outScene && !director->isInSceneStack(_outScene.get()))
            _outScene->cleanup();
    }
    _outScene = nullptr;
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    Scene* first = _inSceneOnTop ? _outScene.get() : _inScene.get();
    Scene* second = _inSceneOnTop ? _inScene.get() : _outScene.get();
    if (first)
        first->visit(renderer, parentTransform);
    if (second)
        second->visit(renderer, parentTransform);
    // Comes last so that what the transition itself draws, such as the fade's colour, lies over
    // both scenes.
    Scene::visit(renderer, parentTransform);
}

TransitionFade* TransitionFade::create(float seconds, Scene* inScene, Color3B color) {
    auto* t = new TransitionFade();
    if (t->initWithDuration(seconds, inScene)) {
        t->_fadeColor = color;
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

void TransitionFade::onEnter() {
    // Hidden from the first frame on, until the colour has covered the old scene.
    _inScene->setVisible(false);
    TransitionScene::onEnter();
}

void TransitionFade::onProgress(float t) {
    // First half: the old scene goes under the colour; second half: the new scene comes out of it.
    if (t < 0.5f) {
        _fadeAlpha = t * 2;
    } else {
        if (_outScene)
            _outScene->setVisible(false);
        _inScene->setVisible(true);
        // The alpha climbs to 1 at t = 0.5 and falls again: t = 0.25 and t = 0.75 both give 0.5.
        // The scenes are therefore swapped while the colour is at its strongest.
        _fadeAlpha = (1 - t) * 2;
    }
}

void TransitionFade::draw(Renderer& renderer, const AffineTransform& t) {
    uint8_t a = uint8_t(std::clamp(_fadeAlpha, 0.f, 1.f) * 255);
    // The colour is scaled by alpha to suit the premultiplied blend below: alpha 0.5 gives a =
    // 127, and a channel of 255 becomes 127.
    Color4B c(uint8_t(_fadeColor.r * a / 255), uint8_t(_fadeColor.g * a / 255),
              uint8_t(_fadeColor.b * a / 255), a);
    Size s = Director::getInstance()->getWinSize();
    Quad q;
    q.tl = {t.apply({0, s.height}), {0, 0}, c};
    q.bl = {t.apply({0, 0}), {0, 1}, c};
    q.tr = {t.apply({s.width, s.height}), {1, 0}, c};
    q.br = {t.apply({s.width, 0}), {1, 1}, c};
    renderer.drawQuad(q, renderer.whiteTexture(), nullptr, BlendFunc::premultiplied());
}

} // namespace engine
