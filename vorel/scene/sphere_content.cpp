#include "vorel/scene/sphere_content.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "resources/orbits/orbit_paths.h"
#include "vorel/scene/rod.h"
#include "vorel/scene/scene_tables.h"
#include "vorel/scene/season_marker.h"
#include "vorel/scene/sphere_content_labels.h"
#include "vorel/trace/debug_trace.h"

namespace {

constexpr D3DCOLOR Argb(unsigned a, unsigned r, unsigned g, unsigned b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}
constexpr double kPi = 3.1415926;
constexpr double kObliquity = 23.5 * kPi / 180;
constexpr DWORD kPathOptions =
    D3DRMANIMATION_CLOSED | D3DRMANIMATION_LINEARPOSITION | D3DRMANIMATION_POSITION;

D3DVECTOR CirclePoint(int k) {
    const float* p = resources::circlePoints[k];
    return {p[0], p[1], p[2]};
}

class ContentBuilder {
  public:
    ContentBuilder(CSceneMembers& m, const SceneContext& c) : m_(m), c_(c), rm_(c.d3drm) {}

    void Run() {
        rm_->CreateAnimationSet(&m_.animationSet);
        for (int row = 0; row < resources::kPlanetCount; ++row) Body(row);
        m_.eclipticFrame = Circle(Argb(255, 255, 229, 0));
        m_.eclipticFrame->SetOrientation(m_.sphereFrame.get(), 0,
                                         static_cast<D3DVALUE>(std::sin(kObliquity)),
                                         static_cast<D3DVALUE>(std::cos(kObliquity)), 0, 1, 0);
        SeasonMarkers();
        PoleLabel();
        Equator();
        for (int slot = 33; slot <= 35; ++slot) {
            static const char* const names[] = {"north", "zennith", "lov"};
            Label(slot, Path("planet_names\\%s.bmp", names[slot - 33]), 64, 58, true);
        }
        BuildScaleLabels(m_, c_);
    }

  private:
    void Body(int row) {
        auto& record = m_.planetTable[row];
        rm::FramePtr frame;
        rm_->CreateFrame(m_.sphereFrame, &frame);
        record.frame = frame.get();
        m_.bodyFrames[row] = frame;

        rm::AnimationPtr path;
        rm_->CreateAnimation(&path);
        path->SetFrame(frame);
        path->SetOptions(kPathOptions);
        const auto& points = scene::OrbitPaths()[row];
        const float step = record.period / 120;
        for (int k = 0; k < resources::kPathPoints; ++k)
            path->AddPositionKey(static_cast<D3DVALUE>(k) * step, points[k][0], points[k][1],
                                 points[k][2]);
        m_.animationSet->AddAnimation(path);

        // The earth's row carries the sun's names, shown where the sun is drawn.
        rm::Frame* holder = row == resources::kPlanetEarthRow ? m_.sunFrame.get() : frame.get();
        if (auto big = Label(row, Path("planet_names\\8%s.bmp", record.name), 64, 96, true))
            holder->AddVisual(big);
        const LONG smallX = row == 6 ? 64 : 32;
        if (auto small =
                Label(17 + row, Path("planet_names\\2%s.bmp", record.name), smallX, 32, true))
            holder->AddVisual(small);
    }

    // A chain of 119 rods over the circle of radius 50, each over two steps of 3°, in a new
    // child of the sphere that gives it its colour.
    rm::FramePtr Circle(D3DCOLOR colour) {
        rm::MeshBuilderPtr builder;
        rm_->CreateMeshBuilder(&builder);
        for (int k = 0; k <= 118; ++k)
            AddRod(builder.get(), 0.4f, CirclePoint(k), CirclePoint(k + 2), false);
        rm::FramePtr frame;
        rm_->CreateFrame(m_.sphereFrame, &frame);
        frame->SetMaterialMode(D3DRMMATERIAL_FROMFRAME);
        frame->SetColor(colour);
        rm::MeshPtr mesh;
        if (SUCCEEDED(builder->CreateMesh(&mesh)))
            frame->AddVisual(mesh);
        return frame;
    }

    void SeasonMarkers() {
        rm::MeshPtr cube;
        rm::MeshBuilderPtr builder;
        const char* file = "planet_names\\rira.x";
        if (SUCCEEDED(rm_->CreateMeshBuilder(&builder)) && SUCCEEDED(builder->Load(file))) {
            builder->SetColor(Argb(255, 51, 229, 51));
            builder->CreateMesh(&cube);
        }
        if (cube)
            cube->Scale(0.8f, 0.8f, 0.8f);
        else
            DebugTrace(c_.window,
                       "Marker mesh %s cannot be read; the markers show their labels only.", file);
        Marker(10, "spring", 0, cube);
        Marker(11, "summer", 90, cube);
        Marker(12, "autumn", 180, cube);
        Marker(13, "winter", 270, cube);
        // The four placed already share the mesh, so they shrink with it: 0.16 of the file.
        if (cube)
            cube->Scale(0.2f, 0.2f, 0.2f);
        Marker(14, "8ecl", 45, cube);
        Marker(15, "8ecl", 225, cube);
    }

    void Marker(int slot, const char* name, D3DVALUE degrees, const rm::MeshPtr& cube) {
        std::string path;
        if (FAILED(AddSeasonMarker(rm_, m_.eclipticFrame.get(), "planet_names\\%s.bmp", name,
                                   degrees, cube, &m_.labelTextures[slot], &path)))
            scene::TraceMissingLabel(c_, path.c_str());
    }

    void PoleLabel() {
        auto label = Label(32, "planet_names\\8polaris.bmp", 96, 64, true);
        scene::ShowAt(c_, m_.sphereFrame.get(), label, 0, kSphereRadius, 0);
    }

    void Equator() {
        m_.equatorFrame = Circle(Argb(255, 229, 0, 0));
        auto label = Label(16, "planet_names\\8equ.bmp", 64, 64, true);
        for (double degrees : {135.0, 315.0}) {
            const double a = degrees * kPi / 180;
            scene::ShowAt(c_, m_.equatorFrame.get(), label,
                          static_cast<D3DVALUE>(kSphereRadius * std::cos(a)), 0,
                          static_cast<D3DVALUE>(kSphereRadius * std::sin(a)));
        }
    }

    rm::TexturePtr Label(int slot, const std::string& path, LONG x, LONG y, bool scaled) {
        return scene::LoadLabelSlot(m_, c_, slot, path.c_str(), x, y, scaled);
    }
    static std::string Path(const char* format, const char* name) {
        char path[128];
        std::snprintf(path, sizeof path, format, name);
        return path;
    }

    CSceneMembers& m_;
    const SceneContext& c_;
    rm::RetainedMode* rm_;
};

}  // namespace

BOOL BuildSphereContent(CSceneMembers& members, const SceneContext& context) {
    if (context.d3drm == nullptr || !members.sphereFrame || !members.sunFrame)
        return FALSE;
    ContentBuilder(members, context).Run();
    return TRUE;
}

void ReleaseSphereContent(CSceneMembers& m) {
    m.animationSet.reset();
    m.eclipticFrame.reset();
    m.equatorFrame.reset();
    m.labelFrame.reset();
    for (auto& texture : m.labelTextures) texture.reset();
    for (auto& row : m.planetTable) row.frame = nullptr;
    for (auto& frame : m.bodyFrames) frame.reset();
}
