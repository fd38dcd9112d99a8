// The site the tests open: the built one, or the page with a stand-in game (tests/web/stub)
// put together the way the build puts the real one together.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const ROOT = path.resolve(__dirname, '..', '..', '..');
const PAGE = path.join(ROOT, 'src', 'app', 'web', 'site');
const STUB = path.join(ROOT, 'tests', 'web', 'stub');

function copyInto(from, to) {
  fs.mkdirSync(to, { recursive: true });
  for (const entry of fs.readdirSync(from, { withFileTypes: true })) {
    const src = path.join(from, entry.name);
    const dst = path.join(to, entry.name);
    if (entry.isDirectory()) copyInto(src, dst);
    else fs.copyFileSync(src, dst);
  }
}

/// The page's files, the stand-in game, icons drawn by `iconTool`, and the service worker.
function stubSite(iconTool) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'rallyfield-web-stub-site-'));
  copyInto(PAGE, dir);
  for (const file of ['rallyfield.js', 'rallyfield.wasm']) fs.copyFileSync(path.join(STUB, file), path.join(dir, file));
  execFileSync(iconTool, ['--web', path.join(dir, 'icons')], { stdio: 'inherit' });
  finishSite(dir);
  return dir;
}

function finishSite(dir) {
  execFileSync('cmake', [`-DSITE=${dir}`, `-DTEMPLATE=${path.join(PAGE, 'sw.js.in')}`, '-P',
    path.join(ROOT, 'src', 'app', 'web', 'finish_site.cmake')], { stdio: ['ignore', 'ignore', 'inherit'] });
}

/// The files of a site, relative to it, without the service worker itself.
function siteFiles(dir, under = '') {
  const out = [];
  for (const entry of fs.readdirSync(path.join(dir, under), { withFileTypes: true })) {
    const rel = under ? `${under}/${entry.name}` : entry.name;
    if (entry.isDirectory()) out.push(...siteFiles(dir, rel));
    else if (rel !== 'sw.js') out.push(rel);
  }
  return out.sort();
}

module.exports = { stubSite, finishSite, siteFiles, ROOT, PAGE };
