// Directions on the sky: equatorial unit vectors, the IAU 1976 precession between J2000
// and B1875 (the epoch the constellation boundaries were drawn in), and the scene's axes.
'use strict';

const DEG = Math.PI / 180;
const ARCSEC = DEG / 3600;
const JD_J2000 = 2451545.0;
const JD_B1875 = 2405889.258550475;

// Rotation taking J2000 equatorial vectors to the mean equator and equinox of the epoch
// T Julian centuries after J2000 (Lieske et al. 1977, fixed epoch J2000).
function precessionFromJ2000(T) {
    const zeta = (2306.2181 * T + 0.30188 * T * T + 0.017998 * T * T * T) * ARCSEC;
    const z = (2306.2181 * T + 1.09468 * T * T + 0.018203 * T * T * T) * ARCSEC;
    const theta = (2004.3109 * T - 0.42665 * T * T - 0.041833 * T * T * T) * ARCSEC;
    const cA = Math.cos(zeta), sA = Math.sin(zeta);
    const cZ = Math.cos(z), sZ = Math.sin(z);
    const cT = Math.cos(theta), sT = Math.sin(theta);
    return [
        [cZ * cT * cA - sZ * sA, -cZ * cT * sA - sZ * cA, -cZ * sT],
        [sZ * cT * cA + cZ * sA, -sZ * cT * sA + cZ * cA, -sZ * sT],
        [sT * cA, -sT * sA, cT],
    ];
}

const TO_B1875 = precessionFromJ2000((JD_B1875 - JD_J2000) / 36525);
const FROM_B1875 = [0, 1, 2].map((i) => [0, 1, 2].map((j) => TO_B1875[j][i]));

function apply(m, v) {
    return [0, 1, 2].map((i) => m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2]);
}

// Right-handed equatorial vector: x toward RA 0h, y toward RA 6h, z toward the north pole.
function equatorial(raDeg, decDeg) {
    const a = raDeg * DEG, d = decDeg * DEG;
    return [Math.cos(d) * Math.cos(a), Math.cos(d) * Math.sin(a), Math.sin(d)];
}

// RA in [0, 360) and Dec, both in degrees.
function raDec(v) {
    let ra = Math.atan2(v[1], v[0]) / DEG;
    if (ra < 0) ra += 360;
    if (ra >= 360) ra -= 360;
    return [ra, Math.asin(Math.max(-1, Math.min(1, v[2]))) / DEG];
}

const toB1875 = (v) => apply(TO_B1875, v);
const fromB1875 = (v) => apply(FROM_B1875, v);

// The scene's axes: x toward RA 0h, y toward the north pole, z toward RA 6h.
const sceneAxes = (v) => [v[0], v[2], v[1]];

function angleDeg(p, q) {
    const c = p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
    const s = Math.hypot(p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2],
                         p[0] * q[1] - p[1] * q[0]);
    return Math.atan2(s, c) / DEG;
}

module.exports = {DEG, equatorial, raDec, toB1875, fromB1875, sceneAxes, angleDeg};
