// Keplerian ellipses from mean elements, written in the scene's axes: x toward the vernal
// equinox, y toward the north celestial pole, z toward right ascension 6h.
'use strict';
const DEG = Math.PI / 180;
const OBLIQUITY = 23.43928;  // J2000 mean obliquity of the ecliptic, degrees

function solveKepler(Mraw, e) {
    // Newton's method on M reduced to -pi..pi; a handful of steps for e < 0.3.
    const M = Mraw - 2 * Math.PI * Math.round(Mraw / (2 * Math.PI));
    let E = M + e * Math.sin(M);
    for (let i = 0; i < 50; ++i) {
        const dE = (E - e * Math.sin(E) - M) / (1 - e * Math.cos(E));
        E -= dE;
        if (Math.abs(dE) < 1e-13) return E;
    }
    throw new Error(`Kepler's equation did not converge (M=${M}, e=${e})`);
}

// Ecliptic rectangular coordinates of the body at mean anomaly M (degrees), elements
// a (any unit), e, i, node, argument of perihelion (degrees).
function eclipticPosition(el, Mdeg) {
    const E = solveKepler(Mdeg * DEG, el.e);
    const xp = el.a * (Math.cos(E) - el.e);
    const yp = el.a * Math.sqrt(1 - el.e * el.e) * Math.sin(E);
    const w = el.peri * DEG, N = el.node * DEG, I = el.i * DEG;
    const cw = Math.cos(w), sw = Math.sin(w), cN = Math.cos(N), sN = Math.sin(N);
    const cI = Math.cos(I), sI = Math.sin(I);
    return [
        (cw * cN - sw * sN * cI) * xp + (-sw * cN - cw * sN * cI) * yp,
        (cw * sN + sw * cN * cI) * xp + (-sw * sN + cw * cN * cI) * yp,
        sw * sI * xp + cw * sI * yp,
    ];
}

// J2000 equatorial (X, Y, Z) from ecliptic (x, y, z).
function eclipticToEquator([x, y, z]) {
    const ce = Math.cos(OBLIQUITY * DEG), se = Math.sin(OBLIQUITY * DEG);
    return [x, ce * y - se * z, se * y + ce * z];
}

// The scene's axes put the pole on y and right ascension 6h on z.
function equatorToScene([X, Y, Z]) {
    return [X, Z, Y];
}

// 121 points, point k at mean anomaly M0 + 3k degrees: k/120 of a period after point 0.
// Point 120 is a copy of point 0 so the path closes exactly.
function samplePath(el, M0) {
    const points = [];
    for (let k = 0; k < 120; ++k)
        points.push(equatorToScene(eclipticToEquator(eclipticPosition(el, M0 + 3 * k))));
    points.push(points[0].slice());
    return points;
}

module.exports = {DEG, OBLIQUITY, solveKepler, eclipticPosition, eclipticToEquator, equatorToScene,
                  samplePath};
