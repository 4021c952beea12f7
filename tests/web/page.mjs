// What the browser tests share: headless Chromium with software WebGL2, the built page
// served on the loopback address, frame stepping through the page's sneakling_* exports,
// and recordings of the shipped walkthroughs made by the node build.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before} from 'node:test';
import {serve} from '../../web/serve.mjs';
import {contentDir} from './web_build.mjs';

export async function startSite(site) {
  const server = await serve(site, {host: '127.0.0.1', port: 0});
  const {chromium} = await import('playwright-core');
  const browser = await chromium.launch({
    executablePath: process.env.SNEAKLING_CHROMIUM || '/usr/bin/chromium',
    // WebGL2 on the CPU: this machine has no GPU.
    args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  return {server, browser, base: `http://127.0.0.1:${server.address().port}/`};
}

// The site and a browser for one test file: filled in before its tests, closed after them,
// when `report` (the figures the tests gathered) is written to `reportFile`.
export function siteForTests(site, reportFile, report) {
  const s = {};
  before(async () => Object.assign(s, await startSite(site)));
  after(async () => {
    await s.browser?.close();
    s.server?.close();
    writeFileSync(reportFile, JSON.stringify(report, null, 2) + '\n');
  });
  return s;
}

export async function open(page, base, query = '') {
  await page.goto(base + query);
  await page.waitForFunction(() => window.Module && Module.calledRun && typeof Module._sneakling_step === 'function',
                             null, {timeout: 60000});
}

// Runs n frames; only a drawn frame costs the (software) GPU's time.
export const step = (page, n, draw = true) => page.evaluate(([k, d]) => Module._sneakling_step(k, d ? 1 : 0), [n, draw]);
export const read = (page, name, ...args) => page.evaluate(([f, a]) => Module[`_sneakling_${f}`](...a), [name, args]);

// Plays a walkthrough of `level` (by default the shipped one) in the node build, recording
// its input to `file`. A walkthrough that ends without a win or a loss still records.
export function record(webDir, level, file, walkthrough = join(contentDir, 'walkthroughs', `Level${level}.json`)) {
  try {
    execFileSync('node', [join(webDir, 'sneakling-node.js'), '--headless', '--level', String(level), '--walkthrough',
                          walkthrough, '--content', contentDir, '--record', file], {stdio: ['ignore', 'pipe', 'ignore']});
  } catch (e) {
    if (e.status !== 1 && e.status !== 2) throw e;  // lost or timed out
  }
  const text = readFileSync(file, 'utf8');
  const lines = text.trim().split('\n').map(l => JSON.parse(l));
  const inputs = lines.filter(l => 'finger' in l);
  const end = lines.find(l => 'end' in l);
  assert.ok(inputs.length > 0, `${file} holds no finger input`);
  return {file, text, inputs, endFrame: end ? end.frame : inputs[inputs.length - 1].frame, end: end?.end};
}

// A phone held upright: 360 x 640 CSS pixels at 3 device pixels each.
export const phone = {
  viewport: {width: 360, height: 640}, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36',
};
// Where the game's buttons sit, as fractions of the portrait screen from the top left.
export const continueButton = {x: 0.5, y: 0.843};
export const settingsGear = {x: 0.893, y: 0.060};
export const soundToggle = {x: 0.5, y: 0.479};      // in the settings panel
export const vibrationToggle = {x: 0.5, y: 0.542};

// A fresh phone (empty storage) with navigator.vibrate recording its calls, and a page on it
// whose uncaught errors are gathered.
export async function newPhone(browser) {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = pattern => {
      window.vibrations.push({pattern: [].concat(pattern), frame: window.Module?.calledRun ? Module._sneakling_frames() : -1});
      return true;
    };
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  return {context, page, errors};
}

export const pref = (page, key) => page.evaluate(k => Module.ccall('sneakling_pref', 'number', ['string'], [k]), key);

// A finger put down on a spot given as fractions of the screen, held for a few frames, lifted.
export async function press(page, at) {
  const cdp = await page.context().newCDPSession(page);
  const view = page.viewportSize();
  const point = {x: at.x * view.width, y: at.y * view.height, id: 1};
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
  await step(page, 3);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await step(page, 3);
  await cdp.detach();
}
