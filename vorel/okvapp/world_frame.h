#pragma once
// A group of immediate-mode primitives drawn together under one world transform. The
// frame only lists them: the world owns them.
#include "platform/dx/d3d.h"

class CMesh;

class CWorldFrame {
  public:
    explicit CWorldFrame(d3d::Device* device) : d3dDevice(device) {}
    ~CWorldFrame();
    CWorldFrame(const CWorldFrame&) = delete;
    CWorldFrame& operator=(const CWorldFrame&) = delete;

    // At the front of the list; null is ignored.
    void AddPrimitive(CMesh* primitive);
    // The first node that holds it; nothing when it is not attached.
    void RemovePrimitive(CMesh* primitive);
    // Every child, newest first, under the device's current world transform.
    void Render();

    struct Child {
        CMesh* primitive;  // not owned
        Child* next;
    };
    const Child* Children() const { return children; }

    d3d::Device* d3dDevice;

  private:
    Child* children = nullptr;
};
