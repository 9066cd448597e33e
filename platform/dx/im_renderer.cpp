#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/dx/gl_uniforms.h"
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

bool StreamBuffer::Fits(size_t bytes, size_t alignment) const {
    const size_t start = (used_ + alignment - 1) / alignment * alignment;
    return buffer_ && start + bytes <= staging_.size();
}

void StreamBuffer::Grow(size_t bytes) {
    if (!buffer_)
        buffer_ = dx::gl::MakeBuffer();
    // A frame of the sky needs about 100 KB; start small and let the scene decide.
    size_t capacity = std::max<size_t>(staging_.size() * 2, 64 << 10);
    while (capacity < bytes) capacity *= 2;
    glNamedBufferData(buffer_.get(), static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    staging_.assign(capacity, 0);
    used_ = uploaded_ = 0;
}

long long StreamBuffer::Append(const void* data, size_t bytes, size_t alignment) {
    const size_t start = (used_ + alignment - 1) / alignment * alignment;
    std::memcpy(staging_.data() + start, data, bytes);
    used_ = start + bytes;
    return static_cast<long long>(start);
}

void StreamBuffer::Upload() {
    if (used_ <= uploaded_)
        return;
    glNamedBufferSubData(buffer_.get(), static_cast<GLintptr>(uploaded_),
                         static_cast<GLsizeiptr>(used_ - uploaded_), staging_.data() + uploaded_);
    uploaded_ = used_;
}

Renderer* Renderer::Get() {
    static Renderer renderer;
    static bool ok = dx::gl::MakeCurrent() && renderer.Init();
    // The renderer's own batch may wait: its next draw may join it.
    if (!ok || !dx::gl::MakeCurrentFor(&renderer))
        return nullptr;
    return &renderer;
}

bool Renderer::Init() {
    // The program of Gouraud-shaded draws without lights; the others are made when first drawn.
    if (!ProgramFor(DrawState::Uniforms{}))
        return false;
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
    Flush();
    vertexCache_.NewScene();
    indexCache_.NewScene();
    vertexStream_.Rewind();
    indexStream_.Rewind();
    segmentStream_.Rewind();
}

void Renderer::MakeRoom(StreamBuffer& stream, UploadCache* cache, size_t bytes, size_t alignment) {
    if (stream.Fits(bytes, alignment))
        return;
    Flush();
    stream.Grow(bytes);
    if (cache != nullptr)
        cache->Clear();
}

long long Renderer::VertexBase(const D3DVERTEX* vertices, DWORD count, bool cache) {
    if (cache) {
        const long long cached = vertexCache_.Find(vertices, count);
        if (cached >= 0)
            return cached;
    }
    const size_t bytes = count * sizeof(D3DVERTEX);
    MakeRoom(vertexStream_, &vertexCache_, bytes, sizeof(D3DVERTEX));
    const long long offset = vertexStream_.Append(vertices, bytes, sizeof(D3DVERTEX));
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
    const size_t bytes = count * sizeof(WORD);
    MakeRoom(indexStream_, &indexCache_, bytes, 4);
    const long long offset = indexStream_.Append(indices, bytes, 4);
    ++uploads_;
    if (cache)
        indexCache_.Store(indices, count, offset);
    return offset;
}

long long Renderer::SegmentOffset(GLenum mode, long long base, const WORD* indices, DWORD count,
                                  DWORD* segments) {
    const DWORD n = mode == GL_LINE_STRIP ? (count > 0 ? count - 1 : 0) : count / 2;
    *segments = n;
    if (n == 0)
        return 0;
    const DWORD step = mode == GL_LINE_STRIP ? 1 : 2;
    ends_.resize(2 * size_t{n});
    const auto at = [&](DWORD k) {
        return static_cast<GLuint>(base + (indices != nullptr ? indices[k] : k));
    };
    for (DWORD i = 0; i < n; ++i) {
        ends_[2 * i] = at(i * step);
        ends_[2 * i + 1] = at(i * step + 1);
    }
    const size_t bytes = ends_.size() * sizeof(GLuint);
    MakeRoom(segmentStream_, nullptr, bytes, sizeof(GLuint));
    return segmentStream_.Append(ends_.data(), bytes, sizeof(GLuint));
}

namespace {

// A batch of at least this many line segments keeps llvmpipe's drawing thread setting it
// up for longer than a scene of its own costs the rasterisers, so draws that a renderer
// left with the driver go to them first (the sphere's 2,344 constellation boundary
// segments do; its 888-segment grid does better in the celestial sphere's scene).
constexpr GLsizei kSegmentsWorthAHandOver = 2000;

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

static_assert(kMaxLights == 8, "DrawState holds eight lights");

void Renderer::Capture(const DrawParams& p, GLenum mode, bool indexed, DrawState* out) {
    // Whole-struct comparisons must not see stale padding or unused lights.
    std::memset(static_cast<void*>(out), 0, sizeof *out);
    DrawState::Uniforms& u = out->uniforms;
    u.world = *p.world;
    u.view = *p.view;
    u.projection = *p.projection;
    const D3DVIEWPORT2& v = *p.viewport;
    const float cw = v.dvClipWidth != 0 ? v.dvClipWidth : 2.0f;
    const float ch = v.dvClipHeight != 0 ? v.dvClipHeight : 2.0f;
    const float bottom = v.dvClipY - ch;
    u.clip[0] = 2.0f / cw, u.clip[1] = -2.0f * v.dvClipX / cw - 1.0f;
    u.clip[2] = 2.0f / ch, u.clip[3] = -2.0f * bottom / ch - 1.0f;
    const float dz = v.dvMaxZ - v.dvMinZ;
    u.depth[0] = dz > 0 ? 1.0f / dz : 1.0f;
    u.depth[1] = dz > 0 ? -v.dvMinZ / dz : 0.0f;
    static const D3DMATERIAL kNone = [] {
        D3DMATERIAL m;
        m.diffuse = {1, 1, 1, 1};
        m.ambient = {1, 1, 1, 1};
        return m;
    }();
    const D3DMATERIAL& m = p.material ? *p.material : kNone;
    const auto put4 = [](GLfloat* to, const D3DCOLORVALUE& c) {
        to[0] = c.r, to[1] = c.g, to[2] = c.b, to[3] = c.a;
    };
    put4(u.emissive, m.emissive);
    put4(u.ambientMaterial, m.ambient);
    put4(u.diffuseMaterial, m.diffuse);
    u.ambientLight[0] = ((p.ambient >> 16) & 0xFF) / 255.0f;
    u.ambientLight[1] = ((p.ambient >> 8) & 0xFF) / 255.0f;
    u.ambientLight[2] = (p.ambient & 0xFF) / 255.0f;
    const DWORD* rs = p.renderStates;
    u.flat = rs[D3DRENDERSTATE_SHADEMODE] == D3DSHADE_FLAT;
    int n = 0;
    for (const dx::Ptr<Light>& light : *p.lights) {
        if (n == kMaxLights)
            break;
        const D3DLIGHT2& l = light->Data();
        if (!light->IsSet() || !(l.dwFlags & D3DLIGHT_ACTIVE))
            continue;
        u.lightType[n] = l.dltType;
        u.lightColour[n][0] = l.dcvColor.r, u.lightColour[n][1] = l.dcvColor.g;
        u.lightColour[n][2] = l.dcvColor.b;
        u.lightPosition[n][0] = l.dvPosition.x, u.lightPosition[n][1] = l.dvPosition.y;
        u.lightPosition[n][2] = l.dvPosition.z;
        u.lightDirection[n][0] = l.dvDirection.x, u.lightDirection[n][1] = l.dvDirection.y;
        u.lightDirection[n][2] = l.dvDirection.z;
        u.lightAttenuation[n][0] = l.dvAttenuation0, u.lightAttenuation[n][1] = l.dvAttenuation1;
        u.lightAttenuation[n][2] = l.dvAttenuation2;
        u.lightAttenuation[n][3] = l.dvRange > 0 ? l.dvRange : 3.4e38f;
        if (l.dltType == D3DLIGHT_SPOT) {
            u.lightSpot[n][0] = std::cos(l.dvTheta / 2), u.lightSpot[n][1] = std::cos(l.dvPhi / 2);
            u.lightSpot[n][2] = l.dvFalloff;
        }
        ++n;
    }
    u.lightCount = n;

    out->viewport[0] = static_cast<GLint>(v.dwX), out->viewport[1] = static_cast<GLint>(v.dwY);
    out->viewport[2] = static_cast<GLint>(v.dwWidth);
    out->viewport[3] = static_cast<GLint>(v.dwHeight);
    if (rs[D3DRENDERSTATE_ZENABLE]) {
        out->depthFunc = CompareOf(rs[D3DRENDERSTATE_ZFUNC]);
        out->depthWrite = rs[D3DRENDERSTATE_ZWRITEENABLE] ? GL_TRUE : GL_FALSE;
    }
    switch (rs[D3DRENDERSTATE_CULLMODE]) {
        case D3DCULL_CW:
            out->cullFace = GL_FRONT;
            break;
        case D3DCULL_CCW:
            out->cullFace = GL_BACK;
            break;
        default:
            break;
    }
    const DWORD fill = rs[D3DRENDERSTATE_FILLMODE];
    out->polygonMode = fill == D3DFILL_POINT       ? GL_POINT
                       : fill == D3DFILL_WIREFRAME ? GL_LINE
                                                   : GL_FILL;
    if (rs[D3DRENDERSTATE_ALPHABLENDENABLE]) {
        out->blendSrc = BlendOf(rs[D3DRENDERSTATE_SRCBLEND], GL_ONE);
        out->blendDst = BlendOf(rs[D3DRENDERSTATE_DESTBLEND], GL_ZERO);
    }
    out->framebuffer = p.framebuffer;
    // Every kind of line goes to GL as separate segments (see Draw).
    const bool line = mode == GL_LINE_STRIP || mode == GL_LINES;
    out->mode = line ? GL_LINES : mode;
    out->indexed = indexed && !line ? GL_TRUE : GL_FALSE;
}

void Renderer::ApplyState(const DrawState& s) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.framebuffer);
    if (s.depthFunc != 0) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(s.depthFunc);
        glDepthMask(s.depthWrite);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Front faces wind clockwise on the surface (see gl_context_gl.h); set again in case
    // another renderer on the context changed it.
    glFrontFace(GL_CW);
    if (s.cullFace != 0) {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cullFace);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glPolygonMode(GL_FRONT_AND_BACK, s.polygonMode);
    if (s.blendSrc != 0) {
        glEnable(GL_BLEND);
        glBlendFunc(s.blendSrc, s.blendDst);
    } else {
        glDisable(GL_BLEND);
    }
    glDisable(GL_SCISSOR_TEST);
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
}

std::uint64_t Renderer::ProgramKey(const DrawState::Uniforms& u) {
    std::uint64_t key = static_cast<std::uint64_t>(u.lightCount);
    for (int i = 0; i < u.lightCount; ++i)
        key |= static_cast<std::uint64_t>(u.lightType[i] & 0xF) << (4 + 4 * i);
    if (u.flat)
        key |= std::uint64_t{1} << (4 + 4 * kMaxLights);
    return key;
}

Renderer::Program* Renderer::ProgramFor(const DrawState::Uniforms& u) {
    const std::uint64_t key = ProgramKey(u);
    // One that did not build stays in the list empty: it is not built again at every draw.
    for (const auto& p : programs_)
        if (p->key == key)
            return p->program ? p.get() : nullptr;
    auto made = std::make_unique<Program>();
    Program& m = *made;
    m.key = key;
    const bool flat = u.flat != 0;
    std::string log;
    m.program = dx::gl::MakeProgram(VertexShaderSource(u.lightType, u.lightCount, flat).c_str(),
                                    FragmentShaderSource(flat).c_str(), &log);
    if (!m.program) {
        dx::gl::ReportProgramFailure("the immediate-mode draws of a set of lights", log);
        programs_.push_back(std::move(made));
        return nullptr;
    }
    const GLuint p = m.program.get();
    m.uWorld = glGetUniformLocation(p, "world");
    m.uView = glGetUniformLocation(p, "view");
    m.uProjection = glGetUniformLocation(p, "projection");
    m.uClip = glGetUniformLocation(p, "clipMap");
    m.uDepth = glGetUniformLocation(p, "depthMap");
    m.uEmissive = glGetUniformLocation(p, "emissive");
    m.uAmbientMat = glGetUniformLocation(p, "ambientMaterial");
    m.uDiffuseMat = glGetUniformLocation(p, "diffuseMaterial");
    m.uAmbient = glGetUniformLocation(p, "ambientLight");
    static const char* const kLightArrays[5] = {"lightColour", "lightPosition", "lightDirection",
                                                "lightAttenuation", "lightSpot"};
    dx::gl::LocateArrayUniforms(p, kLightArrays, m.uLight);
    programs_.push_back(std::move(made));
    return programs_.back().get();
}

void Renderer::SetUniforms(Program& m, const DrawState::Uniforms& u) {
    if (m.hasUniforms && std::memcmp(&u, &m.uploaded, sizeof u) == 0)
        return;
    glUniformMatrix4fv(m.uWorld, 1, GL_FALSE, &u.world.m[0][0]);
    glUniformMatrix4fv(m.uView, 1, GL_FALSE, &u.view.m[0][0]);
    glUniformMatrix4fv(m.uProjection, 1, GL_FALSE, &u.projection.m[0][0]);
    glUniform4fv(m.uClip, 1, u.clip);
    glUniform2fv(m.uDepth, 1, u.depth);
    glUniform4fv(m.uEmissive, 1, u.emissive);
    glUniform4fv(m.uAmbientMat, 1, u.ambientMaterial);
    glUniform4fv(m.uDiffuseMat, 1, u.diffuseMaterial);
    glUniform3fv(m.uAmbient, 1, u.ambientLight);
    for (int i = 0; i < u.lightCount; ++i) {
        glUniform3fv(m.uLight[m.kColour][i], 1, u.lightColour[i]);
        glUniform3fv(m.uLight[m.kPosition][i], 1, u.lightPosition[i]);
        glUniform3fv(m.uLight[m.kDirection][i], 1, u.lightDirection[i]);
        glUniform4fv(m.uLight[m.kAttenuation][i], 1, u.lightAttenuation[i]);
        glUniform3fv(m.uLight[m.kSpot][i], 1, u.lightSpot[i]);
    }
    m.uploaded = u;
    m.hasUniforms = true;
}

bool Renderer::Draw(const DrawParams& p, GLenum mode, const D3DVERTEX* vertices, DWORD vertexCount,
                    bool cacheVertices, const WORD* indices, DWORD indexCount, bool cacheIndices) {
    if (vertexCount == 0 || (indices != nullptr && indexCount == 0))
        return true;
    Capture(p, mode, indices != nullptr, &next_);
    if (!counts_.empty() && std::memcmp(&next_, &pending_, sizeof next_) != 0)
        Flush();
    const long long base = VertexBase(vertices, vertexCount, cacheVertices);
    if (next_.mode == GL_LINES) {
        // llvmpipe's draw module sets up every draw of a multi-draw on its own (a run of
        // the vertex program, an upload of its output, a validation of the set-up) and
        // rasterises a strip as separate segments anyway: the batch's segments, listed
        // as pairs of vertex numbers, go as one draw and give the same pixels.
        DWORD segments = 0;
        const long long offset = SegmentOffset(
            mode, base, indices, indices != nullptr ? indexCount : vertexCount, &segments);
        if (segments == 0)
            return true;
        if (counts_.empty()) {
            pending_ = next_;
            dx::gl::Defer(this);
        }
        counts_.push_back(static_cast<GLsizei>(2 * segments));
        offsets_.push_back(reinterpret_cast<const void*>(static_cast<std::intptr_t>(offset)));
        return true;
    }
    long long indexOffset = 0;
    if (indices != nullptr)
        indexOffset = IndexOffset(indices, indexCount, cacheIndices);
    if (counts_.empty()) {
        pending_ = next_;
        dx::gl::Defer(this);
    }
    if (indices != nullptr) {
        counts_.push_back(static_cast<GLsizei>(indexCount));
        offsets_.push_back(reinterpret_cast<const void*>(static_cast<std::intptr_t>(indexOffset)));
        firsts_.push_back(static_cast<GLint>(base));
    } else {
        counts_.push_back(static_cast<GLsizei>(vertexCount));
        firsts_.push_back(static_cast<GLint>(base));
    }
    return true;
}

void Renderer::Flush() {
    dx::gl::Withdraw(this);
    if (counts_.empty())
        return;
    vertexStream_.Upload();
    indexStream_.Upload();
    segmentStream_.Upload();
    Program* program = ProgramFor(pending_.uniforms);
    if (program == nullptr) {
        counts_.clear();
        firsts_.clear();
        offsets_.clear();
        return;
    }
    glUseProgram(program->program.get());
    glBindVertexArray(vao_.get());
    glVertexArrayVertexBuffer(vao_.get(), 0, vertexStream_.Name(), 0, sizeof(D3DVERTEX));
    ApplyState(pending_);
    SetUniforms(*program, pending_.uniforms);
    const auto n = static_cast<GLsizei>(counts_.size());
    if (pending_.mode == GL_LINES) {
        // The batch's segments lie one after the other in their stream.
        GLsizei ends = 0;
        for (GLsizei c : counts_) ends += c;
        if (ends / 2 >= kSegmentsWorthAHandOver)
            dx::gl::HandOverLeftOver();
        glVertexArrayElementBuffer(vao_.get(), segmentStream_.Name());
        glDrawElements(GL_LINES, ends, GL_UNSIGNED_INT, offsets_.front());
    } else if (pending_.indexed) {
        glVertexArrayElementBuffer(vao_.get(), indexStream_.Name());
        glMultiDrawElementsBaseVertex(pending_.mode, counts_.data(), GL_UNSIGNED_SHORT,
                                      offsets_.data(), n, firsts_.data());
    } else {
        glMultiDrawArrays(pending_.mode, firsts_.data(), counts_.data(), n);
    }
    ++draws_;
    counts_.clear();
    firsts_.clear();
    offsets_.clear();
}

}  // namespace d3d
