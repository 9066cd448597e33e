#include <string>

#include "platform/sys/big5.h"
#include "platform/win/system.h"
#include "vorel/okvapp/view_tools.h"
#include "vorel/scene/rod.h"
#include "vorel/scene/scene_tables.h"
#include "vorel/scene/skeleton.h"
#include "vorel/trace/debug_trace.h"

namespace {

// The skeleton's mesh files, in the order it reads them.
constexpr const char* kSphereFile = "planet_names\\vorel.x";
constexpr const char* kSkyInnerFile = "planet_names\\skz.x";
constexpr const char* kSkyFile = "planet_names\\sky.x";
constexpr const char* kEarthFile = "planet_names\\sphere2.x";

constexpr D3DCOLOR Argb(unsigned a, unsigned r, unsigned g, unsigned b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

class Builder {
  public:
    Builder(CSceneMembers& m, const SceneContext& c) : m_(m), c_(c), rm_(c.d3drm) {}

    // The file whose reading failed, if that was what stopped the build.
    const std::string& FailedFile() const { return failedFile_; }

    BOOL Run() {
        scene::ScaleMoonOrbit();
        if (rm_ == nullptr || c_.scene == nullptr)
            return FALSE;
        return Frames() && Lights() && Sphere() && Sky() && Earth() && Axis();
    }

  private:
    bool Frames() {
        return Ok(rm_->CreateFrame(c_.scene, &m_.cameraRig)) &&
               Ok(rm_->CreateFrame(c_.scene, &m_.sunFrame)) &&
               Ok(rm_->CreateFrame(c_.scene, &m_.sphereFrame)) &&
               Ok(rm_->CreateFrame(m_.sphereFrame, &m_.skyFrame)) &&
               Ok(rm_->CreateFrame(c_.scene, &m_.earthFrame));
    }

    bool Lights() {
        if (!Ok(rm_->CreateLightRGB(D3DRMLIGHT_DIRECTIONAL, 0.6f, 0.6f, 0.6f, &m_.sunLight)) ||
            !Ok(m_.sunFrame->AddLight(m_.sunLight)))
            return false;
        Mirror(m_.sunFrame.get(), m_.sunLight.get());
        if (!Ok(rm_->CreateLightRGB(D3DRMLIGHT_AMBIENT, 0.1f, 0.1f, 0.1f, &m_.ambientLight)) ||
            !Ok(c_.scene->AddLight(m_.ambientLight)))
            return false;
        Mirror(c_.scene, m_.ambientLight.get());
        // The frame keeps the spot light; the builder lets go of it at once.
        rm::LightPtr spot;
        if (!Ok(rm_->CreateLightRGB(D3DRMLIGHT_SPOT, 0.3f, 0.3f, 0.3f, &spot)) ||
            !Ok(spot->SetUmbra(0.2f)) || !Ok(spot->SetPenumbra(0.3f)) ||
            !Ok(m_.skyFrame->AddLight(spot)))
            return false;
        Mirror(m_.skyFrame.get(), spot.get());
        return true;
    }

    bool Sphere() {
        rm::MeshBuilderPtr builder;
        return Load(kSphereFile, &builder) && Ok(builder->CreateMesh(&m_.vorelMesh)) &&
               Ok(m_.vorelMesh->SetGroupColor(D3DRMGROUP_ALLGROUPS, Argb(76, 0, 25, 204))) &&
               Ok(c_.scene->AddVisual(m_.vorelMesh));
    }

    bool Sky() {
        rm::MeshBuilderPtr z, sky;
        return Load(kSkyInnerFile, &z) && Load(kSkyFile, &sky) &&
               Ok(z->AddMeshBuilder(sky.get())) && Ok(z->CreateMesh(&m_.skyMesh)) &&
               Ok(m_.skyMesh->Scale(0.0066f, 0.0066f, 0.0066f)) &&
               Ok(m_.skyFrame->AddVisual(m_.skyMesh)) &&
               Ok(m_.skyMesh->SetGroupColor(D3DRMGROUP_ALLGROUPS, Argb(51, 102, 102, 178)));
    }

    bool Earth() {
        rm::MeshBuilderPtr builder;
        rm::WrapPtr wrap;
        rm::TexturePtr texture;
        if (!(Load(kEarthFile, &builder) && Ok(builder->CreateMesh(&m_.earthMesh)) &&
              Ok(m_.earthMesh->Scale(0.06f, 0.06f, 0.06f)) &&
              Ok(rm_->CreateWrap(D3DRMWRAP_SPHERE, m_.earthFrame.get(), 0, 0, 0, 0, 1, 0, 0, 0, 1,
                                 0.25f, 0, 1, 1, &wrap)) &&
              Ok(wrap->Apply(m_.earthMesh)) &&
              Named("xearth", rm_->LoadTextureFromResource("xearth", &texture))))
            return false;
        // The largest image of the first frame: decoded while the panels are made.
        texture->DecodeAhead();
        return Ok(m_.earthFrame->AddVisual(m_.earthMesh)) &&
               Ok(m_.earthMesh->SetGroupTexture(D3DRMGROUP_ALLGROUPS, texture));
    }

    bool Axis() {
        rm::MeshBuilderPtr builder;
        return Ok(rm_->CreateMeshBuilder(&builder)) &&
               Ok(AddRod(builder.get(), 0.03f, D3DVECTOR{0, -55, 0}, D3DVECTOR{0, 55, 0}, false)) &&
               Ok(builder->SetColor(Argb(255, 0, 204, 0))) &&
               Ok(builder->CreateMesh(&m_.axisMesh)) && Ok(m_.sphereFrame->AddVisual(m_.axisMesh));
    }

    bool Load(const char* path, rm::MeshBuilderPtr* builder) {
        return Ok(rm_->CreateMeshBuilder(builder)) && Named(path, (*builder)->Load(path));
    }
    bool Named(const char* file, HRESULT hr) {
        if (FAILED(hr))
            failedFile_ = file;
        return SUCCEEDED(hr);
    }
    void Mirror(rm::Frame* frame, rm::Light* light) {
        if (c_.overlay != nullptr)
            c_.overlay->MirrorLight(frame, light);
    }
    static bool Ok(HRESULT hr) { return SUCCEEDED(hr); }

    CSceneMembers& m_;
    const SceneContext& c_;
    rm::RetainedMode* rm_;
    std::string failedFile_;
};

}  // namespace

void ReadSkeletonFilesAhead() {
    rm::MeshBuilder::ReadAhead({kSphereFile, kSkyInnerFile, kSkyFile, kEarthFile});
}

BOOL BuildSkeleton(CSceneMembers& members, const SceneContext& context, SkeletonFailure* failure) {
    Builder builder(members, context);
    if (builder.Run())
        return TRUE;
    const std::string& file = builder.FailedFile();
    if (!file.empty())
        DebugTrace(context.window, "BuildScene: %s is missing or damaged; no scene is built.",
                   file.c_str());
    else
        DebugTrace(context.window, "BuildScene: the scene could not be built.");
    if (failure != nullptr)
        failure->file = file;
    win::MessageBox(context.window, sys::Utf8ToBig5(kBuildFailureText).c_str(),
                    sys::Utf8ToBig5(kBuildFailureCaption).c_str(), MB_OK);
    ReleaseSkeleton(members, context.scene);
    return FALSE;
}

std::string SkeletonFailureLine(const SkeletonFailure& failure) {
    if (failure.file.empty())
        return "無法建立天球模型。";
    return "資料檔 " + failure.file + " 遺失或損壞，無法建立天球模型。";
}
