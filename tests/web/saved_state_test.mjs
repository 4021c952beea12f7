// The page's saved data in headless Chromium: a stored entry with bad keys costs those keys
// only, a full storage quota is said once and does not cost a copy of the store each frame,
// and two tabs on one origin never undo each other's progress (the second plays read-only
// and says so). Everything runs on manual frames at a small drawable size.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {describe, it} from 'node:test';
import {continueButton, open as openAt, pref, press, read, record, settingsGear, siteForTests, soundToggle, step,
        vibrationToggle} from './page.mjs';
import {repo, requireWebBuild} from './web_build.mjs';

const {webDir, site} = requireWebBuild();
const out = join(repo, 'build/web-tests');
mkdirSync(out, {recursive: true});

const report = {};
const live = siteForTests(site, join(out, 'saved-state-report.json'), report);
// The recordings' drawable size (540 x 960), which also keeps software drawing cheap.
const small = {viewport: {width: 180, height: 320}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const saveKey = 'sneakling:/sneakling/prefs.json';

// A context whose pages keep what the game writes to the console.
async function newContext() {
  const context = await live.browser.newContext(small);
  const tab = async () => {
    const page = await context.newPage();
    const lines = [], errors = [];
    page.on('console', m => lines.push(m.text()));
    page.on('pageerror', e => errors.push(e.message));
    return {page, lines, errors};
  };
  return {context, tab};
}
const open = (page, query = '?manual') => openAt(page, live.base, query);
// The origin's storage before the game's first visit: written from another file of the site.
const seed = (page, entries) => page.goto(live.base + 'manifest.webmanifest').then(() => page.evaluate(e => {
  localStorage.clear();
  for (const [k, v] of Object.entries(e)) localStorage.setItem(k, v);
}, entries));
const stored = page => page.evaluate(k => localStorage.getItem(k), saveKey);
const pick = (o, keys) => Object.fromEntries(keys.filter(k => k in o).map(k => [k, o[k]]));
const count = (lines, text) => lines.filter(l => l.includes(text)).length;

describe('the saved data in the browser', () => {
  it('loses only the bad keys of a stored entry, never the level and coins', async () => {
    const progress = {chapter: 0, level: 3, currency: 975};
    const cases = [
      {what: 'values of the wrong type', bad: {'sound-enabled': 'off', 'vibrate-enabled': true, tutorial: 1.5, zone: null, x: [1]},
       logged: ['"sound-enabled" is the string "off"', '"vibrate-enabled" is', '"tutorial" is', '"zone" is', '"x" is'], copied: true},
      {what: 'garbage keys and values', bad: {'\u0001\u00ff\ud83d\ude00': '\u0000%\ufffd', '': {deep: [1, {a: 'b'}]}},
       logged: ['expected integers'], copied: true},
      // About all the quota there is: no room for a copy of it beside the save.
      {what: 'a 5 MB string', bad: {junk: 'x'.repeat(5e6)}, logged: ['"junk" is'], copied: false},
    ];
    const {context, tab} = await newContext();
    for (const c of cases) {
      const {page, lines, errors} = await tab();
      const original = JSON.stringify({...progress, ...c.bad});
      await seed(page, {[saveKey]: original});
      await open(page);
      await step(page, 2, false);
      for (const [key, value] of Object.entries(progress)) assert.equal(await pref(page, key), value, `${c.what}: ${key}`);
      for (const text of c.logged) assert.equal(count(lines, text), 1, `${c.what}: the loss of ${text} is said: ${lines.join('\n')}`);
      const copy = await page.evaluate(k => localStorage.getItem(k), saveKey + '.damaged');
      if (c.copied) assert.equal(copy, original, `${c.what}: the original is kept beside the save`);
      else {
        assert.equal(copy, null);
        assert.equal(count(lines, 'the damaged saved data is not kept'), 1, `${c.what}: ${lines.join('\n')}`);
      }
      // The next save holds the progress and none of the bad keys.
      await press(page, settingsGear);
      await step(page, 40, false);
      await press(page, soundToggle);
      const saved = JSON.parse(await stored(page));
      assert.deepEqual(pick(saved, [...Object.keys(progress), 'sound-enabled']), {...progress, 'sound-enabled': 1}, c.what);
      for (const key of Object.keys(c.bad)) if (key !== 'sound-enabled') assert.ok(!(key in saved), `${c.what}: ${key} is saved again`);
      assert.deepEqual(errors, [], c.what);
      await page.close();
    }
    await context.close();
  });

  it('keeps a whole entry of garbage aside and starts afresh', async () => {
    const {context, tab} = await newContext();
    const {page, lines, errors} = await tab();
    const garbage = '{"level": 3, "currency": 97';
    await seed(page, {[saveKey]: garbage});
    await open(page);
    assert.equal(await pref(page, 'currency'), 0);
    assert.equal(count(lines, 'is damaged'), 1, lines.join('\n'));
    assert.equal(await page.evaluate(k => localStorage.getItem(k), saveKey + '.damaged'), garbage);
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('tells a full quota once, offers each save once, and saves again once there is room', async () => {
    const {context, tab} = await newContext();
    const {page, lines} = await tab();
    await open(page);
    await step(page, 5, false);
    // Everything the origin may hold, taken by another part of the site.
    await page.evaluate(() => {
      for (let i = 0, size = 1 << 20; size >= 1; ++i) {
        try { localStorage.setItem(`filler-${i}`, 'x'.repeat(size)); } catch (e) { size >>= 1; }
      }
      window.saveOffers = 0;
      const set = Storage.prototype.setItem;
      Storage.prototype.setItem = function (k, v) {
        if (k === 'sneakling:/sneakling/prefs.json') ++window.saveOffers;
        return set.call(this, k, v);
      };
    });
    await press(page, settingsGear);
    await step(page, 40, false);
    await press(page, soundToggle);
    await press(page, vibrationToggle);
    await step(page, 30, false);
    const refused = 'cannot keep the saved data';
    assert.equal(count(lines, refused), 1, `the full quota is told once: ${lines.join('\n')}`);
    assert.equal(await page.evaluate(() => window.saveOffers), 2, 'each refused save is offered once, not every frame');
    const kept = JSON.parse(await stored(page));
    assert.equal(kept['vibrate-enabled'], undefined, 'the refused save is not half there');
    await page.evaluate(() => Object.keys(localStorage).filter(k => k.startsWith('filler-')).forEach(k => localStorage.removeItem(k)));
    await press(page, soundToggle);
    assert.deepEqual(pick(JSON.parse(await stored(page)), ['sound-enabled', 'vibrate-enabled']), {'sound-enabled': 0, 'vibrate-enabled': 1});
    assert.equal(count(lines, refused), 1);
    await context.close();
  });

  it('lets one of two tabs write: the other plays read-only, says so, and undoes nothing', async () => {
    const recording = record(webDir, 1, join(out, 'two-tabs-Level1.recording'));
    assert.equal(recording.end, 'won');
    const {context, tab} = await newContext();
    const first = await tab();
    await seed(first.page, {[saveKey]: JSON.stringify({currency: 975})});
    await open(first.page);
    const second = await tab();
    await open(second.page);
    const readOnly = 'another tab of the game is using the saved data';
    assert.equal(count(first.lines, readOnly), 0);
    assert.equal(count(second.lines, readOnly), 1, second.lines.join('\n'));
    // Both win level 1 from the same save; the first moves on to level 2 before the second wins.
    const win = async ({page}, next) => {
      assert.equal(await page.evaluate(t => Module.ccall('sneakling_replay', 'number', ['string'], [t]), recording.text), 1);
      await step(page, recording.endFrame - (await read(page, 'frames')) + 1, false);
      for (let i = 0; i < 120 && (await read(page, 'outcome')) === 0; ++i) await step(page, 1, false);
      assert.equal(await read(page, 'outcome'), 1);
      if (!next) return;
      await step(page, 180, false);
      await press(page, continueButton);
      await step(page, 30, false);
      assert.equal(await read(page, 'level'), 2);
    };
    await win(first, true);
    const afterFirst = JSON.parse(await stored(first.page));
    assert.equal(afterFirst.currency, 1000);
    await win(second, false);
    await step(second.page, 60, false);
    assert.equal(await pref(second.page, 'currency'), 1000, 'the second tab plays on with its own win');
    assert.deepEqual(JSON.parse(await stored(first.page)), afterFirst, 'the second tab wrote over the first one\'s save');
    // Once the first tab is gone, a new one is the writer and finds every coin and level.
    await first.page.close();
    const third = await tab();
    await open(third.page);
    assert.equal(count(third.lines, readOnly), 0, third.lines.join('\n'));
    assert.equal(await read(third.page, 'level'), 2);
    assert.equal(await pref(third.page, 'currency'), 1000);
    // A reload lets go of the lock as the new page asks for it: still the writer.
    await open(third.page);
    assert.equal(count(third.lines, readOnly), 0, third.lines.join('\n'));
    assert.deepEqual([...first.errors, ...second.errors, ...third.errors], []);
    await context.close();
  });
});
