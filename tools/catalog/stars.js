// The stars of each constellation and its stick figure: the stars its boundary holds down
// to magnitude 4.0, plus every star its figure uses wherever that star lies.
'use strict';

const {fail} = require('./util.js');
const sky = require('./sky.js');

const LIST_MAG_LIMIT = 4.0;
// A figure's end is the catalogue star it marks when it lies this close ...
const FIGURE_MATCH_DEG = 0.05;
// ... and no other star is nearly as close.
const FIGURE_MATCH_MARGIN_DEG = 0.002;

function magnitudeClass(m) {
    if (m < 1.5) return 1;
    if (m < 2.5) return 2;
    if (m < 3.5) return 3;
    if (m < 4.5) return 4;
    return 5;
}

function readStars(features, what) {
    return features.map((f) => {
        const [lon, lat] = f.geometry.coordinates;
        const mag = Number(f.properties.mag);
        if (!Number.isInteger(f.id) || !Number.isFinite(mag)) fail(`${what}: bad star ${f.id}`);
        return {hip: f.id, mag, lon, lat, v: sky.equatorial(lon, lat)};
    });
}

// Nearest star to a figure's end: the bright catalogue first, the faint one only for ends
// that no bright star marks (a variable at minimum, such as Mira).
function makeMatcher(bright, faint) {
    const nearest = (stars, v) => {
        let best = null, bestD = Infinity, secondD = Infinity;
        for (const s of stars) {
            const d = sky.angleDeg(v, s.v);
            if (d < bestD) {
                secondD = bestD;
                [best, bestD] = [s, d];
            } else if (d < secondD) {
                secondD = d;
            }
        }
        return {star: best, d: bestD, second: secondD};
    };
    let worst = 0;
    const match = ([lon, lat], what) => {
        const v = sky.equatorial(lon, lat);
        let m = nearest(bright, v);
        if (m.d > FIGURE_MATCH_DEG) m = nearest(faint, v);
        if (m.d > FIGURE_MATCH_DEG) fail(`${what}: no star within ${FIGURE_MATCH_DEG}° of (${lon}, ${lat})`);
        if (m.second - m.d < FIGURE_MATCH_MARGIN_DEG) fail(`${what}: (${lon}, ${lat}) marks two stars`);
        worst = Math.max(worst, m.d);
        return m.star;
    };
    return {match, worst: () => worst};
}

// Figure segments of each constellation as pairs of stars, duplicates and zero-length
// segments dropped, in order of first appearance.
function readFigures(features, order, matcher) {
    const figures = new Map(order.map((a) => [a, []]));
    for (const f of features) {
        if (!figures.has(f.id)) fail(`figure for unknown constellation ${f.id}`);
        if (f.geometry.type !== 'MultiLineString') fail(`${f.id}: figure is not a line set`);
        const segs = figures.get(f.id);
        for (const line of f.geometry.coordinates) {
            const stars = line.map((c) => matcher.match(c, `${f.id} figure`));
            for (let i = 1; i < stars.length; ++i) {
                const [a, b] = [stars[i - 1], stars[i]];
                if (a === b) continue;
                if (segs.some(([p, q]) => (p === a && q === b) || (p === b && q === a))) continue;
                segs.push([a, b]);
            }
        }
    }
    for (const [a, segs] of figures) {
        if (segs.length === 0) fail(`${a} has no figure`);
    }
    return figures;
}

// Each constellation's star list, sorted by magnitude (then by catalogue number), and its
// figure as index pairs into that list.
function buildStarLists(bright, locate, figures, order) {
    const home = new Map();
    for (const s of bright) home.set(s.hip, locate(s.lon, s.lat, `HIP ${s.hip}`));
    for (const segs of figures.values()) {
        for (const s of segs.flat()) {
            if (!home.has(s.hip)) home.set(s.hip, locate(s.lon, s.lat, `HIP ${s.hip}`));
        }
    }
    const lists = new Map();
    for (const abbr of order) {
        const chosen = new Map();
        for (const s of bright) {
            if (home.get(s.hip) === abbr && s.mag <= LIST_MAG_LIMIT) chosen.set(s.hip, s);
        }
        const inFigure = new Set();
        for (const [a, b] of figures.get(abbr)) {
            for (const s of [a, b]) {
                chosen.set(s.hip, s);
                inFigure.add(s.hip);
            }
        }
        const stars = [...chosen.values()].sort((p, q) => p.mag - q.mag || p.hip - q.hip);
        const at = new Map(stars.map((s, i) => [s.hip, i]));
        const pairs = figures.get(abbr).map(([a, b]) => [at.get(a.hip), at.get(b.hip)]);
        lists.set(abbr, {
            stars: stars.map((s) => ({
                ...s,
                cls: magnitudeClass(s.mag),
                figure: inFigure.has(s.hip),
                inside: home.get(s.hip) === abbr,
            })),
            pairs,
        });
    }
    return {lists, home};
}

module.exports = {readStars, makeMatcher, readFigures, buildStarLists, magnitudeClass};
