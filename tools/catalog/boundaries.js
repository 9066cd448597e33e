// Constellation boundaries: the rings of the IAU boundary data taken back to B1875, where
// every edge runs along a constant RA or a constant Dec; the shared point pool with points
// added along the parallels; each constellation's closed polyline; and the exact
// point-in-boundary test.
'use strict';

const {fail} = require('./util.js');
const sky = require('./sky.js');

const DAY_SECONDS = 86400;  // RA in seconds of time
const HALF_DAY = DAY_SECONDS / 2;
// How far a drawn chord may stray from the parallel it stands for.
const MAX_CHORD_DEVIATION_DEG = 0.03;
// A vertex snaps to whole seconds of RA and whole arcminutes of Dec when it lies this
// close (RA residual measured on the sky, in seconds of time times cos Dec).
const SNAP_RA_SECONDS = 0.2;
const SNAP_DEC_ARCMIN = 0.02;
// Points of the data that are no vertex must still lie this close to the edge they sit on.
const STRAY_TOLERANCE_DEG = 0.5;

const mod = (a, n) => ((a % n) + n) % n;
const pointKey = (p) => `${mod(p.raSec, DAY_SECONDS).toFixed(4)}/${p.decMin}`;

function toB1875([lon, lat]) {
    const [ra, dec] = sky.raDec(sky.toB1875(sky.equatorial(lon, lat)));
    const raSecExact = (ra / 15) * 3600, decMinExact = dec * 60;
    const raSec = Math.round(raSecExact), decMin = Math.round(decMinExact);
    const snapped = Math.abs(raSecExact - raSec) * Math.cos(dec * sky.DEG) < SNAP_RA_SECONDS &&
                    Math.abs(decMinExact - decMin) < SNAP_DEC_ARCMIN;
    return {raSec: mod(raSec, DAY_SECONDS), decMin, snapped, raSecExact, decMinExact, lon, lat};
}

// Signed eastward RA step from a to b along the shorter way, in seconds of time.
function eastStep(aRa, bRa, where) {
    const d = mod(bRa - aRa, DAY_SECONDS);
    if (d === HALF_DAY) fail(`${where}: an edge spans exactly 12h of RA, its direction is unknown`);
    return d < HALF_DAY ? d : d - DAY_SECONDS;
}

// Drops the data's points that are no corner of the boundary (points placed along an edge
// in another frame, which in B1875 stray from the parallel they belong to), after checking
// that each lies near the constant-Dec edge its snapped neighbours span.
function dropStrays(id, points, strays) {
    const n = points.length;
    const firstGood = points.findIndex((p) => p.snapped);
    if (firstGood < 0) fail(`${id}: no vertex of the ring lies on round B1875 values`);
    const kept = [];
    for (let k = 0; k < n; ++k) {
        const p = points[(firstGood + k) % n];
        if (p.snapped) {
            kept.push(p);
            continue;
        }
        const a = kept[kept.length - 1];
        let m = k;
        while (!points[(firstGood + m) % n].snapped) ++m;
        const b = points[(firstGood + m) % n];
        const span = eastStep(a.raSec, b.raSec, id);
        const along = eastStep(a.raSec, p.raSecExact, id);
        const off = Math.abs(p.decMinExact - a.decMin) / 60;
        if (a.decMin !== b.decMin || off > STRAY_TOLERANCE_DEG ||
            Math.sign(along) !== Math.sign(span) || Math.abs(along) > Math.abs(span)) {
            fail(`${id}: point (${p.lon}, ${p.lat}) is neither a B1875 corner nor on an edge`);
        }
        strays.add(`${p.lon},${p.lat}`);
    }
    return kept;
}

// Reads the boundary features into rings of B1875 corners, in the order of the features.
function readRings(features) {
    const strays = new Set();
    const rings = [];
    for (const f of features) {
        if (f.geometry.type !== 'Polygon' || f.geometry.coordinates.length !== 1) {
            fail(`${f.id}: boundary is not a single ring`);
        }
        let coords = f.geometry.coordinates[0];
        const [a, z] = [coords[0], coords[coords.length - 1]];
        if (a[0] !== z[0] || a[1] !== z[1]) fail(`${f.id}: boundary ring is not closed`);
        coords = coords.slice(0, -1);
        const corners = dropStrays(f.id, coords.map(toB1875), strays);
        const ring = [];
        for (const c of corners) {
            const last = ring[ring.length - 1];
            if (last && last.raSec === c.raSec && last.decMin === c.decMin) continue;
            ring.push({raSec: c.raSec, decMin: c.decMin});
        }
        if (pointKey(ring[0]) === pointKey(ring[ring.length - 1])) ring.pop();
        for (let i = 0; i < ring.length; ++i) {
            const p = ring[i], q = ring[(i + 1) % ring.length];
            if (p.raSec !== q.raSec && p.decMin !== q.decMin) {
                fail(`${f.id}: edge ${pointKey(p)} -> ${pointKey(q)} is neither constant RA ` +
                     `nor constant Dec in B1875`);
            }
        }
        rings.push({id: f.id, corners: ring});
    }
    checkSharedEdges(rings);
    return {rings, strayCount: strays.size};
}

// Every edge separates two constellations, so it must stand in exactly two rings; a
// T-junction or a gap would leave the pool unshared and the figures ragged.
function checkSharedEdges(rings) {
    const count = new Map();
    for (const r of rings) {
        r.corners.forEach((p, i) => {
            const keys = [pointKey(p), pointKey(r.corners[(i + 1) % r.corners.length])].sort();
            const k = keys.join(' ');
            count.set(k, (count.get(k) || 0) + 1);
        });
    }
    for (const [k, c] of count) {
        if (c !== 2) fail(`boundary edge ${k} stands in ${c} rings, not 2`);
    }
}

// How far the chord between two points of the parallel at dec, dRa degrees apart, lies
// from that parallel (the chord seen from the centre is a great-circle arc).
function chordDeviationDeg(decDeg, dRaDeg) {
    const d = Math.abs(decDeg) * sky.DEG;
    return Math.atan(Math.tan(d) / Math.cos((dRaDeg * sky.DEG) / 2)) / sky.DEG - Math.abs(decDeg);
}

// The points to insert between corners a and b (in that order). They are computed from the
// western end, so both constellations along the edge get the same points.
function edgeInterior(a, b, where) {
    if (a.raSec === b.raSec) return [];  // a meridian: the chord is the edge
    const step = eastStep(a.raSec, b.raSec, where);
    const [west, span] = step > 0 ? [a, step] : [b, -step];
    const decDeg = a.decMin / 60;
    let n = 1;
    while (chordDeviationDeg(decDeg, span / 240 / n) > MAX_CHORD_DEVIATION_DEG) ++n;
    const points = [];
    for (let k = 1; k < n; ++k) {
        points.push({raSec: mod(west.raSec + (span * k) / n, DAY_SECONDS), decMin: a.decMin});
    }
    return step > 0 ? points : points.reverse();
}

function expandRing(ring) {
    const out = [];
    ring.corners.forEach((p, i) => {
        out.push(p);
        out.push(...edgeInterior(p, ring.corners[(i + 1) % ring.corners.length], ring.id));
    });
    return out;
}

// Builds the pool (points in order of first use, walking the constellations in table
// order) and each constellation's closed polyline of pool indices.
function buildPool(rings, order) {
    const pool = [];
    const index = new Map();
    const ringsOf = (abbr) => rings.filter((r) => r.id === abbr);
    const seqs = new Map();  // ring -> cyclic index sequence
    for (const abbr of order) {
        const own = ringsOf(abbr);
        if (own.length === 0) fail(`no boundary for ${abbr}`);
        for (const r of own) {
            seqs.set(r, expandRing(r).map((p) => {
                const k = pointKey(p);
                if (!index.has(k)) {
                    index.set(k, pool.length);
                    pool.push(p);
                }
                return index.get(k);
            }));
        }
    }
    if (seqs.size !== rings.length) fail('a boundary ring belongs to no constellation');
    if (pool.length > 65535) fail('the pool outgrows 16-bit indices');
    const polylines = new Map();
    for (const abbr of order) {
        const own = ringsOf(abbr);
        if (own.length === 1) {
            const s = seqs.get(own[0]);
            polylines.set(abbr, [...s, s[0]]);
        } else if (own.length === 2) {
            polylines.set(abbr, bridgedPolyline(rings, seqs, own[0], own[1]));
        } else {
            fail(`${abbr} has ${own.length} boundary rings`);
        }
    }
    const points = pool.map((p) => {
        const v = sky.fromB1875(sky.equatorial(p.raSec / 240, p.decMin / 60));
        return {scene: sky.sceneAxes(v), raSec: p.raSec, decMin: p.decMin};
    });
    return {points, polylines};
}

// A constellation in two parts is drawn as one polyline: the first ring, a bridge out
// along the borders of the constellation between them, the second ring, and the bridge
// back. The bridge lies on other constellations' borders, so it vanishes under them when
// all boundaries are drawn.
const BRIDGE_HOST = 'Oph';
const BRIDGE_NEIGHBOURS = ['Her', 'Aql'];

function bridgedPolyline(rings, seqs, first, second) {
    const owners = new Map();
    for (const [r, s] of seqs) {
        s.forEach((i, k) => {
            const key = [i, s[(k + 1) % s.length]].sort((x, y) => x - y).join('-');
            if (!owners.has(key)) owners.set(key, []);
            owners.get(key).push(r.id);
        });
    }
    const hostRing = rings.find((r) => r.id === BRIDGE_HOST);
    const host = seqs.get(hostRing);
    const inA = new Set(seqs.get(first)), inB = new Set(seqs.get(second));
    const candidates = [];
    for (let i = 0; i < host.length; ++i) {
        const startA = inA.has(host[i]), startB = inB.has(host[i]);
        if (!startA && !startB) continue;
        const arc = [host[i]];
        for (let j = 1; j < host.length; ++j) {
            const v = host[(i + j) % host.length];
            arc.push(v);
            if (inA.has(v) || inB.has(v)) {
                if ((startA && inB.has(v)) || (startB && inA.has(v))) {
                    candidates.push(startA ? arc : arc.slice().reverse());
                }
                break;
            }
        }
    }
    const along = candidates.filter((arc) => arc.slice(1).every((v, k) => {
        const key = [arc[k], v].sort((x, y) => x - y).join('-');
        const o = (owners.get(key) || []).slice().sort();
        return o.length === 2 && o[0] !== o[1] && o.includes(BRIDGE_HOST) &&
               o.some((id) => BRIDGE_NEIGHBOURS.includes(id));
    }));
    if (along.length !== 1) {
        fail(`${first.id}: found ${along.length} bridges along ${BRIDGE_HOST}'s borders, not 1`);
    }
    const bridge = along[0];
    const rotate = (s, v) => {
        const k = s.indexOf(v);
        return [...s.slice(k), ...s.slice(0, k), v];
    };
    const ringA = rotate(seqs.get(first), bridge[0]);
    const ringB = rotate(seqs.get(second), bridge[bridge.length - 1]);
    const back = bridge.slice().reverse();
    return [...ringA, ...bridge.slice(1), ...ringB.slice(1), ...back.slice(1)];
}

// Exact test in B1875: a ray from the star to the north pole crosses the ring's parallels
// an odd number of times when the star is inside, unless the ring holds the north pole.
function ringContains(ring, raSec, decMin) {
    let crossings = 0, winding = 0;
    const c = ring.corners;
    for (let i = 0; i < c.length; ++i) {
        const a = c[i], b = c[(i + 1) % c.length];
        if (a.decMin !== b.decMin) continue;
        const step = eastStep(a.raSec, b.raSec, ring.id);
        winding += step;
        const [west, span] = step > 0 ? [a.raSec, step] : [b.raSec, -step];
        if (a.decMin > decMin && mod(raSec - west, DAY_SECONDS) < span) ++crossings;
    }
    if (winding !== 0 && Math.abs(winding) !== DAY_SECONDS) fail(`${ring.id}: ring winds oddly`);
    const holdsNorthPole = winding !== 0 && c.every((p) => p.decMin > 0);
    if (winding !== 0 && !holdsNorthPole && !c.every((p) => p.decMin < 0)) {
        fail(`${ring.id}: ring around a pole crosses the equator`);
    }
    return (crossings % 2 === 1) !== holdsNorthPole;
}

// The constellation (abbreviation) whose boundary holds the J2000 position, or a failure
// when none or several do.
function makeLocator(rings) {
    return (lon, lat, what) => {
        const [ra, dec] = sky.raDec(sky.toB1875(sky.equatorial(lon, lat)));
        const raSec = (ra / 15) * 3600, decMin = dec * 60;
        const hits = [...new Set(rings.filter((r) => ringContains(r, raSec, decMin))
                                     .map((r) => r.id))];
        if (hits.length !== 1) fail(`${what} lies in ${hits.length} constellations`);
        return hits[0];
    };
}

module.exports = {readRings, buildPool, makeLocator, edgeInterior, chordDeviationDeg, ringContains};
