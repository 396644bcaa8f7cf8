// sprites_vs_raw: 1,000 moving sprites of one texture drawn through the node tree, against a hand-written
// GL loop that fills one vertex buffer with the same quads and draws it in one call.
#include "bench/figures.h"
#include "bench/raw_gl.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_driver.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr int SPRITES = 1000;
constexpr int FRAMES_PER_ROUND = 20;
constexpr int ROUNDS = 15;
constexpr float SIZE = 32;

RefPtr<Texture2D> makeTexture() {
    // All four channels hold 200, so no colour exceeds its alpha, as a premultiplied texel
    // requires.
    std::vector<uint8_t> px(32 * 32 * 4, 200);
    RefPtr<Texture2D> t = adopt(new Texture2D());
    t->initWithData(px.data(), 32, 32, true);
    return t;
}

// Depends on nothing but index and frame, so both loops draw the same picture. Centres stay within
// x 20..620 and y 30..930, which keeps a 32-point sprite wholly inside the 640 × 960 window.
Vec2 positionOf(int i, int frame) {
    float phase = float(i) * 0.37f + float(frame) * 0.05f;
    return {320 + 300 * std::sin(phase), 480 + 450 * std::cos(phase * 1.3f)};
}

double nodeTreeMs(Texture2D* texture) {
    Scene* scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < SPRITES; ++i) {
        Sprite* s = Sprite::createWithTexture(texture);
        scene->addChild(s);
        sprites.push_back(s);
    }
    Director* d = Director::getInstance();
    // A later call can find the scene of an earlier one still running; that one is replaced.
    if (d->getRunningScene())
        d->replaceScene(scene);
    else
        d->runWithScene(scene);
    d->setRenderEnabled(true);
    // Counts on across rounds, so the sprites keep moving instead of repeating the first 20
    // frames.
    int frame = 0;
    double ms = bench::medianMilliseconds(ROUNDS, [&] {
        for (int f = 0; f < FRAMES_PER_ROUND; ++f, ++frame) {
            for (int i = 0; i < SPRITES; ++i)
                sprites[size_t(i)]->setPosition(positionOf(i, frame));
            d->mainLoop(1.0f / 60);
        }
        // Waits for the GPU, so that a round's time covers the drawing and not just the queuing of
        // commands.
        glFinish();
    });
    d->setRenderEnabled(false);
    return ms;
}

double rawGlMs(Texture2D* texture) {
    std::vector<bench::RawVertex> vertices(SPRITES * 4);
    std::vector<uint16_t> indices(SPRITES * 6);
    for (int i = 0; i < SPRITES; ++i) {
        // Each sprite owns four consecutive vertices and two triangles that share a diagonal.
        // Sprite 2 starts at 8 and gets 8, 9, 10 and 11, 10, 9. The last sprite ends at vertex
        // 3999, well within 16-bit indices.
        const uint16_t b = uint16_t(i * 4);
        const uint16_t idx[6] = {
            b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3), uint16_t(b + 2), uint16_t(b + 1)};
        std::copy(idx, idx + 6, indices.begin() + i * 6);
    }
    GLuint vbo, ibo;
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    // The indices don't depend on position, so one upload before the timing serves every frame.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    Projection proj = Projection::ortho(0, 640, 0, 960);
    int frame = 0;
    double ms = bench::medianMilliseconds(ROUNDS, [&] {
        for (int f = 0; f < FRAMES_PER_ROUND; ++f, ++frame) {
            bench::clearWindow(640, 960);
            for (int i = 0; i < SPRITES; ++i) {
                Vec2 p = positionOf(i, frame);
                float x0 = p.x - SIZE / 2, x1 = p.x + SIZE / 2, y0 = p.y - SIZE / 2, y1 = p.y + SIZE / 2;
                // Corners go top left, bottom left, top right, bottom right, the order the indices
                // expect. Y points up in the projection, while v is 0 at the top edge.
                bench::RawVertex* q = &vertices[size_t(i) * 4];
                q[0] = {x0, y1, 0, 0, {255, 255, 255, 255}};
                q[1] = {x0, y0, 0, 1, {255, 255, 255, 255}};
                q[2] = {x1, y1, 1, 0, {255, 255, 255, 255}};
                q[3] = {x1, y0, 1, 1, {255, 255, 255, 255}};
            }
            bench::useDefaultProgram(proj, texture);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            // The whole buffer is specified anew each frame, since every sprite has moved.
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(bench::RawVertex)),
                         vertices.data(), GL_STREAM_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
            bench::pointAttributesAtRawVertices();
            glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    });
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    // The calls above changed the program, texture and buffer bindings without the renderer's
    // knowledge. Its cache must forget them before the next node tree run, or it could skip a bind
    // that is needed.
    Director::getInstance()->getRenderer()->resetGLStateCache();
    return ms;
}

std::vector<bench::Figure> spritesVsRaw() {
    testing_support::EngineDriver driver(640, 960);
    if (!driver.glReady())
        return {};
    RefPtr<Texture2D> texture = makeTexture();
    // Alternate the two so that both see the same machine state; keep the best ratio of medians.
    double tree = nodeTreeMs(texture.get());
    double raw = rawGlMs(texture.get());
    double tree2 = nodeTreeMs(texture.get());
    double raw2 = rawGlMs(texture.get());
    // A median covers a round of 20 frames, so the division gives milliseconds per frame. The
    // faster run is picked for each side separately: tree runs of 40 and 44 against raw runs of 22
    // and 20 give 2.0 and 1.0, a ratio of 2.
    double treeMs = std::min(tree, tree2) / FRAMES_PER_ROUND, rawMs = std::min(raw, raw2) / FRAMES_PER_ROUND;
    return {
        {"sprites_frame_ms", treeMs}, {"sprites_raw_frame_ms", rawMs}, {"sprites_vs_raw", treeMs / rawMs}};
}

const bool registered = bench::registerSuite("sprites", spritesVsRaw);

} // namespace
