// The web build in headless Chromium with a phone's profile (portrait, touch, device pixel
// ratio 3), served on the loopback address: the first level drawn, a level won through
// DevTools touch events replaying a recording, the save and the settings kept across
// reloads, the success vibration on a zone unlock, and no game time while hidden.
// Screenshots and the measured figures go to build/web-tests/.
import assert from 'node:assert/strict';
import {mkdirSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {describe, it} from 'node:test';
import {continueButton, newPhone as newPhoneIn, open as openAt, phone, pref, press, read, record as recordIn, settingsGear, siteForTests,
        soundToggle, step, vibrationToggle} from './page.mjs';
import {colourCount, decodePng} from './png.mjs';
import {repo, requireWebBuild} from './web_build.mjs';

const {webDir, site} = requireWebBuild();
const out = join(repo, 'build/web-tests');
mkdirSync(out, {recursive: true});

// The headless runner's drawable size, which recordings made with it are in.
const recordedScreen = {width: 540, height: 960};
const successPattern = [40, 60, 50];

const report = {};
const live = siteForTests(site, join(out, 'browser-report.json'), report);

const newPhone = () => newPhoneIn(live.browser);
const open = (page, query = '') => openAt(page, live.base, query);

// Replays a recording's fingers as DevTools touch events, each delivered on its frame.
async function replayTouches(page, recording) {
  const cdp = await page.context().newCDPSession(page);
  const canvas = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {x: r.left, y: r.top, width: r.width, height: r.height};
  });
  // Drawable pixels (origin bottom left) to the canvas's CSS pixels (origin top left).
  const toCss = (x, y) => ({x: canvas.x + (x / recordedScreen.width) * canvas.width,
                            y: canvas.y + (1 - y / recordedScreen.height) * canvas.height});
  const down = new Map();  // finger -> touch point
  let lastFrame = recording.endFrame;
  for (const input of recording.inputs) {
    const frames = await read(page, 'frames');
    if (input.frame - 1 > frames) await step(page, input.frame - 1 - frames, false);
    const point = {...toCss(input.x, input.y), id: input.finger, radiusX: 4, radiusY: 4, force: 1};
    if (input.phase === 'down') down.set(input.finger, point);
    if (input.phase === 'move') down.set(input.finger, point);
    if (input.phase === 'up') down.delete(input.finger);
    const type = {down: 'touchStart', move: 'touchMove', up: 'touchEnd'}[input.phase];
    // A touch list names every finger still down, the lifted one gone.
    const touchPoints = input.phase === 'up' ? [...down.values()] : [...down.values()];
    await cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
    lastFrame = Math.max(lastFrame, input.frame);
  }
  await cdp.detach();
  return lastFrame;
}

const record = level => recordIn(webDir, level, join(out, `Level${level}.recording`));

describe('the web build on a phone', () => {
  it('loads and draws the first level', async () => {
    const {context, page, errors} = await newPhone();
    // Everything the first visit downloads, gzipped as a server would send it.
    const downloads = [];
    page.on('response', r => downloads.push(r.body().then(b => [new URL(r.url()).pathname, b.length, gzipSync(b, {level: 9}).length],
                                                          () => [new URL(r.url()).pathname, 0, 0])));
    const started = Date.now();
    await page.goto(live.base);
    await page.waitForFunction(() => window.sneaklingTiming?.firstFrame, null, {timeout: 60000});
    report.firstFrameMs = await page.evaluate(() => window.sneaklingTiming.firstFrame);
    report.firstFrameWallMs = Date.now() - started;
    await page.waitForFunction(() => Module._sneakling_frames() >= 20, null, {timeout: 60000});
    // Frame figures over a second of free running.
    const t0 = await page.evaluate(() => [performance.now(), Module._sneakling_frames()]);
    const samples = await page.evaluate(() => new Promise(done => {
      const cpu = [], render = [];
      const tick = () => {
        cpu.push(Module._sneakling_frame_ms());
        render.push(Module._sneakling_render_ms());
        if (cpu.length < 30) requestAnimationFrame(tick); else done({cpu, render});
      };
      requestAnimationFrame(tick);
    }));
    const t1 = await page.evaluate(() => [performance.now(), Module._sneakling_frames()]);
    const mean = a => a.reduce((s, v) => s + v, 0) / a.length;
    report.frameIntervalMs = (t1[0] - t0[0]) / Math.max(1, t1[1] - t0[1]);
    report.gameCpuMsPerFrame = mean(samples.cpu);
    report.rendererCpuMsPerFrame = mean(samples.render);
    assert.equal(await read(page, 'level'), 1);
    const files = await Promise.all(downloads);
    report.firstVisit = {files: Object.fromEntries(files.map(([p, raw, gz]) => [p, {raw, gzip: gz}])),
                         gzipBytes: files.reduce((s, f) => s + f[2], 0)};
    assert.ok(files.some(([p]) => p.endsWith('.wasm')), 'the page fetched its wasm');
    const shot = await page.screenshot({path: join(out, 'phone-level1.png')});
    const image = decodePng(shot);
    assert.deepEqual([image.width, image.height], [360 * 3, 640 * 3]);
    const loadingShown = await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display);
    assert.equal(loadingShown, 'none', 'the loading screen is gone once the game draws');
    assert.ok(colourCount(image) > 200, `the screenshot has only ${colourCount(image)} colours`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('starts offline after one visit', async () => {
    const {context, page} = await newPhone();
    await page.goto(live.base);
    // The service worker has copied every file once it is active.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.waitForFunction(() => window.sneaklingTiming?.firstFrame, null, {timeout: 60000});
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.sneaklingTiming?.firstFrame, null, {timeout: 60000});
    assert.equal(await read(page, 'level'), 1);
    await context.close();
  });

  it('wins a level through touch, vibrates on the zone unlock and opens the next level after a reload', async () => {
    const level = 5;  // the level whose win unlocks the first zone
    const recording = record(level);
    assert.equal(recording.end, 'won');
    const {context, page, errors} = await newPhone();
    await open(page, `?manual&level=${level}`);
    assert.equal(await read(page, 'level'), level);
    const last = await replayTouches(page, recording);
    const frames = await read(page, 'frames');
    if (frames < last + 1) await step(page, last + 1 - frames);
    // The outcome lands within a few frames of where the recording says.
    for (let i = 0; i < 120 && (await read(page, 'outcome')) === 0; ++i) await step(page, 1);
    assert.equal(await read(page, 'outcome'), 1, `level ${level} not won through touch by frame ${await read(page, 'frames')}`);
    report.touchWin = {level, recordedEnd: recording.endFrame, browserEnd: await read(page, 'frames')};
    // The zone unlock follows the success panel: a second success pattern, after the win.
    const wonAt = await read(page, 'frames');
    for (let i = 0; i < 60; ++i) {
      const after = await page.evaluate(w => window.vibrations.filter(v => v.frame >= w).length, wonAt);
      if (after > 0) break;
      await step(page, 10);
    }
    const vibrations = await page.evaluate(() => window.vibrations);
    const successes = vibrations.filter(v => JSON.stringify(v.pattern) === JSON.stringify(successPattern));
    assert.ok(successes.some(v => v.frame > wonAt),
              `no success vibration after the win at frame ${wonAt}: ${JSON.stringify(vibrations)}`);
    // The success panel's Continue button, once shown, moves the save on to the next level.
    await step(page, 180);
    await page.screenshot({path: join(out, `phone-level${level}-won.png`)});
    await press(page, continueButton);
    await step(page, 30);
    const next = await read(page, 'level');
    assert.notEqual(next, level, 'the stored level moves on after the win');
    await open(page, '?manual');
    assert.equal(await read(page, 'level'), next, 'the save survives the reload');
    await step(page, 3);
    await page.screenshot({path: join(out, 'phone-after-reload.png')});
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('keeps the sound and vibration toggles across a reload', async () => {
    const {context, page} = await newPhone();
    await open(page, '?manual');
    await step(page, 5);
    await press(page, settingsGear);
    await step(page, 40);  // the panel slides in
    const cases = [
      {key: 'sound-enabled', at: soundToggle},
      {key: 'vibrate-enabled', at: vibrationToggle},
    ];
    for (const c of cases) {
      assert.equal(await pref(page, c.key), 0, `${c.key} starts on`);
      await press(page, c.at);
      assert.equal(await pref(page, c.key), 1, `${c.key} is off after a tap on its toggle`);
    }
    await page.screenshot({path: join(out, 'phone-toggles-off.png')});
    await open(page, '?manual');
    for (const c of cases) assert.equal(await pref(page, c.key), 1, `${c.key} is still off after the reload`);
    // One entry holds the whole store.
    const keys = await page.evaluate(() => Object.keys(localStorage));
    assert.deepEqual(keys, ['sneakling:/sneakling/prefs.json']);
    await context.close();
  });

  it('hands the page\'s safe-area insets to the engine, in drawable pixels', async () => {
    const {context, page} = await newPhone();
    await open(page, '?manual');
    await step(page, 2);
    const insets = () => page.evaluate(() => JSON.parse(Module.ccall('sneakling_probe', 'string', [], [])).insets);
    assert.deepEqual(await insets(), [0, 0, 0, 0], 'a screen with no notch has no insets');
    // A notch and a home bar, as env(safe-area-inset-*) reports them on such a phone.
    await page.evaluate(() => {
      const root = document.documentElement.style;
      root.setProperty('--safe-top', '47px');
      root.setProperty('--safe-bottom', '34px');
    });
    await step(page, 2);
    assert.deepEqual(await insets(), [0, 0, 47 * 3, 34 * 3]);
    await page.screenshot({path: join(out, 'phone-safe-area.png')});
    await context.close();
  });

  it('stops the game time while the page is hidden', async () => {
    const {context, page} = await newPhone();
    await page.goto(live.base);
    await page.waitForFunction(() => window.Module?.calledRun && Module._sneakling_frames() >= 5, null, {timeout: 60000});
    const setHidden = hidden => page.evaluate(h => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await page.waitForTimeout(300);
    const hiddenAt = await read(page, 'game_time');
    await page.waitForTimeout(1500);
    assert.equal(await read(page, 'game_time'), hiddenAt, 'game time moved while hidden');
    await setHidden(false);
    const framesBack = await read(page, 'frames');
    await page.waitForFunction(f => Module._sneakling_frames() >= f + 3, framesBack, {timeout: 30000});
    const resumed = await read(page, 'game_time');
    assert.ok(resumed > hiddenAt, 'game time goes on once the page shows again');
    // The time away is not counted as one long frame.
    assert.ok(resumed - hiddenAt < 1.0, `game time jumped by ${resumed - hiddenAt} s on return`);
    await context.close();
  });
});

describe('the loading page', () => {
  // Every status line the page shows while it loads, in order.
  const watchStatus = context => context.addInitScript(() => {
    window.statusLines = [];
    document.addEventListener('DOMContentLoaded', () => {
      const line = document.getElementById('status');
      new MutationObserver(() => window.statusLines.push(line.textContent)).observe(line, {childList: true, characterData: true, subtree: true});
    });
  });

  it('counts every byte of the first visit in one plain status', async () => {
    const {context, page, errors} = await newPhone();
    await watchStatus(context);
    await page.goto(live.base);
    await page.waitForFunction(() => window.sneaklingTiming?.firstFrame, null, {timeout: 60000});
    const total = ['sneakling.js', 'sneakling.wasm', 'sneakling.data'].reduce((sum, f) => sum + statSync(join(site, f)).size, 0);
    const want = (total / 1e6).toFixed(1);
    const lines = await page.evaluate(() => window.statusLines);
    const counted = lines.map(l => /^Loading (\d+\.\d) of (\d+\.\d) MB$/.exec(l)).filter(Boolean);
    report.loadingStatus = {total, lines: lines.length, first: lines[0], last: lines[lines.length - 1]};
    assert.ok(counted.length >= 2, `the status counts the download as it goes: ${JSON.stringify(lines.slice(0, 5))}`);
    for (const m of counted) assert.equal(m[2], want, `"${m[0]}" counts all of the script, the wasm and the data (${want} MB)`);
    const done = counted.map(m => Number(m[1]));
    assert.ok(done.every((d, i) => i === 0 || d >= done[i - 1]), `the count never goes back: ${done}`);
    assert.equal(done[done.length - 1].toFixed(1), want, 'the count reaches the total');
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('says so plainly when a download fails', async () => {
    const {context, page} = await newPhone();
    await page.route('**/sneakling.wasm', route => route.abort('connectionfailed'));
    await page.goto(live.base);
    const status = page.locator('#status');
    await status.filter({hasText: /failed/}).waitFor({timeout: 30000});
    const text = await status.textContent();
    assert.match(text, /sneakling\.wasm/, `the message names the file: "${text}"`);
    assert.match(text, /reload/i, `the message says what to do: "${text}"`);
    assert.equal(await page.locator('#loading').isVisible(), true);
    await context.close();
  });

  it('says so before downloading anything when the browser has no WebGL2', async () => {
    const {context, page} = await newPhone();
    await context.addInitScript(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
      };
    });
    const fetched = [];
    page.on('request', r => fetched.push(new URL(r.url()).pathname));
    await page.goto(live.base);
    const status = page.locator('#status');
    await status.filter({hasText: /WebGL2/}).waitFor({timeout: 30000});
    await page.waitForTimeout(500);
    assert.deepEqual(fetched.filter(p => /sneakling\.(wasm|data)$/.test(p)), [],
                     'nothing big is downloaded for a game that cannot be shown');
    await context.close();
  });
});
