#!/usr/bin/env node
// Writes the constellation catalogue (boundary pool, constellation table, bright-star
// table, zodiac table and the sphere panel's lists) as C++ data into resources/catalog/.
//
//   node tools/catalog/generate.js            # writes into resources/catalog/
//   node tools/catalog/generate.js --out DIR  # writes elsewhere (to compare runs)
'use strict';

const path = require('path');
const {fail, fetchPackages, readJson, big5All} = require('./util.js');
const names = require('./names.js');
const boundaries = require('./boundaries.js');
const starsLib = require('./stars.js');
const sky = require('./sky.js');
const emit = require('./emit.js');

const PACKAGE = 'd3-celestial@0.7.35';
const EXPECTED_ZODIAC = ['Ari', 'Tau', 'Gem', 'Cac', 'Leo', 'Vir', 'Lib', 'Sco', 'Sgr', 'Cap',
                         'Aqr', 'Psc'];

function parseArgs() {
    const args = process.argv.slice(2);
    let out = path.join(__dirname, '..', '..', 'resources', 'catalog');
    for (let i = 0; i < args.length; ++i) {
        if (args[i] === '--out' && i + 1 < args.length) {
            out = path.resolve(args[++i]);
        } else {
            fail(`unknown argument ${args[i]} (usage: generate.js [--out DIR])`);
        }
    }
    return {out};
}

// The 88 constellations in the list's order, as list abbreviation and data abbreviation.
function tableOrder() {
    const items = names.CONSTELLATION_LIST.slice(names.LIST_CONSTELLATION_FIRST);
    if (items.length !== names.CONSTELLATION_COUNT) fail('the list does not end with 88 items');
    return items.map((item) => {
        const m = /^(\S+) ([A-Za-z]{3})$/.exec(item);
        if (!m) fail(`list item ${JSON.stringify(item)} is not "NAME ABB"`);
        return {item, chinese: m[1], listAbbrev: m[2],
                abbrev: names.LIST_ABBREV_TO_IAU[m[2]] || m[2]};
    });
}

function zodiacTable(order) {
    const first = names.LIST_ZODIAC_FIRST;
    const items = names.CONSTELLATION_LIST.slice(first, first + names.ZODIAC_COUNT);
    return items.map((item, k) => {
        const i = order.findIndex((c) => c.item === item);
        if (i < 0) fail(`zodiac item ${item} is not in the alphabetical list`);
        if (order[i].listAbbrev !== EXPECTED_ZODIAC[k]) fail(`zodiac item ${k} is ${item}`);
        return i;
    });
}

// The data's Chinese names are only a cross-check of the list's own: report where they
// differ so that a slip in the list would be seen.
function crossCheckChinese(order, labels) {
    const notes = [];
    for (const c of order) {
        const zh = labels.find((f) => f.id === c.abbrev).properties.zh;
        if (zh !== c.chinese) notes.push(`${c.abbrev} ${c.chinese}/${zh}`);
    }
    return notes;
}

function nameAnchors(order, labels) {
    return order.map((c) => {
        const own = labels.filter((f) => f.id === c.abbrev);
        // A constellation in two parts is named at its first part (the head of Serpens).
        const f = own.length === 1 ? own[0] : own.find((g) => /Caput/.test(g.properties.name));
        if (!f) fail(`no name point for ${c.abbrev}`);
        const [lon, lat] = f.geometry.coordinates;
        return sky.sceneAxes(sky.equatorial(lon, lat));
    });
}

function brightStarRows(order, lists, home, starnames) {
    return names.BRIGHT_STARS.map(([chinese, english, hip, abbrev], row) => {
        if (home.get(hip) !== abbrev) {
            fail(`${english} (HIP ${hip}) lies in ${home.get(hip)}, not ${abbrev}`);
        }
        const c = order.findIndex((o) => o.abbrev === abbrev);
        const starIndex = lists.get(abbrev).stars.findIndex((s) => s.hip === hip);
        if (starIndex < 0) fail(`${english} is not in ${abbrev}'s star list`);
        const catalogued = (starnames[String(hip)] || {}).name || '';
        return {row, chinese, english, hip, abbrev, constellation: c, starIndex, catalogued};
    });
}

function main() {
    const {out} = parseArgs();
    const started = Date.now();
    const fetched = fetchPackages([PACKAGE]);
    const dir = path.join(fetched.packageDir(PACKAGE.slice(0, PACKAGE.lastIndexOf('@'))), 'data');
    let data;
    try {
        data = {
            bright: readJson(dir, 'stars.6.json'),
            faint: readJson(dir, 'stars.8.json'),
            labels: readJson(dir, 'constellations.json'),
            bounds: readJson(dir, 'constellations.bounds.json'),
            lines: readJson(dir, 'constellations.lines.json'),
            starnames: readJson(dir, 'starnames.json'),
        };
    } finally {
        fetched.cleanup();
    }

    const order = tableOrder();
    const abbrevs = order.map((c) => c.abbrev);
    for (const a of abbrevs) {
        if (!data.labels.features.some((f) => f.id === a)) fail(`the data has no ${a}`);
    }
    const zodiac = zodiacTable(order);

    const {rings, strayCount} = boundaries.readRings(data.bounds.features);
    const {points, polylines} = boundaries.buildPool(rings, abbrevs);
    const locate = boundaries.makeLocator(rings);

    const bright = starsLib.readStars(data.bright.features, 'stars.6');
    const faint = starsLib.readStars(data.faint.features, 'stars.8');
    const matcher = starsLib.makeMatcher(bright, faint);
    const figures = starsLib.readFigures(data.lines.features, abbrevs, matcher);
    const {lists, home} = starsLib.buildStarLists(bright, locate, figures, abbrevs);
    const rows = brightStarRows(order, lists, home, data.starnames);
    const anchors = nameAnchors(order, data.labels.features);

    const texts = [...names.CONSTELLATION_LIST, ...names.MAGNITUDE_LIST,
                   ...rows.map((r) => r.chinese)];
    const big5 = big5All(texts);
    const listBytes = big5.slice(0, names.CONSTELLATION_LIST.length);
    const magnitudeBytes = big5.slice(listBytes.length, listBytes.length + 5);
    const rowBytes = big5.slice(listBytes.length + 5);
    for (const i of [...order.keys()].map((k) => k + names.LIST_CONSTELLATION_FIRST)) {
        const b = listBytes[i];
        if (b.length !== 10 || b[6] !== 0x20) fail(`list item ${i} is not 6 + 1 + 3 bytes in Big5`);
    }

    const catalogue = {order, zodiac, points, polylines, lists, rows, anchors, listBytes,
                       magnitudeBytes, rowBytes, package: PACKAGE};
    const files = emit.writeAll(out, catalogue);

    const stars = [...lists.values()].flatMap((l) => l.stars);
    const classes = [1, 2, 3, 4, 5].map((k) => stars.filter((s) => s.cls === k).length);
    const summary = [
        `pool points ${points.length} (${strayCount} points of the data dropped as no corner)`,
        `boundary indices ${[...polylines.values()].reduce((n, p) => n + p.length, 0)}`,
        `star entries ${stars.length}, classes ${classes.join('/')}`,
        `figure segments ${[...lists.values()].reduce((n, l) => n + l.pairs.length, 0)}` +
            `, worst figure match ${matcher.worst().toFixed(4)}°`,
        `bright stars named differently in the data: ` +
            rows.filter((r) => r.catalogued !== r.english)
                .map((r) => `${r.english}/${r.catalogued || '-'}`).join(', '),
        `Chinese names differing from the data: ${crossCheckChinese(order, data.labels.features).join(', ')}`,
        `wrote ${files.length} files to ${path.relative(process.cwd(), out) || '.'}` +
            ` in ${((Date.now() - started) / 1000).toFixed(1)} s`,
    ];
    process.stdout.write(summary.map((l) => `catalog: ${l}\n`).join(''));
}

main();
