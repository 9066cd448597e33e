#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/dx/im_renderer_gl.h"
#include "platform/dx/im_shaders.h"

namespace d3d {

size_t UploadCache::Slot(const void* data, DWORD count) const {
    auto h = reinterpret_cast<std::uintptr_t>(data) * 0x9E3779B97F4A7C15ull ^ count * 0xC2B2AE3Dull;
    return static_cast<size_t>(h >> 17) & (entries_.size() - 1);
}

long long UploadCache::Find(const void* data, DWORD count) const {
    for (size_t i = Slot(data, count);; i = (i + 1) & (entries_.size() - 1)) {
        const Entry& e = entries_[i];
        if (e.generation != generation_)
            return -1;
        if (e.data == data && e.count == count)
            return e.offset;
    }
}

void UploadCache::Store(const void* data, DWORD count, long long offset) {
    if (usedGeneration_ != generation_) {
        usedGeneration_ = generation_;
        used_ = 0;
    }
    if (2 * (used_ + 1) > entries_.size()) {
        // Rare: a scene with very many distinct arrays. Forget them and grow.
        entries_.assign(entries_.size() * 2, Entry{});
        used_ = 0;
    }
    size_t i = Slot(data, count);
    while (entries_[i].generation == generation_) i = (i + 1) & (entries_.size() - 1);
    entries_[i] = {data, count, generation_, offset};
    ++used_;
}

long long StreamBuffer::Append(const void* data, size_t bytes, size_t alignment, bool* restarted) {
    *restarted = false;
    size_t start = (used_ + alignment - 1) / alignment * alignment;
    if (!buffer_ || start + bytes > capacity_) {
        if (!buffer_)
            buffer_ = dx::gl::MakeBuffer();
        capacity_ = std::max(capacity_, size_t{4} << 20);
        while (capacity_ < bytes) capacity_ *= 2;
        glNamedBufferData(buffer_.get(), static_cast<GLsizeiptr>(capacity_), nullptr,
                          GL_STREAM_DRAW);
        start = 0;
        *restarted = true;
    }
    glNamedBufferSubData(buffer_.get(), static_cast<GLintptr>(start),
                         static_cast<GLsizeiptr>(bytes), data);
    used_ = start + bytes;
    return static_cast<long long>(start);
}

Renderer* Renderer::Get() {
    static Renderer renderer;
    static bool ok = dx::gl::MakeCurrent() && renderer.Init();
    if (!ok || !dx::gl::MakeCurrent())
        return nullptr;
    return &renderer;
}

bool Renderer::Init() {
    program_ = dx::gl::MakeProgram(kVertexShader, kFragmentShader, nullptr);
    if (!program_)
        return false;
    const GLuint p = program_.get();
    uWorld_ = glGetUniformLocation(p, "world");
    uView_ = glGetUniformLocation(p, "view");
    uProjection_ = glGetUniformLocation(p, "projection");
    uClip_ = glGetUniformLocation(p, "clipMap");
    uDepth_ = glGetUniformLocation(p, "depthMap");
    uEmissive_ = glGetUniformLocation(p, "emissive");
    uAmbientMat_ = glGetUniformLocation(p, "ambientMaterial");
    uDiffuseMat_ = glGetUniformLocation(p, "diffuseMaterial");
    uAmbient_ = glGetUniformLocation(p, "ambientLight");
    uFlat_ = glGetUniformLocation(p, "flatShade");
    uLightCount_ = glGetUniformLocation(p, "lightCount");
    uLightType_ = glGetUniformLocation(p, "lightType");
    uLightColour_ = glGetUniformLocation(p, "lightColour");
    uLightPosition_ = glGetUniformLocation(p, "lightPosition");
    uLightDirection_ = glGetUniformLocation(p, "lightDirection");
    uLightAttenuation_ = glGetUniformLocation(p, "lightAttenuation");
    uLightSpot_ = glGetUniformLocation(p, "lightSpot");
    vao_ = dx::gl::MakeVertexArray();
    const GLuint v = vao_.get();
    glEnableVertexArrayAttrib(v, 0);
    glEnableVertexArrayAttrib(v, 1);
    glVertexArrayAttribFormat(v, 0, 3, GL_FLOAT, GL_FALSE, offsetof(D3DVERTEX, x));
    glVertexArrayAttribFormat(v, 1, 3, GL_FLOAT, GL_FALSE, offsetof(D3DVERTEX, nx));
    glVertexArrayAttribBinding(v, 0, 0);
    glVertexArrayAttribBinding(v, 1, 0);
    return glGetError() == GL_NO_ERROR;
}

void Renderer::NewScene() {
    vertexCache_.NewScene();
    indexCache_.NewScene();
}

long long Renderer::VertexBase(const D3DVERTEX* vertices, DWORD count, bool cache) {
    if (cache) {
        const long long cached = vertexCache_.Find(vertices, count);
        if (cached >= 0)
            return cached;
    }
    bool restarted = false;
    const long long offset =
        vertexStream_.Append(vertices, count * sizeof(D3DVERTEX), sizeof(D3DVERTEX), &restarted);
    if (restarted)
        vertexCache_.Clear();
    ++uploads_;
    const long long base = offset / static_cast<long long>(sizeof(D3DVERTEX));
    if (cache)
        vertexCache_.Store(vertices, count, base);
    return base;
}

long long Renderer::IndexOffset(const WORD* indices, DWORD count, bool cache) {
    if (cache) {
        const long long cached = indexCache_.Find(indices, count);
        if (cached >= 0)
            return cached;
    }
    bool restarted = false;
    const long long offset = indexStream_.Append(indices, count * sizeof(WORD), 4, &restarted);
    if (restarted)
        indexCache_.Clear();
    ++uploads_;
    if (cache)
        indexCache_.Store(indices, count, offset);
    return offset;
}

namespace {

GLenum CompareOf(DWORD f) {
    switch (f) {
        case D3DCMP_NEVER:
            return GL_NEVER;
        case D3DCMP_LESS:
            return GL_LESS;
        case D3DCMP_EQUAL:
            return GL_EQUAL;
        case D3DCMP_GREATER:
            return GL_GREATER;
        case D3DCMP_NOTEQUAL:
            return GL_NOTEQUAL;
        case D3DCMP_GREATEREQUAL:
            return GL_GEQUAL;
        case D3DCMP_ALWAYS:
            return GL_ALWAYS;
        default:
            return GL_LEQUAL;
    }
}

GLenum BlendOf(DWORD b, GLenum fallback) {
    switch (b) {
        case D3DBLEND_ZERO:
            return GL_ZERO;
        case D3DBLEND_ONE:
            return GL_ONE;
        case D3DBLEND_SRCCOLOR:
            return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR:
            return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA:
            return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
        default:
            return fallback;
    }
}

}  // namespace

void Renderer::ApplyState(const DrawParams& p) {
    const DWORD* rs = p.renderStates;
    if (rs[D3DRENDERSTATE_ZENABLE]) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(CompareOf(rs[D3DRENDERSTATE_ZFUNC]));
        glDepthMask(rs[D3DRENDERSTATE_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Front faces wind clockwise on the surface (see gl_context_gl.h); set again in case
    // another renderer on the context changed it.
    glFrontFace(GL_CW);
    switch (rs[D3DRENDERSTATE_CULLMODE]) {
        case D3DCULL_CW:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        case D3DCULL_CCW:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        default:
            glDisable(GL_CULL_FACE);
    }
    const DWORD fill = rs[D3DRENDERSTATE_FILLMODE];
    glPolygonMode(GL_FRONT_AND_BACK, fill == D3DFILL_POINT       ? GL_POINT
                                     : fill == D3DFILL_WIREFRAME ? GL_LINE
                                                                 : GL_FILL);
    if (rs[D3DRENDERSTATE_ALPHABLENDENABLE]) {
        glEnable(GL_BLEND);
        glBlendFunc(BlendOf(rs[D3DRENDERSTATE_SRCBLEND], GL_ONE),
                    BlendOf(rs[D3DRENDERSTATE_DESTBLEND], GL_ZERO));
    } else {
        glDisable(GL_BLEND);
    }
    glDisable(GL_SCISSOR_TEST);
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    const D3DVIEWPORT2& v = *p.viewport;
    glViewport(static_cast<GLint>(v.dwX), static_cast<GLint>(v.dwY),
               static_cast<GLsizei>(v.dwWidth), static_cast<GLsizei>(v.dwHeight));
}

void Renderer::SetUniforms(const DrawParams& p) {
    glUniformMatrix4fv(uWorld_, 1, GL_FALSE, &p.world->m[0][0]);
    glUniformMatrix4fv(uView_, 1, GL_FALSE, &p.view->m[0][0]);
    glUniformMatrix4fv(uProjection_, 1, GL_FALSE, &p.projection->m[0][0]);
    const D3DVIEWPORT2& v = *p.viewport;
    const float cw = v.dvClipWidth != 0 ? v.dvClipWidth : 2.0f;
    const float ch = v.dvClipHeight != 0 ? v.dvClipHeight : 2.0f;
    const float bottom = v.dvClipY - ch;
    glUniform4f(uClip_, 2.0f / cw, -2.0f * v.dvClipX / cw - 1.0f, 2.0f / ch,
                -2.0f * bottom / ch - 1.0f);
    const float dz = v.dvMaxZ - v.dvMinZ;
    if (dz > 0) {
        glUniform2f(uDepth_, 1.0f / dz, -v.dvMinZ / dz);
    } else {
        glUniform2f(uDepth_, 1.0f, 0.0f);
    }
    static const D3DMATERIAL kNone = [] {
        D3DMATERIAL m;
        m.diffuse = {1, 1, 1, 1};
        m.ambient = {1, 1, 1, 1};
        return m;
    }();
    const D3DMATERIAL& m = p.material ? *p.material : kNone;
    glUniform4f(uEmissive_, m.emissive.r, m.emissive.g, m.emissive.b, m.emissive.a);
    glUniform4f(uAmbientMat_, m.ambient.r, m.ambient.g, m.ambient.b, m.ambient.a);
    glUniform4f(uDiffuseMat_, m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a);
    glUniform3f(uAmbient_, ((p.ambient >> 16) & 0xFF) / 255.0f, ((p.ambient >> 8) & 0xFF) / 255.0f,
                (p.ambient & 0xFF) / 255.0f);
    glUniform1i(uFlat_, p.renderStates[D3DRENDERSTATE_SHADEMODE] == D3DSHADE_FLAT);

    GLint types[kMaxLights];
    GLfloat colour[kMaxLights][3], position[kMaxLights][3], direction[kMaxLights][3];
    GLfloat attenuation[kMaxLights][4], spot[kMaxLights][3];
    int n = 0;
    for (const dx::Ptr<Light>& light : *p.lights) {
        if (n == kMaxLights)
            break;
        const D3DLIGHT2& l = light->Data();
        if (!light->IsSet() || !(l.dwFlags & D3DLIGHT_ACTIVE))
            continue;
        types[n] = l.dltType;
        colour[n][0] = l.dcvColor.r, colour[n][1] = l.dcvColor.g, colour[n][2] = l.dcvColor.b;
        position[n][0] = l.dvPosition.x, position[n][1] = l.dvPosition.y,
        position[n][2] = l.dvPosition.z;
        direction[n][0] = l.dvDirection.x, direction[n][1] = l.dvDirection.y,
        direction[n][2] = l.dvDirection.z;
        attenuation[n][0] = l.dvAttenuation0, attenuation[n][1] = l.dvAttenuation1;
        attenuation[n][2] = l.dvAttenuation2,
        attenuation[n][3] = l.dvRange > 0 ? l.dvRange : 3.4e38f;
        spot[n][0] = std::cos(l.dvTheta / 2), spot[n][1] = std::cos(l.dvPhi / 2),
        spot[n][2] = l.dvFalloff;
        ++n;
    }
    glUniform1i(uLightCount_, n);
    if (n > 0) {
        glUniform1iv(uLightType_, n, types);
        glUniform3fv(uLightColour_, n, &colour[0][0]);
        glUniform3fv(uLightPosition_, n, &position[0][0]);
        glUniform3fv(uLightDirection_, n, &direction[0][0]);
        glUniform4fv(uLightAttenuation_, n, &attenuation[0][0]);
        glUniform3fv(uLightSpot_, n, &spot[0][0]);
    }
}

bool Renderer::Draw(const DrawParams& p, GLenum mode, const D3DVERTEX* vertices, DWORD vertexCount,
                    bool cacheVertices, const WORD* indices, DWORD indexCount, bool cacheIndices) {
    if (vertexCount == 0 || (indices != nullptr && indexCount == 0))
        return true;
    const long long base = VertexBase(vertices, vertexCount, cacheVertices);
    long long indexOffset = 0;
    if (indices != nullptr) {
        indexOffset = IndexOffset(indices, indexCount, cacheIndices);
        if (indexOffset < 0)
            return false;
    }
    glUseProgram(program_.get());
    glBindVertexArray(vao_.get());
    glVertexArrayVertexBuffer(vao_.get(), 0, vertexStream_.Name(), 0, sizeof(D3DVERTEX));
    ApplyState(p);
    SetUniforms(p);
    if (indices != nullptr) {
        glVertexArrayElementBuffer(vao_.get(), indexStream_.Name());
        glDrawElementsBaseVertex(
            mode, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>(static_cast<std::intptr_t>(indexOffset)),
            static_cast<GLint>(base));
    } else {
        glDrawArrays(mode, static_cast<GLint>(base), static_cast<GLsizei>(vertexCount));
    }
    ++draws_;
    return true;
}

}  // namespace d3d
