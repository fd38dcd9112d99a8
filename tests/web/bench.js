#!/usr/bin/env node
// Figures of the browser build, for reading (a benchmark, not a test: nothing here fails on a
// slow machine):
//   transfer  the site's files gzipped as a server sends them (goal: at most 2.5 MB)
//   start     navigation to the first frame of a match in headless Chromium: cold (a fresh
//             profile) and warm (the same browser again: the service worker's copy, compiled
//             code)
//             (goal: at most 1.5 s warm)
//   frame     the mean frame of a match in Chromium drawing with SwiftShader, unpaced, at
//             1280 x 720 backing pixels; with --native PATH (rally_bench) beside the desktop
//             renderer's on llvmpipe at the same size, as a ratio
//
//   node tests/web/bench.js --site build/web/site [--native build/bench/bench/rally_bench] [--runs N]
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { chromiumPath, chromiumArgs, closeBrowser, newProfile, removeProfile, sleep } = require('./lib/browser');
const { serveSite } = require('./lib/server');
const { siteFiles } = require('./lib/site');

function parseArgs(argv) {
  const opts = { site: null, native: null, runs: 3 };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--site') opts.site = path.resolve(argv[++i]);
    else if (argv[i] === '--native') opts.native = path.resolve(argv[++i]);
    else if (argv[i] === '--runs') opts.runs = Math.max(1, Number(argv[++i]) || 1);
    else throw new Error(`unknown argument ${argv[i]}`);
  }
  if (!opts.site) throw new Error('give --site DIR');
  return opts;
}

function transfer(site) {
  const rows = siteFiles(site).concat(['sw.js']).map((file) => {
    const body = fs.readFileSync(path.join(site, file));
    return { file, bytes: body.length, gzipped: zlib.gzipSync(body, { level: 9 }).length };
  });
  rows.sort((a, b) => b.gzipped - a.gzipped);
  const total = rows.reduce((t, r) => ({ bytes: t.bytes + r.bytes, gzipped: t.gzipped + r.gzipped }), { bytes: 0, gzipped: 0 });
  return { rows, total };
}

const began = Date.now();
const step = (what) => process.stderr.write(`  [${((Date.now() - began) / 1000).toFixed(1)} s] ${what}\n`);
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

async function launch(profile, extra = []) {
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    ignoreDefaultArgs: true,
    args: chromiumArgs(profile).concat(extra, ['about:blank']),
    pipe: true,
    protocolTimeout: 120000,
    defaultViewport: null,
  });
}

/// Milliseconds from navigation to the first frame of scene 2, as the page records it.
async function timeToMatch(browser, url) {
  // A new tab each time, the old ones closed: one game on the profile, and nothing of the last
  // page's document left when this one is timed.
  const page = await browser.newPage();
  for (const other of await browser.pages()) if (other !== page) await other.close();
  await page.bringToFront();   // a tab behind another gets no animation frames
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true });
  await page.goto(url + '?scene=2', { waitUntil: 'load' });
  const describe = () => page.evaluate(() => {
    const s = window.rally && window.rally.state();
    return `page ${document.body.dataset.rallyState}, ${s ? `scene ${s.scene.index}, frame ${s.frame}` : 'no game state'}`;
  }).catch((e) => String(e));
  const end = Date.now() + 60000;
  for (;;) {
    const at = await page.evaluate(() => {
      const p = window.rallyPage;
      if (!p) return null;
      if (p.timings.scenes[2] !== undefined) return p.timings.scenes[2];
      const s = window.rally.state();   // a shell that does not report scenes: the state does
      return s && s.scene && s.scene.index === 2 && s.frame > 0 ? performance.now() : null;
    });
    if (at !== null) return at;
    if (Date.now() > end) throw new Error(`no match frame after 60 s (${await describe()})`);
    await sleep(20);
  }

}

async function startTimes(url, runs) {
  const out = { cold: [], warm: [] };
  for (let i = 0; i < runs; ++i) {
    const profile = newProfile('bench-start');
    try {
      const b = await launch(profile);
      step(`run ${i + 1}: cold`);
      out.cold.push(await timeToMatch(b, url));
      step(`run ${i + 1}: waiting for the service worker`);
      // Let the service worker finish keeping the site before the warm runs.
      const [page] = await b.pages();
      await page.evaluate(async () => { await navigator.serviceWorker.ready; });
      await sleep(1500);
      step(`run ${i + 1}: warm`);
      out.warm.push(await timeToMatch(b, url));
      await closeBrowser(b, profile);
    } finally {
      removeProfile(profile);
    }
  }
  return out;
}

/// Mean animation-frame interval in a match with nothing pacing the frames.
async function browserFrame(url) {
  const profile = newProfile('bench-frame');
  try {
    const b = await launch(profile, ['--disable-gpu-vsync', '--disable-frame-rate-limit']);
    const [page] = await b.pages();
    // 640 x 360 CSS pixels at a ratio of 2: 1280 x 720 backing pixels, the native figure's size.
    await page.setViewport({ width: 640, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true });
    await page.goto(url + '?scene=2', { waitUntil: 'load' });
    await page.waitForFunction(() => document.body.dataset.rallyState === 'running', { timeout: 60000 });
    await sleep(2000);
    const result = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      const tick = (t) => {
        times.push(t);
        if (times.length < 301) requestAnimationFrame(tick);
        else resolve({ ms: (times[times.length - 1] - times[0]) / (times.length - 1), canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height] });
      };
      requestAnimationFrame(tick);
    }));
    await closeBrowser(b, profile);
    return result;
  } finally {
    removeProfile(profile);
  }
}

function nativeFrame(bench) {
  const out = execFileSync(bench, ['--benchmark_filter=BM_RenderMatchFrame/', '--benchmark_format=json'],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', LIBGL_ALWAYS_SOFTWARE: '1' }, stdio: ['ignore', 'pipe', 'ignore'] });
  const json = JSON.parse(out.toString());
  const row = json.benchmarks.find((r) => r.name.startsWith('BM_RenderMatchFrame'));
  const scale = { ms: 1, us: 1e-3, ns: 1e-6, s: 1e3 }[row.time_unit];
  return row.real_time * scale;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function main() {
  const opts = parseArgs(process.argv.slice(2));
  const t = transfer(opts.site);
  console.log('transfer (gzip -9 of every file of the site)');
  for (const r of t.rows.slice(0, 8)) console.log(`  ${r.file.padEnd(28)} ${mb(r.bytes).padStart(9)} -> ${mb(r.gzipped)}`);
  console.log(`  total ${mb(t.total.bytes)} -> ${mb(t.total.gzipped)} gzipped (goal: at most 2.50 MB)`);

  const server = await serveSite(opts.site);
  try {
    const s = await startTimes(server.url, opts.runs);
    const row = (label, xs) => `  ${label.padEnd(44)} median ${median(xs).toFixed(0)} ms (${xs.map((x) => x.toFixed(0)).join(', ')})`;
    console.log(`navigation to the first match frame, ${opts.runs} runs (goal: at most 1500 ms warm)`);
    console.log(row('cold (a fresh profile, from the server)', s.cold));
    console.log(row('warm (the same browser again, kept site)', s.warm));
    const f = await browserFrame(server.url);
    console.log(`frame in Chromium on SwiftShader at ${f.canvas.join(' x ')}: ${f.ms.toFixed(2)} ms (unpaced animation frames)`);
    if (opts.native) {
      const n = nativeFrame(opts.native);
      console.log(`frame of the desktop renderer on llvmpipe at 1280 x 720: ${n.toFixed(2)} ms; browser / native = ${(f.ms / n).toFixed(2)}`);
    }
  } finally {
    await server.stop();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
