/*
 * Clips through the stencil buffer: visit() draws the stencil node with colour writes off to mark
 * one bit per nesting level, then draws the children where the bits of every enclosing level are
 * set. The renderer carries the current depth and batches quads, so it is flushed before each
 * change of stencil state. Separately, startStencil() and stopStencil() keep a count per stencil
 * node, shared by the clipping nodes that use it, so that the first user enters the stencil and
 * the last one exits it.
 */
#include "engine/scene/clipping_node.h"

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"

#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr const char* ALPHA_TEST_PROGRAM = "ShaderPositionTextureColorAlphaTest_noMVP";
constexpr const char* ALPHA_THRESHOLD_UNIFORM = "u_alphaThreshold";

const char* alphaTestFragmentSource() {
    return "precision mediump float;\n"
           "varying vec2 v_texCoord;\n"
           "varying vec4 v_fragmentColor;\n"
           "uniform sampler2D u_texture;\n"
           "uniform float u_alphaThreshold;\n"
           "void main() {\n"
           "    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);\n"
           "    if (c.a <= u_alphaThreshold)\n"
           "        discard;\n"
           "    gl_FragColor = c;\n"
           "}\n";
}

ShaderProgram* alphaTestProgram() {
    ProgramCache& cache = ProgramCache::getInstance();
    if (ShaderProgram* p = cache.getProgram(ALPHA_TEST_PROGRAM))
        return p;
    ShaderProgram* p =
        ShaderProgram::createWithSources(ShaderProgram::defaultVertexSource(), alphaTestFragmentSource());
    if (p)
        cache.addProgram(p, ALPHA_TEST_PROGRAM);
    return p;
}

// How many running clipping nodes use each stencil that they start and stop by hand.
std::unordered_map<Node*, int>& stencilUsers() {
    // Never freed, so a clipping node destroyed during process exit still finds the map.
    static auto* users = new std::unordered_map<Node*, int>();
    return *users;
}

void logOnce(bool& done, const char* message) {
    if (!done)
        logPrint(LogPriority::Warn, "engine", "ClippingNode::visit: %s; children drawn unclipped", message);
    done = true;
}

// Gives every node of a subtree the same program state, remembering the ones it had.
void swapProgramStates(Node* node, ProgramState* state,
                       std::vector<std::pair<Node*, RefPtr<ProgramState>>>& saved) {
    saved.emplace_back(node, node->getProgramState());
    node->setProgramState(state);
    for (Node* child : node->getChildren())
        swapProgramStates(child, state, saved);
}

} // namespace

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* c = new ClippingNode();
    if (c->initWithStencil(stencil)) {
        c->autorelease();
        return c;
    }
    delete c;
    return nullptr;
}

ClippingNode::ClippingNode() = default;

ClippingNode::~ClippingNode() {
    stopStencil();
}

bool ClippingNode::initWithStencil(Node* stencil) {
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (_stencil == stencil)
        return;
    RefPtr<Node> held = stencil; // the old stencil may be what keeps the new one alive
    // Must come before the assignment: stopStencil() finds its count by the stencil held now.
    stopStencil();
    _stencil = stencil;
    if (_running)
        startStencil();
}

void ClippingNode::startStencil() {
    if (!_stencil || _stencilStarted || _stencil->getParent())
        return;
    _stencilStarted = true;
    // The increment stands first, so a stencil that runs already is counted too. Two clipping
    // nodes sharing a stencil bring the count to 2: the first enters it, and only the drop from 1
    // to 0 exits it.
    if (stencilUsers()[_stencil.get()]++ == 0 && !_stencil->isRunning())
        _stencil->onEnter();
}

void ClippingNode::stopStencil() {
    if (!_stencilStarted)
        return;
    _stencilStarted = false;
    auto& users = stencilUsers();
    auto it = users.find(_stencil.get());
    if (it == users.end() || --it->second > 0)
        return;
    users.erase(it);
    // A stencil that has been given a parent since it was started is left to that parent.
    if (_stencil->isRunning() && !_stencil->getParent())
        _stencil->onExit();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    startStencil();
}

void ClippingNode::onExit() {
    stopStencil();
    Node::onExit();
}

void ClippingNode::applyStencilTest(int depth) {
    if (depth <= 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // Content passes where the bits of every enclosing level are set.
    GLuint mask = (1u << depth) - 1;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0);
    // Depth 3 gives mask 7. A pixel holding 5 lacks the bit of level 2 and fails, though levels 1
    // and 3 both cover it.
    glStencilFunc(GL_EQUAL, GLint(mask), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void ClippingNode::drawStencil(Renderer& renderer, const AffineTransform& transform) {
    // The stencil is what the quads cover, their see-through texels included unless the alpha test
    // drops them.
    const bool wasWhole = renderer.isDrawingWholeQuads();
    renderer.setDrawingWholeQuads(true);
    drawStencilQuads(renderer, transform);
    // Put back to the earlier value, not to false: a clipping node inside a stencil's subtree gets
    // here while the outer stencil is still being drawn.
    renderer.setDrawingWholeQuads(wasWhole);
}

void ClippingNode::drawStencilQuads(Renderer& renderer, const AffineTransform& transform) {
    if (_alphaThreshold >= 1) {
        _stencil->visit(renderer, transform);
        renderer.flush();
        return;
    }
    ShaderProgram* program = alphaTestProgram();
    if (!program) {
        _stencil->visit(renderer, transform); // the compiler's message is in the log already
        renderer.flush();
        return;
    }
    if (!_alphaTestState || _alphaTestState->getProgram() != program)
        _alphaTestState = ProgramState::create(program);
    _alphaTestState->setUniformFloat(ALPHA_THRESHOLD_UNIFORM, _alphaThreshold);
    std::vector<std::pair<Node*, RefPtr<ProgramState>>> saved;
    swapProgramStates(_stencil.get(), _alphaTestState.get(), saved);
    _stencil->visit(renderer, transform);
    // Flushed before the loop below gives the nodes their own states back, and while visit()'s
    // stencil-writing state is still set.
    renderer.flush();
    for (auto& [node, state] : saved)
        node->setProgramState(state.get());
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!_visible)
        return;
    if (!_stencil || !_stencil->isVisible()) {
        if (_inverted)
            Node::visit(renderer, parentTransform);
        return;
    }
    AffineTransform world = worldTransformFor(parentTransform);
    const int level = renderer.stencilDepth() + 1;
    renderer.flush();
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    static bool warnedDepth = false, warnedBuffer = false;
    // Both fallbacks return before the depth is raised, so the enclosing levels go on clipping
    // these children.
    if (level > MAX_STENCIL_LEVELS) {
        logOnce(warnedDepth, "more than 8 clipping levels nested");
        visitChildren(renderer, world);
        return;
    }
    if (stencilBits < level) {
        logOnce(warnedBuffer, "the target has too few stencil bits");
        visitChildren(renderer, world);
        return;
    }
    const GLuint bit = 1u << (level - 1);
    renderer.setStencilDepth(level);
    if (renderer.isDigesting()) {
        // Only a frame's digest is being taken: the level and what is drawn inside it, no GL.
        renderer.digest((uint64_t(level) << 8) | (_inverted ? 1 : 0));
        drawStencil(renderer, world);
        renderer.digest(0x696e); // inside
        visitChildren(renderer, world);
        renderer.setStencilDepth(level - 1);
        return;
    }

    // This level's bit starts as "outside" everywhere, and the stencil's pixels turn it to "inside".
    glEnable(GL_STENCIL_TEST);
    // The write mask also limits glClear, so the bits of the enclosing levels survive this clear.
    glStencilMask(bit);
    glClearStencil(_inverted ? 0xff : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Every fragment fails GL_NEVER, and the fail operation writes the reference value through the
    // mask. At level 2 the bit is 2: a pixel inside level 1 goes from 1 to 3 and passes the
    // content test for 3, while one outside level 1 goes from 0 to 2 and fails it. Inverted, the
    // bit starts set and the stencil's pixels clear it.
    glStencilFunc(GL_NEVER, _inverted ? 0 : GLint(bit), bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    drawStencil(renderer, world);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    applyStencilTest(level);
    visitChildren(renderer, world);
    // The children's last batch has to go out under this level's test, before the parent's test is
    // put back.
    renderer.flush();
    renderer.setStencilDepth(level - 1);
    applyStencilTest(level - 1);
}

std::string ClippingNode::getDescription() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "<ClippingNode | Tag = %d>", _tag);
    return buf;
}

} // namespace engine
