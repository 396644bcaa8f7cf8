// stroke_vs_raw: 1,000 stamps of a 64-pixel brush stroked through a bone canvas, against a hand-written GL
// loop that draws the same quads with the same program into the same texture, one draw call per stamp.
// stroke_vs_batched_raw: the same stroke against the best hand-written loop for the same stamps: one pass
// into the canvas and one draw, each stamp's corners and its place in the target picture as vertex data,
// shaded by a program that does the canvas program's work (every branch of it, the same texture reads).
// stroke_large_vs_small: the same strokes on a 2048 x 2048 canvas against a 256 x 256 one. Each round
// ends with glFinish, so that the GPU's share of the work is counted.
#include "Component/smearnode/SmearBone.h"
#include "Component/smearnode/support/GLProgramUtility.h"
#include "bench/figures.h"
#include "engine/render/gl.h"
#include "engine/render/program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data.h"
#include "engine/skeleton/bone.h"
#include "tests/support/engine_driver.h"

#include <algorithm>
#include <cstddef>
#include <vector>

using namespace engine;

namespace {

constexpr int STAMPS = 1000;
constexpr int STAMPS_PER_SEGMENT = 10;
constexpr int BRUSH = 64;
constexpr int ROUNDS = 15;
constexpr int SMALL = 256, LARGE = 2048;
constexpr double STROKE_VS_BATCHED_LIMIT = 1.25;
// A stroke segment that stamps every quarter of the brush: 10 stamps per 160 points.
constexpr float SEGMENT = STAMPS_PER_SEGMENT * BRUSH * 0.25f;

const char* const RIG = R"({"type": "armature", "version": 1,
  "armatures": [{"name": "rig", "bones": [{"name": "canvas", "x": 0, "y": 0, "displays": []}]}]})";

RefPtr<Texture2D> makeTexture(int w, int h, uint8_t alpha) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(i * 7 % 251 * alpha / 255);
        px[i + 1] = uint8_t(i * 3 % 241 * alpha / 255);
        px[i + 2] = uint8_t(alpha / 2);
        px[i + 3] = alpha;
    }
    RefPtr<Texture2D> t = adopt(new Texture2D());
    t->initWithData(px.data(), w, h, true);
    return t;
}

// Segment i runs left or right across the middle of the canvas (the bone's origin), a row further up
// each time, always well inside the smallest canvas.
std::pair<Vec2, Vec2> segment(int i) {
    float y = float(i % 8) * 12 - 48;
    Vec2 a(-SEGMENT / 2, y), b(SEGMENT / 2, y);
    return i % 2 ? std::pair{b, a} : std::pair{a, b};
}

struct Rig {
    RefPtr<Armature> armature;
    RefPtr<SmearBone> canvas;
};

Rig makeRig(ArmatureFileData* file, Texture2D* target, Texture2D* brush) {
    Rig rig;
    rig.armature = Armature::create(file, "rig");
    if (!rig.armature)
        return rig;
    rig.canvas = SmearBone::createWithBone(rig.armature->getBone("canvas"), Sprite::createWithTexture(target),
                                           Sprite::createWithTexture(brush));
    return rig;
}

double strokeMs(SmearBone* canvas) {
    return bench::medianMilliseconds(ROUNDS, [&] {
        for (int i = 0; i < STAMPS / STAMPS_PER_SEGMENT; ++i) {
            auto [from, to] = segment(i);
            canvas->draw(from, to);
        }
        glFinish();
    });
}

/// What a hand-written loop draws a canvas's stamps with: a framebuffer on the canvas's texture and a
/// vertex and an index buffer, let go (with the screen bound again, blending on and the renderer told
/// that GL was used by hand) when it ends.
struct CanvasTarget {
    explicit CanvasTarget(SmearBone* canvas) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               canvas->getTexture()->getName(), 0);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
    }
    ~CanvasTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glEnable(GL_BLEND);
        Director::getInstance()->getRenderer()->resetGLStateCache();
    }
    CanvasTarget(const CanvasTarget&) = delete;
    CanvasTarget& operator=(const CanvasTarget&) = delete;
    GLuint fbo = 0, vbo = 0, ibo = 0;
};

// The same stamps by hand: the canvas's own program and uniform values, one quad and one draw per stamp.
double rawMs(SmearBone* canvas) {
    ProgramState* state = GLProgramUtility::getGLProgramState(canvas->getPaint());
    ShaderProgram* program = state->getProgram();
    const int w = canvas->getPixelsWide(), h = canvas->getPixelsHigh();
    const Vec2 targetCentre(w / 2.0f, h / 2.0f); // the canvas's space has the bone's origin at its centre
    struct V {
        float x, y, u, v;
        uint8_t c[4];
    };
    static const uint16_t indices[6] = {0, 1, 2, 3, 2, 1};
    const CanvasTarget gl(canvas);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    const Projection projection = Projection::ortho(0, float(w), 0, float(h));
    const int corner = program->getUniformLocation("v_texCoord_target");
    const float half = BRUSH / 2.0f;
    return bench::medianMilliseconds(ROUNDS, [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, gl.fbo);
        glViewport(0, 0, w, h);
        state->apply(); // the program with every uniform the canvas set
        glUniformMatrix4fv(program->projectionLocation(), 1, GL_FALSE, projection.m);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, canvas->getPaint()->getTexture()->getName());
        glDisable(GL_BLEND);
        glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        for (int i = 0; i < STAMPS / STAMPS_PER_SEGMENT; ++i) {
            auto [from, to] = segment(i);
            for (int k = 0; k < STAMPS_PER_SEGMENT; ++k) {
                Vec2 p = from + (to - from) * (float(k * BRUSH / 4) / SEGMENT) + targetCentre;
                glUniform2f(corner, p.x - half, float(h) - (p.y + half));
                const V quad[4] = {{p.x - half, p.y + half, 0, 0, {255, 255, 255, 255}},
                                   {p.x - half, p.y - half, 0, 1, {255, 255, 255, 255}},
                                   {p.x + half, p.y + half, 1, 0, {255, 255, 255, 255}},
                                   {p.x + half, p.y - half, 1, 1, {255, 255, 255, 255}}};
                glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
                glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(0));
                glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(8));
                glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V),
                                      reinterpret_cast<void*>(16));
                glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
            }
        }
        glFinish();
    });
}

// The canvas program's fragment work with the point in the target picture coming from the vertices.
const char* const BATCHED_VERTEX = "attribute vec2 a_position;\n"
                                   "attribute vec2 a_texCoord;\n"
                                   "attribute vec4 a_color;\n"
                                   "attribute vec2 a_inTarget;\n"
                                   "uniform mat4 u_projection;\n"
                                   "varying vec2 v_texCoord;\n"
                                   "varying vec4 v_fragmentColor;\n"
                                   "varying vec2 v_inTarget;\n"
                                   "void main() {\n"
                                   "    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);\n"
                                   "    v_texCoord = a_texCoord;\n"
                                   "    v_fragmentColor = a_color;\n"
                                   "    v_inTarget = a_inTarget;\n"
                                   "}\n";
const char* const BATCHED_FRAGMENT =
    "precision highp float;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "varying vec2 v_inTarget;\n"
    "uniform sampler2D s_texture_paint;\n"
    "uniform sampler2D s_texture_target;\n"
    "uniform float f_alpha_value_paint;\n"
    "uniform float f_alpha_value_target;\n"
    "uniform vec2 v_texSize_target;\n"
    "uniform int b_paint_anti_aliasing;\n"
    "uniform vec4 v_color_target;\n"
    "uniform int b_color_enable;\n"
    "uniform int b_solid_enable;\n"
    "uniform float f_solid_rate;\n"
    "void main() {\n"
    "    vec4 b = texture2D(s_texture_paint, v_texCoord);\n"
    "    if (b.a <= f_alpha_value_paint) discard;\n"
    "    vec4 c;\n"
    "    if (b_color_enable != 0) {\n"
    "        c = v_color_target;\n"
    "    } else {\n"
    "        c = texture2D(s_texture_target, v_inTarget / v_texSize_target);\n"
    "        if (c.a < f_alpha_value_target) discard;\n"
    "    }\n"
    "    vec4 l = v_fragmentColor * c;\n"
    "    if (b_paint_anti_aliasing == 1) l = l * b.a;\n"
    "    if (b_solid_enable != 0) gl_FragColor = l;\n"
    "    else gl_FragColor = vec4(0.0, 0.0, 0.0, f_solid_rate);\n"
    "}\n";

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Every stamp in one vertex buffer and one draw, into the canvas's texture, with the canvas's paint and
// target textures and its paint-mode settings.
double batchedRawMs(SmearBone* canvas) {
    const GLuint vs = compile(GL_VERTEX_SHADER, BATCHED_VERTEX),
                 fs = compile(GL_FRAGMENT_SHADER, BATCHED_FRAGMENT);
    if (!vs || !fs)
        return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glBindAttribLocation(program, 2, "a_color");
    glBindAttribLocation(program, 3, "a_inTarget");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
        return 0;
    const int w = canvas->getPixelsWide(), h = canvas->getPixelsHigh();
    Texture2D* target = canvas->getTarget()->getTexture();
    const float tw = target->getContentSize().width, th = target->getContentSize().height;
    const Vec2 targetCentre(w / 2.0f, h / 2.0f);
    struct V {
        float x, y, u, v;
        uint8_t c[4];
        float tx, ty;
    };
    std::vector<V> vertices;
    std::vector<uint16_t> indices;
    const float half = BRUSH / 2.0f;
    for (int i = 0; i < STAMPS / STAMPS_PER_SEGMENT; ++i) {
        auto [from, to] = segment(i);
        for (int k = 0; k < STAMPS_PER_SEGMENT; ++k) {
            const Vec2 p = from + (to - from) * (float(k * BRUSH / 4) / SEGMENT) + targetCentre;
            // The brush's top-left corner in the target picture (y down).
            const float cx = p.x - half - (w - tw) / 2, cy = float(h) - (p.y + half) - (h - th) / 2;
            const uint16_t base = uint16_t(vertices.size());
            vertices.push_back({p.x - half, p.y + half, 0, 0, {255, 255, 255, 255}, cx, cy});
            vertices.push_back({p.x - half, p.y - half, 0, 1, {255, 255, 255, 255}, cx, cy + BRUSH});
            vertices.push_back({p.x + half, p.y + half, 1, 0, {255, 255, 255, 255}, cx + BRUSH, cy});
            vertices.push_back({p.x + half, p.y - half, 1, 1, {255, 255, 255, 255}, cx + BRUSH, cy + BRUSH});
            for (uint16_t j : {0, 1, 2, 3, 2, 1})
                indices.push_back(uint16_t(base + j));
        }
    }
    const CanvasTarget gl(canvas);
    const Projection projection = Projection::ortho(0, float(w), 0, float(h));
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "u_projection"), 1, GL_FALSE, projection.m);
    glUniform1i(glGetUniformLocation(program, "s_texture_paint"), 0);
    glUniform1i(glGetUniformLocation(program, "s_texture_target"), 1);
    glUniform1f(glGetUniformLocation(program, "f_alpha_value_paint"), 0);
    glUniform1f(glGetUniformLocation(program, "f_alpha_value_target"), 0);
    glUniform2f(glGetUniformLocation(program, "v_texSize_target"), tw, th);
    glUniform1i(glGetUniformLocation(program, "b_paint_anti_aliasing"), 0);
    glUniform4f(glGetUniformLocation(program, "v_color_target"), 0, 0, 0, 0);
    glUniform1i(glGetUniformLocation(program, "b_color_enable"), 0);
    glUniform1i(glGetUniformLocation(program, "b_solid_enable"), 1);
    glUniform1f(glGetUniformLocation(program, "f_solid_rate"), 0);
    const double ms = bench::medianMilliseconds(ROUNDS, [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, gl.fbo);
        glViewport(0, 0, w, h);
        glUseProgram(program);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, target->getName());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, canvas->getPaint()->getTexture()->getName());
        glDisable(GL_BLEND);
        // The stamps go up each round, as a stroke's would.
        glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(V)), vertices.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                     GL_STREAM_DRAW);
        for (GLuint a = 0; a < 4; ++a)
            glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, u)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V),
                              reinterpret_cast<void*>(offsetof(V, c)));
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, tx)));
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    });
    glDisableVertexAttribArray(3);
    glDeleteProgram(program);
    return ms;
}

std::vector<bench::Figure> strokes() {
    testing_support::EngineDriver driver(640, 960);
    if (!driver.glReady())
        return {};
    RefPtr<ArmatureFileData> file = ArmatureFileData::parse(RIG, "bench-rig.json");
    if (!file)
        return {};
    RefPtr<Texture2D> brush = makeTexture(BRUSH, BRUSH, 255);
    RefPtr<Texture2D> smallTarget = makeTexture(SMALL, SMALL, 255),
                      largeTarget = makeTexture(LARGE, LARGE, 255);
    Rig small = makeRig(file.get(), smallTarget.get(), brush.get());
    Rig large = makeRig(file.get(), largeTarget.get(), brush.get());
    if (!small.canvas || !large.canvas)
        return {};
    // Alternate the runs so that all see the same machine state; keep the best median of each.
    double stroke = 1e30, raw = 1e30, batched = 1e30, strokeLarge = 1e30;
    for (int pass = 0; pass < 2; ++pass) {
        stroke = std::min(stroke, strokeMs(small.canvas.get()));
        raw = std::min(raw, rawMs(small.canvas.get()));
        batched = std::min(batched, batchedRawMs(small.canvas.get()));
        strokeLarge = std::min(strokeLarge, strokeMs(large.canvas.get()));
    }
    return {{"stroke_stamps_ms", stroke},
            {"stroke_raw_stamps_ms", raw},
            {"stroke_vs_raw", stroke / raw},
            {"stroke_batched_raw_stamps_ms", batched},
            {"stroke_vs_batched_raw", batched > 0 ? stroke / batched : 0, STROKE_VS_BATCHED_LIMIT},
            {"stroke_large_stamps_ms", strokeLarge},
            {"stroke_large_vs_small", strokeLarge / stroke}};
}

const bool registered = bench::registerSuite("smear", strokes);

} // namespace
