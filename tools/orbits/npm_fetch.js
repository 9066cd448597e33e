// Fetches pinned npm packages into a fresh temporary folder and unpacks them, so a
// generator reads exactly the published files and nothing from the local machine.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

function fail(message) {
    process.stderr.write(`error: ${message}\n`);
    process.exit(1);
}

// Returns {dir, cleanup}; dir/<name>/ holds each package's "package" folder.
function fetchPackages(specs) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tessary-fetch-'));
    for (const spec of specs) {
        const name = spec.slice(0, spec.lastIndexOf('@'));
        let tarball;
        try {
            tarball = execFileSync('npm', ['pack', spec, '--silent'], {cwd: dir, encoding: 'utf8'})
                          .trim()
                          .split('\n')
                          .pop();
        } catch (e) {
            fail(`npm pack ${spec} failed: ${e.message}`);
        }
        const target = path.join(dir, name);
        fs.mkdirSync(target);
        execFileSync('tar', ['xzf', path.join(dir, tarball), '-C', target]);
    }
    return {
        dir,
        packageDir: (name) => path.join(dir, name, 'package'),
        cleanup: () => fs.rmSync(dir, {recursive: true, force: true}),
    };
}

// Big5 bytes of a UTF-8 text, through the system's iconv so no table of our own is involved.
function big5(text) {
    try {
        return execFileSync('iconv', ['-f', 'UTF-8', '-t', 'BIG5'], {input: text});
    } catch (e) {
        fail(`iconv cannot write ${JSON.stringify(text)} in Big5`);
    }
}

// A C++ string literal of raw bytes: printable ASCII as is, everything else as a
// three-digit octal escape (which cannot swallow a following digit the way \x can).
function cxxBytes(bytes) {
    let s = '"';
    for (const b of bytes) {
        if (b === 0x22 || b === 0x5c) s += '\\' + String.fromCharCode(b);
        else if (b >= 0x20 && b < 0x7f) s += String.fromCharCode(b);
        else s += '\\' + b.toString(8).padStart(3, '0');
    }
    return s + '"';
}

// A float literal that reads back as exactly the single-precision value of x.
function cxxFloat(x) {
    const f = Math.fround(x);
    if (!Number.isFinite(f)) fail(`non-finite value ${x}`);
    if (f === 0) return '0.0f';
    let s = f.toPrecision(9);
    if (s.includes('e')) {
        let [m, e] = s.split('e');
        if (m.includes('.')) m = m.replace(/0+$/, '').replace(/\.$/, '.0');
        return `${m}e${e}f`;
    }
    if (s.includes('.')) s = s.replace(/0+$/, '').replace(/\.$/, '.0');
    return s + 'f';
}

module.exports = {fail, fetchPackages, big5, cxxBytes, cxxFloat};
