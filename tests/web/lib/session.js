// One case's browser: a server for the site, a profile folder, Chromium, a phone page, and the
// clean-up of all of them whatever happens.
'use strict';

const fs = require('fs');
const path = require('path');
const { launch, closeBrowser, newProfile, phonePage, removeProfile } = require('./browser');
const { serveSite } = require('./server');

/// Runs `body(session)` and always closes what it opened. The session holds `server` (unless
/// `url` is given), `url`, `profile`, `browser` and `open()` for a phone page on the site.
async function withSession(env, { ownServer = false, site = env.site, name = 'case' } = {}, body) {
  const session = { env, profile: newProfile(name), browser: null, server: null, url: null, tabs: [] };
  try {
    if (env.url && !ownServer) {
      session.url = env.url;
    } else {
      session.server = await serveSite(site);
      session.url = session.server.url;
    }
    session.start = async () => {
      session.browser = await launch(session.profile);
      session.tabs = [];
      return session.browser;
    };
    session.restart = async () => {
      if (session.browser) await closeBrowser(session.browser, session.profile);
      return session.start();
    };
    session.open = async ({ newTab = false, before } = {}) => {
      const tab = await phonePage(session.browser, { reuse: !newTab && session.tabs.length === 0 });
      if (before) await before(tab);
      tab.ctxName = name;
      await tab.page.goto(session.url, { waitUntil: 'load' });
      session.tabs.push(tab);
      return tab;
    };
    session.shot = async (tab, label) => {
      if (!env.shots) return;
      await tab.page.screenshot({ path: path.join(env.shots, `${name}-${label}.png`) });
    };
    await session.start();
    return await body(session);
  } finally {
    if (session.browser) await closeBrowser(session.browser, session.profile).catch(() => {});
    if (session.server) await session.server.stop();
    removeProfile(session.profile);
  }
}

module.exports = { withSession };
