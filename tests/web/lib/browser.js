// Debian's Chromium, headless, drawing WebGL 2 in software, on a phone-shaped screen with a
// touch screen. Nothing here downloads a browser: the executable is the system's.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// A landscape phone: 844 x 390 CSS pixels at three device pixels each.
const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

function chromiumPath() {
  if (process.env.RALLY_CHROMIUM) return process.env.RALLY_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch (e) { /* next */ }
  }
  return '/usr/bin/chromium';
}

function chromiumArgs(profile) {
  const args = [
    '--headless=new',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--autoplay-policy=no-user-gesture-required',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-features=Translate,MediaRouter,OptimizationHints',
    '--password-store=basic',
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox cannot start as root; as anyone else it stays on.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

/// Removes a profile folder. A browser's helper processes may still write into it for a while
/// after the browser has closed: a folder that will not go says so and stays.
function removeProfile(dir) {
  try {
    fs.rmSync(dir, { recursive: true, force: true, maxRetries: 50, retryDelay: 200 });
  } catch (e) {
    console.warn(`web tests: could not remove ${dir}: ${e.message}`);
  }
}

/// A fresh profile folder for one browser (or for several started one after another).
function newProfile(label) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `rallyfield-web-${label}-`));
}

async function launch(profile) {
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,   // the flags above pick the new headless mode
    ignoreDefaultArgs: true,
    args: chromiumArgs(profile).concat(['about:blank']),
    pipe: true,
    protocolTimeout: 120000,
    defaultViewport: null,
  });
}

/// Closes the browser and waits until it has let go of its profile folder (its lock file gone),
/// so a browser started next on the same folder is a new one, not a message to the old one.
async function closeBrowser(browser, profile) {
  await browser.close();
  const lock = path.join(profile, 'SingletonLock');
  for (let i = 0; i < 100; ++i) {
    try {
      fs.lstatSync(lock);
    } catch (e) {
      return;
    }
    await sleep(100);
  }
  throw new Error(`the browser on ${profile} did not let go of it`);
}

/// Collects what the page says on its console and what it throws.
function watchConsole(page) {
  const lines = [];
  page.on('console', (m) => lines.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => lines.push({ type: 'pageerror', text: String(e && e.message ? e.message : e) }));
  page.on('requestfailed', (r) => lines.push({ type: 'requestfailed', text: `${r.url()} ${r.failure() ? r.failure().errorText : ''}` }));
  return {
    lines,
    errors(allowed = []) {
      return lines.filter((l) => (l.type === 'error' || l.type === 'pageerror') && !allowed.some((re) => re.test(l.text)));
    },
  };
}

/// A phone page in `browser` with its console watched and a DevTools session for touches.
async function phonePage(browser, { reuse = true } = {}) {
  const pages = reuse ? await browser.pages() : [];
  const page = pages.length ? pages[0] : await browser.newPage();
  await page.bringToFront();   // a tab behind another gets no animation frames
  await page.setViewport(PHONE);
  const console_ = watchConsole(page);
  const cdp = await page.createCDPSession();
  return { page, console: console_, touch: new Finger(cdp), cdp };
}

/// One finger on the touch screen, its events sent through the DevTools protocol as a real
/// touch screen would send them (trusted events, with the user activation they carry).
class Finger {
  constructor(cdp) {
    this.cdp = cdp;
    this.at = null;
  }
  point(x, y, id = 0) {
    return { x, y, id, radiusX: 6, radiusY: 6, force: 1 };
  }
  async down(x, y) {
    this.at = { x, y };
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [this.point(x, y)] });
  }
  async move(x, y) {
    this.at = { x, y };
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [this.point(x, y)] });
  }
  async up() {
    this.at = null;
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  async tap(x, y, holdMs = 60) {
    await this.down(x, y);
    await sleep(holdMs);
    await this.up();
  }
  /// Slides from where the finger is to (x, y) in `steps` moves, `stepMs` apart.
  async slide(x, y, steps = 8, stepMs = 16) {
    const from = this.at;
    for (let i = 1; i <= steps; ++i) {
      await this.move(from.x + ((x - from.x) * i) / steps, from.y + ((y - from.y) * i) / steps);
      await sleep(stepMs);
    }
  }
  /// A second finger that lands and lifts while the first one holds.
  async secondFingerTap(x, y) {
    const first = this.point(this.at.x, this.at.y, 0);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [first, this.point(x, y, 1)] });
    await sleep(40);
    // The protocol releases a point that a move no longer lists; an end lists none.
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [first] });
  }
}

function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

module.exports = { PHONE, launch, closeBrowser, newProfile, removeProfile, phonePage, watchConsole, chromiumPath, chromiumArgs, sleep };
