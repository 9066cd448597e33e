#include "platform/dx/rm/wrap.h"

#include <algorithm>
#include <cmath>

namespace rm {

namespace {
constexpr float kPi = 3.14159265358979f;
}

Wrap::Wrap(D3DRMWRAPTYPE type, const Frame*, D3DVECTOR origin, D3DVECTOR dir, D3DVECTOR up,
           D3DVALUE ou, D3DVALUE ov, D3DVALUE su, D3DVALUE sv)
    : type_(type), origin_(origin), ou_(ou), ov_(ov), su_(su), sv_(sv) {
    Matrix axes = OrientationMatrix(dir, up);
    x_ = {axes.m[0][0], axes.m[0][1], axes.m[0][2]};
    y_ = {axes.m[1][0], axes.m[1][1], axes.m[1][2]};
    z_ = {axes.m[2][0], axes.m[2][1], axes.m[2][2]};
}

HRESULT Wrap::Create(D3DRMWRAPTYPE type, const Frame* reference, D3DVECTOR origin, D3DVECTOR dir,
                     D3DVECTOR up, D3DVALUE ou, D3DVALUE ov, D3DVALUE su, D3DVALUE sv,
                     std::shared_ptr<Wrap>* out) {
    if (!out)
        return D3DRMERR_BADVALUE;
    if ((type != D3DRMWRAP_FLAT && type != D3DRMWRAP_SPHERE && type != D3DRMWRAP_CYLINDER) ||
        Length(dir) == 0)
        return D3DRMERR_BADVALUE;
    *out = std::make_shared<Wrap>(type, reference, origin, dir, up, ou, ov, su, sv);
    return D3DRM_OK;
}

void Wrap::Map(D3DVECTOR p, float* u, float* v) const {
    D3DVECTOR q = p - origin_;
    float qx = Dot(q, x_), qy = Dot(q, y_), qz = Dot(q, z_);
    if (type_ == D3DRMWRAP_FLAT) {
        // Image rows run down the up axis.
        *u = ou_ + su_ * qx;
        *v = ov_ - sv_ * qy;
        return;
    }
    // Around the direction axis: longitude from the up vector, latitude from the axis tip.
    float lon = std::atan2(qx, qy) / (2 * kPi);
    if (lon < 0)
        lon += 1;
    float r = std::sqrt(qx * qx + qy * qy + qz * qz);
    float along = type_ == D3DRMWRAP_SPHERE
                      ? (r > 0 ? std::acos(std::clamp(qz / r, -1.0f, 1.0f)) / kPi : 0.5f)
                      : -qz;
    *u = ou_ + su_ * lon;
    *v = ov_ + sv_ * along;
}

HRESULT Wrap::Apply(Visual* object) {
    if (!object)
        return D3DRMERR_BADOBJECT;
    if (object->VisualKind() == Visual::Kind::MeshBuilder) {
        auto* mb = static_cast<MeshBuilder*>(object);
        std::vector<std::pair<float, float>> uv(mb->GetVertexCount());
        for (std::size_t i = 0; i < uv.size(); ++i)
            Map(mb->Positions()[i], &uv[i].first, &uv[i].second);
        mb->SetAllTextureCoordinates(uv, type_ != D3DRMWRAP_FLAT);
        return D3DRM_OK;
    }
    if (object->VisualKind() == Visual::Kind::Mesh) {
        for (auto& g : static_cast<Mesh*>(object)->Groups()) {
            for (auto& vx : g.vertices) Map(vx.position, &vx.u, &vx.v);
            if (type_ != D3DRMWRAP_FLAT)
                FixWrapSeams(g);
            ++g.version;
        }
        return D3DRM_OK;
    }
    return D3DRMERR_BADTYPE;
}

}  // namespace rm
