// The GL renderer of Retained Mode: collects what a scene shows (meshes, decals, lights),
// uploads what changed, and draws opaque meshes, then decals batched by texture, then
// translucent meshes from far to near with depth test on and depth write off. Decals whose
// texels are all opaque or fully transparent (colour-keyed labels and star dots) are drawn
// as cut-outs that write depth, so the nearer of two overlapping ones shows whichever
// batch comes first; only decals with partly transparent texels blend without depth.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dx/gl_context_gl.h"
#include "platform/dx/gl_uniforms.h"
#include "platform/dx/rm/decal_extent.h"
#include "platform/dx/rm/face_culling.h"
#include "platform/dx/rm/light.h"
#include "platform/dx/rm/mesh_builder.h"
#include "platform/dx/rm/renderer.h"
#include "platform/dx/rm/shaders_gl.h"
#include "platform/dx/rm/texture_gl.h"

namespace rm::detail {
namespace {

namespace gl = dx::gl;

struct GroupGpu {
    // A small group's whole vertices and corners (large groups draw from their runs).
    gl::VertexArray vao;
    gl::Buffer vbo, ibo;
    std::uint64_t version = 0;
    GLsizei count = 0;
    GLenum indexType = GL_UNSIGNED_INT;
    D3DVECTOR centre{};
    // Large groups draw only the triangles GL may draw (facing the viewer and, filled,
    // holding a pixel centre), written when the group's way to the screen changes: in
    // runs of up to kRunCorners corners, each with the vertices it uses once apiece (in
    // runVbo) and its corners counted from the first of them (in facingIbo, 16 bits).
    // GL then shades a run's vertices in one sweep, none that the run does not use,
    // instead of looking every corner up in a small vertex cache.
    struct Run {
        GLsizei first, count;  // corners in facingIbo
        GLint base;            // its first vertex in runVbo
        GLuint last;           // its greatest corner
    };
    gl::VertexArray runVao;  // reads runVbo and facingIbo
    gl::Buffer facingIbo, runVbo;
    GLsizeiptr runVboBytes = 0;
    std::vector<Run> runs;
    TriangleSpans spans;  // of the group's triangles, tried before each of them
    Matrix toClip;
    float pixels[2] = {0, 0};  // the viewport's size, the height negative when not filled
    GLsizei facingCount = -1;  // -1: nothing in facingIbo yet
};

// Small groups (markers, rods' caps) cost GL little; culling them would cost more.
constexpr std::size_t kCullFromTriangles = 64;
// Corners of one run of drawn triangles (a multiple of 3). llvmpipe shades a draw's
// vertices in one sweep when they are no more than its corners and those no more than
// what its vertex stage takes at once (4096); longer runs cost a draw call more each.
constexpr std::size_t kRunCorners = 3 * 1364;
constexpr std::size_t kQuadsADraw = kRunCorners / 6;  // decals' quads

struct TextureGpu {
    gl::Texture texture;
    std::uint64_t version = 0;
    BOOL keyed = FALSE;
    D3DCOLOR key = 0;
    bool cutout = true;  // every texel (after keying) has alpha 0 or 255
    TexelBox shown;      // the texels a decal of it can show, after keying
};

struct MeshItem {
    const MeshGroup* group;
    GroupGpu* gpu;
    Matrix world;
    D3DCOLOR color;
    float depth;
    std::size_t order;  // submission order: ties in depth draw the same way every frame
};

struct DecalItem {
    Texture* texture;
    const TextureGpu* gpu;
    D3DVECTOR view;         // the frame's origin in camera space
    bool cutout;            // drawn with depth write, its transparent texels discarded
    std::size_t shown = 0;  // where the scene first shows its texture
};

struct DecalVertex {
    float clip[4];
    float uv[2];
    float slot;  // the texture unit of its batch that holds its bitmap
};

// Decals of up to kDecalSlots bitmaps go to GL in one draw, each bitmap on a unit of its
// own: a label is a bitmap of its own, and a draw for each cost more than its pixels.
struct DecalBatch {
    std::size_t first = 0, quads = 0;
    bool cutout = true;
    GLsizei bitmaps = 0;
    GLuint textures[kDecalSlots] = {}, samplers[kDecalSlots] = {};
};

struct LightItem {
    float pos[4], dir[4], color[4], att[4], cone[2];
};

class Renderer {
    // A mesh program for one look: flat or Gouraud, textured or not, and the frame's lights.
    struct MeshProgram {
        bool flat = false, textured = false;
        std::uint64_t lights = 0;  // the lightKey_ of the frames it is written for
        gl::Program program;
        GLint world = -1, viewProj = -1, worldInverse = -1, color = -1, ambient = -1;
        // Each light's own places (gl::ArrayUniformLocation).
        enum { kPos, kDir, kColor, kAtt, kCone };
        GLint light[5][kMaxLights];
        // What its per-draw uniforms hold, so a draw with the same sends nothing.
        Matrix world_;
        D3DCOLOR color_ = 0;
        bool drawn = false;
    };

  public:
    static Renderer* Get() {
        static Renderer* renderer = nullptr;
        static bool tried = false;
        if (!tried) {
            tried = true;
            if (gl::MakeCurrent()) {
                auto* r = new Renderer();
                if (r->Init())
                    renderer = r;
                else
                    delete r;
            }
        }
        if (renderer && !gl::MakeCurrent())
            return nullptr;
        return renderer;
    }

    // Whether the last Render gave its first pass to the rasterisers already; asked once.
    bool TakeHandedOver() { return std::exchange(handedOver_, false); }

    HRESULT Clear(Device& device, const Viewport& vp, D3DCOLOR background) {
        GLuint fbo = device.Target()->BeginDraw();
        if (!fbo)
            return device.Target()->DrawError();
        BindViewport(fbo, device, vp);
        glClearColor(RGBA_GETRED(background) / 255.0f, RGBA_GETGREEN(background) / 255.0f,
                     RGBA_GETBLUE(background) / 255.0f, 1.0f);
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        // Alpha is cleared to 1 with the rest: a masked clear would cost a pass more.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        glDisable(GL_SCISSOR_TEST);
        device.Target()->EndDraw();
        return D3DRM_OK;
    }

    HRESULT Render(Device& device, const Viewport& vp, Frame* root) {
        handedOver_ = false;
        RenderStats& stats = device.MutableStats();
        stats = {};
        stats_ = &stats;
        opaque_.clear();
        translucent_.clear();
        decals_.clear();
        lights_.clear();
        ambient_[0] = ambient_[1] = ambient_[2] = 0;
        view_ = vp.ViewMatrix();
        projection_ = vp.ProjectionMatrix();
        viewProj_ = view_ * projection_;
        Collect(root, root->World());

        GLuint fbo = device.Target()->BeginDraw();
        if (!fbo)
            return device.Target()->DrawError();
        BindViewport(fbo, device, vp);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        const DWORD q = device.GetQuality();
        filled_ = (q & D3DRMFILL_MASK) != D3DRMFILL_WIREFRAME;
        glPolygonMode(GL_FRONT_AND_BACK, filled_ ? GL_FILL : GL_LINE);
        viewportSize_[0] = static_cast<float>(vp.GetWidth());
        viewportSize_[1] = static_cast<float>(vp.GetHeight());
        const bool lit = (q & D3DRMLIGHT_MASK) == D3DRMLIGHT_ON;
        flat_ = (q & D3DRMSHADE_MASK) == D3DRMSHADE_FLAT;

        current_ = 0;
        lit_ = lit;
        FrameLights();
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        for (const MeshItem& m : opaque_) DrawMesh(m);

        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawDecals(vp);
        // Setting up the translucent meshes (the celestial sphere) takes the longest: what
        // is drawn so far can be rasterised meanwhile.
        handedOver_ = !translucent_.empty() && dx::gl::HandOverEarly();
        glDepthMask(GL_FALSE);
        current_ = 0;
        // Far to near; the sphere and the circles share a centre, and equal depths keep
        // the order they were met in, so a scene blends the same way in every frame.
        std::sort(translucent_.begin(), translucent_.end(),
                  [](const MeshItem& a, const MeshItem& b) {
                      return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
                  });
        for (const MeshItem& m : translucent_) DrawMesh(m);

        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glBindVertexArray(0);
        glUseProgram(0);
        device.Target()->EndDraw();
        stats_ = nullptr;
        return D3DRM_OK;
    }

  private:
    bool Init() {
        // Mesh programs are made when a frame first shows their look (the driver's start
        // may have made the first frame's ahead: rm::PrepareDriver). Decals that blend are
        // rare: their program is made when a frame first needs it.
        if (!MakeDecalProgram(true))
            return false;

        glCreateSamplers(1, &mapSampler_);
        glSamplerParameteri(mapSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(mapSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(mapSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(mapSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glCreateSamplers(1, &decalSampler_);
        glSamplerParameteri(decalSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(decalSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(decalSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(decalSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glCreateSamplers(1, &pixelSampler_);
        glSamplerParameteri(pixelSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(pixelSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(pixelSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(pixelSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

        decalVao_ = gl::MakeVertexArray();
        decalVbo_ = gl::MakeBuffer();
        decalIbo_ = gl::MakeBuffer();
        GLuint vao = decalVao_.get();
        glVertexArrayVertexBuffer(vao, 0, decalVbo_.get(), 0, sizeof(DecalVertex));
        glVertexArrayElementBuffer(vao, decalIbo_.get());
        MakeQuadIndices();
        glEnableVertexArrayAttrib(vao, 0);
        glVertexArrayAttribFormat(vao, 0, 4, GL_FLOAT, GL_FALSE, offsetof(DecalVertex, clip));
        glVertexArrayAttribBinding(vao, 0, 0);
        glEnableVertexArrayAttrib(vao, 1);
        glVertexArrayAttribFormat(vao, 1, 2, GL_FLOAT, GL_FALSE, offsetof(DecalVertex, uv));
        glVertexArrayAttribBinding(vao, 1, 0);
        glEnableVertexArrayAttrib(vao, 2);
        glVertexArrayAttribFormat(vao, 2, 1, GL_FLOAT, GL_FALSE, offsetof(DecalVertex, slot));
        glVertexArrayAttribBinding(vao, 2, 0);
        return true;
    }

    bool MakeDecalProgram(bool cutout) {
        gl::Program& p = cutout ? cutoutProgram_ : blendProgram_;
        std::string log;
        p = gl::MakeProgram(kDecalVertexShader,
                            cutout ? kDecalCutoutFragmentShader : kDecalBlendFragmentShader, &log);
        if (!p)
            return false;
        GLint units[kDecalSlots];
        for (GLint i = 0; i < kDecalSlots; ++i) units[i] = i;
        glProgramUniform1iv(p.get(), glGetUniformLocation(p.get(), "uTextures"), kDecalSlots,
                            units);
        return true;
    }

    // The program of a look, kept empty when it does not build.
    MeshProgram* MakeMeshProgram(bool flat, bool textured) {
        auto made = std::make_unique<MeshProgram>();
        MeshProgram& m = *made;
        m.flat = flat;
        m.textured = textured;
        m.lights = lightKey_;
        int types[kMaxLights];
        const int n = lit_ ? static_cast<int>(lights_.size()) : 0;
        for (int i = 0; i < n; ++i)
            types[i] = static_cast<int>(lights_[static_cast<std::size_t>(i)].pos[3]);
        const std::string vertex = MeshVertexSource(flat, MeshLightCode(lit_, types, n));
        const std::string fragment = MeshFragmentSource(flat, textured);
        std::string log;
        m.program = gl::MakeProgram(vertex.c_str(), fragment.c_str(), &log);
        if (!m.program) {
            // Kept empty, so that it is not built again at every draw of this look.
            gl::ReportProgramFailure("the meshes of a look and set of lights", log);
            meshPrograms_.push_back(std::move(made));
            return meshPrograms_.back().get();
        }
        GLuint p = m.program.get();
        m.world = glGetUniformLocation(p, "uWorld");
        m.viewProj = glGetUniformLocation(p, "uViewProj");
        m.worldInverse = glGetUniformLocation(p, "uWorldInverse");
        m.color = glGetUniformLocation(p, "uColor");
        m.ambient = glGetUniformLocation(p, "uAmbient");
        static const char* const kLightArrays[5] = {"uLightPos", "uLightDir", "uLightColor",
                                                    "uLightAtt", "uLightCone"};
        gl::LocateArrayUniforms(p, kLightArrays, m.light);
        glProgramUniform1i(p, glGetUniformLocation(p, "uTexture"), 0);
        meshPrograms_.push_back(std::move(made));
        return meshPrograms_.back().get();
    }

    // The program of this frame's look for textured or untextured faces, its frame
    // uniforms sent when the frame first uses it; null when it does not build.
    MeshProgram* FrameProgram(bool textured) {
        MeshProgram*& m = frameProgram_[textured ? 1 : 0];
        if (!m) {
            for (const auto& p : meshPrograms_)
                if (p->flat == flat_ && p->textured == textured && p->lights == lightKey_)
                    m = p.get();
            if (!m)
                m = MakeMeshProgram(flat_, textured);
            if (m->program)
                SetFrameUniforms(*m);
        }
        return m->program ? m : nullptr;
    }

    void BindViewport(GLuint fbo, Device& device, const Viewport& vp) {
        (void)device;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        const auto x = static_cast<GLint>(vp.GetX()), y = static_cast<GLint>(vp.GetY());
        const auto w = static_cast<GLsizei>(vp.GetWidth()),
                   h = static_cast<GLsizei>(vp.GetHeight());
        // Rows count from the top of the surface under the context's clip control.
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
    }

    GroupGpu* Upload(const MeshGroup& g) {
        auto* gpu = static_cast<GroupGpu*>(g.gpu.get());
        if (!gpu) {
            auto fresh = std::make_shared<GroupGpu>();
            gpu = fresh.get();
            g.gpu = fresh;
        }
        if (gpu->version != g.version) {
            gpu->version = g.version;
            gpu->count = static_cast<GLsizei>(g.indices.size());
            gpu->facingCount = -1;
            if (g.indices.size() >= 3 * kCullFromTriangles)
                UploadCulled(g, *gpu);
            else
                UploadWhole(g, *gpu);
            D3DVECTOR lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
            for (const auto& v : g.vertices) {
                lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
                      std::min(lo.z, v.position.z)};
                hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
                      std::max(hi.z, v.position.z)};
            }
            gpu->centre = g.vertices.empty() ? D3DVECTOR{} : (lo + hi) * 0.5f;
        }
        return gpu;
    }

    // A small group is drawn whole, from its own buffers.
    void UploadWhole(const MeshGroup& g, GroupGpu& gpu) {
        gpu.facingIbo = {};
        gpu.runVbo = {};
        gpu.runVao = {};
        gpu.runVboBytes = 0;
        gpu.runs = {};
        gpu.spans = {};
        if (!gpu.vao) {
            gpu.vao = gl::MakeVertexArray();
            gpu.vbo = gl::MakeBuffer();
            gpu.ibo = gl::MakeBuffer();
            ReadMeshVertices(gpu.vao.get(), gpu.vbo.get(), gpu.ibo.get());
        }
        glNamedBufferData(gpu.vbo.get(),
                          static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshVertex)),
                          g.vertices.data(), GL_STATIC_DRAW);
        // 16-bit indices where they fit: half the index traffic for the rasteriser.
        if (g.vertices.size() <= 65536) {
            std::vector<std::uint16_t> narrow(g.indices.begin(), g.indices.end());
            glNamedBufferData(gpu.ibo.get(),
                              static_cast<GLsizeiptr>(narrow.size() * sizeof(std::uint16_t)),
                              narrow.data(), GL_STATIC_DRAW);
            gpu.indexType = GL_UNSIGNED_SHORT;
        } else {
            glNamedBufferData(gpu.ibo.get(),
                              static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                              g.indices.data(), GL_STATIC_DRAW);
            gpu.indexType = GL_UNSIGNED_INT;
        }
        stats_->uploads += 2;
    }

    // A large group is drawn only from the runs CullAgain writes from the group itself, so
    // GL keeps no whole copy of it.
    void UploadCulled(const MeshGroup& g, GroupGpu& gpu) {
        gpu.vao = {};
        gpu.vbo = {};
        gpu.ibo = {};
        if (!gpu.facingIbo) {
            gpu.facingIbo = gl::MakeBuffer();
            gpu.runVbo = gl::MakeBuffer();
            gpu.runVao = gl::MakeVertexArray();
            ReadMeshVertices(gpu.runVao.get(), gpu.runVbo.get(), gpu.facingIbo.get());
        }
        // A corner more than can be drawn: llvmpipe takes its one-sweep way only for
        // corners that end before the buffer does.
        glNamedBufferData(gpu.facingIbo.get(), static_cast<GLsizeiptr>((g.indices.size() + 1) * 2),
                          nullptr, GL_DYNAMIC_DRAW);
        gpu.runs.reserve(g.indices.size() / kRunCorners + 1);
        SpanTriangles(g.indices, gpu.spans);
        // What a cull of this group needs, so that drawing allocates nothing; the runs'
        // vertices, seldom more than half the corners, grow when first needed.
        auto reserve = [](auto& v, std::size_t n) { v.reserve(std::max(v.capacity(), n)); };
        reserve(drawn_, g.indices.size());
        reserve(runCorners_, g.indices.size());
        if (seen_.size() < g.vertices.size())
            seen_.resize(g.vertices.size());
        reserve(places_.x, g.vertices.size());
        reserve(places_.y, g.vertices.size());
        reserve(places_.placed, g.vertices.size());
        reserve(places_.beyond, g.vertices.size());
    }

    // A mesh vertex array: positions, normals and texture places from vbo, corners from ibo.
    static void ReadMeshVertices(GLuint vao, GLuint vbo, GLuint ibo) {
        glVertexArrayVertexBuffer(vao, 0, vbo, 0, sizeof(MeshVertex));
        glVertexArrayElementBuffer(vao, ibo);
        const GLuint offsets[3] = {offsetof(MeshVertex, position), offsetof(MeshVertex, normal),
                                   offsetof(MeshVertex, u)};
        const GLint sizes[3] = {3, 3, 2};
        for (GLuint a = 0; a < 3; ++a) {
            glEnableVertexArrayAttrib(vao, a);
            glVertexArrayAttribFormat(vao, a, sizes[a], GL_FLOAT, GL_FALSE, offsets[a]);
            glVertexArrayAttribBinding(vao, a, 0);
        }
    }

    GLuint Upload(const Texture& t) { return UploadTexture(t).texture.get(); }

    const TextureGpu& UploadTexture(const Texture& t) {
        auto* gpu = static_cast<TextureGpu*>(t.gpu.get());
        if (!gpu) {
            auto fresh = std::make_shared<TextureGpu>();
            gpu = fresh.get();
            t.gpu = fresh;
        }
        const BOOL keyed = t.GetDecalTransparency();
        const D3DCOLOR key = t.GetDecalTransparentColor() & 0xFFFFFF;
        if (gpu->version != t.Version() || gpu->keyed != keyed || (keyed && gpu->key != key) ||
            !gpu->texture) {
            gpu->version = t.Version();
            gpu->keyed = keyed;
            gpu->key = key;
            // An unkeyed texture goes up straight from its own texels; a keyed one needs a
            // copy with the key made transparent, dropped once GL has it, so that no second
            // image of a large map stays behind on the CPU.
            std::vector<std::uint32_t> keyedCopy;
            const std::uint32_t* texels = t.Pixels();
            if (texels != nullptr && keyed) {
                const std::size_t n =
                    static_cast<std::size_t>(t.Width()) * static_cast<std::size_t>(t.Height());
                keyedCopy.assign(t.Pixels(), t.Pixels() + n);
                // Keyed texels become fully transparent; the others keep their own alpha.
                for (auto& px : keyedCopy)
                    if ((px & 0xFFFFFF) == key)
                        px = 0;
                texels = keyedCopy.data();
            }
            gpu->cutout = texels == nullptr || IsCutout(texels, t.Width(), t.Height());
            gpu->shown = ShownTexels(texels, t.Width(), t.Height());
            gpu->texture =
                keyed ? MakeTextureFromTexels(t.Width(), t.Height(), texels) : MakeTextureOf(t);
            t.ReleasePixels();
            stats_->uploads += 1;
        }
        return *gpu;
    }

    static bool IsCutout(const std::uint32_t* texels, int width, int height) {
        const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        return std::all_of(texels, texels + n, [](std::uint32_t px) {
            const std::uint32_t a = px >> 24;
            return a == 0 || a == 255;
        });
    }

    void Collect(Frame* frame, const Matrix& world) {
        for (const auto& light : frame->Lights()) AddLight(*light, world);
        const bool fromFrame = frame->GetMaterialMode() == D3DRMMATERIAL_FROMFRAME;
        for (const auto& visual : frame->Visuals()) {
            switch (visual->VisualKind()) {
                case Visual::Kind::Texture: {
                    D3DVECTOR p =
                        TransformPoint(view_, {world.m[3][0], world.m[3][1], world.m[3][2]});
                    decals_.push_back({static_cast<Texture*>(visual.get()), nullptr, p, true});
                    break;
                }
                case Visual::Kind::Mesh:
                    AddMesh(*static_cast<Mesh*>(visual.get()), world, fromFrame, frame->GetColor());
                    break;
                case Visual::Kind::MeshBuilder:
                    AddMesh(*static_cast<MeshBuilder*>(visual.get())->DisplayMesh(), world,
                            fromFrame, frame->GetColor());
                    break;
            }
        }
        for (const auto& child : frame->Children()) Collect(child.get(), child->Local() * world);
    }

    void AddMesh(const Mesh& mesh, const Matrix& world, bool fromFrame, D3DCOLOR frameColor) {
        for (const MeshGroup& g : mesh.Groups()) {
            if (g.indices.empty())
                continue;
            GroupGpu* gpu = Upload(g);
            D3DCOLOR c = fromFrame ? frameColor : g.color;
            if (RGBA_GETALPHA(c) == 0)
                continue;  // fully transparent: nothing to see
            MeshItem item{&g, gpu, world, c, 0, translucent_.size()};
            const bool translucent =
                RGBA_GETALPHA(c) < 255 || (g.texture && g.texture->GetDecalTransparency());
            if (translucent) {
                item.depth = TransformPoint(view_, TransformPoint(world, gpu->centre)).z;
                translucent_.push_back(item);
            } else {
                opaque_.push_back(item);
            }
        }
    }

    void AddLight(const Light& light, const Matrix& world) {
        if (light.GetType() == D3DRMLIGHT_AMBIENT) {
            ambient_[0] += light.Red();
            ambient_[1] += light.Green();
            ambient_[2] += light.Blue();
            return;
        }
        if (lights_.size() >= static_cast<std::size_t>(kMaxLights))
            return;
        LightItem l{};
        D3DVECTOR dir = Normalize({world.m[2][0], world.m[2][1], world.m[2][2]});
        const int type =
            light.GetType() == D3DRMLIGHT_PARALLELPOINT ? D3DRMLIGHT_POINT : light.GetType();
        l.pos[0] = world.m[3][0], l.pos[1] = world.m[3][1], l.pos[2] = world.m[3][2];
        l.pos[3] = static_cast<float>(type);
        l.dir[0] = dir.x, l.dir[1] = dir.y, l.dir[2] = dir.z, l.dir[3] = light.GetRange();
        l.color[0] = light.Red(), l.color[1] = light.Green(), l.color[2] = light.Blue(),
        l.color[3] = 1;
        l.att[0] = light.GetConstantAttenuation();
        l.att[1] = light.GetLinearAttenuation();
        l.att[2] = light.GetQuadraticAttenuation();
        l.cone[0] = light.UmbraCos();
        l.cone[1] = light.PenumbraCos();
        lights_.push_back(l);
    }

    // The lights this frame's programs are for; the programs are found again at first use.
    void FrameLights() {
        lightKey_ = 0;
        if (lit_) {
            lightKey_ = 1 + lights_.size();
            for (std::size_t i = 0; i < lights_.size(); ++i)
                lightKey_ |= static_cast<std::uint64_t>(lights_[i].pos[3]) << (4 + 4 * i);
        }
        frameProgram_[0] = frameProgram_[1] = nullptr;
    }

    void SetFrameUniforms(const MeshProgram& m) {
        GLuint p = m.program.get();
        glProgramUniformMatrix4fv(p, m.viewProj, 1, GL_FALSE, &viewProj_.m[0][0]);
        glProgramUniform3f(p, m.ambient, ambient_[0], ambient_[1], ambient_[2]);
        const auto n = static_cast<GLsizei>(lit_ ? lights_.size() : 0);
        for (GLsizei i = 0; i < n; ++i) {
            const LightItem& l = lights_[static_cast<std::size_t>(i)];
            glProgramUniform4fv(p, m.light[m.kPos][i], 1, l.pos);
            glProgramUniform4fv(p, m.light[m.kDir][i], 1, l.dir);
            glProgramUniform4fv(p, m.light[m.kColor][i], 1, l.color);
            glProgramUniform4fv(p, m.light[m.kAtt][i], 1, l.att);
            glProgramUniform2fv(p, m.light[m.kCone][i], 1, l.cone);
        }
    }

    void DrawMesh(const MeshItem& item) {
        const bool textured = item.group->texture != nullptr;
        MeshProgram* found = FrameProgram(textured);
        if (!found)
            return;
        MeshProgram& m = *found;
        if (current_ != m.program.get()) {
            current_ = m.program.get();
            glUseProgram(current_);
        }
        GLuint p = current_;
        if (!m.drawn || std::memcmp(&item.world, &m.world_, sizeof m.world_) != 0) {
            const Matrix inverse = Inverse(item.world);
            glProgramUniformMatrix4fv(p, m.world, 1, GL_FALSE, &item.world.m[0][0]);
            glProgramUniformMatrix4fv(p, m.worldInverse, 1, GL_TRUE, &inverse.m[0][0]);
            m.world_ = item.world;
        }
        const D3DCOLOR c = item.color;
        if (!m.drawn || c != m.color_) {
            glProgramUniform4f(p, m.color, RGBA_GETRED(c) / 255.0f, RGBA_GETGREEN(c) / 255.0f,
                               RGBA_GETBLUE(c) / 255.0f, RGBA_GETALPHA(c) / 255.0f);
            m.color_ = c;
        }
        m.drawn = true;
        if (textured) {
            glBindTextureUnit(0, Upload(*item.group->texture));
            glBindSampler(0, mapSampler_);
        }
        GroupGpu& gpu = *item.gpu;
        if (!gpu.facingIbo) {
            glBindVertexArray(gpu.vao.get());
            glDrawElements(GL_TRIANGLES, gpu.count, gpu.indexType, nullptr);
            stats_->triangles += gpu.count / 3;
            ++stats_->drawCalls;
            return;
        }
        CullAgain(*item.group, gpu, item.world);
        glBindVertexArray(gpu.runVao.get());
        for (const GroupGpu::Run& r : gpu.runs) {
            glDrawRangeElementsBaseVertex(
                GL_TRIANGLES, 0, r.last, r.count, GL_UNSIGNED_SHORT,
                reinterpret_cast<const void*>(static_cast<std::size_t>(r.first) * 2), r.base);
            ++stats_->drawCalls;
        }
        stats_->triangles += gpu.facingCount / 3;
    }

    // Finds the triangles of a large group that GL may draw under world, when its way to
    // the screen has changed, and writes them in runs (GroupGpu::Run).
    void CullAgain(const MeshGroup& g, GroupGpu& gpu, const Matrix& world) {
        const Matrix toClip = world * viewProj_;
        const float pixels[2] = {viewportSize_[0], filled_ ? viewportSize_[1] : -viewportSize_[1]};
        if (gpu.facingCount >= 0 && std::memcmp(&toClip, &gpu.toClip, sizeof toClip) == 0 &&
            std::memcmp(pixels, gpu.pixels, sizeof pixels) == 0)
            return;
        gpu.toClip = toClip;
        std::memcpy(gpu.pixels, pixels, sizeof pixels);
        PlaceInPixels(g.vertices, toClip, viewportSize_[0], viewportSize_[1], places_);
        drawn_.clear();
        AppendDrawnTriangles(g.indices, places_, filled_, drawn_, &gpu.spans);
        gpu.facingCount = static_cast<GLsizei>(drawn_.size());
        gpu.runs.clear();
        runCorners_.resize(drawn_.size());
        runVertices_.clear();
        for (std::size_t at = 0; at < drawn_.size();) {
            const std::size_t end = std::min(drawn_.size(), at + kRunCorners);
            // A new mark for the run: a vertex seen with an older one is not in it yet.
            if (++mark_ == 0) {
                std::fill(seen_.begin(), seen_.end(), Seen{});
                mark_ = 1;
            }
            const std::size_t base = runVertices_.size();
            for (std::size_t k = at; k < end; ++k) {
                Seen& v = seen_[drawn_[k]];
                if (v.mark != mark_) {
                    v.mark = mark_;
                    v.corner = static_cast<std::uint16_t>(runVertices_.size() - base);
                    runVertices_.push_back(g.vertices[drawn_[k]]);
                }
                runCorners_[k] = v.corner;
            }
            gpu.runs.push_back({static_cast<GLsizei>(at), static_cast<GLsizei>(end - at),
                                static_cast<GLint>(base),
                                static_cast<GLuint>(runVertices_.size() - base - 1)});
            at = end;
        }
        if (drawn_.empty())
            return;
        const auto bytes = static_cast<GLsizeiptr>(runVertices_.size() * sizeof(MeshVertex));
        if (bytes > gpu.runVboBytes) {
            // Room to grow by half, so that a view turning a little needs no new store.
            gpu.runVboBytes = std::min(
                bytes + bytes / 2, static_cast<GLsizeiptr>(g.indices.size() * sizeof(MeshVertex)));
            glNamedBufferData(gpu.runVbo.get(), gpu.runVboBytes, nullptr, GL_DYNAMIC_DRAW);
        }
        glNamedBufferSubData(gpu.runVbo.get(), 0, bytes, runVertices_.data());
        glNamedBufferSubData(gpu.facingIbo.get(), 0, gpu.facingCount * 2, runCorners_.data());
        stats_->uploads += 2;
    }

    // One quad per decal, built in clip space: a scaled decal is its decal size in scene
    // units at its frame's place, an unscaled one its bitmap size in pixels.
    void DrawDecals(const Viewport& vp) {
        if (decals_.empty())
            return;
        // Whether a decal is a cut-out is known once its texels are up.
        for (DecalItem& d : decals_) {
            d.gpu = &UploadTexture(*d.texture);
            d.cutout = d.gpu->cutout;
        }
        // Cut-outs first, then decals that blend; within each, batches by texture in the
        // order the scene first shows each texture. Ordering by the textures' addresses
        // batched as well, but stacked overlapping labels differently from run to run.
        firstShown_.clear();
        for (std::size_t i = 0; i < decals_.size(); ++i)
            firstShown_.emplace_back(decals_[i].texture, i);
        std::sort(firstShown_.begin(), firstShown_.end());
        for (DecalItem& d : decals_)
            d.shown = std::lower_bound(firstShown_.begin(), firstShown_.end(),
                                       std::pair<const Texture*, std::size_t>(d.texture, 0))
                          ->second;
        std::sort(decals_.begin(), decals_.end(), [](const DecalItem& a, const DecalItem& b) {
            if (a.cutout != b.cutout)
                return a.cutout;
            return a.shown != b.shown ? a.shown < b.shown : a.view.z > b.view.z;
        });
        vertices_.clear();
        batches_.clear();
        const Texture* last = nullptr;
        const Matrix& P = projection_;
        const float pxX = 2.0f / static_cast<float>(vp.GetWidth()),
                    pxY = 2.0f / static_cast<float>(vp.GetHeight());
        const bool ortho = vp.GetProjection() == D3DRMPROJECT_ORTHOGRAPHIC;
        for (const DecalItem& d : decals_) {
            if (!ortho && d.view.z < vp.GetFront())
                continue;  // behind the camera
            const TexelBox& shown = d.gpu->shown;
            if (shown.Empty())
                continue;  // clear throughout
            const Texture& t = *d.texture;
            if (batches_.empty() || batches_.back().cutout != d.cutout ||
                (d.texture != last && batches_.back().bitmaps == kDecalSlots)) {
                DecalBatch& b = batches_.emplace_back();
                b.first = vertices_.size() / 4;
                b.cutout = d.cutout;
                last = nullptr;
            }
            DecalBatch& batch = batches_.back();
            if (d.texture != last) {
                batch.textures[batch.bitmaps] = Upload(t);
                batch.samplers[batch.bitmaps] = t.GetDecalScale() ? decalSampler_ : pixelSampler_;
                ++batch.bitmaps;
                last = d.texture;
            }
            ++batch.quads;
            const auto slot = static_cast<float>(batch.bitmaps - 1);
            LONG ox, oy;
            t.GetDecalOrigin(&ox, &oy);
            const float bw = static_cast<float>(t.Width()), bh = static_cast<float>(t.Height());
            float clip[4];
            Project(P, d.view, clip);
            // The quad covers only what can show, with the bitmap's own mapping to the
            // screen and to its texels, so every pixel it draws is drawn as before.
            const auto x0 = static_cast<float>(shown.x0), y0 = static_cast<float>(shown.y0),
                       x1 = static_cast<float>(shown.x1), y1 = static_cast<float>(shown.y1);
            const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            DecalVertex q[4];
            for (int k = 0; k < 4; ++k) {
                const float px = corners[k][0] - static_cast<float>(ox),
                            py = corners[k][1] - static_cast<float>(oy);
                if (t.GetDecalScale()) {
                    D3DVALUE w, h;
                    t.GetDecalSize(&w, &h);
                    D3DVECTOR c = d.view + D3DVECTOR{px / bw * w, -py / bh * h, 0};
                    Project(P, c, q[k].clip);
                } else {
                    q[k].clip[0] = clip[0] + px * pxX * clip[3];
                    q[k].clip[1] = clip[1] - py * pxY * clip[3];
                    q[k].clip[2] = clip[2];
                    q[k].clip[3] = clip[3];
                }
                q[k].uv[0] = corners[k][0] / bw;
                q[k].uv[1] = corners[k][1] / bh;
                q[k].slot = slot;
            }
            vertices_.insert(vertices_.end(), q, q + 4);
        }
        const std::size_t quads = vertices_.size() / 4;
        stats_->decals = static_cast<int>(quads);
        if (quads == 0)
            return;
        const std::size_t bytes = vertices_.size() * sizeof(DecalVertex);
        if (bytes > decalCapacity_) {
            decalCapacity_ = std::max(bytes, decalCapacity_ * 2);
            glNamedBufferData(decalVbo_.get(), static_cast<GLsizeiptr>(decalCapacity_), nullptr,
                              GL_STREAM_DRAW);
            uploaded_.clear();
        }
        if (uploaded_.size() != vertices_.size() ||
            std::memcmp(uploaded_.data(), vertices_.data(), bytes) != 0) {
            glNamedBufferSubData(decalVbo_.get(), 0, static_cast<GLsizeiptr>(bytes),
                                 vertices_.data());
            uploaded_.assign(vertices_.begin(), vertices_.end());
            stats_->uploads += 1;
        }
        current_ = 0;
        glBindVertexArray(decalVao_.get());
        for (const DecalBatch& b : batches_) DrawQuads(b);
    }

    // A cut-out writes depth for the texels it keeps; a decal that blends leaves depth
    // alone, as a translucent mesh does.
    void DrawQuads(const DecalBatch& b) {
        if (!b.cutout && !blendProgram_ && !MakeDecalProgram(false))
            return;
        const GLuint program = b.cutout ? cutoutProgram_.get() : blendProgram_.get();
        if (current_ != program) {
            current_ = program;
            glUseProgram(program);
            glDepthMask(b.cutout ? GL_TRUE : GL_FALSE);
        }
        glBindTextures(0, b.bitmaps, b.textures);
        glBindSamplers(0, b.bitmaps, b.samplers);
        // Each draw's quads count their corners from its first: the same 16-bit corners
        // for every draw, whose vertices llvmpipe shades in one sweep (GroupGpu::Run).
        for (std::size_t done = 0; done < b.quads; done += kQuadsADraw) {
            const auto quads = static_cast<GLsizei>(std::min(kQuadsADraw, b.quads - done));
            glDrawRangeElementsBaseVertex(GL_TRIANGLES, 0, static_cast<GLuint>(4 * quads - 1),
                                          6 * quads, GL_UNSIGNED_SHORT, nullptr,
                                          static_cast<GLint>(4 * (b.first + done)));
            ++stats_->drawCalls;
        }
    }

    static void Project(const Matrix& P, D3DVECTOR v, float out[4]) {
        for (int j = 0; j < 4; ++j)
            out[j] = v.x * P.m[0][j] + v.y * P.m[1][j] + v.z * P.m[2][j] + P.m[3][j];
    }

    // The corners of kQuadsADraw quads, and of one more: llvmpipe takes its one-sweep
    // way only for corners that end before the buffer does.
    void MakeQuadIndices() {
        std::vector<std::uint16_t> idx((kQuadsADraw + 1) * 6);
        for (std::size_t i = 0; i <= kQuadsADraw; ++i) {
            const auto b = static_cast<std::uint16_t>(i * 4);
            // Corners run clockwise on the screen: front faces, whatever the culling.
            const std::uint16_t tri[6] = {
                b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2),
                b, static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)};
            std::copy(tri, tri + 6, idx.begin() + static_cast<std::ptrdiff_t>(i * 6));
        }
        glNamedBufferData(decalIbo_.get(),
                          static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint16_t)), idx.data(),
                          GL_STATIC_DRAW);
    }

    // Every look met so far; few: a program each for shading, texture and light set.
    std::vector<std::unique_ptr<MeshProgram>> meshPrograms_;
    MeshProgram* frameProgram_[2] = {nullptr, nullptr};  // untextured, textured
    std::uint64_t lightKey_ = 0;  // 0 unlit, else 1 + count and a type in each 4 bits
    bool flat_ = false, lit_ = false;
    GLuint current_ = 0;
    gl::Program cutoutProgram_, blendProgram_;
    GLuint mapSampler_ = 0, decalSampler_ = 0, pixelSampler_ = 0;
    gl::VertexArray decalVao_;
    gl::Buffer decalVbo_, decalIbo_;
    std::size_t decalCapacity_ = 0;

    // Per-frame lists, kept between frames so drawing allocates nothing once warm.
    std::vector<MeshItem> opaque_, translucent_;
    std::vector<DecalItem> decals_;
    std::vector<std::pair<const Texture*, std::size_t>> firstShown_;  // reused each frame
    std::vector<DecalVertex> vertices_, uploaded_;
    std::vector<DecalBatch> batches_;
    std::vector<LightItem> lights_;
    PixelPlaces places_;
    bool filled_ = true;
    float viewportSize_[2] = {0, 0};
    // Scratch of CullAgain: the drawn triangles' corners, their runs' corners and
    // vertices, and for each vertex of the group the run it was last met in.
    struct Seen {
        std::uint32_t mark = 0;
        std::uint16_t corner = 0;
    };
    std::vector<std::uint32_t> drawn_;
    std::vector<std::uint16_t> runCorners_;
    std::vector<MeshVertex> runVertices_;
    std::vector<Seen> seen_;
    std::uint32_t mark_ = 0;
    bool handedOver_ = false;
    float ambient_[3] = {0, 0, 0};
    Matrix view_, projection_, viewProj_;
    RenderStats* stats_ = nullptr;
};

}  // namespace

HRESULT ClearViewport(Device& device, const Viewport& viewport, D3DCOLOR background) {
    Renderer* r = Renderer::Get();
    if (!r)
        return D3DRMERR_BADDEVICE;
    return r->Clear(device, viewport, background);
}

HRESULT RenderScene(Device& device, const Viewport& viewport, Frame* root) {
    Renderer* r = Renderer::Get();
    if (!r)
        return D3DRMERR_BADDEVICE;
    return r->Render(device, viewport, root);
}

HRESULT FinishDevice(Device& device) {
    (void)device;
    Renderer* r = Renderer::Get();
    if (!r)
        return D3DRMERR_BADDEVICE;
    // The retained pass goes to the rasterisers while an immediate-mode pass is set up,
    // unless it was handed over before its translucent meshes: a second hand-over would put
    // that pass in a scene of its own, which llvmpipe rasterises more slowly than it gains
    // unless the pass is long (the immediate-mode renderer asks: dx::gl::HandOverLeftOver).
    if (!r->TakeHandedOver())
        glFlush();
    else
        dx::gl::LeaveHandOver();
    return D3DRM_OK;
}

}  // namespace rm::detail
