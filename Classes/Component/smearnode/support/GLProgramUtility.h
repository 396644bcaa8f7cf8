#pragma once
/// Builds the smear canvases' shader programs and sets their uniforms. Every canvas compiles a program
/// object of its own and files it in the engine's program cache under a key that holds the canvas's
/// address, so the uniform state of one canvas never reaches another. The program cache owns the programs;
/// the uniform state is the engine's one state per program, which the node it is installed on shares.
/// Engine thread only; needs a current GL context.
#include "engine/core/types.h"

#include <string>

namespace engine {
class Node;
class ProgramState;
class ShaderProgram;
class Texture2D;
} // namespace engine

class GLProgramUtility {
public:
    /// The name immediately followed by the pointer in "%p" form (at most 511 characters).
    static std::string generatedUniqueGLProgramKey(const std::string& name, const void* pointer);
    /// Compiles and links a new program on every call and files it under the key (replacing what the key
    /// held). A GL error raised while building is logged; the program, or null, is returned all the same.
    static engine::ShaderProgram* loadGLProgram(const std::string& vertexSource,
                                                const std::string& fragmentSource, const std::string& key);
    /// The uniform state of the node's own program, or null when the node draws with the default one.
    static engine::ProgramState* getGLProgramState(engine::Node* node);

    /// Each sets one named uniform of the node's program state; a node without a program of its own is
    /// logged and left alone. A name the program does not declare has no effect.
    static void bindUniformInt(engine::Node* node, const std::string& name, int value);
    static void bindUniformFloat(engine::Node* node, const std::string& name, float value);
    static void bindUniformVec2(engine::Node* node, const std::string& name, const engine::Vec2& value);
    static void bindUniformVec4(engine::Node* node, const std::string& name, const engine::Color4F& value);
    static void bindUniformTexture(engine::Node* node, const std::string& name, engine::Texture2D* texture);
};
