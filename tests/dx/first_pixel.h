#pragma once
// Draws one triangle of a program that makes its corners itself (no vertex arrays) into a
// 2 x 2 target, and gives back the bottom-left pixel as glReadPixels gives RGBA bytes.
// Whatever state other users of the context left (surfaces keep alpha masked off), the
// triangle writes every channel.
#include <cstdint>
#include <functional>

#include "platform/dx/gl_context_gl.h"

// A vertex shader for it: one triangle over the whole target.
inline const char* const kWholeTargetVertexShader = R"(#version 450 core
void main() {
    const vec2 corners[3] = vec2[](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
    gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);
})";
// A fragment shader drawing uColour; a uniform before it is not used, so its place is not
// simply the first.
inline const char* const kColourFragmentShader = R"(#version 450 core
uniform float uUnused;
uniform vec4 uColour;
out vec4 fragColour;
void main() { fragColour = uColour; })";

inline std::uint32_t FirstPixelDrawn(const dx::gl::Program& p,
                                     const std::function<void(GLuint)>& setUniforms = {}) {
    dx::gl::Renderbuffer colour = dx::gl::MakeRenderbuffer();
    glNamedRenderbufferStorage(colour.get(), GL_RGBA8, 2, 2);
    dx::gl::Framebuffer fbo = dx::gl::MakeFramebuffer();
    glNamedFramebufferRenderbuffer(fbo.get(), GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour.get());
    dx::gl::VertexArray vao = dx::gl::MakeVertexArray();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo.get());
    glViewport(0, 0, 2, 2);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(p.get());
    if (setUniforms)
        setUniforms(p.get());
    glBindVertexArray(vao.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::uint32_t pixel = 0;
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixel;
}
