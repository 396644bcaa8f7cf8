// frame_p99_ms: the 99th-percentile frame of the worst scene while it is played by touches (taps, drags,
// two fingers), each frame timed from its touches to glFinish after the draw; one line per scene beside it.
// frame_yardstick_ms: the machine's yardstick, a bare GL frame of three full-screen blended layers.
#include "bench/figures.h"
#include "bench/game_run.h"
#include "bench/raw_gl.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace engine;

namespace {

constexpr int FRAMES_PER_SCENE = 600;
constexpr int YARDSTICK_FRAMES = 60;
constexpr int LAYERS = 3;
constexpr double PERCENTILE = 0.99;
constexpr double FRAME_LIMIT_MS = 16.7; // one refresh at 60 Hz

double yardstickMs(int width, int height) {
    std::vector<uint8_t> px(size_t(width) * height * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(i % 251);
        px[i + 1] = uint8_t(i % 241);
        px[i + 2] = 90;
        px[i + 3] = 160; // half see-through, so blending does real work
    }
    RefPtr<Texture2D> texture = adopt(new Texture2D());
    if (!texture->initWithData(px.data(), width, height, true))
        return 0;
    const float w = float(width), h = float(height);
    const bench::RawVertex quad[4] = {{0, h, 0, 0, {255, 255, 255, 255}},
                                      {0, 0, 0, 1, {255, 255, 255, 255}},
                                      {w, h, 1, 0, {255, 255, 255, 255}},
                                      {w, 0, 1, 1, {255, 255, 255, 255}}};
    const Projection projection = Projection::ortho(0, w, 0, h);
    GLuint vbo;
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    std::vector<double> times;
    for (int f = 0; f < YARDSTICK_FRAMES; ++f) {
        const auto start = std::chrono::steady_clock::now();
        bench::clearWindow(width, height);
        bench::useDefaultProgram(projection, texture.get());
        bench::pointAttributesAtRawVertices();
        for (int layer = 0; layer < LAYERS; ++layer)
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glFinish();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    glDeleteBuffers(1, &vbo);
    Director::getInstance()->getRenderer()->resetGLStateCache();
    return bench::quantile(times, 0.5);
}

std::vector<bench::Figure> framesWhilePlaying() {
    bench::GameRun game(640, 960);
    if (!game.ready())
        return {};
    std::vector<bench::Figure> perScene;
    double worst = 0;
    for (const bench::SceneKind& kind : game.scenes()) {
        if (!game.enter(kind.type))
            return {};
        std::vector<double> times;
        times.reserve(FRAMES_PER_SCENE);
        game.play(kind.type, FRAMES_PER_SCENE, true, [&](double ms) { times.push_back(ms); });
        if (times.empty())
            return {};
        const double p99 = bench::quantile(times, PERCENTILE);
        std::fprintf(stderr, "bench: %s frames: median %.1f ms, p90 %.1f, p99 %.1f, worst %.1f\n",
                     kind.name.c_str(), bench::quantile(times, 0.5), bench::quantile(times, 0.9), p99,
                     bench::quantile(times, 1));
        perScene.push_back({"frame_p99_ms_" + kind.name, p99});
        worst = std::max(worst, p99);
    }
    const double yardstick = yardstickMs(640, 960);
    // The worst frame in yardsticks: on a busy machine both grow together.
    std::vector<bench::Figure> figures{{"frame_p99_ms", worst, FRAME_LIMIT_MS},
                                       {"frame_yardstick_ms", yardstick},
                                       {"frame_p99_in_yardsticks", yardstick > 0 ? worst / yardstick : 0}};
    figures.insert(figures.end(), perScene.begin(), perScene.end());
    return figures;
}

const bool registered = bench::registerSuite("frame", framesWhilePlaying);

} // namespace
