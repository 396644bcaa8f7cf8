/*
 * Keeps a program's uniform values by name and sends them to GL when apply runs. The setters go
 * through slot, which has an unsent batch drawn and raises the version before the new value is
 * written. Callers asking getOrCreateWithProgram for the same program share one state, so a value
 * set by one is seen by the others.
 */
#include "engine/render/program_state.h"

#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"

#include <unordered_map>

namespace engine {

ProgramState* ProgramState::create(ShaderProgram* program) {
    if (!program)
        return nullptr;
    auto* s = new ProgramState();
    s->_program = program;
    s->autorelease();
    return s;
}

namespace {
// One shared state per program, alive until the program is released or the process ends.
std::unordered_map<ShaderProgram*, RefPtr<ProgramState>>& sharedStates() {
    // Allocated once and never deleted, so no state is released by static destructors at process
    // exit.
    static auto* shared = new std::unordered_map<ShaderProgram*, RefPtr<ProgramState>>();
    return *shared;
}
} // namespace

ProgramState* ProgramState::getOrCreateWithProgram(ShaderProgram* program) {
    if (!program)
        return nullptr;
    auto& shared = sharedStates();
    auto it = shared.find(program);
    if (it != shared.end())
        return it->second.get();
    ProgramState* s = create(program);
    // create returns an autoreleased object; the map's reference keeps it alive after the pool
    // drains.
    shared[program] = s;
    return s;
}

void ProgramState::releaseSharedState(ShaderProgram* program) {
    sharedStates().erase(program);
}

// The flush has to happen before the caller receives the reference, since the caller writes
// through it. The version rises on every call, even when the value set equals the old one.
ProgramState::Uniform& ProgramState::slot(const std::string& name) {
    if (_pendingBatch)
        _pendingBatch->flush();
    ++_version;
    return _uniforms[name];
}

void ProgramState::setUniformInt(const std::string& name, int value) {
    Uniform& u = slot(name);
    // kind has no default value, so each setter must assign it, also when a name changes type.
    u.kind = Uniform::Kind::Int;
    u.i = value;
}

void ProgramState::setUniformFloat(const std::string& name, float value) {
    Uniform& u = slot(name);
    u.kind = Uniform::Kind::Float;
    u.v[0] = value;
}

void ProgramState::setUniformVec2(const std::string& name, Vec2 value) {
    Uniform& u = slot(name);
    u.kind = Uniform::Kind::Vec2;
    u.v[0] = value.x;
    u.v[1] = value.y;
}

void ProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    Uniform& u = slot(name);
    u.kind = Uniform::Kind::Vec4;
    u.v[0] = x;
    u.v[1] = y;
    u.v[2] = z;
    u.v[3] = w;
}

void ProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    // Looked up before slot, which would create the entry. A name keeps its unit when its texture
    // is replaced: the first name gets 1, the second 2, and setting the first again reuses 1.
    auto existing = _uniforms.find(name);
    int unit = (existing != _uniforms.end() && existing->second.kind == Uniform::Kind::Texture)
                   ? existing->second.unit
                   : _nextUnit++;
    Uniform& u = slot(name);
    u.kind = Uniform::Kind::Texture;
    u.texture = texture;
    u.unit = unit;
}

void ProgramState::apply() {
    // Must come first, because the glUniform calls write to the program in use.
    glUseProgram(_program->getProgram());
    for (auto& [name, u] : _uniforms) {
        int loc = _program->getUniformLocation(name);
        // A negative location means the program has no active uniform of that name; the value
        // stays stored but is not sent.
        if (loc < 0)
            continue;
        switch (u.kind) {
        case Uniform::Kind::Int:
            glUniform1i(loc, u.i);
            break;
        case Uniform::Kind::Float:
            glUniform1f(loc, u.v[0]);
            break;
        case Uniform::Kind::Vec2:
            glUniform2f(loc, u.v[0], u.v[1]);
            break;
        case Uniform::Kind::Vec4:
            glUniform4f(loc, u.v[0], u.v[1], u.v[2], u.v[3]);
            break;
        case Uniform::Kind::Texture:
            glActiveTexture(GL_TEXTURE0 + u.unit);
            glBindTexture(GL_TEXTURE_2D, u.texture ? u.texture->getName() : 0);
            glUniform1i(loc, u.unit);
            // Back to unit 0, so that later binds which choose no unit do not replace this
            // texture.
            glActiveTexture(GL_TEXTURE0);
            break;
        }
    }
}

} // namespace engine
