#!/usr/bin/env node
// Plays the browser build in Debian's Chromium on a phone-shaped touch screen.
//
//   node tests/web/run.js --site build/web/site [--icon-tool PATH] [--url URL] [--only TEXT] [--shots DIR]
//   node tests/web/run.js --stub --icon-tool build/release/tools/icon/rallyfield-icon
//
// --site: the built site (each case serves it itself, on a port of its own); --url: play the
// cases that need no control of the server against a running server (`./rally web-serve`)
// instead; --stub: the page alone, with a stand-in for the game (tests/web/stub), for the
// cases that test only the page; --only: the cases whose name holds TEXT; --shots: pictures of
// the phone's screen at each case's end. Exits 1 when a case fails.
'use strict';

const fs = require('fs');
const path = require('path');
const { stubSite } = require('./lib/site');

function parseArgs(argv) {
  const opts = { site: null, url: null, stub: false, only: [], shots: null, iconTool: null };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} wants a value`);
      return argv[++i];
    };
    if (a === '--site') opts.site = path.resolve(value());
    else if (a === '--url') opts.url = value();
    else if (a === '--stub') opts.stub = true;
    else if (a === '--only') opts.only.push(value());
    else if (a === '--shots') opts.shots = path.resolve(value());
    else if (a === '--icon-tool') opts.iconTool = path.resolve(value());
    else throw new Error(`unknown argument ${a}`);
  }
  if (!opts.stub && !opts.site) throw new Error('give --site DIR (the built site) or --stub');
  if (opts.stub && !opts.iconTool) throw new Error('--stub wants --icon-tool PATH to draw the icons');
  if (opts.site && !fs.existsSync(path.join(opts.site, 'index.html'))) throw new Error(`${opts.site} has no index.html`);
  return opts;
}

async function main() {
  let opts;
  try {
    opts = parseArgs(process.argv.slice(2));
  } catch (e) {
    console.error(`web tests: ${e.message}`);
    return 2;
  }
  const site = opts.stub ? stubSite(opts.iconTool) : opts.site;
  const env = { site, url: opts.url, stub: opts.stub, shots: opts.shots };
  if (opts.shots) fs.mkdirSync(opts.shots, { recursive: true });

  const cases = [...require('./cases/page'), ...require('./cases/game')]
    .filter((c) => !(opts.stub && c.needs === 'game'))
    .filter((c) => opts.only.length === 0 || opts.only.some((t) => c.name.includes(t)));
  if (cases.length === 0) {
    console.error('web tests: no case matches');
    return 2;
  }

  const failed = [];
  for (const c of cases) {
    const started = Date.now();
    process.stdout.write(`[ RUN      ] ${c.name}\n`);
    try {
      await c.run(env);
      process.stdout.write(`[       OK ] ${c.name} (${Date.now() - started} ms)\n`);
    } catch (e) {
      failed.push(c.name);
      process.stdout.write(`${e && e.stack ? e.stack : e}\n[  FAILED  ] ${c.name} (${Date.now() - started} ms)\n`);
    }
  }
  if (opts.stub) fs.rmSync(site, { recursive: true, force: true });
  process.stdout.write(failed.length ? `\nfailed: ${failed.join(', ')}\n` : '\nall web cases passed\n');
  return failed.length ? 1 : 0;
}

main().then((code) => process.exit(code), (e) => {
  console.error(e);
  process.exit(1);
});
