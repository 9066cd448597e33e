// What the opaque discs of the equator and the ecliptic cover: triangles of the orbit tubes
// and planes that lie wholly behind a disc, seen along the view, are left out of what is
// drawn. GL would reject every one of their pixels at the depth test, after setting them
// up on the drawing thread: over a third of the frame's triangles at the start with both
// discs and every part shown. The other triangles are drawn as they were, in the same
// order.
#include <algorithm>
#include <cmath>

#include "platform/dx/rm/mesh.h"
#include "platform/dx/rm/rm_math.h"
#include "rira/solar_system.h"

namespace {
using rm::operator-;
using rm::operator*;

constexpr float kDegree = 0.017453292f;
// The discs are 120-gons in a circle of 50 units: within this radius a point is inside.
const float kInscribed = 50 * std::cos(1.5f * kDegree);
// A corner counts as covered this far inside the disc's outline on the screen, and this
// far behind it along the view (scene units), beyond GL's snapping and depth steps.
constexpr float kOutlinePixels = 2;
constexpr float kBehind = 0.05f;
// A disc seen nearly edge-on covers nothing.
constexpr float kLeastFacing = 0.02f;

}  // namespace

struct CSolarSystem::CoverDisc {
    unsigned bit;      // the equator's 1, the ecliptic's 2
    D3DVECTOR normal;  // the disc lies in the plane through the sun across it
    float facing;      // its normal along the view
    float inside;      // the radius within which a point behind it is covered
};

void CSolarSystem::LookAlong(D3DVECTOR view) {
    if (content_ == nullptr)
        return;
    std::vector<CoverDisc> discs;
    std::vector<std::pair<unsigned, D3DVECTOR>> normals;
    unsigned shown = 0;  // a bit for the equator's disc, one for the ecliptic's
    const rm::Visual* equator = objects_[resources::kReferenceCircleRow].planeBuilder.get();
    for (const auto& v : content_->Visuals())
        if (v.get() == equator && !(shown & 1)) {
            normals.push_back({1, {0, 1, 0}});
            shown |= 1;
        }
    if (eclipticPlaneFrame && eclipticPlaneFrame->GetParent() == content_) {
        const rm::Matrix& m = eclipticPlaneFrame->Local();
        normals.push_back({2, {m.m[1][0], m.m[1][1], m.m[1][2]}});
        shown |= 2;
    }
    if (pixelsPerUnit_ > 0)
        for (const auto& [bit, n] : normals) {
            const float facing = rm::Dot(view, n);
            if (std::fabs(facing) < kLeastFacing)
                continue;
            // An outline pixel on the screen is at most 1 / |facing| of them in the plane.
            const float margin = kOutlinePixels / pixelsPerUnit_ / std::fabs(facing);
            if (margin < kInscribed)
                discs.push_back({bit, n, facing, kInscribed - margin});
        }
    if (pixelsPerUnit_ != coveredPixels_) {
        // The discs' margins follow the zoom: everything is found again.
        coveredPixels_ = pixelsPerUnit_;
        for (RowObjects& o : objects_) o.coveredTube.view = o.coveredPlane.view = {};
        coveredEquatorTube_.view = coveredEclipticTube_.view = {};
    }
    auto shows = [](const rm::Frame* frame, const rm::MeshBuilderPtr& builder) {
        for (const auto& v : frame->Visuals())
            if (v == builder)
                return true;
        return false;
    };
    for (int row = 0; row < resources::kBodyCount; ++row) {
        // The moon's orbits ride on the earth, and the reference circle is a disc itself.
        if (row == kMoonRow || row == resources::kReferenceCircleRow ||
            row == resources::kReferenceCircleRow + 1)
            continue;
        RowObjects& o = objects_[row];
        if (shows(content_, o.orbitBuilder))
            LeaveOutCovered(o.orbitBuilder.get(), &o.coveredTube, discs, view);
        if (shows(content_, o.planeBuilder))
            LeaveOutCovered(o.planeBuilder.get(), &o.coveredPlane, discs, view);
    }
    // The circle's tubes lie on their own disc's rim: only the other disc covers them.
    const RowObjects& circle = objects_[resources::kReferenceCircleRow];
    if (shows(content_, circle.orbitBuilder))
        LeaveOutCovered(circle.orbitBuilder.get(), &coveredEquatorTube_, discs, view, nullptr, 1);
    if (eclipticLineFrame && eclipticLineFrame->GetParent() == content_)
        LeaveOutCovered(eclipticTube_.get(), &coveredEclipticTube_, discs, view,
                        &eclipticLineFrame->Local(), 2);
}

void CSolarSystem::LeaveOutCovered(rm::MeshBuilder* builder, CoveredMesh* covered,
                                   const std::vector<CoverDisc>& discs, D3DVECTOR view,
                                   const rm::Matrix* toContent, unsigned own) {
    unsigned active = 0;
    for (const CoverDisc& d : discs) active |= d.bit & ~own;
    // Nothing covers it and nothing was left out: the mesh is whole (and is not made here).
    if (active == 0 && covered->all.empty())
        return;
    const rm::MeshPtr& mesh = builder->DisplayMesh();
    if (!mesh)
        return;
    if (covered->mesh.lock() != mesh) {
        // A new display mesh (the builder changed) has all its triangles.
        covered->mesh = mesh;
        covered->all.clear();
    } else if (view.x == covered->view.x && view.y == covered->view.y &&
               view.z == covered->view.z && active == covered->discs) {
        return;
    }
    covered->view = view;
    covered->discs = active;
    std::vector<rm::MeshGroup>& groups = mesh->Groups();
    if (active == 0 && covered->all.empty())
        return;
    if (covered->all.empty())
        for (const rm::MeshGroup& g : groups)
            covered->all.emplace_back(g.indices.begin(), g.indices.end());
    // Which discs cover p, a bit each: a triangle is covered when one disc covers all
    // three corners (each disc's shadow is convex, two discs' together are not).
    auto coveredBy = [&](D3DVECTOR p) {
        unsigned bits = 0;
        if (toContent != nullptr)
            p = rm::TransformPoint(*toContent, p);
        for (std::size_t k = 0; k < discs.size(); ++k) {
            const CoverDisc& d = discs[k];
            if (d.bit & own)
                continue;
            // From p toward the eye the ray meets the disc's plane after t units.
            const float t = rm::Dot(p, d.normal) / d.facing;
            if (t < kBehind)
                continue;
            const D3DVECTOR q = p - view * t;
            if (rm::Dot(q, q) < d.inside * d.inside)
                bits |= 1u << k;
        }
        return bits;
    };
    std::vector<unsigned char> hidden;
    for (std::size_t gi = 0; gi < groups.size() && gi < covered->all.size(); ++gi) {
        rm::MeshGroup& g = groups[gi];
        const std::vector<std::uint16_t>& all = covered->all[gi];
        if (g.vertices.size() > 65536)
            continue;
        hidden.assign(g.vertices.size(), 0);
        for (std::size_t v = 0; v < g.vertices.size(); ++v) {
            hidden[v] = static_cast<unsigned char>(coveredBy(g.vertices[v].position));
        }
        std::vector<std::uint32_t> shown;
        shown.reserve(all.size());
        for (std::size_t t = 0; t + 2 < all.size(); t += 3)
            if ((hidden[all[t]] & hidden[all[t + 1]] & hidden[all[t + 2]]) == 0)
                shown.insert(shown.end(), {all[t], all[t + 1], all[t + 2]});
        if (shown != g.indices) {
            g.indices = std::move(shown);
            ++g.version;
        }
    }
    // Nothing covered: the mesh has all its triangles again and needs no copy of them.
    if (active == 0)
        covered->all.clear();
}
