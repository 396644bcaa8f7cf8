/*
 * Puts GL into a known state for one hand-made draw: a cleared window, then the program with its
 * texture and blending, then the vertex layout. The attribute pointers latch onto whichever array
 * buffer is bound when they are set, so callers bind their vertex buffer before the last step.
 */
#include "bench/raw_gl.h"

#include "engine/render/gl.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"

#include <cstddef>

namespace bench {

void clearWindow(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void useDefaultProgram(const engine::Projection& projection, engine::Texture2D* texture) {
    engine::ShaderProgram* program = engine::ProgramCache::getInstance().defaultProgram();
    glUseProgram(program->getProgram());
    glUniformMatrix4fv(program->projectionLocation(), 1, GL_FALSE, projection.m);
    glUniform1i(program->textureLocation(), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    glEnable(GL_BLEND);
    // The source factor is one because colours already carry their alpha: a texel of 128, 128,
    // 128, 128 adds 128 and keeps 127/255 of what lies beneath.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void pointAttributesAtRawVertices() {
    using engine::ShaderProgram;
    glEnableVertexAttribArray(ShaderProgram::POSITION);
    glEnableVertexAttribArray(ShaderProgram::TEXCOORD);
    glEnableVertexAttribArray(ShaderProgram::COLOR);
    glVertexAttribPointer(ShaderProgram::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex),
                          reinterpret_cast<void*>(offsetof(RawVertex, x)));
    glVertexAttribPointer(ShaderProgram::TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex),
                          reinterpret_cast<void*>(offsetof(RawVertex, u)));
    // GL_TRUE scales bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(ShaderProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RawVertex),
                          reinterpret_cast<void*>(offsetof(RawVertex, c)));
}

} // namespace bench
