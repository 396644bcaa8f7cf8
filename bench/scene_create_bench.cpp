// scene_create_ms: the slowest scene's creation, timed from its class's createScene() through the first
// frame that shows it, up to glFinish; one line per scene beside it. Each scene is made from a blank
// screen after the textures that nothing holds are dropped, so its pictures load from the asset pack; a
// scene type that the game cannot make yet is left out. The first creation in the process counts.
// Absolute milliseconds, which a busy machine changes, so they are information only: a switch as the
// player meets it is held by the frame suite's ratio to a bare frame.
#include "Component/controller/SceneEnter.h"
#include "bench/figures.h"
#include "bench/game_run.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <chrono>
#include <vector>

using namespace engine;

namespace {

/// Frames that let the previous scene finish leaving (its exit, its autoreleased objects).
constexpr int SETTLE_FRAMES = 3;

std::vector<bench::Figure> sceneCreation() {
    bench::GameRun game(640, 960);
    if (!game.ready())
        return {};
    Director* director = Director::getInstance();
    std::vector<bench::Figure> perScene;
    double slowest = 0;
    for (const bench::SceneKind& kind : bench::allSceneKinds()) {
        director->replaceScene(Scene::create());
        game.driver().step(SETTLE_FRAMES);
        TextureCache::getInstance().removeUnusedTextures();
        const auto start = std::chrono::steady_clock::now();
        Scene* scene = SceneEnter::createSceneByType(kind.type);
        if (!scene)
            continue;
        director->replaceScene(scene);
        game.timedFrame(nullptr, true);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        perScene.push_back({"scene_create_ms_" + kind.name, ms});
        slowest = std::max(slowest, ms);
    }
    if (perScene.empty())
        return {};
    std::vector<bench::Figure> figures{{"scene_create_ms", slowest}};
    figures.insert(figures.end(), perScene.begin(), perScene.end());
    return figures;
}

const bool registered = bench::registerSuite("create", sceneCreation);

} // namespace
