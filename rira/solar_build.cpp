// Building the rows of the solar system: per row the orbital plane, the orbit tube and
// the path animation; per body its frames, textured sphere, axis arrows and name label.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dx/rm/rm_math.h"
#include "platform/dx/rm/wrap.h"
#include "resources/orbits/orbit_paths.h"
#include "rira/axis_arrows.h"
#include "rira/solar_system.h"
#include "vorel/scene/label_texture.h"
#include "vorel/scene/rod.h"

namespace {

using resources::kBodyCount;
using resources::kBodyRowCount;
using resources::kPathPoints;
using rm::operator+;
using rm::operator-;
using rm::operator*;

constexpr float kDegree = 0.017453292f;
// Sizes are given against Jupiter's radius (thousands of km).
constexpr float kJupiterRadius = 71.492f;
// Points of a path that make its plane; the last one repeats the first.
constexpr int kPlanePoints = kPathPoints - 1;

// The polygon's corners 0..n-1 cut into n - 2 triangles, each turning as the corners run:
// every other corner cut off as an ear, then every other corner left, and so on. The
// triangles grow with each round and none is a long sliver, as a fan's are.
std::vector<DWORD> EarRounds(int n) {
    std::vector<DWORD> corners, faces;
    for (int k = 0; k < n; ++k) corners.push_back(static_cast<DWORD>(k));
    while (corners.size() >= 3) {
        const std::size_t m = corners.size();
        std::vector<DWORD> kept;
        for (std::size_t i = 0; i < m; i += 2) {
            kept.push_back(corners[i]);
            // An even count closes the round with the ear on the last and first corners.
            if (i + 2 < m || (i + 2 == m && m % 2 == 0))
                faces.insert(faces.end(), {corners[i], corners[i + 1], corners[(i + 2) % m]});
        }
        corners = std::move(kept);
    }
    return faces;
}

D3DVECTOR PathPoint(int row, int k) {
    const float* p = resources::BodyPath(row)[k];
    return {p[0], p[1], p[2]};
}

// The thickness of a row's orbit tube: thin for the small inner orbits, thicker for the
// giants' wide ones and for the reference circle and the enlarged copies.
float OrbitTubeRadius(int row) {
    const int c = row % resources::kBodyColourCount;
    if (row >= resources::kReferenceCircleRow)
        return c * 0.03f + 0.1f;
    if (row >= 5 && row <= 8)
        return (row - 4) * 0.095f + 0.015f;
    return 0.015f;
}

// The path filled, seen from both sides, its normal the equator's pole. A planet's plane
// is a fan round its first corner: the point light at the sun lights each corner by how
// far it lies off the equator, and the fan's shading across the plane is its look. The
// reference circle's corners lie in its own plane through the sun, where that light
// grazes them all, so only the ambient light shows and the triangles leave no trace; it is
// cut into compact triangles instead, which llvmpipe fills at a fraction of the cost of
// the fan's long slivers (its two discs are the largest faces of the scene).
rm::MeshBuilderPtr MakePlane(int row) {
    rm::MeshBuilderPtr plane = rm::MeshBuilder::Create();
    D3DVECTOR points[kPlanePoints];
    for (int k = 0; k < kPlanePoints; ++k) points[k] = PathPoint(row, k);
    const D3DVECTOR up[1] = {{0, 1, 0}}, down[1] = {{0, -1, 0}};
    for (const bool below : {false, true}) {
        // Below, the corners run the other way round.
        auto corner = [below](DWORD k) { return below ? kPlanePoints - 1 - k : k; };
        std::vector<DWORD> faces;
        if (row == resources::kReferenceCircleRow) {
            const std::vector<DWORD> triangles = EarRounds(kPlanePoints);
            for (std::size_t t = 0; t < triangles.size(); t += 3) {
                faces.push_back(3);
                for (std::size_t c = t; c < t + 3; ++c)
                    faces.insert(faces.end(), {corner(triangles[c]), 0});
            }
        } else {
            faces.push_back(kPlanePoints);
            for (DWORD k = 0; k < kPlanePoints; ++k) faces.insert(faces.end(), {corner(k), 0});
        }
        faces.push_back(0);
        plane->AddFaces(kPlanePoints, points, 1, below ? down : up, faces.data());
    }
    return plane;
}

// Rods from each point to the one after next overlap, so the tube shows no gaps.
rm::MeshBuilderPtr MakeOrbitTube(int row) {
    rm::MeshBuilderPtr orbit = rm::MeshBuilder::Create();
    const float radius = OrbitTubeRadius(row);
    for (int k = 0; k + 2 < kPathPoints; ++k)
        AddRod(orbit.get(), radius, PathPoint(row, k), PathPoint(row, k + 2), false);
    return orbit;
}

// planet.x is a sphere of 64 meridians and 32 bands of latitude.
constexpr int kSphereSlices = 64, kSphereBands = 32;

// The sphere with only every step-th band and meridian: the same surface in larger facets
// whose corners are corners of the sphere. Empty when there is no sphere.
rm::MeshBuilderPtr CoarserSphere(const rm::MeshBuilder& sphere, int step) {
    rm::MeshBuilderPtr coarse = rm::MeshBuilder::Create();
    float radius = 0;
    for (const D3DVECTOR& p : sphere.Positions()) radius = std::max(radius, rm::Length(p));
    if (radius <= 0)
        return coarse;
    const int slices = kSphereSlices / step, bands = kSphereBands / step;
    const double pi = 3.14159265358979323846;
    // A grid of bands + 1 rings from the south pole up, each of slices + 1 points (the last
    // repeats the first, for the texture's seam), as the sphere's.
    std::vector<D3DVECTOR> points, normals;
    for (int j = 0; j <= bands; ++j) {
        const double lat = -pi / 2 + pi * j / bands;
        for (int i = 0; i <= slices; ++i) {
            const double lon = -pi + 2 * pi * i / slices;
            D3DVECTOR n{static_cast<float>(std::cos(lat) * std::cos(lon)),
                        static_cast<float>(std::sin(lat)),
                        static_cast<float>(std::cos(lat) * std::sin(lon))};
            if (j == 0 || j == bands)
                n = {0, j == 0 ? -1.0f : 1.0f, 0};
            normals.push_back(n);
            points.push_back(n * radius);
        }
    }
    // A triangle in each cell at a pole, two in every other cell, clockwise from outside.
    std::vector<DWORD> faces;
    auto add = [&](DWORD a, DWORD b, DWORD c) {
        const D3DVECTOR out = rm::Cross(points[b] - points[a], points[c] - points[a]);
        if (rm::Dot(out, points[a] + points[b] + points[c]) < 0)
            std::swap(b, c);
        faces.insert(faces.end(), {3, a, a, b, b, c, c});
    };
    const auto row = static_cast<DWORD>(slices + 1);
    for (int j = 0; j < bands; ++j)
        for (int i = 0; i < slices; ++i) {
            const DWORD a = static_cast<DWORD>(j) * row + static_cast<DWORD>(i), c = a + row;
            if (j == bands - 1) {
                add(a, c, a + 1);
            } else if (j == 0) {
                add(a, c, c + 1);
            } else {
                add(a, c, c + 1);
                add(a, c + 1, a + 1);
            }
        }
    faces.push_back(0);
    coarse->AddFaces(static_cast<DWORD>(points.size()), points.data(),
                     static_cast<DWORD>(normals.size()), normals.data(), faces.data());
    return coarse;
}

rm::AnimationPtr MakePathAnimation(int row, float period) {
    rm::AnimationPtr animation = rm::Animation::Create();
    animation->SetOptions(D3DRMANIMATION_CLOSED | D3DRMANIMATION_LINEARPOSITION |
                          D3DRMANIMATION_POSITION);
    for (int k = 0; k < kPathPoints; ++k) {
        const D3DVECTOR p = PathPoint(row, k);
        animation->AddPositionKey(k * period * 0.008333334f, p.x, p.y, p.z);
    }
    return animation;
}

}  // namespace

void CSolarSystem::BuildSolarSystem(rm::RetainedMode* d3drm, rm::Frame* content,
                                    const double* dayOffset) {
    if (d3drm == nullptr || content == nullptr || content_ != nullptr)
        return;
    d3drm_ = d3drm;
    content_ = content;
    dayOffset_ = dayOffset;

    for (int i = 0; i < kBodyRowCount; ++i)
        rows[i].flags =
            resources::kBodyShowsOrbit | resources::kBodyShowsAxis | resources::kBodyShowsBody;
    for (int i = 0; i < kBodyCount; ++i) {
        const int c = i % resources::kBodyColourCount;
        rows[i].colour = resources::bodyColours[c];
        if (i > resources::kReferenceCircleRow)
            rows[i].period = rows[c].period;
    }

    // The sun is a picture at the centre.
    if (SUCCEEDED(d3drm->LoadTexture("xbmp\\2sun.bmp", &sunTexture)) && sunTexture) {
        sunTexture->SetDecalOrigin(32, 32);
        sunTexture->SetDecalTransparency(TRUE);
        sunTexture->SetDecalSize(0.05f, 0.05f);
        content->AddVisual(sunTexture);
    }

    // The moon's frames ride on the earth's, so its path is relative to the earth.
    for (int i = 1; i < kBodyRowCount; ++i) {
        d3drm->CreateFrame(content, &objects_[i].positionFrame);
        d3drm->CreateFrame(objects_[i].positionFrame, &objects_[i].spinFrame);
    }
    d3drm->CreateFrame(objects_[kEarthRow].positionFrame, &objects_[kMoonRow].positionFrame);
    d3drm->CreateFrame(objects_[kMoonRow].positionFrame, &objects_[kMoonRow].spinFrame);
    for (int i = 0; i < kBodyRowCount; ++i) {
        rows[i].positionFrame = objects_[i].positionFrame.get();
        rows[i].spinFrame = objects_[i].spinFrame.get();
    }

    // One sphere read from the file serves every body, with its coarser copies.
    rm::MeshBuilderPtr sphere = rm::MeshBuilder::Create();
    sphere->Load("xbmp\\planet.x");
    const rm::MeshBuilderPtr half = CoarserSphere(*sphere, 2), quarter = CoarserSphere(*sphere, 4);
    const rm::MeshBuilder* const spheres[kDetailLevels] = {sphere.get(), half.get(), quarter.get()};
    for (int i = 0; i < kBodyCount; ++i) BuildRow(i, spheres);

    BuildRing();
    BuildReferenceFrames();
    BuildSeasonMarkers();
    eclipticPlaneFrame->GetParent()->DeleteChild(eclipticPlaneFrame.get());
    eclipticLineFrame->GetParent()->DeleteChild(eclipticLineFrame.get());
    BuildEquatorLabels();
}

void CSolarSystem::BuildRow(int i, const rm::MeshBuilder* const spheres[kDetailLevels]) {
    RowObjects& o = objects_[i];
    resources::BodyRecord& row = rows[i];
    o.planeBuilder = MakePlane(i);
    o.planeBuilder->SetColor(row.colour);
    o.orbitBuilder = MakeOrbitTube(i);
    o.orbitBuilder->SetColor(row.colour);
    row.planeBuilder = o.planeBuilder.get();
    row.orbitBuilder = o.orbitBuilder.get();
    if (i < kBodyRowCount)
        OrbitParent(i)->AddVisual(o.orbitBuilder);
    if (i != resources::kReferenceCircleRow) {
        o.animation = MakePathAnimation(i, row.period);
        row.animation = o.animation.get();
    }
    if (i < kBodyRowCount)
        BuildBody(i, spheres);
}

void CSolarSystem::BuildBody(int i, const rm::MeshBuilder* const spheres[kDetailLevels]) {
    RowObjects& o = objects_[i];
    resources::BodyRecord& row = rows[i];
    row.spinRate = (-360 / row.rotationPeriod) * kDegree;
    // The spin axis (the frame's y) leans away from the celestial pole by the pole's
    // distance from it; bodies that turn backwards lean past the equator.
    o.positionFrame->AddRotation(D3DRMCOMBINE_REPLACE, 0, 0, 1,
                                 (90 - row.poleDeclination) * kDegree);

    const float s = row.radius / kJupiterRadius;
    rm::TexturePtr map;
    d3drm_->LoadTextureFromResource(std::string("x") + row.name, &map);
    for (int level = 0; level < kDetailLevels; ++level) {
        rm::MeshBuilderPtr& body = o.bodyBuilders[level];
        body = rm::MeshBuilder::Create();
        body->AddMeshBuilder(spheres[level]);
        if (map) {
            rm::WrapPtr wrap;
            if (SUCCEEDED(d3drm_->CreateWrap(D3DRMWRAP_SPHERE, o.spinFrame.get(), 0, 0, 0, 0, 1, 0,
                                             1, 0, 0, 0, 0, 1, 1, &wrap)))
                wrap->Apply(body);
            body->SetTexture(map);
        }
        body->Scale(s, s, s);
    }
    o.detail = 0;
    o.spinFrame->AddVisual(o.bodyBuilders[0]);
    row.bodyBuilder = o.bodyBuilders[0].get();

    o.axisBuilder = MakeAxisArrows(s);
    o.spinFrame->AddVisual(o.axisBuilder);
    row.axisBuilder = o.axisBuilder.get();

    char path[64];
    std::snprintf(path, sizeof path, "xbmp\\8%s.bmp", row.name);
    LoadLabel(d3drm_, path, 64, 96, true, &labels[i]);
}

rm::Frame* CSolarSystem::OrbitParent(int row) const {
    return row == kMoonRow ? objects_[kEarthRow].positionFrame.get() : content_;
}
