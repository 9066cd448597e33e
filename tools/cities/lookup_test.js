// Checks that the city generator's lookups refuse what they must refuse. Runs offline on
// made-up rows: `node tools/cities/lookup_test.js` (ctest runs it too).
'use strict';
const assert = require('assert');
const lookup = require('./lookup');

const world = [
    {city: 'Springfield', city_ascii: 'Springfield', iso2: 'US', admin_name: 'Illinois', lat: '39.80', lng: '-89.64'},
    {city: 'Springfield', city_ascii: 'Springfield', iso2: 'US', admin_name: 'Missouri', lat: '37.19', lng: '-93.29'},
    {city: 'Zürich', city_ascii: 'Zurich', iso2: 'CH', admin_name: 'Zürich', lat: '47.3786', lng: '8.5400'},
];
const geo = [
    {name: 'Zürich', country: 'CH', admin1: 'ZH', lat: '47.36667', lng: '8.55'},
    {name: 'Zürich', country: 'CH', admin1: 'ZH', lat: '46.0', lng: '8.0'},
];

const cases = [
    ['a miss fails', () => lookup.findPrimary(world, lookup.parseFind('Nowhere|US')), /not in/],
    ['an ambiguous name fails', () => lookup.findPrimary(world, lookup.parseFind('Springfield|US')),
     /2 matches/],
    ['a miss in the second source fails',
     () => lookup.findSecond(geo, lookup.parseFind('Zurich|CH'), 'Zurich', {lat: 47, lng: 8}), /not in/],
    ['0.51 deg of latitude apart fails',
     () => lookup.crossCheck('x', {lat: 10, lng: 20}, {lat: 10.51, lng: 20}), /differ by 0.510/],
    ['0.6 deg of longitude across the date line fails',
     () => lookup.crossCheck('x', {lat: 0, lng: 179.8}, {lat: 0, lng: -179.6}), /differ by 0.600/],
    ['a missing coordinate fails', () => lookup.crossCheck('x', {lat: NaN, lng: 0}, {lat: 0, lng: 0}),
     /differ/],
];
for (const [what, run, message] of cases) assert.throws(run, message, what);

// What must pass: a region narrows a namesake, the ASCII spelling finds the row, the
// second source's nearest namesake confirms, 0.5 deg is still within bounds.
assert.deepStrictEqual(lookup.findPrimary(world, lookup.parseFind('Springfield|US|Missouri')),
                       {lat: 37.19, lng: -93.29, source: 'world-cities'});
const zurich = lookup.findPrimary(world, lookup.parseFind('Zurich|CH'));
const second = lookup.findSecond(geo, lookup.parseFind('Zurich|CH'), 'Zürich', zurich);
assert.strictEqual(second.lat, 47.36667);
assert.ok(lookup.crossCheck('x', zurich, second) < 0.02);
assert.strictEqual(lookup.crossCheck('x', {lat: 10, lng: 20}, {lat: 10.5, lng: 20}), 0.5);

// The list's own number layout: two decimals, west positive, no "-0.00".
assert.strictEqual(lookup.formatValues(51.5072, -0.1275, 0), '51.51/0.13/0');
assert.strictEqual(lookup.formatValues(35.69, 139.69, -9), '35.69/-139.69/-9');
assert.strictEqual(lookup.formatValues(0.001, -0.001, -5.5), '0.00/0.00/-5.5');

// zone.tab coordinates: degrees, minutes and optional seconds.
const zones = lookup.parseZoneTab('# c\nUM\t+2813-17722\tPacific/Midway\nUS\t+611305-1495401\tA/B\n');
assert.ok(Math.abs(zones.get('Pacific/Midway').lat - 28.21667) < 1e-4);
assert.ok(Math.abs(zones.get('A/B').lng + 149.90028) < 1e-4);
assert.throws(() => lookup.findZone(zones, 'Nowhere/Zone'), /not in zone.tab/);

process.stdout.write('lookup checks passed\n');
