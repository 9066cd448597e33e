#pragma once
// Vector, matrix and quaternion arithmetic in Direct3D's conventions: row vectors
// (v' = v * M), left-handed axes, matrix row i the image of axis i, translation last row.
#include "platform/dx/rm/rm_types.h"

namespace rm {

struct Matrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix Identity() { return {}; }
    static Matrix Translation(float x, float y, float z);
    static Matrix Scaling(float x, float y, float z);
    // Rotation through theta radians about axis (normalised here), left-handed: a positive
    // angle about +y turns +z toward +x, as a clockwise turn seen from the axis tip.
    static Matrix Rotation(const D3DVECTOR& axis, float theta);
    static Matrix FromQuaternion(const D3DRMQUATERNION& q);
    static Matrix From(const D3DRMMATRIX4D src);
    void CopyTo(D3DRMMATRIX4D dst) const;
};

// a then b: the row vector goes through a first.
Matrix operator*(const Matrix& a, const Matrix& b);
Matrix Inverse(const Matrix& a);  // general 4x4; a singular matrix gives identity
D3DVECTOR TransformPoint(const Matrix& m, const D3DVECTOR& v);
D3DVECTOR TransformDirection(const Matrix& m, const D3DVECTOR& v);

inline D3DVECTOR operator+(D3DVECTOR a, D3DVECTOR b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline D3DVECTOR operator-(D3DVECTOR a, D3DVECTOR b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline D3DVECTOR operator*(D3DVECTOR a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}
inline float Dot(D3DVECTOR a, D3DVECTOR b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
D3DVECTOR Cross(D3DVECTOR a, D3DVECTOR b);
float Length(D3DVECTOR a);
D3DVECTOR Normalize(D3DVECTOR a);  // a zero vector stays zero
D3DVECTOR Lerp(D3DVECTOR a, D3DVECTOR b, float t);

D3DRMQUATERNION QuaternionFromRotation(const D3DVECTOR& axis, float theta);
D3DRMQUATERNION Slerp(const D3DRMQUATERNION& a, const D3DRMQUATERNION& b, float t);

// The frame orientation whose z axis is dir and y axis up (made orthogonal to dir); both
// null or parallel gives identity.
Matrix OrientationMatrix(const D3DVECTOR& dir, const D3DVECTOR& up);

}  // namespace rm
