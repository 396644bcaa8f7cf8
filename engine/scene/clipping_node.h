#pragma once
/// Draws its children only where its stencil node draws (or, inverted, only where it does not), through
/// the stencil buffer. Each level of nesting owns one stencil bit, so clipping nodes nest up to eight deep
/// (deeper ones draw their children unclipped, with a log line).
///
/// The stencil is not a child: the clipping node retains it and draws it by hand in its own space, so one
/// stencil node can serve several clipping nodes at once. While any clipping node that uses it runs, the
/// stencil runs too (its actions and timers tick), unless it has a parent of its own that decides that.
///
/// With an alpha threshold below 1, stencil pixels whose alpha is at or below it do not count (they are
/// discarded through an alpha-test program); at 1, the default, every drawn pixel of the stencil counts,
/// transparent ones included. Without a visible stencil nothing is drawn, or, inverted, everything.
#include "engine/scene/node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static constexpr int MAX_STENCIL_LEVELS = 8;

    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ClippingNode();
    ~ClippingNode() override;
    bool initWithStencil(Node* stencil);

    Node* getStencil() const { return _stencil.get(); }
    void setStencil(Node* stencil);
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    void onEnter() override;
    void onExit() override;
    std::string getDescription() const override;

    /// Sets the GL stencil test that content `depth` clipping levels deep is drawn with (off at 0). Anything
    /// that changes the stencil state by hand mid-frame (a render texture) calls it to put the state back.
    static void applyStencilTest(int depth);

private:
    void drawStencil(Renderer& renderer, const AffineTransform& transform);
    void drawStencilQuads(Renderer& renderer, const AffineTransform& transform);
    void startStencil();
    void stopStencil();

    RefPtr<Node> _stencil;
    bool _stencilStarted = false; // this node counts among the stencil's running users
    float _alphaThreshold = 1;
    bool _inverted = false;
    RefPtr<ProgramState> _alphaTestState;
};

} // namespace engine
