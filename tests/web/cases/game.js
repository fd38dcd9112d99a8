// The game played by touch in the browser: a name typed into the page's field, the menu walked
// to a match, the racket dragged by a finger, points played by a simple ball follower; the
// profile kept over a reload and a browser restart; a second tab refused.
'use strict';

const assert = require('assert/strict');
const { sleep } = require('../lib/browser');
const { withSession } = require('../lib/session');
const game = require('../lib/game');

const NAME = 'Ann';
const STAKE = 10;
const START_COINS = 60;
const DAILY_REWARD = 50;

// The menu's road to a match, the first shown button of the list taken at each step. The
// popups that may cover the road (the daily reward, the rating request) come first.
const ROAD = [
  'dcoins/Box/Close',
  'RateLater',
  'FirstInputPanel/OK',
  'MenuObj/Play',
  'SelectRacketObj/Next',
  'SelectTableObj/Next',
  'DifficultyObj/Continue',
  `SlectTeamObj/Stake${STAKE}`,
  'Level1',
];
// In the match: what stands between the player and the first serve.
const MATCH_PANELS = ['Instructions/GotIt', 'GameTutorial/Step1/OK', 'GameTutorial/Step2/OK', 'GameTutorial/Step3/OK'];

function firstShown(s, paths) {
  for (const p of paths) {
    const o = s.objects.find((x) => x.active && x.interactable && x.screen && (x.path === p || x.path.endsWith('/' + p)));
    if (o) return o;
  }
  return null;
}

async function tapAt(tab, o) {
  const c = game.centre(o);
  const origin = await game.canvasOrigin(tab.page);
  await tab.touch.tap(origin.x + c.x, origin.y + c.y);
}

/// Types the name into the page's field, as a phone's keyboard would.
async function enterName(tab, name) {
  await require('./page').tapNameField(tab);
  await tab.page.keyboard.type(name);
  await tab.page.keyboard.press('Enter');
  await tab.page.waitForSelector('#rally-name-panel[hidden]', { timeout: 5000 });
}

/// From wherever the menu is to a match being played, by touch alone. The road is walked
/// forwards only: a panel that stays up under the next one (the stake under the search) is not
/// tapped again. The popups may come at any time.
async function walkToMatch(tab, { name = NAME, timeoutMs = 90000 } = {}) {
  const end = Date.now() + timeoutMs;
  const popups = ROAD.slice(0, 2);
  let named = false;
  let reached = 2;   // the index in ROAD of the next step that may be taken
  const walk = { state: null, coinsBeforeStake: null, playingSince: 0, last: null, matchTexts: new Set() };
  for (;;) {
    const s = await game.state(tab.page);
    // In play: the match runs and no panel has come up for a while (the instructions come
    // a moment after the first frame).
    const ball = s && s.scene.index === 2 ? game.find(s, 'Ball') : null;
    if (ball && ball.active && ball.screen && s.time_scale > 0 && !firstShown(s, MATCH_PANELS)) {
      if (!walk.playingSince) walk.playingSince = Date.now();
      if (Date.now() - walk.playingSince > 1500) return { state: s, coinsBeforeStake: walk.coinsBeforeStake, matchTexts: [...walk.matchTexts] };
    } else {
      walk.playingSince = 0;
    }
    if (Date.now() > end) throw new Error(`no match after ${timeoutMs} ms: ${game.describe(s)}`);
    // A first run's name entry comes up over the menu a few frames in.
    if (!s || s.frame < 10) {
      await sleep(100);
      continue;
    }
    const field = game.shown(s, 'FirstInputPanel/PlayerNameInptuField');
    if (field && !named && field.input !== name) {
      await enterName(tab, name);
      named = true;
      continue;
    }
    let next = null;
    if (s.scene.index === 2) {
      next = firstShown(s, MATCH_PANELS);
      // What the how-to card and the tutorial's steps tell the player to do.
      if (next) for (const o of s.objects) if (o.active && o.text) walk.matchTexts.add(o.text);
    } else {
      next = firstShown(s, popups);
      if (!next) {
        let step = firstShown(s, ROAD.slice(reached));
        // A tap that did not take (the panel was still sliding in) is tried again after a
        // while; a stake only while its search has not begun (the stake panel stays up under it).
        const last = walk.last;
        if (!step && last && Date.now() - last.at > 3000 && game.shown(s, last.path) &&
            (!/Stake\d+$/.test(last.path) || !game.shown(s, 'SelectOppObj'))) {
          step = game.shown(s, last.path);
        }
        if (step) {
          reached = Math.max(reached, ROAD.findIndex((p) => step.path === p || step.path.endsWith('/' + p)) + 1);
          walk.last = { path: step.path, at: Date.now() };
          next = step;
        }
      }
    }
    if (next) {
      if (/Stake\d+$/.test(next.path)) walk.coinsBeforeStake = s.store.coins;
      await tapAt(tab, next);
      await sleep(250);   // the tap lands in the next frame; the panel changes after it
    } else {
      await sleep(150);   // the opponent search, a loading screen
    }
  }
}

function scoreOf(s) {
  const n = (p) => Number((game.find(s, p) || {}).text || 0);
  return { user: n('HudStrip/UserScore'), ai: n('HudStrip/AiScore') };
}

/// The racket's picture on the screen, in page coordinates.
async function racketOnScreen(tab, s) {
  const racket = game.find(s, 'UserBatMount/UserBat');
  assert.ok(racket && racket.screen, 'the player\'s racket is on the screen');
  const origin = await game.canvasOrigin(tab.page);
  const c = game.centre(racket);
  return { x: origin.x + c.x, y: origin.y + c.y };
}

/// Waits (a little) for the racket's picture to come under `at`; returns where it is.
async function racketReaches(tab, at, timeoutMs = 2500) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const racket = await racketOnScreen(tab, await game.state(tab.page));
    const near = Math.abs(racket.x - at.x) < 25 && Math.abs(racket.y - at.y) < 25;
    if (near || Date.now() > end) return { racket, near };
    await sleep(50);
  }
}

/// A finger on the racket slides about; the racket's picture comes along and stays under it.
async function dragFollows(tab) {
  const start = await racketOnScreen(tab, await game.state(tab.page));
  await tab.touch.down(start.x, start.y);
  const moves = [
    { dx: 90, dy: 0 },
    { dx: -90, dy: 0 },
    { dx: -60, dy: -25 },
  ];
  let at = { ...start };
  const where = (p) => `(${p.x.toFixed(0)}, ${p.y.toFixed(0)})`;
  for (const m of moves) {
    at = { x: at.x + m.dx, y: at.y + m.dy };
    await tab.touch.slide(at.x, at.y, 10, 20);
    const got = await racketReaches(tab, at);
    assert.ok(got.near, `the racket follows the finger to ${where(at)}, it is at ${where(got.racket)}`);
  }
  // A second finger landing elsewhere does not take the racket.
  await tab.touch.secondFingerTap(at.x + 250, 60);
  await sleep(400);
  const got = await racketReaches(tab, at, 0);
  assert.ok(got.near, `a second finger leaves the racket under the first ${where(at)}, it is at ${where(got.racket)}`);
  await tab.touch.up();
  const scroll = await tab.page.evaluate(() => ({ x: scrollX, y: scrollY, scale: visualViewport ? visualViewport.scale : 1 }));
  assert.deepEqual(scroll, { x: 0, y: 0, scale: 1 }, 'a drag neither scrolls nor zooms the page');
}

/// A simple player: the finger keeps the racket just behind the ball on the screen, a few
/// dozen pixels a step; a ball waiting for its serve it serves as a person does, from below
/// the ball up through it. Returns the points decided and the times the ball went over the
/// net from the player's side.
async function followTheBall(tab, { points = 3, timeoutMs = 120000 } = {}) {
  let s = await game.state(tab.page);
  const first = scoreOf(s);
  let finger = await racketOnScreen(tab, s);
  await tab.touch.down(finger.x, finger.y);
  let crossings = 0;
  let lastZ = null;
  let lastBall = null;
  let serve = null;   // 'behind' on the way below the waiting ball, then 'through' it
  const end = Date.now() + timeoutMs;
  const origin = await game.canvasOrigin(tab.page);
  try {
    for (;;) {
      s = await game.state(tab.page);
      const now = scoreOf(s);
      const decided = now.user + now.ai - first.user - first.ai;
      if (decided >= points || Date.now() > end || s.scene.index !== 2) return { decided, crossings, score: now };
      // The tutorial's next step holds the match until it is tapped away.
      const panel = firstShown(s, MATCH_PANELS);
      if (panel) {
        await tab.touch.up();
        await tapAt(tab, panel);
        await sleep(250);
        finger = await racketOnScreen(tab, await game.state(tab.page));
        await tab.touch.down(finger.x, finger.y);
        continue;
      }
      const ball = game.find(s, 'Ball');
      if (ball && ball.active && ball.screen && ball.position) {
        const [x, y, z] = ball.position;
        if (lastZ !== null && lastZ < 0 && z >= 0) crossings += 1;
        lastZ = z;
        const still = lastBall && Math.hypot(x - lastBall[0], y - lastBall[1], z - lastBall[2]) < 0.002;
        lastBall = ball.position;
        const b = game.centre(ball);
        const at = { x: origin.x + b.x, y: origin.y + b.y };
        let target;
        if (still && z < 0) {
          if (!serve) serve = 'behind';
          const behind = { x: at.x, y: at.y + 70 };
          if (serve === 'behind' && Math.hypot(finger.x - behind.x, finger.y - behind.y) < 8) serve = 'through';
          target = serve === 'behind' ? behind : { x: at.x, y: at.y - 80 };
        } else {
          serve = null;
          target = z < 0.5 ? { x: at.x, y: at.y + 12 } : { x: at.x, y: finger.y };
        }
        const step = 45;
        const dx = Math.max(-step, Math.min(step, target.x - finger.x));
        const dy = Math.max(-step, Math.min(step, target.y - finger.y));
        finger = { x: finger.x + dx, y: finger.y + dy };
        await tab.touch.move(finger.x, finger.y);
      }
      await sleep(30);
    }
  } finally {
    await tab.touch.up();
  }
}

/// The canvas as the phone shows it, a PNG in a data address.
async function canvasPicture(tab) {
  const box = await tab.page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  return 'data:image/png;base64,' + await tab.page.screenshot({ clip: box, encoding: 'base64' });
}

/// Compares a paused picture with the same view in play: under the pause panel's dimming
/// (black at 0.6) every pixel beside the panel's box is 0.4 of what it was. Returns the share
/// of those pixels that are not, and the mean brightness of each picture there.
async function comparePaused(page, playing, paused, box) {
  return page.evaluate(async (a, b, box) => {
    const pixels = async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.naturalWidth;
      c.height = img.naturalHeight;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return { data: g.getImageData(0, 0, c.width, c.height).data, width: c.width, height: c.height };
    };
    const u = await pixels(a);
    const p = await pixels(b);
    const scale = u.width / box.canvasWidth;
    let off = 0, n = 0, sumU = 0, sumP = 0;
    for (let y = 0; y < u.height; y += 3) {
      for (let x = 0; x < u.width; x += 3) {
        const cx = x / scale, cy = y / scale;
        if (cx >= box.x - 4 && cx <= box.x + box.w + 4 && cy >= box.y - 4 && cy <= box.y + box.h + 4) continue;
        const i = (y * u.width + x) * 4;
        let worst = 0;
        for (let k = 0; k < 3; ++k) {
          worst = Math.max(worst, Math.abs(p.data[i + k] - 0.4 * u.data[i + k]));
          sumU += u.data[i + k];
          sumP += p.data[i + k];
        }
        if (worst > 16) off += 1;
        n += 1;
      }
    }
    return { off: off / n, meanPlaying: sumU / (3 * n), meanPaused: sumP / (3 * n) };
  }, playing, paused, box);
}

const ALLOWED_ERRORS = [/sdate\.php/];

module.exports = [
  {
    name: 'game.plays-by-touch-and-keeps-the-profile',
    needs: 'game',
    async run(env) {
      await withSession(env, { name: 'play' }, async (session) => {
        const tab = await session.open();
        assert.equal(await game.waitForPage(tab.page), 'running');
        const walk = await walkToMatch(tab);
        let s = walk.state;
        assert.equal(s.store.PlayerName, NAME, 'the name typed in the page\'s field is the profile\'s');
        // A first run's 60 coins, and the daily reward's 50 when it came first.
        assert.ok([START_COINS, START_COINS + DAILY_REWARD].includes(walk.coinsBeforeStake), `coins before the stake: ${walk.coinsBeforeStake}`);
        // The stake leaves the wallet, exactly its amount. The daily reward is paid when its popup
        // is closed, which may be after the stake (the date service answers when it answers):
        // the profile's date of the last reward, with nothing left owed, says it was paid.
        const rewarded = s.store.year > 0 && s.store.rewardPending === 0;
        const coins = START_COINS + (rewarded ? DAILY_REWARD : 0) - STAKE;
        assert.equal(s.store.coins, coins, `the stake has left the wallet (coins before it ${walk.coinsBeforeStake}, the daily reward paid: ${rewarded})`);
        // A phone's player is told to tap and to drag a finger, never to use a mouse.
        const words = walk.matchTexts.join('\n');
        assert.match(words, /Drag your finger/, 'the tutorial names the finger');
        assert.match(words, /Tap the pause button/, 'the how-to card says to tap');
        assert.doesNotMatch(words, /mouse|click|\bEsc\b/i, 'no mouse on a phone');
        await session.shot(tab, 'match');
        await dragFollows(tab);
        const played = await followTheBall(tab);
        assert.ok(played.decided >= 3, `points were played: ${JSON.stringify(played)}`);
        assert.ok(played.crossings >= 1, `the finger's racket sent the ball over the net: ${JSON.stringify(played)}`);
        await session.shot(tab, 'points');

        // The browser's back is the game's back key: in a match it pauses.
        await tab.page.goBack({ timeout: 2000 }).catch(() => {});
        s = await game.waitFor(tab.page, 'the pause panel after back', (st) => game.shown(st, 'GamePause') && st, 5000);
        assert.equal(s.time_scale, 0, 'paused');
        assert.deepEqual(tab.console.errors(ALLOWED_ERRORS), [], 'no errors on the console');

        const kept = (st) => st.store.PlayerName === NAME && st.store.coins === coins && st.store.level >= 1;
        await tab.page.reload({ waitUntil: 'load' });
        assert.equal(await game.waitForPage(tab.page), 'running');
        s = await game.waitFor(tab.page, 'the profile after a reload', (st) => st.scene.index === 0 && st);
        assert.ok(kept(s), `kept over a reload: ${JSON.stringify(s.store)}`);

        await session.restart();
        const again = await session.open();
        assert.equal(await game.waitForPage(again.page), 'running');
        s = await game.waitFor(again.page, 'the profile after a browser restart', (st) => st.scene.index === 0 && st);
        assert.ok(kept(s), `kept over a browser restart: ${JSON.stringify(s.store)}`);
        assert.equal(game.shown(s, 'FirstInputPanel/PlayerNameInptuField'), null, 'no name asked for again');
        assert.deepEqual(again.console.errors(ALLOWED_ERRORS), [], 'no errors on the console');
      });
    },
  },
  {
    name: 'game.second-tab-is-refused',
    needs: 'game',
    async run(env) {
      await withSession(env, { name: 'tabs' }, async (session) => {
        const first = await session.open();
        assert.equal(await game.waitForPage(first.page), 'running');
        await game.waitFor(first.page, 'the menu', (st) => st.scene.index === 0 && st.frame > 5);
        const second = await session.open({ newTab: true });
        assert.equal(await game.waitForPage(second.page), 'in-use', 'the second tab is refused');
        const text = await second.page.$eval('#rally-message', (e) => e.innerText);
        assert.match(text, /open in another tab/);
        await session.shot(second, 'refused');
        // The first tab plays on (a tab in the background gets no animation frames).
        await first.page.bringToFront();
        const before = (await game.state(first.page)).frame;
        await game.waitFor(first.page, 'the first tab going on', (st) => st.frame > before + 10);
        // Once the first tab is closed, the second may play.
        await first.page.close();
        await second.page.reload({ waitUntil: 'load' });
        assert.equal(await game.waitForPage(second.page), 'running', 'the profile is free once the other tab is closed');
      });
    },
  },
  {
    name: 'game.paused-frame-shows-the-match-under-the-panel',
    needs: 'game',
    async run(env) {
      // A still view under a panel is drawn once and shown from that picture while it stays
      // still: the paused match must show under the pause panel's dimming as it was in play.
      await withSession(env, { name: 'paused' }, async (session) => {
        session.url += '?scene=2';   // straight into a match
        const tab = await session.open();
        assert.equal(await game.waitForPage(tab.page), 'running');
        // The how-to card and every tutorial card tapped away; the ball waits for the serve.
        // The tutorial's next card opens 3 game seconds (2 s) after the last is dismissed, so
        // the view is still only once no card has come for longer than that.
        for (let clearSince = null, end = Date.now() + 45000; clearSince === null || Date.now() - clearSince < 3000;) {
          if (Date.now() > end) throw new Error('the match never came into play for the picture');
          const s = await game.state(tab.page);
          const panel = s && s.scene.index === 2 ? firstShown(s, MATCH_PANELS) : null;
          if (panel) await tapAt(tab, panel);
          const clear = s && s.scene.index === 2 && s.time_scale > 0 && !panel;
          clearSince = clear ? (clearSince ?? Date.now()) : null;
          await sleep(200);
        }
        const playing = await canvasPicture(tab);
        await tab.page.goBack({ timeout: 2000 }).catch(() => {});
        const s = await game.waitFor(tab.page, 'the pause panel', (st) => game.shown(st, 'GamePause/Box') && st.time_scale === 0 && st, 5000);
        await sleep(1000);   // the panel has faded in; the view under it comes from its picture
        const paused = await canvasPicture(tab);
        await session.shot(tab, 'pause');
        const [x, y, w, h] = game.shown(s, 'GamePause/Box').screen;
        const canvasWidth = await tab.page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().width);
        const got = await comparePaused(tab.page, playing, paused, { x, y, w, h, canvasWidth });
        assert.ok(got.meanPaused > 0.3 * got.meanPlaying, `the paused view is not black: ${JSON.stringify(got)}`);
        assert.ok(got.off < 0.05, `the paused view is the view in play, dimmed: ${JSON.stringify(got)}`);
      });
    },
  },
  {
    name: 'game.quit-ends-the-game-and-says-so',
    needs: 'game',
    async run(env) {
      // A page cannot close its tab: Quit stops the game and says how to play again, instead
      // of leaving the player at a button that does nothing.
      await withSession(env, { name: 'quit' }, async (session) => {
        session.url += '?scene=1';   // the level selection, whose Quit asks nothing first
        const tab = await session.open();
        assert.equal(await game.waitForPage(tab.page), 'running');
        const s = await game.waitFor(tab.page, 'the Quit button', (st) => st.scene.index === 1 && game.shown(st, 'QuitButton') && st);
        await tapAt(tab, game.shown(s, 'QuitButton'));
        await tab.page.waitForFunction(() => document.body.dataset.rallyState === 'ended', { timeout: 5000 });
        assert.match(await tab.page.$eval('#rally-message', (e) => e.innerText), /Reload the page to play again/);
        const frame = (await game.state(tab.page)).frame;
        await sleep(500);
        assert.equal((await game.state(tab.page)).frame, frame, 'no frame runs once the game has quit');
        assert.deepEqual(tab.console.errors(ALLOWED_ERRORS), [], 'no errors on the console');
      });
    },
  },
];

module.exports.walkToMatch = walkToMatch;
module.exports.ROAD = ROAD;
module.exports.MATCH_PANELS = MATCH_PANELS;
