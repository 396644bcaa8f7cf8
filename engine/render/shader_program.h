#pragma once
/// A linked GLSL ES 1.00 program. Attributes are bound to fixed slots (a_position 0, a_texCoord 1,
/// a_color 2); the renderer sets u_projection (mat4) and u_texture (sampler, unit 0).
#include "engine/core/ref.h"

#include <string>
#include <unordered_map>

namespace engine {

class ShaderProgram : public Ref {
public:
    enum Attribute { POSITION = 0, TEXCOORD = 1, COLOR = 2 };
    /// The built-in position-texture-colour program's vertex shader: vertices already in target space.
    static const char* defaultVertexSource();
    static const char* defaultFragmentSource();

    /// Compiles and links; null with a log line that quotes the compiler's message.
    static ShaderProgram* createWithSources(const std::string& vertex, const std::string& fragment);
    ~ShaderProgram() override;

    unsigned getProgram() const { return _program; }
    /// -1 when the program has no such uniform. Cached.
    int getUniformLocation(const std::string& name);
    int projectionLocation() const { return _projectionLocation; }
    int textureLocation() const { return _textureLocation; }

private:
    bool link(const std::string& vertex, const std::string& fragment);
    unsigned _program = 0;
    int _projectionLocation = -1;
    int _textureLocation = -1;
    std::unordered_map<std::string, int> _uniforms;
};

/// Programs by key. The default program is registered under "ShaderPositionTextureColor_noMVP".
class ProgramCache {
public:
    static ProgramCache& getInstance();
    static constexpr const char* DEFAULT_PROGRAM = "ShaderPositionTextureColor_noMVP";
    ShaderProgram* getProgram(const std::string& key);
    void addProgram(ShaderProgram* program, const std::string& key);
    /// Drops the cache's reference; the program lives on while anything else holds it.
    void removeProgram(const std::string& key);
    ShaderProgram* defaultProgram();
    /// Drops every program (the GL context is going away).
    void purge();

private:
    std::unordered_map<std::string, RefPtr<ShaderProgram>> _programs;
};

} // namespace engine
