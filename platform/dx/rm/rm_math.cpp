#include "platform/dx/rm/rm_math.h"

#include <algorithm>
#include <cmath>

D3DCOLOR D3DRMCreateColorRGBA(D3DVALUE r, D3DVALUE g, D3DVALUE b, D3DVALUE a) {
    auto byte = [](D3DVALUE v) {
        return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return D3DRGBA_PACK(byte(a), byte(r), byte(g), byte(b));
}

D3DCOLOR D3DRMCreateColorRGB(D3DVALUE r, D3DVALUE g, D3DVALUE b) {
    return D3DRMCreateColorRGBA(r, g, b, 1);
}

namespace rm {

Matrix Matrix::Translation(float x, float y, float z) {
    Matrix r;
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix Matrix::Scaling(float x, float y, float z) {
    Matrix r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}

Matrix Matrix::Rotation(const D3DVECTOR& axis, float theta) {
    D3DVECTOR u = Normalize(axis);
    Matrix r;
    if (Length(u) == 0)
        return r;
    float c = std::cos(theta), s = std::sin(theta), t = 1 - c;
    // Transpose of the column-vector rotation, since our vectors are rows.
    r.m[0][0] = c + t * u.x * u.x;
    r.m[0][1] = t * u.x * u.y + s * u.z;
    r.m[0][2] = t * u.x * u.z - s * u.y;
    r.m[1][0] = t * u.x * u.y - s * u.z;
    r.m[1][1] = c + t * u.y * u.y;
    r.m[1][2] = t * u.y * u.z + s * u.x;
    r.m[2][0] = t * u.x * u.z + s * u.y;
    r.m[2][1] = t * u.y * u.z - s * u.x;
    r.m[2][2] = c + t * u.z * u.z;
    return r;
}

Matrix Matrix::FromQuaternion(const D3DRMQUATERNION& q) {
    float w = q.s, x = q.v.x, y = q.v.y, z = q.v.z;
    float n = std::sqrt(w * w + x * x + y * y + z * z);
    Matrix r;
    if (n == 0)
        return r;
    w /= n, x /= n, y /= n, z /= n;
    r.m[0][0] = 1 - 2 * (y * y + z * z);
    r.m[0][1] = 2 * (x * y + w * z);
    r.m[0][2] = 2 * (x * z - w * y);
    r.m[1][0] = 2 * (x * y - w * z);
    r.m[1][1] = 1 - 2 * (x * x + z * z);
    r.m[1][2] = 2 * (y * z + w * x);
    r.m[2][0] = 2 * (x * z + w * y);
    r.m[2][1] = 2 * (y * z - w * x);
    r.m[2][2] = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix Matrix::From(const D3DRMMATRIX4D src) {
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = src[i][j];
    return r;
}

void Matrix::CopyTo(D3DRMMATRIX4D dst) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) dst[i][j] = m[i][j];
}

Matrix operator*(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                        a.m[i][3] * b.m[3][j];
    return r;
}

Matrix Inverse(const Matrix& a) {
    // Gauss-Jordan with partial pivoting, in double for accuracy at scene scales.
    double w[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            w[i][j] = a.m[i][j];
            w[i][j + 4] = i == j ? 1 : 0;
        }
    for (int c = 0; c < 4; ++c) {
        int p = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(w[r][c]) > std::fabs(w[p][c]))
                p = r;
        if (std::fabs(w[p][c]) < 1e-30)
            return Matrix{};
        if (p != c)
            for (int j = 0; j < 8; ++j) std::swap(w[p][j], w[c][j]);
        double inv = 1.0 / w[c][c];
        for (int j = 0; j < 8; ++j) w[c][j] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c)
                continue;
            double f = w[r][c];
            if (f != 0)
                for (int j = 0; j < 8; ++j) w[r][j] -= f * w[c][j];
        }
    }
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = static_cast<float>(w[i][j + 4]);
    return r;
}

D3DVECTOR TransformPoint(const Matrix& m, const D3DVECTOR& v) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2]};
}

D3DVECTOR TransformDirection(const Matrix& m, const D3DVECTOR& v) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

D3DVECTOR Cross(D3DVECTOR a, D3DVECTOR b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(D3DVECTOR a) {
    return std::sqrt(Dot(a, a));
}

D3DVECTOR Normalize(D3DVECTOR a) {
    float l = Length(a);
    return l > 0 ? a * (1 / l) : D3DVECTOR{};
}

D3DVECTOR Lerp(D3DVECTOR a, D3DVECTOR b, float t) {
    return a + (b - a) * t;
}

D3DRMQUATERNION QuaternionFromRotation(const D3DVECTOR& axis, float theta) {
    D3DVECTOR u = Normalize(axis);
    return {std::cos(theta / 2), u * std::sin(theta / 2)};
}

D3DRMQUATERNION Slerp(const D3DRMQUATERNION& a, const D3DRMQUATERNION& b, float t) {
    float d = a.s * b.s + Dot(a.v, b.v);
    D3DRMQUATERNION e = b;
    if (d < 0) {  // the shorter way round
        d = -d;
        e.s = -e.s;
        e.v = e.v * -1;
    }
    float ka = 1 - t, kb = t;
    if (d < 0.9995f) {
        float om = std::acos(std::min(d, 1.0f)), so = std::sin(om);
        ka = std::sin((1 - t) * om) / so;
        kb = std::sin(t * om) / so;
    }
    D3DRMQUATERNION r{ka * a.s + kb * e.s, a.v * ka + e.v * kb};
    float n = std::sqrt(r.s * r.s + Dot(r.v, r.v));
    if (n > 0)
        r = {r.s / n, r.v * (1 / n)};
    return r;
}

Matrix OrientationMatrix(const D3DVECTOR& dir, const D3DVECTOR& up) {
    D3DVECTOR z = Normalize(dir);
    Matrix r;
    if (Length(z) == 0)
        return r;
    D3DVECTOR y = up - z * Dot(up, z);
    if (Length(y) < 1e-6f) {
        // Up along the direction: any perpendicular keeps the frame valid.
        y = std::fabs(z.y) < 0.9f ? D3DVECTOR{0, 1, 0} : D3DVECTOR{1, 0, 0};
        y = y - z * Dot(y, z);
    }
    y = Normalize(y);
    D3DVECTOR x = Cross(y, z);  // left-handed: x = y cross z
    r.m[0][0] = x.x, r.m[0][1] = x.y, r.m[0][2] = x.z;
    r.m[1][0] = y.x, r.m[1][1] = y.y, r.m[1][2] = y.z;
    r.m[2][0] = z.x, r.m[2][1] = z.y, r.m[2][2] = z.z;
    return r;
}

}  // namespace rm
