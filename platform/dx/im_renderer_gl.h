#pragma once
// For platform/dx only: the GL renderer behind every immediate-mode device. It lights
// D3DVERTEX arrays per vertex (Gouraud: emissive + ambient + the sum of the diffuse
// terms of the viewport's lights) and keeps each array uploaded once per scene.
#include <vector>

#include "platform/dx/d3d.h"
#include "platform/dx/gl_context_gl.h"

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
        GLint flat;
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
    size_t StreamBytes() const { return vertexStream_.Capacity() + indexStream_.Capacity(); }

  private:
    bool Init();
    void Run() override { Flush(); }
    static void Capture(const DrawParams& p, GLenum mode, bool indexed, DrawState* out);
    void ApplyState(const DrawState& s);
    void SetUniforms(const DrawState::Uniforms& u);
    long long VertexBase(const D3DVERTEX* vertices, DWORD count, bool cache);
    long long IndexOffset(const WORD* indices, DWORD count, bool cache);
    // Room in a stream, sending the batch to GL before the stream grows.
    void MakeRoom(StreamBuffer& stream, UploadCache& cache, size_t bytes, size_t alignment);

    dx::gl::Program program_;
    dx::gl::VertexArray vao_;
    StreamBuffer vertexStream_, indexStream_;
    UploadCache vertexCache_, indexCache_;
    GLint uWorld_ = -1, uView_ = -1, uProjection_ = -1, uClip_ = -1, uDepth_ = -1;
    GLint uEmissive_ = -1, uAmbientMat_ = -1, uDiffuseMat_ = -1, uAmbient_ = -1, uFlat_ = -1;
    GLint uLightCount_ = -1, uLightType_ = -1, uLightColour_ = -1, uLightPosition_ = -1;
    GLint uLightDirection_ = -1, uLightAttenuation_ = -1, uLightSpot_ = -1;
    long long draws_ = 0;
    long long uploads_ = 0;

    // The batch: one state, one entry per draw (count, then first vertex or index offset
    // and base vertex).
    DrawState pending_{}, next_{};
    DrawState::Uniforms uploadedUniforms_{};
    bool uniformsUploaded_ = false;
    std::vector<GLsizei> counts_;
    std::vector<GLint> firsts_;
    std::vector<const void*> offsets_;
};

}  // namespace d3d
