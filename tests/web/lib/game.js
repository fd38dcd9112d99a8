// Reading the game through the state its page exposes (the headless driver's dump, with each
// object's place on the screen) and touching what it shows.
'use strict';

const { sleep } = require('./browser');

async function state(page) {
  return page.evaluate(() => (window.rally ? window.rally.state() : null));
}

function describe(s) {
  if (!s) return 'no game state yet';
  const buttons = s.objects.filter((o) => o.active && o.interactable).map((o) => o.path);
  return `scene ${s.scene.index} (${s.scene.name}), frame ${s.frame}; buttons: ${buttons.join(', ') || 'none'}`;
}

/// Polls the state until `test(state)` gives something truthy, which it returns.
async function waitFor(page, what, test, timeoutMs = 20000, everyMs = 100) {
  const end = Date.now() + timeoutMs;
  let last = null;
  for (;;) {
    last = await state(page);
    if (last) {
      const got = test(last);
      if (got) return got;
    }
    if (Date.now() > end) throw new Error(`waited ${timeoutMs} ms for ${what}: ${describe(last)}`);
    await sleep(everyMs);
  }
}

/// Waits for the page to show the game (or to say it cannot).
async function waitForPage(page, timeoutMs = 30000) {
  await page.waitForFunction(() => ['running', 'failed', 'in-use'].includes(document.body.dataset.rallyState),
    { timeout: timeoutMs, polling: 50 });
  return page.evaluate(() => document.body.dataset.rallyState);
}

/// The object whose path is `path` or ends with "/path".
function find(s, path) {
  return s.objects.find((o) => o.path === path || o.path.endsWith('/' + path)) || null;
}

function shown(s, path) {
  const o = find(s, path);
  return o && o.active ? o : null;
}

function centre(o) {
  if (!o || !o.screen) throw new Error(`${o ? o.path : 'object'} has no place on the screen`);
  const [x, y, w, h] = o.screen;
  return w === undefined ? { x, y } : { x: x + w / 2, y: y + h / 2 };
}

/// The canvas's top-left corner in the page, so canvas coordinates become touch coordinates.
async function canvasOrigin(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top };
  });
}

/// Taps the object at `path` once it is shown.
async function tap(ctx, path, timeoutMs = 20000) {
  const o = await waitFor(ctx.page, `${path} on the screen`, (s) => {
    const found = shown(s, path);
    return found && found.screen && (found.interactable !== false) ? found : null;
  }, timeoutMs);
  const c = centre(o);
  const origin = await canvasOrigin(ctx.page);
  await ctx.touch.tap(origin.x + c.x, origin.y + c.y);
  return o;
}

module.exports = { state, waitFor, waitForPage, find, shown, centre, canvasOrigin, tap, describe };
