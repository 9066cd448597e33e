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

// A buffer written front to back; when it is full it starts over on fresh storage, so
// nothing a draw still reads is overwritten.
class StreamBuffer {
  public:
    // The byte offset of the copy, or -1 when GL failed. *restarted tells that earlier
    // offsets are gone.
    long long Append(const void* data, size_t bytes, size_t alignment, bool* restarted);
    GLuint Name() const { return buffer_.get(); }

  private:
    dx::gl::Buffer buffer_;
    size_t capacity_ = 0;
    size_t used_ = 0;
};

class Renderer {
  public:
    // The process's renderer; null when there is no GL context.
    static Renderer* Get();

    void NewScene();
    // mode is the GL primitive; indices null for a plain array. Returns false when GL
    // could not take the draw.
    // Arrays whose address may hold other data within the scene are drawn uncached.
    bool Draw(const DrawParams& params, GLenum mode, const D3DVERTEX* vertices, DWORD vertexCount,
              bool cacheVertices, const WORD* indices, DWORD indexCount, bool cacheIndices);

    // Draw calls issued since the renderer was made (for tests and benchmarks).
    long long DrawCount() const { return draws_; }
    long long UploadCount() const { return uploads_; }

  private:
    bool Init();
    void ApplyState(const DrawParams& p);
    void SetUniforms(const DrawParams& p);
    long long VertexBase(const D3DVERTEX* vertices, DWORD count, bool cache);
    long long IndexOffset(const WORD* indices, DWORD count, bool cache);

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
};

}  // namespace d3d
