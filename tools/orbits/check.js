// Independent check of the sampled paths against a full planetary theory (astronomy-engine):
// a frozen ellipse drifts from the real orbit over a period, but a wrong axis, sign, epoch or
// sampling shows up as degrees, not arc minutes.
'use strict';
const {fail} = require('./npm_fetch');

// Worst allowed direction error in degrees, at point 0 and over the whole path. The outer
// planets' mean elements ignore the great inequality and the moon's ellipse ignores evection
// and variation, hence their wider bounds.
const LIMITS = {
    Moon: [4, 4], Mercury: [0.02, 0.05], Venus: [0.02, 0.05], EMB: [0.02, 0.05],
    Mars: [0.02, 0.05], Jupiter: [0.3, 0.3], Saturn: [0.3, 0.3], Uranus: [0.05, 0.2],
    Neptune: [0.05, 0.2], Pluto: [0.05, 0.5],
};

function angleDeg(a, b) {
    const dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    const la = Math.hypot(...a), lb = Math.hypot(...b);
    return Math.acos(Math.max(-1, Math.min(1, dot / (la * lb)))) * 180 / Math.PI;
}

function fmt(v) {
    return `(${v.map((x) => x.toFixed(6)).join(', ')})`;
}

function againstEphemeris(Astronomy, elements, paths, epochJd) {
    const t0 = epochJd - 2451545.0;  // astronomy-engine counts days from J2000
    const bodies = ['Moon', 'Mercury', 'Venus', 'EMB', 'Mars', 'Jupiter', 'Saturn', 'Uranus',
                    'Neptune', 'Pluto'];
    bodies.forEach((body, row) => {
        const where = (k) => {
            const time = Astronomy.MakeTime(t0 + k * elements[row].periodDays / 120);
            const v = body === 'Moon' ? Astronomy.GeoMoon(time)
                                      : Astronomy.HelioVector(Astronomy.Body[body], time);
            return [v.x, v.z, v.y];  // equatorial J2000 to the scene's axes
        };
        const ref0 = where(0);
        const err0 = angleDeg(paths[row][0], ref0);
        let worst = 0;
        for (let k = 0; k < 120; ++k) worst = Math.max(worst, angleDeg(paths[row][k], where(k)));
        const radii = paths[row].map((p) => Math.hypot(...p));
        process.stdout.write(
            `${body.padEnd(8)} point 0 ${fmt(paths[row][0])}  ephemeris ${fmt(ref0)}` +
            `  off ${err0.toFixed(4)} deg, path worst ${worst.toFixed(3)} deg,` +
            ` r ${Math.min(...radii).toFixed(4)}..${Math.max(...radii).toFixed(4)}\n`);
        const [lim0, limAll] = LIMITS[body];
        if (err0 > lim0) fail(`${body}: point 0 is ${err0} deg from the ephemeris (limit ${lim0})`);
        if (worst > limAll) fail(`${body}: path strays ${worst} deg from the ephemeris (limit ${limAll})`);
    });
}

module.exports = {againstEphemeris};
