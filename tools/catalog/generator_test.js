// Offline checks of the generator on small made-up inputs (no package needed): the
// boundary geometry and the matching of figure ends to stars.
'use strict';
const assert = require('assert');
const sky = require('./sky.js');
const b = require('./boundaries.js');
const stars = require('./stars.js');

// A J2000 boundary feature whose corners are the given B1875 (RA hours, Dec degrees),
// written to 4 decimals as the boundary data is.
function feature(id, cornersB1875) {
    const ring = cornersB1875.map(([h, d]) => {
        const [ra, dec] = sky.raDec(sky.fromB1875(sky.equatorial(h * 15, d)));
        return [Number((ra > 180 ? ra - 360 : ra).toFixed(4)), Number(dec.toFixed(4))];
    });
    return {id, geometry: {type: 'Polygon', coordinates: [[...ring, ring[0]]]}};
}

// Runs f expecting the generator to stop with an error that matches the pattern.
function expectFailure(f, pattern, what) {
    const exit = process.exit, write = process.stderr.write;
    let stopped = false, said = '';
    process.exit = () => {
        stopped = true;
        throw new Error('stopped');
    };
    process.stderr.write = (text) => {
        said += text;
        return true;
    };
    try {
        f();
    } catch (e) {
        if (!stopped) throw e;
    } finally {
        process.exit = exit;
        process.stderr.write = write;
    }
    assert.ok(stopped, `${what} was accepted`);
    assert.match(said, pattern, what);
}

const at = (h, m) => h * 3600 + m * 60;  // RA in seconds of time
const ring = (id, corners) => ({id, corners: corners.map(([h, d]) => ({raSec: h * 3600, decMin: d * 60}))});

// Parallels: the equator needs no extra points; elsewhere the chords stay within 0.03°.
assert.deepStrictEqual(b.edgeInterior({raSec: 0, decMin: 0}, {raSec: at(6, 0), decMin: 0}), []);
for (const dec of [30, 60, 88]) {
    const pts = b.edgeInterior({raSec: at(1, 0), decMin: dec * 60}, {raSec: at(7, 0), decMin: dec * 60});
    const step = 90 / (pts.length + 1);
    assert.ok(pts.length > 0, `no points along +${dec}°`);
    assert.ok(b.chordDeviationDeg(dec, step) <= 0.03, `chords stray at +${dec}°`);
    assert.ok(b.chordDeviationDeg(dec, 90 / pts.length) > 0.03, `more points than needed at +${dec}°`);
    // Both neighbours walk the edge in opposite directions and must share its points.
    const back = b.edgeInterior({raSec: at(7, 0), decMin: dec * 60}, {raSec: at(1, 0), decMin: dec * 60});
    assert.deepStrictEqual(back, pts.slice().reverse());
}
// An edge across 0h goes the short way.
const wrap = b.edgeInterior({raSec: at(23, 0), decMin: 2400}, {raSec: at(1, 0), decMin: 2400});
assert.ok(wrap.every((p) => p.raSec > at(23, 0) || p.raSec < at(1, 0)));
// Meridians are great circles: no points.
assert.deepStrictEqual(b.edgeInterior({raSec: 0, decMin: 0}, {raSec: 0, decMin: 3000}), []);

// Inside tests: a box, a box across 0h, a cap around each pole.
const box = ring('Box', [[1, 10], [1, 20], [2, 20], [2, 10]]);
assert.ok(b.ringContains(box, at(1, 30), 15 * 60));
assert.ok(!b.ringContains(box, at(1, 30), 25 * 60));
assert.ok(!b.ringContains(box, at(3, 0), 15 * 60));
const across = ring('Across', [[23, -5], [23, 5], [1, 5], [1, -5]]);
assert.ok(b.ringContains(across, at(0, 10), 0));
assert.ok(!b.ringContains(across, at(12, 0), 0));
const north = ring('North', [[0, 80], [6, 80], [12, 80], [18, 80]]);
assert.ok(b.ringContains(north, at(3, 0), 85 * 60));
assert.ok(!b.ringContains(north, at(3, 0), 75 * 60));
const south = ring('South', [[18, -80], [12, -80], [6, -80], [0, -80]]);
assert.ok(b.ringContains(south, at(9, 0), -85 * 60));
assert.ok(!b.ringContains(south, at(9, 0), -70 * 60));

// Reading rings: corners snap back to round B1875 values; two boxes side by side share
// their edge; a lone ring, a slanting edge or a far-off point stop the generator.
// (L and R side by side, O around both, so every edge stands in two rings.)
const left = [[1, 10], [1, 20], [2, 20], [2, 10]], right = [[2, 10], [2, 20], [3, 20], [3, 10]];
const around = () => feature('O', [[1, 10], [1, 20], [2, 20], [3, 20], [3, 10], [2, 10]]);
const {rings, strayCount} = b.readRings([feature('L', left), feature('R', right), around()]);
assert.strictEqual(strayCount, 0);
assert.deepStrictEqual(rings[0].corners, left.map(([h, d]) => ({raSec: h * 3600, decMin: d * 60})));
expectFailure(() => b.readRings([feature('L', left)]), /stands in 1 rings/, 'an edge in one ring only');
expectFailure(() => b.readRings([feature('S', [[1, 10], [2, 20], [1, 20]])]), /neither constant RA/,
              'a slanting edge');
// A point of the data near a parallel, at no round value, is dropped; one a degree off
// that parallel is not.
const withStray = (dec) => {
    const f = feature('L', left);
    const [ra, de] = sky.raDec(sky.fromB1875(sky.equatorial(1.5 * 15 + 0.0371, dec)));
    f.geometry.coordinates[0].splice(2, 0, [Number(ra.toFixed(4)), Number(de.toFixed(4))]);
    return f;
};
const dropped = b.readRings([withStray(20.2071), feature('R', right), around()]);
assert.strictEqual(dropped.strayCount, 1);
assert.deepStrictEqual(dropped.rings[0].corners, rings[0].corners);
expectFailure(() => b.readRings([withStray(21.5071), feature('R', right), around()]),
              /neither a B1875 corner nor on an edge/, 'a point far off its edge');

// Figure ends: the nearest star within 0.05°, the faint catalogue only as a fallback, and
// an end that two stars could claim is refused.
const star = (hip, ra, dec, mag) => ({hip, mag, lon: ra, lat: dec, v: sky.equatorial(ra, dec)});
const bright = [star(1, 10, 10, 1.0), star(2, 10.001, 10, 5.0), star(3, 20, 10, 2.0)];
const faint = [star(4, 30, 10, 6.5)];
const m = stars.makeMatcher(bright, faint);
assert.strictEqual(m.match([20.01, 10], 't').hip, 3);
assert.strictEqual(m.match([30, 10.02], 't').hip, 4);
expectFailure(() => m.match([10.0005, 10], 't'), /marks two stars/, 'an end between two stars');
expectFailure(() => m.match([40, 10], 't'), /no star within/, 'an end far from any star');
assert.strictEqual(stars.magnitudeClass(1.49), 1);
assert.strictEqual(stars.magnitudeClass(1.5), 2);
assert.strictEqual(stars.magnitudeClass(4.5), 5);

process.stdout.write('generator_test: ok\n');
