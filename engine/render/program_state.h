#pragma once
/// A program and the values of its uniforms. A node holding a program state draws with it; nodes that
/// share one state object can be batched together.
#include "engine/core/ref.h"
#include "engine/core/types.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class Renderer;
class ShaderProgram;
class Texture2D;

class ProgramState : public Ref {
public:
    static ProgramState* create(ShaderProgram* program);
    /// The cached program state for a program; one per program, as a shared uniform state.
    static ProgramState* getOrCreateWithProgram(ShaderProgram* program);
    /// Forgets the shared state of a program that is going away (nodes holding it keep their reference).
    static void releaseSharedState(ShaderProgram* program);

    ShaderProgram* getProgram() const { return _program.get(); }

    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, Vec2 value);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    /// Binds texture to a unit from 1 up (unit 0 is the node's own texture).
    void setUniformTexture(const std::string& name, Texture2D* texture);

    /// Uses the program and sets every stored uniform.
    void apply();
    /// Changes whenever a uniform value changes; the renderer breaks a batch on a new version.
    unsigned getVersion() const { return _version; }

private:
    friend class Renderer;
    struct Uniform {
        enum class Kind { Int, Float, Vec2, Vec4, Texture } kind;
        float v[4] = {0, 0, 0, 0};
        int i = 0;
        RefPtr<Texture2D> texture;
        int unit = 0;
    };
    Uniform& slot(const std::string& name);
    RefPtr<ShaderProgram> _program;
    std::map<std::string, Uniform> _uniforms;
    int _nextUnit = 1;
    unsigned _version = 0;
    // The renderer whose unsent batch uses this state: a uniform change draws that batch first, so the
    // vertices queued before the change keep the values they were queued with.
    Renderer* _pendingBatch = nullptr;
};

} // namespace engine
