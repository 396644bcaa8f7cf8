#pragma once
// A running scene without drawing, stepped frame by frame, for the action tests.
#include <cstddef>

#include "engine/core/autorelease_pool.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/engine/engine_test_support.h"

#include <gtest/gtest.h>

namespace actions_test {

class RunningScene : public engine_test::SteppedSceneTest {
protected:
    void TearDown() override {
        engine::AutoreleasePool::current().drain();
        SteppedSceneTest::TearDown();
    }

    /// A node in the running scene, owned by the scene.
    engine::Node* addNode() {
        engine::Node* n = engine::Node::create();
        scene->addChild(n);
        return n;
    }
    /// Steps until the node has no actions (at most `limit` frames); false when it still has some.
    bool runUntilIdle(engine::Node* n, int limit = 1000) {
        for (int i = 0; i < limit && n->getNumberOfRunningActions() > 0; ++i)
            director->mainLoop(FRAME);
        return n->getNumberOfRunningActions() == 0;
    }
};

} // namespace actions_test
