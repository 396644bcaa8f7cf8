#pragma once
/// The base layer of every screen: three child layers stacked at z-order 0 (background), 50 (content) and
/// 100 (UI), and a place in the back-key chain from onEnter to onExit. A screen takes the back key by
/// giving setBackFunc a function that returns true. The screen owns its three layers through the node
/// tree; the raw pointers below borrow them.
#include "GameFramework/KeypadDelegate.h"
#include "engine/scene/layer.h"

#include <functional>

class CFLayer : public engine::Layer, public KeypadDelegate {
public:
    static constexpr int BG_LAYER_Z = 0;
    static constexpr int CONTENT_LAYER_Z = 50;
    static constexpr int UI_LAYER_Z = 100;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// The back function's answer, or false when none is set.
    bool onBackKeyDown() override;
    virtual void setBackFunc(std::function<bool()> backFunc);

    void addToBgLayer(engine::Node* node, int zOrder = 0, int tag = 0);
    void addToContentLayer(engine::Node* node, int zOrder = 0, int tag = 0);
    void addToUILayer(engine::Node* node, int zOrder = 0, int tag = 0);

    engine::Layer* getBgLayer() const { return _bgLayer; }
    engine::Layer* getContentLayer() const { return _contentLayer; }
    engine::Layer* getUILayer() const { return _uiLayer; }

    /// False when any ancestor of the node is hidden, else the node's own visibility.
    bool isNodeVisiable(engine::Node* node) const;

protected:
    engine::Layer* _bgLayer = nullptr;
    engine::Layer* _contentLayer = nullptr;
    engine::Layer* _uiLayer = nullptr;
    std::function<bool()> _backFunc;
};
