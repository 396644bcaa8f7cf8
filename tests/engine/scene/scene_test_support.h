#pragma once
// A running scene stepped frame by frame without drawing, and a node that writes its life-cycle hooks and
// draws to a shared journal, for the scene-graph tests.
#include "engine/core/autorelease_pool.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/engine/engine_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scene_test {

using Journal = std::vector<std::string>;

/// Journals "<name> enter" (as entering starts), "<name> entered" (transition finished), "<name> exit start",
/// "<name> exit" (once left), "<name> cleanup" and "<name> draw".
template <class Base> class Probe : public Base {
public:
    static Probe* create(const std::string& name, Journal* journal) {
        auto* p = new Probe();
        p->init();
        p->setName(name);
        p->_journal = journal;
        p->autorelease();
        return p;
    }
    void onEnter() override {
        note("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("entered");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("exit start");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        Base::onExit(); // noted once the node is done leaving, after its children
        note("exit");
    }
    void cleanup() override {
        note("cleanup");
        Base::cleanup();
    }
    void draw(engine::Renderer& r, const engine::AffineTransform& t) override {
        note("draw");
        Base::draw(r, t);
    }

private:
    void note(const char* what) {
        if (_journal)
            _journal->push_back(this->getName() + " " + what);
    }
    Journal* _journal = nullptr;
};

using ProbeNode = Probe<engine::Node>;
using ProbeScene = Probe<engine::Scene>;

class RunningScene : public engine_test::SteppedSceneTest {
protected:
    /// Entries of the journal that contain `part`, in order.
    static Journal only(const Journal& j, const std::string& part) {
        Journal out;
        for (auto& e : j)
            if (e.find(part) != std::string::npos)
                out.push_back(e);
        return out;
    }
};

} // namespace scene_test
