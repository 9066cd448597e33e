#pragma once
// The immediate-mode world: the primitives the scene draws itself, the frames that group
// them and the lights that mirror Retained-Mode lights, each in a list, newest first.
// It draws after Retained Mode in the same scene, with the same camera.
#include "platform/dx/d3d.h"
#include "platform/dx/rm/frame.h"
#include "vorel/okvapp/world_frame.h"
#include "vorel/okvapp/world_light.h"

class CMesh;
struct MeshClass;

class CWorld {
  public:
    CWorld(d3d::Device* device, d3d::Viewport* viewport);
    ~CWorld();
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    // A frame whose primitives follow the Retained-Mode frame `parent` (null: none).
    // FALSE and a null frame when it cannot be made.
    BOOL CreateFrame(rm::Frame* parent, CWorldFrame** frame);
    // A primitive of the record's class, attached to the device, with its material.
    // FALSE and a null primitive when the record makes none.
    BOOL CreatePrimitive(const MeshClass& meshClass, CMesh** primitive);
    // A light that follows the Retained-Mode frame `placing` (null: stays where it is
    // put). The light is not added to any viewport here.
    BOOL CreateLight(CWorldLight** light, rm::Frame* placing);
    // After the device was made again: materials and lights are made again on it.
    void SetDevice(d3d::Device* device, d3d::Viewport* viewport);
    // Moves every light to its frame's place and direction, then draws every frame.
    void Render();

    struct FrameNode {
        CWorldFrame* frame;  // owned
        FrameNode* next;
        rm::FramePtr parent;
    };
    struct PrimitiveNode {
        CMesh* primitive;  // owned
        PrimitiveNode* next;
    };
    struct LightNode {
        int id;
        CWorldLight* light;  // owned
        rm::FramePtr frame;
        LightNode* next;
    };
    const FrameNode* Frames() const { return frames; }
    const PrimitiveNode* Primitives() const { return primitives; }
    const LightNode* Lights() const { return lights; }
    d3d::Direct3D* Direct3D() const { return d3d; }
    d3d::Device* Device() const { return d3dDevice; }
    d3d::Viewport* Viewport() const { return d3dViewport; }

  private:
    void TakeDevice(d3d::Device* device, d3d::Viewport* viewport);

    FrameNode* frames = nullptr;
    PrimitiveNode* primitives = nullptr;
    LightNode* lights = nullptr;
    d3d::Direct3D* d3d = nullptr;  // one reference of our own
    d3d::Device* d3dDevice = nullptr;
    d3d::Viewport* d3dViewport = nullptr;
};
