// The phone's picture against the desktop's: one recording played by the desktop executable
// in an offscreen window and by the page in headless Chromium at the same drawable size,
// compared pixel by pixel over the whole frame and over the baby's screen box.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {open, read, step} from './page.mjs';
import {decodePng} from './png.mjs';

// 180 x 320 CSS pixels at 3 device pixels each: the desktop's 540 x 960 drawable.
export const size = {width: 540, height: 960};
export const phone = {viewport: {width: 180, height: 320}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// Two renderers (SwiftShader in Chromium, llvmpipe on the desktop) rasterise the same
// triangles a little differently: an edge pixel may fall either side and shading rounds a
// few levels apart. A pixel counts as different when a channel is off by more than
// `channel` (a sixth of the range: far beyond rounding, well below a tint); a frame matches
// when at most `frameShare` of all its pixels and `babyShare` of the baby's box differ so.
// Measured with the same code on both: 0.03% and 0.2%; the missing stencil tinted 12% of
// the baby's box.
// The widest edge flash the desktop draws in place of a vibration, in pixels.
const kPulseStrip = 42;
export const tolerance = {channel: 40, frameShare: 0.005, babyShare: 0.02};


const probe = page => page.evaluate(() => JSON.parse(Module.ccall('sneakling_probe', 'string', [], [])));

// Share of pixels off by more than the tolerance in a box given top-left, right and bottom exclusive.
function difference(a, b, box = {x0: 0, y0: 0, x1: a.width, y1: a.height}) {
  let off = 0, count = 0;
  for (let y = Math.max(0, box.y0); y < Math.min(a.height, box.y1); ++y)
    for (let x = Math.max(0, box.x0); x < Math.min(a.width, box.x1); ++x) {
      const i = (y * a.width + x) * a.channels, j = (y * b.width + x) * b.channels;
      let worst = 0;
      for (let c = 0; c < 3; ++c) worst = Math.max(worst, Math.abs(a.pixels[i + c] - b.pixels[j + c]));
      off += worst > tolerance.channel;
      ++count;
    }
  return count ? off / count : 0;
}

// Plays `recording` on a fresh page of `live` (a browser and the site's address) up to each
// frame of `marks`, and compares that frame with the desktop executable's (`native`); the
// pictures go to `out`, the figures to `report`. Returns the failures.
export async function compare(live, native, out, report, level, recording, marks) {
  const context = await live.browser.newContext(phone);
  const page = await context.newPage();
  await open(page, live.base, `?manual&level=${level}`);
  assert.equal(await page.evaluate(t => Module.ccall('sneakling_replay', 'number', ['string'], [t]), recording.text), 1);
  const failures = [];
  for (const [name, frame] of Object.entries(marks).sort((a, b) => a[1] - b[1])) {
    const done = await read(page, 'frames');
    if (frame - 1 > done) await step(page, frame - 1 - done, false);
    await step(page, 1);
    const baby = (await probe(page)).baby;
    const tag = `Level${level}-${name}`;
    const phoneShot = decodePng(await page.screenshot({path: join(out, `compare-${tag}-phone.png`)}));
    const desktopFile = join(out, `compare-${tag}-desktop.png`);
    execFileSync(native, ['--replay', recording.file, '--frames', String(frame), '--window', String(size.width),
                          String(size.height), '--screenshot', desktopFile],
                 {stdio: ['ignore', 'ignore', 'pipe'], env: {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy'}});
    const desktopShot = decodePng(readFileSync(desktopFile));
    assert.deepEqual([phoneShot.width, phoneShot.height], [size.width, size.height], `${tag}: the phone's picture size`);
    assert.deepEqual([desktopShot.width, desktopShot.height], [size.width, size.height], `${tag}: the desktop's picture size`);
    // The probe's box is in drawable pixels from the bottom left.
    const box = {x0: Math.floor(baby[0]), x1: Math.ceil(baby[2]), y0: size.height - Math.ceil(baby[3]),
                 y1: size.height - Math.floor(baby[1])};
    assert.ok(box.x1 - box.x0 >= 8 && box.y1 - box.y0 >= 8, `${tag}: the baby is on screen (box ${JSON.stringify(box)})`);
    // Inside the strip where the desktop flashes its edges for a haptic request (it has no
    // vibration; the phone vibrates instead): the picture both draw.
    const inner = {x0: kPulseStrip, y0: kPulseStrip, x1: size.width - kPulseStrip, y1: size.height - kPulseStrip};
    const figures = {frame, box, frameShare: difference(phoneShot, desktopShot), babyShare: difference(phoneShot, desktopShot, box),
                     innerShare: difference(phoneShot, desktopShot, inner)};
    report[tag] = figures;
    if (figures.frameShare > tolerance.frameShare || figures.babyShare > tolerance.babyShare)
      failures.push(`${tag} (frame ${frame}): ${(100 * figures.frameShare).toFixed(2)}% of the frame and ` +
                    `${(100 * figures.babyShare).toFixed(2)}% of the baby's box differ`);
  }
  await context.close();
  return failures;
}

// The frames where the recording first shows each wanted moment (plus a settling delay),
// found by playing it through undrawn.
export async function findMoments(live, level, recording, wanted) {
  const context = await live.browser.newContext(phone);
  const page = await context.newPage();
  await open(page, live.base, `?manual&level=${level}`);
  assert.equal(await page.evaluate(t => Module.ccall('sneakling_replay', 'number', ['string'], [t]), recording.text), 1);
  const marks = {};
  for (let frame = 1; frame <= recording.endFrame + 200 && Object.keys(marks).length < wanted.length; ++frame) {
    await step(page, 1, false);
    const p = await probe(page);
    if (wanted.includes('table') && p.crawling && !marks.table) marks.table = frame + 20;
    if (wanted.includes('freeze') && p.frozen && !marks.freeze) marks.freeze = frame + 5;
    if (wanted.includes('success') && p.outcome === 1 && !marks.success) marks.success = frame + 150;
  }
  await context.close();
  assert.deepEqual(Object.keys(marks).sort(), [...wanted].sort(), `Level${level}'s walkthrough shows ${wanted} (found ${JSON.stringify(marks)})`);
  return marks;
}

