#include "platform/dx/rm/face_culling.h"

#include <cmath>

namespace rm::detail {

FacePlanes MakeFacePlanes(const std::vector<MeshVertex>& vertices,
                          const std::vector<std::uint32_t>& indices) {
    FacePlanes p;
    const std::size_t n = indices.size() / 3;
    p.nx.resize(n), p.ny.resize(n), p.nz.resize(n), p.d.resize(n);
    double r2 = 0;
    for (const MeshVertex& v : vertices) {
        const double x = v.position.x, y = v.position.y, z = v.position.z;
        r2 = std::max(r2, x * x + y * y + z * z);
    }
    p.radius = static_cast<float>(std::sqrt(r2));
    for (std::size_t t = 0; t < n; ++t) {
        const D3DVECTOR a = vertices[indices[3 * t]].position,
                        b = vertices[indices[3 * t + 1]].position,
                        c = vertices[indices[3 * t + 2]].position;
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
        // A triangle without area has no side: a zero plane keeps it.
        if (len > 0)
            nx /= len, ny /= len, nz /= len;
        else
            nx = ny = nz = 0;
        p.nx[t] = static_cast<float>(nx);
        p.ny[t] = static_cast<float>(ny);
        p.nz[t] = static_cast<float>(nz);
        p.d[t] = static_cast<float>(nx * a.x + ny * a.y + nz * a.z);
    }
    return p;
}

bool ViewerInModel(const Matrix& m, float viewer[4]) {
    // The screen orientation of a triangle is the sign of the determinant of its corners'
    // clip x, y and w; that determinant is the triangle's plane evaluated at the point
    // each of whose coordinates is a signed 3 x 3 minor of those three columns.
    double q[4][3];
    for (int i = 0; i < 4; ++i) {
        q[i][0] = m.m[i][0];
        q[i][1] = m.m[i][1];
        q[i][2] = m.m[i][3];
    }
    auto minor = [&](int skip) {
        int r[3], k = 0;
        for (int i = 0; i < 4; ++i)
            if (i != skip)
                r[k++] = i;
        const double(&a)[3] = q[r[0]];
        const double(&b)[3] = q[r[1]];
        const double(&c)[3] = q[r[2]];
        return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
               a[2] * (b[0] * c[1] - b[1] * c[0]);
    };
    double e[4];
    double len = 0;
    for (int j = 0; j < 4; ++j) {
        e[j] = (j % 2 == 0 ? -1.0 : 1.0) * minor(j);
        len += e[j] * e[j];
    }
    len = std::sqrt(len);
    if (!(len > 0) || !std::isfinite(len))
        return false;
    for (int j = 0; j < 4; ++j) viewer[j] = static_cast<float>(e[j] / len);
    return true;
}

template <class Index>
void AppendFacingTriangles(const FacePlanes& p, const std::vector<std::uint32_t>& indices,
                           const float viewer[4], std::vector<Index>& out) {
    const float ex = viewer[0], ey = viewer[1], ez = viewer[2], ew = viewer[3];
    // The plane at the viewer is its distance to the triangle's plane scaled by the unit
    // viewer's w; a triangle nearer edge-on than one part in 10^4 of the viewer's distance
    // plus the model's size is GL's to decide.
    const float margin =
        1e-4f * (std::sqrt(ex * ex + ey * ey + ez * ez) + std::fabs(ew) * p.radius);
    const std::size_t n = p.d.size();
    for (std::size_t t = 0; t < n; ++t) {
        const float s = p.nx[t] * ex + p.ny[t] * ey + p.nz[t] * ez - p.d[t] * ew;
        if (s > -margin) {
            out.push_back(static_cast<Index>(indices[3 * t]));
            out.push_back(static_cast<Index>(indices[3 * t + 1]));
            out.push_back(static_cast<Index>(indices[3 * t + 2]));
        }
    }
}

template void AppendFacingTriangles<std::uint16_t>(const FacePlanes&,
                                                   const std::vector<std::uint32_t>&,
                                                   const float[4], std::vector<std::uint16_t>&);
template void AppendFacingTriangles<std::uint32_t>(const FacePlanes&,
                                                   const std::vector<std::uint32_t>&,
                                                   const float[4], std::vector<std::uint32_t>&);

}  // namespace rm::detail
