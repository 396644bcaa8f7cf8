/*
 * Compiles and links GLES2 vertex and fragment sources into programs and keeps the finished ones
 * in a process-wide cache by key. Creation runs from createWithSources through link to compile,
 * and a failure at any step is logged or checked there and comes back to the caller as null. The
 * cache builds the default program from the two built-in sources the first time it is asked for.
 * All of it except the source getters and plain map edits needs a current GL context.
 */
#include "engine/render/shader_program.h"

#include "engine/core/log.h"
#include "engine/render/gl.h"

#include <vector>

namespace engine {
namespace {

/// The info log of a shader or program, read through the matching pair of GL queries.
template <class GetParameter, class GetLog>
std::vector<char> infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    // The length GL reports includes the terminating zero. With no log it is 0, and the one zeroed
    // char kept then still makes data() a valid empty string for the %s of the callers.
    GLint len = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> msg(size_t(len > 0 ? len : 1), '\0');
    getLog(object, GLsizei(msg.size()), nullptr, msg.data());
    return msg;
}

// Returns 0 on failure, with the shader object already deleted, so the caller has nothing to free.
GLuint compile(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::vector<char> msg = infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        logPrint(LogPriority::Error, "engine", "ShaderProgram: %s shader does not compile: %s",
                 type == GL_VERTEX_SHADER ? "vertex" : "fragment", msg.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

const char* ShaderProgram::defaultVertexSource() {
    return "attribute vec2 a_position;\n"
           "attribute vec2 a_texCoord;\n"
           "attribute vec4 a_color;\n"
           "uniform mat4 u_projection;\n"
           "varying vec2 v_texCoord;\n"
           "varying vec4 v_fragmentColor;\n"
           "void main() {\n"
           "    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);\n"
           "    v_texCoord = a_texCoord;\n"
           "    v_fragmentColor = a_color;\n"
           "}\n";
}

// Colour and texel multiply per channel, alpha included, which suits premultiplied input: colour
// (0.5, 0.5, 0.5, 0.5) over texel (1, 0, 0, 1) gives (0.5, 0, 0, 0.5).
const char* ShaderProgram::defaultFragmentSource() {
    return "precision mediump float;\n"
           "varying vec2 v_texCoord;\n"
           "varying vec4 v_fragmentColor;\n"
           "uniform sampler2D u_texture;\n"
           "void main() {\n"
           "    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);\n"
           "}\n";
}

ShaderProgram* ShaderProgram::createWithSources(const std::string& vertex, const std::string& fragment) {
    auto* p = new ShaderProgram();
    if (p->link(vertex, fragment)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

ShaderProgram::~ShaderProgram() {
    if (_program)
        glDeleteProgram(_program);
}

bool ShaderProgram::link(const std::string& vertex, const std::string& fragment) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    // Skipped when the vertex shader failed, so in the branch below only vs can be left to delete.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment) : 0;
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    // Bindings take effect at the next link, so they must come before glLinkProgram. Fixed indices
    // let one vertex layout serve every program linked here.
    glBindAttribLocation(_program, POSITION, "a_position");
    glBindAttribLocation(_program, TEXCOORD, "a_texCoord");
    glBindAttribLocation(_program, COLOR, "a_color");
    glLinkProgram(_program);
    // An attached shader is only marked for deletion; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::vector<char> msg = infoLog(_program, glGetProgramiv, glGetProgramInfoLog);
        logPrint(LogPriority::Error, "engine", "ShaderProgram: program does not link: %s", msg.data());
        glDeleteProgram(_program);
        // Keeps the destructor from deleting the same name again.
        _program = 0;
        return false;
    }
    _projectionLocation = glGetUniformLocation(_program, "u_projection");
    _textureLocation = glGetUniformLocation(_program, "u_texture");
    // On a GL error _program stays set, and the destructor frees it when createWithSources deletes
    // the object.
    return checkGLError("ShaderProgram::link") == 0;
}

int ShaderProgram::getUniformLocation(const std::string& name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end())
        return it->second;
    int loc = _program ? glGetUniformLocation(_program, name.c_str()) : -1;
    // A miss is stored too, as -1, so an unknown name queries GL only once.
    _uniforms[name] = loc;
    return loc;
}

ProgramCache& ProgramCache::getInstance() {
    static ProgramCache* cache = new ProgramCache(); // GL objects must not be freed after the context is gone
    return *cache;
}

ShaderProgram* ProgramCache::getProgram(const std::string& key) {
    auto it = _programs.find(key);
    if (it != _programs.end())
        return it->second.get();
    // Only the default key is built on demand; any other absent key gives null.
    if (key == DEFAULT_PROGRAM)
        return defaultProgram();
    return nullptr;
}

void ProgramCache::addProgram(ShaderProgram* program, const std::string& key) {
    _programs[key] = program;
}

void ProgramCache::removeProgram(const std::string& key) {
    _programs.erase(key);
}

ShaderProgram* ProgramCache::defaultProgram() {
    auto it = _programs.find(DEFAULT_PROGRAM);
    if (it != _programs.end())
        return it->second.get();
    ShaderProgram* p = ShaderProgram::createWithSources(ShaderProgram::defaultVertexSource(),
                                                        ShaderProgram::defaultFragmentSource());
    // A failed build is not stored, so the next request tries again.
    if (p)
        _programs[DEFAULT_PROGRAM] = p;
    return p;
}

void ProgramCache::purge() {
    _programs.clear();
}

} // namespace engine
