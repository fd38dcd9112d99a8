// The page around the game: what it says when the game cannot load, the canvas's size, the
// name field, the back key, storage that refuses to keep anything, and offline play.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { sleep } = require('../lib/browser');
const { withSession } = require('../lib/session');
const { finishSite, siteFiles } = require('../lib/site');
const game = require('../lib/game');

async function pageState(page) {
  return page.evaluate(() => ({
    state: document.body.dataset.rallyState,
    failure: document.body.dataset.rallyFailure || null,
    loadingShown: !document.getElementById('rally-loading').hidden,
    message: document.getElementById('rally-message').hidden ? null : document.getElementById('rally-message').innerText.trim(),
    notices: window.rallyPage.notices,
    noticeShown: !document.getElementById('rally-notice').hidden,
  }));
}

/// Frames go on: the game is running, not frozen behind the page.
async function framesAdvance(page) {
  const first = await game.waitFor(page, 'a first frame', (s) => s.frame > 0 && s);
  await game.waitFor(page, 'frames after the first', (s) => s.frame > first.frame + 10);
}

/// The first object that holds a text field and is on the screen: the game's name entry.
async function tapNameField(tab) {
  const field = await game.waitFor(tab.page, 'the name field', (s) =>
    s.objects.find((o) => o.active && typeof o.input === 'string' && o.screen));
  const c = game.centre(field);
  const origin = await game.canvasOrigin(tab.page);
  await tab.touch.tap(origin.x + c.x, origin.y + c.y);
  await tab.page.waitForSelector('#rally-name-panel:not([hidden])', { timeout: 5000 });
  return field;
}

const failedDownloads = [
  { name: 'the game script', missing: ['rallyfield.js'] },
  { name: 'the WebAssembly', missing: ['rallyfield.wasm'] },
];

const blockedStorage = [
  {
    name: 'no IndexedDB (a private window)',
    async before(tab) {
      await tab.page.evaluateOnNewDocument(() => {
        Object.defineProperty(window, 'indexedDB', {
          configurable: true,
          get() { throw new DOMException('storage is disabled', 'SecurityError'); },
        });
      });
    },
  },
  {
    // The browser's quota override is not honoured by every Chromium, so the store refuses
    // every write the way a full disk makes it refuse them.
    name: 'no room left (quota full)',
    async before(tab) {
      await tab.page.evaluateOnNewDocument(() => {
        const full = () => { throw new DOMException('the quota has been exceeded', 'QuotaExceededError'); };
        IDBObjectStore.prototype.put = full;
        IDBObjectStore.prototype.add = full;
      });
    },
  },
];


// The phone's safe area (notch, rounded corners, home bar) as the browser reports it, and where
// the canvas must then lie: [left, top, width, height] in CSS pixels, then its backing pixels.
const safeAreas = [
  { insets: { top: 0, left: 0, right: 0, bottom: 0 }, canvas: [0, 0, 844, 390, 1688, 780], why: 'no notch: the whole screen' },
  { insets: { top: 0, left: 47, right: 47, bottom: 21 }, canvas: [47, 0, 750, 369, 1500, 738], why: 'a notch on each side and a home bar' },
  { insets: { top: 0, left: 59, right: 0, bottom: 0 }, canvas: [59, 0, 785, 390, 1570, 780], why: 'the notch on one side only' },
];

// What of the address reaches the game's command line.
const addressOptions = [
  { search: '', args: [] },
  { search: '?scene=2', args: ['--scene', '2'] },
  { search: '?seed=7&difficulty=1', args: ['--seed', '7', '--difficulty', '1'] },
  { search: '?scene=5', args: [], why: 'no such scene' },
  { search: '?seed=1%20--data%20/etc', args: [], why: 'a value that carries another option' },
  { search: '?data=/tmp&script=-&scene=1', args: ['--scene', '1'], why: 'only the listed options' },
];

module.exports = [
  {
    name: 'page.address-options',
    needs: 'page',
    async run(env) {
      await withSession(env, { name: 'address' }, async (session) => {
        const tab = await session.open();
        for (const c of addressOptions) {
          const got = await tab.page.evaluate((q) => window.rallyPage.gameArguments(q), c.search);
          assert.deepEqual(got, c.args, `${c.search} ${c.why || ''}`);
        }
      });
    },
  },
  {
    name: 'page.failed-download-says-so',
    needs: 'page',
    async run(env) {
      for (const c of failedDownloads) {
        await withSession(env, { ownServer: true, name: 'failed' }, async (session) => {
          for (const file of c.missing) session.server.missing.add(file);
          const tab = await session.open();
          assert.equal(await game.waitForPage(tab.page), 'failed', `without ${c.name} the page must say it failed`);
          const p = await pageState(tab.page);
          assert.ok(p.message && /could not start/i.test(p.message) && /try again/i.test(p.message),
            `without ${c.name}: a message a player understands, got ${JSON.stringify(p.message)}`);
          assert.equal(p.loadingShown, false, `without ${c.name}: the loading state gives way to the message`);
          await session.shot(tab, c.missing[0]);
        });
      }
    },
  },
  {
    name: 'page.canvas-fits-the-screen',
    needs: 'page',
    async run(env) {
      await withSession(env, { name: 'canvas' }, async (session) => {
        const tab = await session.open();
        assert.equal(await game.waitForPage(tab.page), 'running');
        const size = await tab.page.evaluate(() => window.rallyPage.canvasSize());
        assert.deepEqual([size.width, size.height, size.cssWidth, size.cssHeight], [1688, 780, 844, 390],
          'the phone\'s canvas fills the screen at twice its CSS pixels');
        assert.equal(await tab.page.evaluate(() => getComputedStyle(document.getElementById('canvas')).touchAction), 'none');
        if (!env.stub) {
          // A big desktop window draws no more than 2560 x 1440 pixels (SDL rounds the CSS size
          // times the ratio down, so a pixel short counts as held there).
          const held = (size, w, h) => size.width <= w && size.height <= h && w - size.width <= 1 && h - size.height <= 1;
          const desktops = [
            { viewport: { width: 1920, height: 1080, deviceScaleFactor: 1.5 }, pixels: [2560, 1440], why: 'no more than 1440p' },
            { viewport: { width: 2560, height: 1600, deviceScaleFactor: 2 }, pixels: [2304, 1440], why: 'a tall screen is held by its height' },
          ];
          for (const c of desktops) {
            await tab.page.setViewport({ isMobile: false, hasTouch: false, ...c.viewport });
            let got;   // the window's new size reaches the canvas a frame or two later
            for (const end = Date.now() + 5000; ;) {
              got = await tab.page.evaluate(() => window.rallyPage.canvasSize());
              if (held(got, ...c.pixels) || Date.now() > end) break;
              await sleep(100);
            }
            assert.ok(held(got, ...c.pixels), `${c.why}: ${JSON.stringify(got)}`);
          }
        }
        assert.deepEqual(tab.console.errors(), []);
      });
    },
  },
  {
    name: 'page.canvas-keeps-to-the-safe-area',
    needs: 'page',
    async run(env) {
      for (const c of safeAreas) {
        await withSession(env, { name: 'safe-area' }, async (session) => {
          const tab = await session.open({
            before: (t) => t.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: c.insets }),
          });
          assert.equal(await game.waitForPage(tab.page), 'running');
          const got = await tab.page.evaluate(() => {
            const r = document.getElementById('canvas').getBoundingClientRect();
            const size = window.rallyPage.canvasSize();
            return [r.left, r.top, r.width, r.height, size.width, size.height];
          });
          assert.deepEqual(got, c.canvas, c.why);
        });
      }
    },
  },
  {
    name: 'page.portrait-phone-asks-to-turn',
    needs: 'page',
    async run(env) {
      await withSession(env, { name: 'turn' }, async (session) => {
        const tab = await session.open();
        assert.equal(await game.waitForPage(tab.page), 'running');
        const screens = [
          { viewport: { width: 390, height: 844, isLandscape: false }, asks: true, why: 'a phone held upright' },
          { viewport: { width: 844, height: 390, isLandscape: true }, asks: false, why: 'turned sideways' },
          { viewport: { width: 900, height: 1200, isMobile: false, hasTouch: false }, asks: false, why: 'a tall desktop window' },
        ];
        for (const c of screens) {
          await tab.page.setViewport({ deviceScaleFactor: 3, isMobile: true, hasTouch: true, ...c.viewport });
          await sleep(300);
          const asks = await tab.page.evaluate(() => !document.getElementById('rally-rotate').hidden);
          assert.equal(asks, c.asks, c.why);
        }
      });
    },
  },
  {
    name: 'page.name-field-limit-counter-enter',
    needs: 'page',
    async run(env) {
      await withSession(env, { name: 'name' }, async (session) => {
        const tab = await session.open();
        assert.equal(await game.waitForPage(tab.page), 'running');
        await tapNameField(tab);
        assert.equal(await tab.page.evaluate(() => document.activeElement.id), 'rally-name',
          'the field has the focus, so a phone shows its keyboard');
        // Typed keys go to the field, one by one as a keyboard sends them; the game's own
        // keys (Escape is its back key) must not see them.
        await tab.page.keyboard.type('Ann Østergård-Łukasiewicz');
        const typed = await tab.page.evaluate(() => ({
          value: document.getElementById('rally-name').value,
          count: document.getElementById('rally-name-count').textContent,
        }));
        assert.equal(typed.value, 'Ann Østergård-Łu', 'cut at 16 characters');
        assert.equal(typed.count, '16/16');
        // An emoji is one character for the game, two UTF-16 units for the browser.
        await tab.page.evaluate(() => {
          const input = document.getElementById('rally-name');
          input.value = '🏓🏓🏓🏓🏓🏓🏓🏓🏓🏓🏓🏓🏓🏓🏓🏓🏓🏓';
          input.dispatchEvent(new Event('input'));
        });
        assert.equal(await tab.page.evaluate(() => Array.from(document.getElementById('rally-name').value).length), 16);
        await tab.page.evaluate(() => {
          const input = document.getElementById('rally-name');
          input.value = '';
          input.dispatchEvent(new Event('input'));
        });
        await tab.page.keyboard.type('Ann');
        await tab.page.keyboard.press('Enter');
        await tab.page.waitForSelector('#rally-name-panel[hidden]', { timeout: 5000 });
        const named = await game.waitFor(tab.page, 'the name in the game', (s) =>
          s.objects.find((o) => typeof o.input === 'string' && o.input === 'Ann'), 10000);
        assert.ok(named);
        assert.deepEqual(tab.console.errors(), []);
      });
    },
  },
  {
    name: 'page.browser-back-is-the-back-key',
    needs: 'page',
    async run(env) {
      if (!env.stub) return;   // in the game, the match cases press it where it means something
      await withSession(env, { name: 'back' }, async (session) => {
        const tab = await session.open();
        assert.equal(await game.waitForPage(tab.page), 'running');
        await tab.touch.tap(400, 300);
        const url = tab.page.url();
        for (const presses of [1, 2, 3]) {
          await tab.page.goBack({ timeout: 2000 }).catch(() => {});
          const s = await game.waitFor(tab.page, `back press ${presses}`, (st) => st.stub.backs === presses && st, 5000);
          assert.equal(s.stub.backs, presses);
          assert.equal(tab.page.url(), url, 'the page stays: back went to the game');
        }
      });
    },
  },
  {
    name: 'page.full-screen-on-first-touch',
    needs: 'page',
    async run(env) {
      await withSession(env, { name: 'fullscreen' }, async (session) => {
        const tab = await session.open();
        assert.equal(await game.waitForPage(tab.page), 'running');
        assert.equal(await tab.page.evaluate(() => !!document.fullscreenElement), false);
        await tab.touch.tap(420, 300);
        await tab.page.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 });
      });
    },
  },
  {
    name: 'page.storage-blocked-still-plays-and-says-so-once',
    needs: 'page',
    async run(env) {
      for (const c of blockedStorage) {
        await withSession(env, { ownServer: true, name: 'storage' }, async (session) => {
          const tab = await session.open({ before: c.before });
          assert.equal(await game.waitForPage(tab.page), 'running', `${c.name}: the game starts`);
          await framesAdvance(tab.page);
          if (!env.stub) await require('./game').walkToMatch(tab);
          await sleep(1500);
          const p = await pageState(tab.page);
          const storage = p.notices.filter((n) => n.kind === 'storage');
          assert.equal(storage.length, 1, `${c.name}: said once, got ${JSON.stringify(p.notices)}`);
          assert.match(storage[0].text, /not keeping your progress/);
          await session.shot(tab, 'storage');
        });
      }
    },
  },
  {
    name: 'page.storage-that-works-says-nothing',
    needs: 'page',
    async run(env) {
      await withSession(env, { name: 'storage-ok' }, async (session) => {
        const tab = await session.open();
        assert.equal(await game.waitForPage(tab.page), 'running');
        await tab.page.waitForFunction(() => window.rallyPage.storage !== 'unknown', { timeout: 10000 });
        await sleep(1000);
        const p = await pageState(tab.page);
        assert.deepEqual(p.notices, []);
        assert.equal(p.noticeShown, false);
      });
    },
  },
  {
    name: 'page.offline-after-one-visit',
    needs: 'page',
    async run(env) {
      await withSession(env, { ownServer: true, name: 'offline' }, async (session) => {
        const tab = await session.open();
        assert.equal(await game.waitForPage(tab.page), 'running');
        await tab.page.waitForFunction(async () => {
          const r = await navigator.serviceWorker.ready;
          return !!r.active;
        }, { timeout: 20000 });
        const cachedFiles = await tab.page.evaluate(async () => {
          const names = await caches.keys();
          const out = [];
          for (const n of names) for (const r of await (await caches.open(n)).keys()) out.push(new URL(r.url).pathname.slice(1));
          return { names, files: out.sort() };
        });
        assert.equal(cachedFiles.names.length, 1, 'one cache');
        assert.deepEqual(cachedFiles.files, siteFiles(session.env.site), 'every file of the site is kept');
        await session.server.stop();
        session.server = null;
        await tab.page.setOfflineMode(true);
        await tab.page.reload({ waitUntil: 'load' });
        assert.equal(await game.waitForPage(tab.page), 'running', 'the game starts with no network');
        await framesAdvance(tab.page);
        // A new browser on the same profile, still with no network.
        await session.restart();
        const again = await session.open();
        await again.page.setOfflineMode(true);
        await again.page.reload({ waitUntil: 'load' }).catch(() => {});
        assert.equal(await game.waitForPage(again.page), 'running', 'and after the browser restarts');
        await framesAdvance(again.page);
        await session.shot(again, 'offline');
      });
    },
  },
  {
    name: 'page.new-build-replaces-the-offline-copy',
    needs: 'page',
    async run(env) {
      const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'rallyfield-web-update-'));
      try {
        fs.cpSync(env.site, copy, { recursive: true });
        await withSession(env, { ownServer: true, site: copy, name: 'update' }, async (session) => {
          const tab = await session.open();
          assert.equal(await game.waitForPage(tab.page), 'running');
          const cachesOf = () => tab.page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            return caches.keys();
          });
          const before = await cachesOf();
          // A new build: one file changes, the build writes the worker again.
          fs.appendFileSync(path.join(copy, 'page.css'), '\n/* rebuilt */\n');
          finishSite(copy);
          await tab.page.evaluate(async () => (await navigator.serviceWorker.ready).update());
          await tab.page.waitForFunction(async (old) => {
            const names = await caches.keys();
            return names.length === 1 && names[0] !== old;
          }, { timeout: 20000, polling: 200 }, before[0]);
          await tab.page.reload({ waitUntil: 'load' });
          assert.equal(await game.waitForPage(tab.page), 'running');
          const css = await tab.page.evaluate(async () => (await (await caches.match('page.css')).text()));
          assert.match(css, /rebuilt/, 'the cache holds the new build\'s files');
        });
      } finally {
        fs.rmSync(copy, { recursive: true, force: true });
      }
    },
  },
  {
    name: 'page.manifest-and-icons',
    needs: 'page',
    async run(env) {
      await withSession(env, { name: 'manifest' }, async (session) => {
        const tab = await session.open();
        const icons = await tab.page.evaluate(async () => {
          const link = document.querySelector('link[rel=manifest]');
          const manifest = await (await fetch(link.href)).json();
          const out = [];
          for (const icon of manifest.icons) {
            const img = new Image();
            img.src = new URL(icon.src, link.href).href;
            await img.decode();
            const c = document.createElement('canvas');
            c.width = img.naturalWidth;
            c.height = img.naturalHeight;
            const g = c.getContext('2d');
            g.drawImage(img, 0, 0);
            out.push({ ...icon, width: img.naturalWidth, height: img.naturalHeight, cornerAlpha: g.getImageData(0, 0, 1, 1).data[3] });
          }
          return { manifest, icons: out };
        });
        const m = icons.manifest;
        assert.equal(m.display, 'fullscreen');
        assert.equal(m.orientation, 'landscape');
        assert.ok(m.start_url && m.name);
        for (const size of [192, 512]) {
          assert.ok(icons.icons.some((i) => i.sizes === `${size}x${size}` && i.width === size && i.height === size),
            `an icon of ${size} pixels that is that size`);
        }
        for (const i of icons.icons) assert.equal(`${i.width}x${i.height}`, i.sizes, `${i.src} is as large as it says`);
        const maskable = icons.icons.find((i) => i.purpose === 'maskable');
        assert.ok(maskable, 'a maskable icon');
        assert.equal(maskable.cornerAlpha, 255, 'a maskable icon is opaque to its corners');
      });
    },
  },
];

module.exports.tapNameField = tapNameField;
module.exports.framesAdvance = framesAdvance;
