#pragma once
// For platform/dx only: the GL renderer behind every immediate-mode device. It lights
// D3DVERTEX arrays per vertex (Gouraud: emissive + ambient + the sum of the diffuse
// terms of the viewport's lights) and keeps each array uploaded once per scene.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dx/d3d.h"
#include "platform/dx/gl_context_gl.h"
#include "platform/dx/im_shaders.h"

namespace d3d {

struct DrawParams {
    const D3DMATRIX* world = nullptr;
    const D3DMATRIX* view = nullptr;
    const D3DMATRIX* projection = nullptr;
    const D3DVIEWPORT2* viewport = nullptr;
    const D3DMATERIAL* material = nullptr;  // null: no material handle set
    DWORD ambient = 0;                      // packed ARGB
    const std::vector<dx::Ptr<Light>>* lights = nullptr;
    const DWORD* renderStates = nullptr;
    GLuint framebuffer = 0;  // the target's, bound by BindForDrawing
};

// What a draw needs of the device, by value and already in GL's terms. Draws in a row
// whose states are equal go to GL as one multi-draw, set up once.
struct DrawState {
    // Program uniforms: uploaded only when they differ from the last ones uploaded.
    struct Uniforms {
        D3DMATRIX world, view, projection;
        GLfloat clip[4], depth[2];
        GLfloat emissive[4], ambientMaterial[4], diffuseMaterial[4], ambientLight[3];
        GLint flat;  // chooses the program rather than being uploaded
        GLint lightCount;
        GLint lightType[8];
        GLfloat lightColour[8][3], lightPosition[8][3], lightDirection[8][3];
        GLfloat lightAttenuation[8][4], lightSpot[8][3];
    } uniforms;
    // Fixed-function state: set again for every batch, since other renderers share it.
    GLint viewport[4];
    GLenum depthFunc;  // 0: no depth test
    GLboolean depthWrite;
    GLenum cullFace;  // 0: no culling
    GLenum polygonMode;
    GLenum blendSrc, blendDst;  // 0: no blending
    GLuint framebuffer;
    GLenum mode;
    GLboolean indexed;
};

// Arrays keyed by address and element count, remembered until the next scene begins.
class UploadCache {
  public:
    void NewScene() { ++generation_; }
    void Clear() { ++generation_; }
    // The stored offset of the array, or -1.
    long long Find(const void* data, DWORD count) const;
    void Store(const void* data, DWORD count, long long offset);

  private:
    struct Entry {
        const void* data = nullptr;
        DWORD count = 0;
        unsigned generation = 0;
        long long offset = 0;
    };
    size_t Slot(const void* data, DWORD count) const;
    std::vector<Entry> entries_ = std::vector<Entry>(1024);
    unsigned generation_ = 1;
    size_t used_ = 0;
    unsigned usedGeneration_ = 0;
};

// A buffer filled front to back once a scene, through a copy on the CPU that goes up in
// one piece before the draws that read it. It grows (doubling, on fresh storage) to what
// the largest scene needs, so its size follows the scene rather than a guess.
class StreamBuffer {
  public:
    bool Fits(size_t bytes, size_t alignment) const;
    // Fresh storage of at least twice the old size and room for bytes; earlier offsets
    // are gone, so draws that use them must have gone to GL first.
    void Grow(size_t bytes);
    // The byte offset of the copy; Fits must hold.
    long long Append(const void* data, size_t bytes, size_t alignment);
    // Uploads what was appended since the last upload.
    void Upload();
    // The next scene writes from the front again.
    void Rewind() { used_ = uploaded_ = 0; }
    GLuint Name() const { return buffer_.get(); }
    size_t Capacity() const { return staging_.size(); }

  private:
    dx::gl::Buffer buffer_;
    std::vector<unsigned char> staging_;
    size_t used_ = 0;
    size_t uploaded_ = 0;
};

class Renderer : private dx::gl::DeferredWork {
  public:
    // The process's renderer; null when there is no GL context.
    static Renderer* Get();
    ~Renderer() { dx::gl::Withdraw(this); }

    void NewScene();
    // Hands the draws collected so far to GL. Anyone else's use of the context does it
    // too (gl::MakeCurrent), so nothing reads or changes the target before they are in.
    void Flush();
    // True while draws into this framebuffer wait in the batch: the target is still bound
    // and up to date, since nothing has used the context since.
    bool Collecting(GLuint framebuffer) const {
        return !counts_.empty() && pending_.framebuffer == framebuffer;
    }
    // mode is the GL primitive; indices null for a plain array. Returns false when GL
    // could not take the draw.
    // Arrays whose address may hold other data within the scene are drawn uncached.
    bool Draw(const DrawParams& params, GLenum mode, const D3DVERTEX* vertices, DWORD vertexCount,
              bool cacheVertices, const WORD* indices, DWORD indexCount, bool cacheIndices);

    // GL draw calls issued since the renderer was made (a batch is one), and arrays
    // uploaded (for tests and benchmarks).
    long long DrawCount() const { return draws_; }
    long long UploadCount() const { return uploads_; }
    // Bytes of the vertex and index streams (the largest scene so far).
    size_t StreamBytes() const {
        return vertexStream_.Capacity() + indexStream_.Capacity() + segmentStream_.Capacity();
    }

  private:
    bool Init();
    void Run() override { Flush(); }
    static void Capture(const DrawParams& p, GLenum mode, bool indexed, DrawState* out);
    void ApplyState(const DrawState& s);
    long long VertexBase(const D3DVERTEX* vertices, DWORD count, bool cache);
    long long IndexOffset(const WORD* indices, DWORD count, bool cache);
    // The byte offset in segmentStream_ of the pairs of vertex numbers of the segments of a
    // line strip or list (GL_LINE_STRIP, GL_LINES) of count vertices or indices, its first
    // vertex at base; their number goes to segments (none: nothing appended).
    long long SegmentOffset(GLenum mode, long long base, const WORD* indices, DWORD count,
                            DWORD* segments);
    // Room in a stream, sending the batch to GL before the stream grows; cache (if any)
    // forgets what was in it.
    void MakeRoom(StreamBuffer& stream, UploadCache* cache, size_t bytes, size_t alignment);

    // A program for the lights of some draws, their count and kinds, and their shading
    // (ProgramKey).
    struct Program {
        std::uint64_t key = 0;
        dx::gl::Program program;
        GLint uWorld = -1, uView = -1, uProjection = -1, uClip = -1, uDepth = -1;
        GLint uEmissive = -1, uAmbientMat = -1, uDiffuseMat = -1, uAmbient = -1;
        // Each light's own places (gl::ArrayUniformLocation).
        enum { kColour, kPosition, kDirection, kAttenuation, kSpot };
        GLint uLight[5][kMaxLights];
        // It keeps its uniforms whatever else runs on the context.
        DrawState::Uniforms uploaded{};
        bool hasUniforms = false;
    };
    static std::uint64_t ProgramKey(const DrawState::Uniforms& u);
    // The program for these uniforms' lights and shading, made when first needed; null if
    // it failed.
    Program* ProgramFor(const DrawState::Uniforms& u);
    void SetUniforms(Program& program, const DrawState::Uniforms& u);

    std::vector<std::unique_ptr<Program>> programs_;
    dx::gl::VertexArray vao_;
    StreamBuffer vertexStream_, indexStream_, segmentStream_;
    UploadCache vertexCache_, indexCache_;
    long long draws_ = 0;
    long long uploads_ = 0;

    // The batch: one state, one entry per draw (count, then first vertex or index offset
    // and base vertex; for lines, the count of their segments' ends and where they start
    // in segmentStream_).
    DrawState pending_{}, next_{};
    std::vector<GLsizei> counts_;
    std::vector<GLint> firsts_;
    std::vector<const void*> offsets_;
    std::vector<GLuint> ends_;  // SegmentOffset's pairs before they are appended
};

}  // namespace d3d
