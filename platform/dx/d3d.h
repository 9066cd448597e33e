#pragma once
// Direct3D immediate mode: the Direct3D object of a DirectDraw object, devices drawing on
// a 3D surface, viewports with their lights, lights and materials with handles. Every
// device draws through the one GL renderer; transforms follow Direct3D's row-vector,
// left-handed convention (v' = v * World * View * Projection).
#include <memory>
#include <vector>

#include "platform/dx/d3d_im_types.h"
#include "platform/dx/ddraw.h"

namespace d3d {

class Device;
class Viewport;
class Renderer;

using LPD3DENUMDEVICESCALLBACK = HRESULT (*)(GUID* guid, char* description, char* name,
                                             D3DDEVICEDESC* hardware, D3DDEVICEDESC* software,
                                             void* context);

class Light : public dx::Unknown {
  public:
    HRESULT SetLight(const D3DLIGHT2* light);
    HRESULT GetLight(D3DLIGHT2* light);
    const D3DLIGHT2& Data() const { return data_; }
    bool IsSet() const { return set_; }

  private:
    friend class Viewport;
    D3DLIGHT2 data_{};
    bool set_ = false;
    Viewport* viewport_ = nullptr;  // the viewport it lights, if any
};

class Material : public dx::Unknown {
  public:
    Material();
    HRESULT SetMaterial(const D3DMATERIAL* material);
    HRESULT GetMaterial(D3DMATERIAL* material);
    // The handle that D3DLIGHTSTATE_MATERIAL takes; valid while the material lives.
    HRESULT GetHandle(Device* device, D3DMATERIALHANDLE* handle);
    const D3DMATERIAL& Data() const { return data_; }

    // The material behind a handle, null when there is none.
    static const Material* FromHandle(D3DMATERIALHANDLE handle);

  protected:
    ~Material() override;

  private:
    D3DMATERIAL data_{};
    D3DMATERIALHANDLE handle_ = 0;
};

class Viewport : public dx::Unknown {
  public:
    HRESULT SetViewport2(const D3DVIEWPORT2* data);
    HRESULT GetViewport2(D3DVIEWPORT2* data);
    HRESULT AddLight(Light* light);
    HRESULT DeleteLight(Light* light);
    // Clears the device's render target (D3DCLEAR_TARGET, to black) and its z-buffer
    // (D3DCLEAR_ZBUFFER, to the far plane) over the rectangles.
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags);

    bool HasData() const { return hasData_; }
    const D3DVIEWPORT2& Data() const { return data_; }
    const std::vector<dx::Ptr<Light>>& Lights() const { return lights_; }
    Device* AttachedDevice() const { return device_; }

  protected:
    ~Viewport() override;

  private:
    friend class Device;
    D3DVIEWPORT2 data_{};
    bool hasData_ = false;
    std::vector<dx::Ptr<Light>> lights_;
    Device* device_ = nullptr;
};

class Direct3D : public dx::Unknown {
  public:
    explicit Direct3D(dx::DirectDraw* dd);

    HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK callback, void* context);
    HRESULT FindDevice(D3DFINDDEVICESEARCH* search, D3DFINDDEVICERESULT* result);
    // A device of the enumerated kind guid drawing on target (a DDSCAPS_3DDEVICE surface).
    HRESULT CreateDevice(const GUID& guid, dx::Surface* target, Device** out);
    HRESULT CreateViewport(Viewport** out, void* outer);
    HRESULT CreateLight(Light** out, void* outer);
    HRESULT CreateMaterial(Material** out, void* outer);

    dx::DirectDraw* DirectDraw() const { return dd_.get(); }

  private:
    dx::Ptr<dx::DirectDraw> dd_;
};

// The device's descriptions of one enumerated kind: hardware side, software side.
void DescribeDevice(const dx::D3DDeviceInfo& info, D3DDEVICEDESC* hardware,
                    D3DDEVICEDESC* software);

class Device : public dx::Unknown {
  public:
    HRESULT GetDirect3D(Direct3D** out);
    HRESULT GetRenderTarget(dx::Surface** out);
    HRESULT GetCaps(D3DDEVICEDESC* hardware, D3DDEVICEDESC* software);

    HRESULT AddViewport(Viewport* viewport);
    HRESULT DeleteViewport(Viewport* viewport);
    HRESULT SetCurrentViewport(Viewport* viewport);
    HRESULT GetCurrentViewport(Viewport** out);

    HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix);
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix);
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value);
    HRESULT SetLightState(D3DLIGHTSTATETYPE state, DWORD value);
    HRESULT GetLightState(D3DLIGHTSTATETYPE state, DWORD* value);

    HRESULT BeginScene();
    HRESULT EndScene();

    // Vertex arrays (D3DVT_VERTEX) are read at the call; an array drawn again in the same
    // scene (same address and count) is not uploaded again.
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, D3DVERTEXTYPE vertexType, const void* vertices,
                          DWORD count, DWORD flags);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, D3DVERTEXTYPE vertexType,
                                 const void* vertices, DWORD vertexCount, const WORD* indices,
                                 DWORD indexCount, DWORD flags);
    HRESULT Begin(D3DPRIMITIVETYPE type, D3DVERTEXTYPE vertexType, DWORD flags);
    HRESULT BeginIndexed(D3DPRIMITIVETYPE type, D3DVERTEXTYPE vertexType, const void* vertices,
                         DWORD count, DWORD flags);
    HRESULT Vertex(const void* vertex);
    HRESULT Index(WORD index);
    HRESULT End(DWORD flags);

    const dx::D3DDeviceInfo& Info() const { return info_; }
    dx::Surface* Target() const { return target_.get(); }
    bool InScene() const { return inScene_; }

    // Made by Direct3D::CreateDevice.
    Device(Direct3D* d3d, dx::Surface* target, const dx::D3DDeviceInfo& info);

  protected:
    ~Device() override;

  private:
    enum class Batch { None, Vertices, Indexed };
    HRESULT CheckDraw(const char* call, D3DPRIMITIVETYPE type, D3DVERTEXTYPE vertexType) const;
    HRESULT Submit(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices, DWORD vertexCount,
                   bool cacheVertices, const WORD* indices, DWORD indexCount, bool cacheIndices);

    dx::Ptr<Direct3D> d3d_;
    dx::Ptr<dx::Surface> target_;
    dx::D3DDeviceInfo info_;
    std::vector<dx::Ptr<Viewport>> viewports_;
    dx::Ptr<Viewport> current_;
    D3DMATRIX world_{}, view_{}, projection_{};
    DWORD renderStates_[D3DRENDERSTATE_COUNT] = {};
    D3DMATERIALHANDLE material_ = 0;
    DWORD ambient_ = 0;
    DWORD lightStates_[8] = {};
    bool inScene_ = false;

    // Begin / BeginIndexed ... End.
    Batch batch_ = Batch::None;
    D3DPRIMITIVETYPE batchType_ = 0;
    const D3DVERTEX* batchVertices_ = nullptr;
    DWORD batchVertexCount_ = 0;
    std::vector<D3DVERTEX> batchOwn_;
    std::vector<WORD> batchIndices_;
};

}  // namespace d3d
