#pragma once
// A running scene without drawing, stepped frame by frame, for the action tests.
#include <cstddef>

#include "engine/core/autorelease_pool.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace actions_test {

class RunningScene : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        director = engine::Director::getInstance();
        director->setRenderEnabled(false);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(0); // the scene enters
    }
    void TearDown() override {
        engine::AutoreleasePool::current().drain();
        director->reset();
    }

    /// A node in the running scene, owned by the scene.
    engine::Node* addNode() {
        engine::Node* n = engine::Node::create();
        scene->addChild(n);
        return n;
    }
    void frames(int n, float dt = FRAME) {
        for (int i = 0; i < n; ++i)
            director->mainLoop(dt);
    }
    /// Steps until the node has no actions (at most `limit` frames); false when it still has some.
    bool runUntilIdle(engine::Node* n, int limit = 1000) {
        for (int i = 0; i < limit && n->getNumberOfRunningActions() > 0; ++i)
            director->mainLoop(FRAME);
        return n->getNumberOfRunningActions() == 0;
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};

} // namespace actions_test
