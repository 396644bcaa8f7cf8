/*
 * Stacks a screen's three child layers, routes added nodes into them and ties the back key to the
 * time the screen is entered. init has to run before nodes are added, because an add to a layer
 * that does not exist yet is dropped silently.
 */
#include "GameFramework/CFLayer.h"

#include "GameFramework/KeypadDispatchCenter.h"

namespace {

engine::Layer* addChildLayer(engine::Node* parent, int zOrder) {
    engine::Layer* layer = engine::Layer::create();
    if (!layer)
        return nullptr;
    layer->setPosition(0, 0);
    parent->addChild(layer, zOrder);
    return layer;
}

void addTo(engine::Layer* layer, engine::Node* node, int zOrder, int tag) {
    if (layer && node)
        layer->addChild(node, zOrder, tag);
}

} // namespace

bool CFLayer::init() {
    if (!engine::Layer::init())
        return false;
    _backFunc = nullptr;
    _bgLayer = addChildLayer(this, BG_LAYER_Z);
    _contentLayer = addChildLayer(this, CONTENT_LAYER_Z);
    _uiLayer = addChildLayer(this, UI_LAYER_Z);
    return true;
}

void CFLayer::onEnter() {
    KeypadDispatchCenter::getInstance()->addDelegate(this);
    engine::Layer::onEnter();
}

void CFLayer::onExit() {
    // Mirrors onEnter in reverse: the delegate is added before the base class enters and removed
    // after it has left.
    engine::Layer::onExit();
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
}

bool CFLayer::onBackKeyDown() {
    return _backFunc ? _backFunc() : false;
}

void CFLayer::setBackFunc(std::function<bool()> backFunc) {
    _backFunc = std::move(backFunc);
}

void CFLayer::addToBgLayer(engine::Node* node, int zOrder, int tag) {
    addTo(_bgLayer, node, zOrder, tag);
}

void CFLayer::addToContentLayer(engine::Node* node, int zOrder, int tag) {
    addTo(_contentLayer, node, zOrder, tag);
}

void CFLayer::addToUILayer(engine::Node* node, int zOrder, int tag) {
    addTo(_uiLayer, node, zOrder, tag);
}

bool CFLayer::isNodeVisiable(engine::Node* node) const {
    if (!node)
        return false;
    // Starts at the parent, so a node outside a tree has no ancestors to check and is judged by
    // its own flag.
    for (engine::Node* up = node->getParent(); up; up = up->getParent())
        if (!up->isVisible())
            return false;
    return node->isVisible();
}
