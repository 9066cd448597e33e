// The drawing calls of an immediate-mode device.
#include "platform/dx/d3d.h"
#include "platform/dx/im_renderer_gl.h"
#include "platform/dx/surface_gl.h"

namespace d3d {
namespace {

GLenum ModeOf(D3DPRIMITIVETYPE type) {
    switch (type) {
        case D3DPT_POINTLIST:
            return GL_POINTS;
        case D3DPT_LINELIST:
            return GL_LINES;
        case D3DPT_LINESTRIP:
            return GL_LINE_STRIP;
        case D3DPT_TRIANGLELIST:
            return GL_TRIANGLES;
        case D3DPT_TRIANGLESTRIP:
            return GL_TRIANGLE_STRIP;
        default:
            return GL_TRIANGLE_FAN;
    }
}

}  // namespace

HRESULT Device::CheckDraw(const char* call, D3DPRIMITIVETYPE type, D3DVERTEXTYPE vertexType) const {
    if (HRESULT hr = dx::FailureOf(call); FAILED(hr))
        return hr;
    if (!inScene_)
        return D3DERR_SCENE_NOT_IN_SCENE;
    if (batch_ != Batch::None)
        return D3DERR_INBEGIN;
    if (type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN)
        return D3DERR_INVALIDPRIMITIVETYPE;
    if (vertexType != D3DVT_VERTEX)
        return D3DERR_INVALIDVERTEXTYPE;
    if (!current_)
        return D3DERR_NOCURRENTVIEWPORT;
    return D3D_OK;
}

HRESULT Device::Submit(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices, DWORD vertexCount,
                       bool cacheVertices, const WORD* indices, DWORD indexCount,
                       bool cacheIndices) {
    if (vertexCount == 0 || (indices != nullptr && indexCount == 0))
        return D3D_OK;
    if (indices != nullptr) {
        // An index past the array would read another array's vertices.
        for (DWORD i = 0; i < indexCount; ++i) {
            if (indices[i] >= vertexCount)
                return DDERR_INVALIDPARAMS;
        }
    }
    Renderer* renderer = Renderer::Get();
    if (renderer == nullptr)
        return DDERR_GENERIC;
    if (target_->Impl().lost)
        return DDERR_SURFACELOST;
    // While the renderer collects draws into this target nothing else has used GL, so it
    // is bound and current as the first draw of the batch left it.
    const GLuint framebuffer = target_->Impl().framebuffer.get();
    if (!renderer->Collecting(framebuffer) && !dx::BindForDrawing(target_.get()))
        return DDERR_SURFACEBUSY;
    DrawParams p;
    p.framebuffer = framebuffer;
    p.world = &world_;
    p.view = &view_;
    p.projection = &projection_;
    p.viewport = &current_->Data();
    const Material* material = Material::FromHandle(material_);
    p.material = material ? &material->Data() : nullptr;
    p.ambient = ambient_;
    p.lights = &current_->Lights();
    p.renderStates = renderStates_;
    if (!renderer->Draw(p, ModeOf(type), vertices, vertexCount, cacheVertices, indices, indexCount,
                        cacheIndices))
        return DDERR_GENERIC;
    return D3D_OK;
}

HRESULT Device::DrawPrimitive(D3DPRIMITIVETYPE type, D3DVERTEXTYPE vertexType, const void* vertices,
                              DWORD count, DWORD) {
    if (HRESULT hr = CheckDraw("DrawPrimitive", type, vertexType); FAILED(hr))
        return hr;
    if (vertices == nullptr && count > 0)
        return DDERR_INVALIDPARAMS;
    return Submit(type, static_cast<const D3DVERTEX*>(vertices), count, true, nullptr, 0, false);
}

HRESULT Device::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, D3DVERTEXTYPE vertexType,
                                     const void* vertices, DWORD vertexCount, const WORD* indices,
                                     DWORD indexCount, DWORD) {
    if (HRESULT hr = CheckDraw("DrawIndexedPrimitive", type, vertexType); FAILED(hr))
        return hr;
    if ((vertices == nullptr && vertexCount > 0) || (indices == nullptr && indexCount > 0))
        return DDERR_INVALIDPARAMS;
    return Submit(type, static_cast<const D3DVERTEX*>(vertices), vertexCount, true, indices,
                  indexCount, true);
}

HRESULT Device::Begin(D3DPRIMITIVETYPE type, D3DVERTEXTYPE vertexType, DWORD) {
    if (HRESULT hr = CheckDraw("Begin", type, vertexType); FAILED(hr))
        return hr;
    batch_ = Batch::Vertices;
    batchType_ = type;
    batchOwn_.clear();
    return D3D_OK;
}

HRESULT Device::BeginIndexed(D3DPRIMITIVETYPE type, D3DVERTEXTYPE vertexType, const void* vertices,
                             DWORD count, DWORD) {
    if (HRESULT hr = CheckDraw("BeginIndexed", type, vertexType); FAILED(hr))
        return hr;
    if (vertices == nullptr && count > 0)
        return DDERR_INVALIDPARAMS;
    batch_ = Batch::Indexed;
    batchType_ = type;
    batchVertices_ = static_cast<const D3DVERTEX*>(vertices);
    batchVertexCount_ = count;
    batchIndices_.clear();
    return D3D_OK;
}

HRESULT Device::Vertex(const void* vertex) {
    if (batch_ != Batch::Vertices)
        return D3DERR_NOTINBEGIN;
    if (vertex == nullptr)
        return DDERR_INVALIDPARAMS;
    batchOwn_.push_back(*static_cast<const D3DVERTEX*>(vertex));
    return D3D_OK;
}

HRESULT Device::Index(WORD index) {
    if (batch_ != Batch::Indexed)
        return D3DERR_NOTINBEGIN;
    batchIndices_.push_back(index);
    return D3D_OK;
}

HRESULT Device::End(DWORD) {
    const Batch batch = batch_;
    batch_ = Batch::None;
    if (batch == Batch::None)
        return D3DERR_NOTINBEGIN;
    if (batch == Batch::Vertices) {
        // The device's own list: its address repeats, so it must not come from the cache.
        return Submit(batchType_, batchOwn_.data(), static_cast<DWORD>(batchOwn_.size()), false,
                      nullptr, 0, false);
    }
    return Submit(batchType_, batchVertices_, batchVertexCount_, true, batchIndices_.data(),
                  static_cast<DWORD>(batchIndices_.size()), false);
}

}  // namespace d3d
