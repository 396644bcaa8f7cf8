/*
 * Builds programs from pairs of sources and sets their uniforms by name through the node that
 * draws with them. A built program goes into the cache under the caller's key. The bind calls
 * share one helper that finds the node's program state; without a state they set nothing.
 */
#include "Component/smearnode/support/GLProgramUtility.h"

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/program_state.h"
#include "engine/render/shader_program.h"
#include "engine/scene/node.h"

#include <cstdio>

using namespace engine;

namespace {

constexpr size_t KEY_BUFFER_SIZE = 512;
// Where a build error is reported from, as the log line names it.
constexpr const char* SOURCE_PATH = "Classes/Component/smearnode/support/GLProgramUtility";
constexpr int SOURCE_LINE = 23;

// The log line names the uniform, which shows which binding ran before its node had a program.
// Callers must test the result for null.
ProgramState* stateForUniform(Node* node, const std::string& name) {
    ProgramState* state = GLProgramUtility::getGLProgramState(node);
    if (!state)
        logPrint(LogPriority::Error, "smear",
                 "GLProgramUtility: uniform %s: the node has no program of its own", name.c_str());
    return state;
}

} // namespace

std::string GLProgramUtility::generatedUniqueGLProgramKey(const std::string& name, const void* pointer) {
    char buffer[KEY_BUFFER_SIZE];
    // The pointer comes last and the text is cut at 511 characters, so the name must leave room
    // for it; with the pointer cut off, two canvases could get the same key.
    std::snprintf(buffer, sizeof buffer, "%s%p", name.c_str(), pointer);
    return buffer;
}

ShaderProgram* GLProgramUtility::loadGLProgram(const std::string& vertexSource,
                                               const std::string& fragmentSource, const std::string& key) {
    ShaderProgram* program = ShaderProgram::createWithSources(vertexSource, fragmentSource);
    GLenum error = glGetError();
    // glGetError also returns an error that an earlier GL call left unread, so the logged code
    // need not stem from this build.
    if (error != GL_NO_ERROR)
        logPrint(LogPriority::Debug, "smear", "OpenGL error 0x%04X in %s %s %d\n", unsigned(error),
                 SOURCE_PATH, "loadGLProgram", SOURCE_LINE);
    // A failed build is not filed, so the key keeps the program it held before.
    if (program)
        ProgramCache::getInstance().addProgram(program, key);
    return program;
}

ProgramState* GLProgramUtility::getGLProgramState(Node* node) {
    if (!node || !node->getProgramState())
        return nullptr;
    return ProgramState::getOrCreateWithProgram(node->getProgramState()->getProgram());
}

void GLProgramUtility::bindUniformInt(Node* node, const std::string& name, int value) {
    if (ProgramState* state = stateForUniform(node, name))
        state->setUniformInt(name, value);
}

void GLProgramUtility::bindUniformFloat(Node* node, const std::string& name, float value) {
    if (ProgramState* state = stateForUniform(node, name))
        state->setUniformFloat(name, value);
}

void GLProgramUtility::bindUniformVec2(Node* node, const std::string& name, const Vec2& value) {
    if (ProgramState* state = stateForUniform(node, name))
        state->setUniformVec2(name, value);
}

void GLProgramUtility::bindUniformVec4(Node* node, const std::string& name, const Color4F& value) {
    if (ProgramState* state = stateForUniform(node, name))
        state->setUniformVec4(name, value.r, value.g, value.b, value.a);
}

void GLProgramUtility::bindUniformTexture(Node* node, const std::string& name, Texture2D* texture) {
    if (ProgramState* state = stateForUniform(node, name))
        state->setUniformTexture(name, texture);
}
